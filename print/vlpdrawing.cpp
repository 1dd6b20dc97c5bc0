// The drawing routines the print objects share.
#include "platform/gdimath.h"
#include "platform/rounding.h"
#include "print/vlpobjects.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

using namespace platform;

namespace {
// Widest pen a stored pen width may ask for.
constexpr int kMaxPenWidth = 32767;
// Most colour bands one gradient draws, whatever a stored precision asks for (more than the
// distinct colours anyway).
constexpr int kMaxGradientBands = 65536;
} // namespace

void ApplyBrush(GdiCanvas& canvas, const TVLPBrush& brush) {
    canvas.setBrush(print::ToGdiBrush(brush));
}

void ApplyPen(GdiCanvas& canvas, const TVLPPen& pen) {
    canvas.setPen(print::ToGdiPen(pen));
}

void ApplyFont(GdiCanvas& canvas, const TVLPFont& font, int fontPpi) {
    GdiFont f;
    // A font resolution of 0 or less falls back to 96 pixels per inch.
    f.pixelsPerInch = fontPpi > 0 ? fontPpi : 96;
    f.color = font.Color;
    f.name = font.Name;
    f.setSize(font.Size);
    f.style = font.Style;
    canvas.setFont(f);
}

TVLPBrush ReadBrush(const GdiBrush& brush) {
    return TVLPBrush{brush.color, brush.style};
}
TVLPPen ReadPen(const GdiPen& pen) {
    return TVLPPen{pen.color, pen.style, pen.width};
}
TVLPFont ReadFont(const GdiFont& font) {
    return TVLPFont{font.color, font.name, font.size(), font.style};
}
GdiBrush print::ToGdiBrush(const TVLPBrush& brush) {
    return GdiBrush{brush.Color, brush.Style};
}
GdiPen print::ToGdiPen(const TVLPPen& pen) {
    // Clamping keeps a stored negative or oversized width from reaching the pen.
    return GdiPen{pen.Color, pen.Style, std::clamp(pen.Width, 0, kMaxPenWidth)};
}

void print::ApplyPenWidthRule(GdiCanvas& canvas, const TVLPPen& pen, long double penWidth, int dpi) {
    // The pen is applied first so its colour and style carry over; only its width is replaced
    // afterwards.
    ApplyPen(canvas, pen);
    GdiPen p = canvas.pen();
    int width = 1;
    // At 300 dpi, 0.5 mm gives Round(5.9) = 6. At 0.01 mm the rounded 0 is raised to 1. Any style
    // other than solid is drawn 1 pixel wide.
    if (pen.Style == psSolid) width = std::clamp(platform::Round(dpi * penWidth / 25.4L), 1, kMaxPenWidth);
    p.width = width;
    canvas.setPen(p);
}

TColor StepColor(TColor c1, TColor c2, int n, int i) {
    // Step 1 and below give c1 itself, so the colour counts steps from 1.
    if (n <= 1 || i <= 1) return c1;
    if (i >= n) return c2;
    const std::uint32_t a = ColorToRGB(c1);
    const std::uint32_t b = ColorToRGB(c2);
    // Each channel moves i/n of the way from c1 to c2: red 0 to 200 with n = 4 and i = 2 gives
    // 100.
    const auto channel = [&](int x, int y) { return x + MulDiv(i, y - x, n); };
    return static_cast<TColor>(RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
                                   channel(GetBValue(a), GetBValue(b))));
}

void GradientFill(GdiCanvas& canvas, const GdiRect& rect, TColor startColor, TColor endColor,
                  std::uint8_t direction, int bands) {
    if (rect.isEmpty()) return;
    // One band or fewer fills the whole rectangle with the start colour.
    if (bands <= 1) {
        canvas.fillRect(rect, startColor);
        return;
    }
    // The backward directions swap the colours, so the bands below always run from the left or top
    // edge.
    const bool forward = direction == gdLeftToRight || direction == gdTopToBottom;
    const std::uint32_t from = ColorToRGB(forward ? startColor : endColor);
    const std::uint32_t to = ColorToRGB(forward ? endColor : startColor);
    const bool across = direction == gdLeftToRight || direction == gdRightToLeft;
    const bool down = direction == gdTopToBottom || direction == gdBottomToTop;
    if (!across && !down) {
        // Every band would cover the whole rectangle: only the last colour shows.
        canvas.fillRect(rect, static_cast<TColor>(to));
        return;
    }
    const std::int64_t extent = across ? rect.width() : rect.height();
    // The band count never falls below 2. With an extent of 1, band 0 is empty and band 1 covers
    // the single pixel in the last colour.
    const int n = static_cast<int>(
        std::max<std::int64_t>(2, std::min<std::int64_t>({bands, extent, kMaxGradientBands})));
    // Dividing by n - 1 makes band 0 exactly from and band n - 1 exactly to.
    const auto channel = [&](int k, int base, int end) { return base + MulDiv(k, end - base, n - 1); };
    for (int k = 0; k < n; ++k) {
        // Edges are computed in 64 bits from the same formula, so neighbouring bands meet without
        // gaps: width 10 with 3 bands gives edges 0, 3, 6, 10.
        const int a = static_cast<int>(extent * k / n);
        const int b = static_cast<int>(extent * (k + 1) / n);
        const TColor color = static_cast<TColor>(RGB(channel(k, GetRValue(from), GetRValue(to)),
                                                     channel(k, GetGValue(from), GetGValue(to)),
                                                     channel(k, GetBValue(from), GetBValue(to))));
        GdiRect band = rect;
        if (across) {
            band.left = rect.left + a;
            band.right = rect.left + b;
        } else {
            band.top = rect.top + a;
            band.bottom = rect.top + b;
        }
        canvas.fillRect(band, color);
    }
}

void DrawDIB(GdiCanvas& canvas, const GdiRect& rect, const QImage& bitmap) {
    QPainter& p = canvas.painter();
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    // Smoothing is turned off so the stretch copies pixels without filtering, and the painter's
    // previous setting is restored afterwards.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.stretchDraw(rect, bitmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void SetClip(GdiCanvas& canvas, int dpi, const TVLPBaseObject& object, QPoint origin, bool innerOn,
             bool outerOn) {
    const print::TVLPClipResult clip =
        print::BuildClip(canvas, dpi, object.OuterClip, object.InnerClip, origin, innerOn, outerOn);
    // With no clip, the canvas clip is removed so the clip of a previously drawn object does not
    // carry over.
    if (clip.clipped)
        canvas.setClipPath(clip.path, GdiClipMode::kReplace);
    else
        canvas.removeClip();
}
