#include "platform/rounding.h"
#include "print/vlpobjects.h"

#include <array>

using namespace platform;

namespace {

constexpr long double kPitch = 1.67L;    // mm between bar places
constexpr long double kBarWidth = 0.55L; // mm
constexpr long double kBarHeight = 4.0L; // mm
constexpr int kPlacesPerDigit = 6;
constexpr int kBackgroundDigits = 7;
// Bar places set for the digits 0 to 9, weights 32 to 1 from the left.
constexpr std::array<int, 10> kPatterns = {57, 15, 23, 39, 27, 43, 51, 29, 45, 53};

int mmToPixels(long double mm, int dpi) {
    return platform::Round(dpi * mm / 25.4L);
}

} // namespace

void TVLPZipBarcode::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    ApplyPen(canvas, Pen);
    ApplyBrush(canvas, Brush);
    GdiPen pen = canvas.pen();
    pen.width = 0;
    const int left = print::HundredthsToDevice(X, dpi, origin.x());
    const int top = print::HundredthsToDevice(Y, dpi, origin.y());
    const int height = mmToPixels(kBarHeight, dpi);
    if (Transparent) {
        canvas.setBrush(GdiBrush{canvas.brush().color, bsClear});
    } else {
        canvas.setBrush(GdiBrush{BackColor, bsSolid});
        pen.color = BackColor;
        canvas.setPen(pen);
        // Always seven digits wide, whatever the length of the text.
        const long double width = kBackgroundDigits * kPlacesPerDigit * kPitch - (kPitch - kBarWidth);
        canvas.rectangle(left, top, left + mmToPixels(width, dpi), top + height);
    }
    canvas.setBrush(GdiBrush{BarColor, bsSolid});
    pen.color = BarColor;
    canvas.setPen(pen);
    const long double xMm = HundredthsToMillimeters(X);
    const int barWidth = mmToPixels(kBarWidth, dpi);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        // Only digits have a pattern; any other character keeps its place and draws nothing.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        const int pattern = kPatterns[static_cast<std::size_t>(c.unicode() - u'0')];
        for (int j = 0; j < kPlacesPerDigit; ++j) {
            if ((pattern & (32 >> j)) == 0) continue;
            const int barLeft =
                mmToPixels(xMm + kPitch * kPlacesPerDigit * static_cast<long double>(i) + j * kPitch, dpi) -
                origin.x();
            canvas.rectangle(barLeft, top, barLeft + barWidth, top + height);
        }
    }
}
