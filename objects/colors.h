#pragma once
// Colour blending and gradient bands of the label objects: the print engine's own routines, so the
// screen shows the bands and steps the printer prints.
#include "platform/gdicanvas.h"
#include "platform/gdicolor.h"
#include "print/vlpobjects.h"

#include <cstdint>

// Step of steps between color1 and color2: color1 when steps <= 1 or step <= 1, color2 when
// step >= steps, else per channel c1 + MulDiv(step, c2 - c1, steps) (system colours resolved).
platform::TColor BlendColor(platform::TColor color1, platform::TColor color2, int steps, int step);

// Fills r with colour bands from color1 to color2 in direction (TGradDirection; from color2 to
// color1 for right-to-left and bottom-to-top). bands is cut to the extent of r and raised to 2;
// with bands <= 1 r is filled with color1, as it is for an unknown direction.
void FillGradient(platform::GdiCanvas& canvas, const platform::GdiRect& r, platform::TColor color1, int bands,
                  std::uint8_t direction, platform::TColor color2);
