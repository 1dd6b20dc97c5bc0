#pragma once
// The colour of a wavelength of visible light, for the rainbow path of the maze.
#include "platform/gdicolor.h"

#include <cstdint>

// Red, green and blue (0 .. 255) of a wavelength in nanometres; black outside 380 .. 780 nm.
void WavelengthToRGB(double wavelength, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
// The same as a colour, with the palette-relative flag the drawing calls ignore.
platform::TColor WavelengthToColor(double wavelength);
