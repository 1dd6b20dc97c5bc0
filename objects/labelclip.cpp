#include "objects/labelclip.h"

#include "sheet/sheetnumber.h"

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

// A length of the label's values; the lookup gives "0" for a value it did not find, and an empty
// text means the same.
std::optional<long double> number(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0L;
    return ParseSheetDecimal(text);
}

} // namespace

TVLLabelClipShapes LabelClipShapes(const TVLSheetInfo& sheet, const TVLLabelGeometry& g,
                                   const TVLMixLBLInfo& m, long double labelLeft, long double labelTop,
                                   long double clipAdjustX, long double clipAdjustY) {
    const long double ax = clipAdjustX;
    const long double ay = clipAdjustY;
    if (sheet.MixedLabelCnt < 1) {
        const ClipBox label{labelLeft - ax,           labelTop - ay, labelLeft + g.Width + ax,
                            labelTop + g.Height + ay, g.RoundWidth,  g.RoundHeight};
        const ClipBox hole{labelLeft + g.HoleLeft + ax,
                           labelTop + g.HoleTop + ay,
                           labelLeft + g.HoleLeft + g.HoleWidth - ax,
                           labelTop + g.HoleTop + g.HoleHeight - ay,
                           g.HoleRoundWidth,
                           g.HoleRoundHeight};
        const std::uint8_t holeKind = sheet.HoleStyle == hsRectangle ? ckRoundRect
                                      : sheet.HoleStyle == hsEllipse ? ckEllipse
                                                                     : ckNone;
        return assemble(sheet.LabelStyle == stEllipse ? ckEllipse : ckRoundRect, label, holeKind, hole);
    }

    if (m.Lefts.trimmed() == QLatin1String("melong")) return {};
    const std::uint8_t outerKind = mixedKind(m.LabelTypes);
    const std::uint8_t innerKind = mixedKind(m.HoleTypes);
    const auto width = number(m.Widths);
    const auto height = number(m.Heights);
    const auto roundW = number(m.RoundWidths);
    const auto roundH = number(m.RoundHeights);
    if (!width || !height || !roundW || !roundH) return {};
    const ClipBox label{labelLeft - ax,          labelTop - ay, labelLeft + *width + ax,
                        labelTop + *height + ay, *roundW,       *roundH};
    if (innerKind == ckNone) return assemble(outerKind, label, ckNone, {});

    const auto holeLeft = number(m.HoleLefts);
    const auto holeTop = number(m.HoleTops);
    const auto holeWidth = number(m.HoleWidths);
    const auto holeHeight = number(m.HoleHeights);
    const auto holeRoundW = number(m.HoleRoundWidths);
    const auto holeRoundH = number(m.HoleRoundHeights);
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
        LabelClipShapes(designer.SheetInfo(), designer.Label(), designer.PrintingLabelInfo(), labelLeft,
                        labelTop, clipAdjustX, clipAdjustY);
    outer = shapes.Outer;
    inner = shapes.Inner;
}
