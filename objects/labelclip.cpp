/*
 * Builds the outer and inner clip shapes of the label being printed, in page millimetres.
 * LabelClipShapes takes the boxes from the designer's label geometry on a regular sheet, or from
 * the mixed entry of the label being printed. assemble turns those boxes into TVLPClipShape
 * records and drops any that are unusable. GetLabelClipShapes supplies the designer's sheet
 * record, label and printing label, then copies both shapes out.
 */
#include "objects/labelclip.h"

#include <cmath>

namespace {

struct ClipBox {
    long double Left, Top, Right, Bottom, RoundX, RoundY;
};

// Every one of the six lengths must be finite for the box to become a shape.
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

std::uint8_t clipKind(sheet::MixedShape shape) {
    switch (shape) {
    case sheet::MixedShape::kRoundRect:
        return kClipRoundRect;
    case sheet::MixedShape::kEllipse:
        return kClipEllipse;
    case sheet::MixedShape::kNone:
        break;
    }
    // kNone, and any value outside the switch, gives no clip shape.
    return kClipNone;
}

// The outer shape grows by the adjustments, the hole shrinks by them.
TVLLabelClipShapes assemble(std::uint8_t outerKind, const ClipBox& label, std::uint8_t innerKind,
                            const ClipBox& hole) {
    TVLLabelClipShapes shapes;
    // A non-finite label box returns both shapes as TVLPClipShapes default-constructs them.
    if (!finite(label)) return shapes;
    shapes.Outer = shapeOf(outerKind, label);
    // The hole must still have area after shrinking. A hole 4 wide with an adjustment of 2.5 per
    // side ends with right minus left at -1, so it is dropped.
    if (innerKind != kClipNone && finite(hole) && hole.Right > hole.Left && hole.Bottom > hole.Top)
        shapes.Inner = shapeOf(innerKind, hole);
    return shapes;
}

} // namespace

namespace objects {

TVLLabelClipShapes LabelClipShapes(const TVLSheetInfo& sheet, const TVLLabelGeometry& g,
                                   const std::optional<sheet::MixedLabel>& m, long double labelLeft,
                                   long double labelTop, long double clipAdjustX, long double clipAdjustY) {
    const long double ax = clipAdjustX;
    const long double ay = clipAdjustY;
    if (sheet.MixedLabelCnt < 1) {
        // Label left 10, width 90, adjustment 1: the box runs from 9 to 101.
        const ClipBox label{labelLeft - ax,           labelTop - ay, labelLeft + g.Width + ax,
                            labelTop + g.Height + ay, g.RoundWidth,  g.RoundHeight};
        const ClipBox hole{labelLeft + g.HoleLeft + ax,
                           labelTop + g.HoleTop + ay,
                           labelLeft + g.HoleLeft + g.HoleWidth - ax,
                           labelTop + g.HoleTop + g.HoleHeight - ay,
                           g.HoleRoundWidth,
                           g.HoleRoundHeight};
        // Any hole style other than rectangle or ellipse gives no hole.
        const std::uint8_t holeKind = sheet.HoleStyle == hsRectangle ? kClipRoundRect
                                      : sheet.HoleStyle == hsEllipse ? kClipEllipse
                                                                     : kClipNone;
        return assemble(sheet.LabelStyle == stEllipse ? kClipEllipse : kClipRoundRect, label, holeKind, hole);
    }

    // A sheet with no entry for this label, or one without LabelNumbers, is not clipped.
    if (!m || !m->LabelNumbers) return {};
    const ClipBox label{
        labelLeft - ax, labelTop - ay, labelLeft + m->Rect.Width + ax, labelTop + m->Rect.Height + ay,
        m->RoundWidth,  m->RoundHeight};
    // Without HoleNumbers the hole kind is none, whatever HoleType says.
    const std::uint8_t innerKind = m->HoleNumbers ? clipKind(sheet::MixedShapeOf(m->HoleType)) : kClipNone;
    const ClipBox hole{labelLeft + m->HoleLeft + ax,
                       labelTop + m->HoleTop + ay,
                       labelLeft + m->HoleLeft + m->HoleRect.Width - ax,
                       labelTop + m->HoleTop + m->HoleRect.Height - ay,
                       m->HoleRoundWidth,
                       m->HoleRoundHeight};
    return assemble(clipKind(sheet::MixedShapeOf(m->Type)), label, innerKind, hole);
}

} // namespace objects

void GetLabelClipShapes(const TVLObjectHost& designer, TVLPClipShape& outer, TVLPClipShape& inner,
                        long double labelLeft, long double labelTop, long double clipAdjustX,
                        long double clipAdjustY) {
    const TVLLabelClipShapes shapes =
        objects::LabelClipShapes(designer.SheetInfo(), designer.Label(), designer.PrintingMixedLabel(),
                                 labelLeft, labelTop, clipAdjustX, clipAdjustY);
    outer = shapes.Outer;
    inner = shapes.Inner;
}
