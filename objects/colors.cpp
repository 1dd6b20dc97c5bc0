#include "objects/colors.h"

#include "platform/gdimath.h"

#include <algorithm>

using platform::TColor;

namespace {

// start + MulDiv(num, end - start, den) per channel.
TColor blendChannels(std::uint32_t start, std::uint32_t end, int num, int den) {
    auto channel = [&](int s, int e) { return s + platform::MulDiv(num, e - s, den); };
    return static_cast<TColor>(platform::RGB(channel(platform::GetRValue(start), platform::GetRValue(end)),
                                             channel(platform::GetGValue(start), platform::GetGValue(end)),
                                             channel(platform::GetBValue(start), platform::GetBValue(end))));
}

} // namespace

TColor BlendColor(TColor color1, TColor color2, int steps, int step) {
    if (steps <= 1 || step <= 1) return color1;
    if (step >= steps) return color2;
    return blendChannels(platform::ColorToRGB(color1), platform::ColorToRGB(color2), step, steps);
}

void FillGradient(platform::GdiCanvas& canvas, const platform::GdiRect& r, TColor color1, int bands,
                  std::uint8_t direction, TColor color2) {
    if (r.isEmpty()) return;
    if (bands <= 1) {
        canvas.fillRect(r, color1);
        return;
    }
    if (direction > GradBottomToTop) direction = GradLeftToRight;
    const bool reversed = direction == GradRightToLeft || direction == GradBottomToTop;
    const bool across = direction == GradLeftToRight || direction == GradRightToLeft;
    const std::uint32_t start = platform::ColorToRGB(reversed ? color2 : color1);
    const std::uint32_t end = platform::ColorToRGB(reversed ? color1 : color2);
    const int extent = across ? r.width() : r.height();
    bands = std::min(bands, extent);
    if (bands <= 1) bands = 2;

    platform::GdiPen pen = canvas.pen();
    pen.style = platform::psSolid;
    canvas.setPen(pen);
    const int origin = across ? r.left : r.top;
    for (int i = 0; i < bands; ++i) {
        const int from = origin + static_cast<int>(static_cast<long long>(extent) * i / bands);
        const int to = origin + static_cast<int>(static_cast<long long>(extent) * (i + 1) / bands);
        const platform::GdiRect band = across ? platform::GdiRect{from, r.top, to, r.bottom}
                                              : platform::GdiRect{r.left, from, r.right, to};
        canvas.fillRect(band, blendChannels(start, end, i, bands - 1));
    }
}
