/*
 * Both routines forward to the print engine's StepColor and GradientFill; FillGradient passes the
 * two colours first, then direction, then bands.
 */
#include "objects/colors.h"

platform::TColor BlendColor(platform::TColor color1, platform::TColor color2, int steps, int step) {
    return StepColor(color1, color2, steps, step);
}

void FillGradient(platform::GdiCanvas& canvas, const platform::GdiRect& r, platform::TColor color1, int bands,
                  std::uint8_t direction, platform::TColor color2) {
    GradientFill(canvas, r, color1, color2, direction, bands);
}
