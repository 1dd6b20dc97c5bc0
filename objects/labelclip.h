#pragma once
// The clip shapes of the label being printed: every printed object is cut to the label's outer
// shape less its hole. Millimetres on the page.
#include "objects/objecthost.h"
#include "print/vlpclipshape.h"
#include "sheet/sheetinfo.h"
#include "sheet/sheetmixed.h"

#include <optional>

struct TVLLabelClipShapes {
    TVLPClipShape Outer;
    TVLPClipShape Inner;
};

// Outer = the label at (labelLeft, labelTop) grown by the clip adjustments on every side; Inner =
// the hole shrunk by them.
// - Regular sheet (MixedLabelCnt below 1): the shapes from the record's LabelStyle (stEllipse an
//   ellipse, else a rounded rectangle) and HoleStyle, the sizes from the designer's label.
// - Mixed sheet: from the entry of the label being printed, its label and hole types read by
//   sheet::MixedShapeOf, the one reading the design surface shares. A label the sheet lacks, or whose
//   own lengths are not all numbers (or not finite), is not clipped at all; a hole whose lengths are
//   not all numbers is left out.
// A hole that the adjustments turn over (or leave without area) is dropped.
namespace objects {
TVLLabelClipShapes LabelClipShapes(const TVLSheetInfo& sheet, const TVLLabelGeometry& label,
                                   const std::optional<sheet::MixedLabel>& printingLabel,
                                   long double labelLeft, long double labelTop, long double clipAdjustX,
                                   long double clipAdjustY);
} // namespace objects

// The same with the designer's sheet record, label and label being printed.
void GetLabelClipShapes(const TVLObjectHost& designer, TVLPClipShape& outer, TVLPClipShape& inner,
                        long double labelLeft, long double labelTop, long double clipAdjustX,
                        long double clipAdjustY);
