#include "objects/labelclip.h"

#include <charconv>
#include <cmath>

namespace {

struct ClipBox {
    long double Left, Top, Right, Bottom, RoundX, RoundY;
};

bool finite(const ClipBox& b) {
    return std::isfinite(b.Left) && std::isfinite(b.Top) && std::isfinite(b.Right) &&
           std::isfinite(b.Bottom) && std::isfinite(b.RoundX) && std::isfinite(b.RoundY);
}

TVLPClipShape shapeOf(std::uint8_t kind, const ClipBox& b) {
    TVLPClipShape shape;
    shape.Kind = kind;
    shape.TopLeft = {b.Left, b.Top};
    shape.BottomRight = {b.Right, b.Bottom};
    shape.Round = {b.RoundX, b.RoundY};
    return shape;
}

// "3" an ellipse, "0" nothing, any other text a rounded rectangle.
std::uint8_t mixedKind(const QString& type) {
    const QString t = type.trimmed();
    if (t == QLatin1String("3")) return ckEllipse;
    if (t == QLatin1String("0")) return ckNone;
    return ckRoundRect;
}

// The outer shape grows by the adjustments, the hole shrinks by them.
TVLLabelClipShapes assemble(std::uint8_t outerKind, const ClipBox& label, std::uint8_t innerKind,
                            const ClipBox& hole) {
    TVLLabelClipShapes shapes;
    if (!finite(label)) return shapes;
    shapes.Outer = shapeOf(outerKind, label);
    if (innerKind != ckNone && finite(hole) && hole.Right > hole.Left && hole.Bottom > hole.Top)
        shapes.Inner = shapeOf(innerKind, hole);
    return shapes;
}

} // namespace

std::optional<long double> ParseLabelNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty()) return 0.0L;
    long double value = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

TVLLabelClipShapes LabelClipShapes(const TVLLabelClipSource& source, long double labelLeft,
                                   long double labelTop, long double clipAdjustX, long double clipAdjustY) {
    const long double ax = clipAdjustX;
    const long double ay = clipAdjustY;
    if (!source.Mixed) {
        const TVLLabelGeometry& g = source.Label;
        const ClipBox label{labelLeft - ax,           labelTop - ay, labelLeft + g.Width + ax,
                            labelTop + g.Height + ay, g.RoundWidth,  g.RoundHeight};
        const ClipBox hole{labelLeft + g.HoleLeft + ax,
                           labelTop + g.HoleTop + ay,
                           labelLeft + g.HoleLeft + g.HoleWidth - ax,
                           labelTop + g.HoleTop + g.HoleHeight - ay,
                           g.HoleRoundWidth,
                           g.HoleRoundHeight};
        return assemble(source.LabelKind == ckEllipse ? ckEllipse : ckRoundRect, label, source.HoleKind,
                        hole);
    }

    const TVLMixedLabelValues& m = source.MixedLabel;
    if (m.Lefts.trimmed() == QLatin1String("melong")) return {};
    const std::uint8_t outerKind = mixedKind(m.LabelTypes);
    const std::uint8_t innerKind = mixedKind(m.HoleTypes);
    const auto width = ParseLabelNumber(m.Widths);
    const auto height = ParseLabelNumber(m.Heights);
    const auto roundW = ParseLabelNumber(m.RoundWidths);
    const auto roundH = ParseLabelNumber(m.RoundHeights);
    if (!width || !height || !roundW || !roundH) return {};
    const ClipBox label{labelLeft - ax,          labelTop - ay, labelLeft + *width + ax,
                        labelTop + *height + ay, *roundW,       *roundH};
    if (innerKind == ckNone) return assemble(outerKind, label, ckNone, {});

    const auto holeLeft = ParseLabelNumber(m.HoleLefts);
    const auto holeTop = ParseLabelNumber(m.HoleTops);
    const auto holeWidth = ParseLabelNumber(m.HoleWidths);
    const auto holeHeight = ParseLabelNumber(m.HoleHeights);
    const auto holeRoundW = ParseLabelNumber(m.HoleRoundWidths);
    const auto holeRoundH = ParseLabelNumber(m.HoleRoundHeights);
    if (!holeLeft || !holeTop || !holeWidth || !holeHeight || !holeRoundW || !holeRoundH) return {};
    const ClipBox hole{labelLeft + *holeLeft + ax,
                       labelTop + *holeTop + ay,
                       labelLeft + *holeLeft + *holeWidth - ax,
                       labelTop + *holeTop + *holeHeight - ay,
                       *holeRoundW,
                       *holeRoundH};
    return assemble(outerKind, label, innerKind, hole);
}

void GetLabelClipShapes(const TVLObjectHost& designer, TVLPClipShape& outer, TVLPClipShape& inner,
                        long double labelLeft, long double labelTop, long double clipAdjustX,
                        long double clipAdjustY) {
    const TVLLabelClipShapes shapes =
        LabelClipShapes(designer.LabelClipSource(), labelLeft, labelTop, clipAdjustX, clipAdjustY);
    outer = shapes.Outer;
    inner = shapes.Inner;
}
