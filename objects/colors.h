#pragma once
// Colour blending and gradient bands of the label objects.
#include "platform/gdicanvas.h"
#include "platform/gdicolor.h"

#include <cstdint>

// Step of steps between color1 and color2: color1 when steps <= 1 or step <= 1, color2 when
// step >= steps, else per channel c1 + MulDiv(step, c2 - c1, steps) (system colours resolved).
platform::TColor BlendColor(platform::TColor color1, platform::TColor color2, int steps, int step);

// Directions of a gradient (the gradient rectangle's TGradDirection ordinals). Any other value
// runs left to right.
inline constexpr std::uint8_t GradLeftToRight = 0;
inline constexpr std::uint8_t GradRightToLeft = 1;
inline constexpr std::uint8_t GradTopToBottom = 2;
inline constexpr std::uint8_t GradBottomToTop = 3;

// Fills r with colour bands from color1 to color2 along direction (from color2 to color1 for
// right-to-left and bottom-to-top). bands is cut to the extent of r and raised to 2; with bands
// <= 1 r is filled with color1. The first band has the start colour, the last the end colour.
void FillGradient(platform::GdiCanvas& canvas, const platform::GdiRect& r, platform::TColor color1, int bands,
                  std::uint8_t direction, platform::TColor color2);
