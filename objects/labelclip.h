#pragma once
// The clip shapes of the label being printed: every printed object is cut to the label's outer
// shape less its hole. Millimetres on the page.
#include "objects/objecthost.h"
#include "print/vlpclipshape.h"
#include "sheet/sheetinfo.h"

struct TVLLabelClipShapes {
    TVLPClipShape Outer;
    TVLPClipShape Inner;
};

// Outer = the label at (labelLeft, labelTop) grown by the clip adjustments on every side; Inner =
// the hole shrunk by them.
// - Regular sheet (MixedLabelCnt below 1): the shapes from the record's LabelStyle (stEllipse an
//   ellipse, else a rounded rectangle) and HoleStyle, the sizes from the designer's label.
// - Mixed sheet: from the values of the label being printed (one value per member): LabelTypes and
//   HoleTypes "3" an ellipse, "0" nothing, anything else a rounded rectangle.
// A hole that the adjustments turn over (or leave without area) is dropped. A mixed label marked
// "melong" in Lefts, or with a value that is not a number ("." is the decimal point in every
// locale), or any length that is not finite, is not clipped at all.
TVLLabelClipShapes LabelClipShapes(const TVLSheetInfo& sheet, const TVLLabelGeometry& label,
                                   const TVLMixLBLInfo& printingLabel, long double labelLeft,
                                   long double labelTop, long double clipAdjustX, long double clipAdjustY);

// The same with the designer's sheet record, label and label being printed.
void GetLabelClipShapes(const TVLObjectHost& designer, TVLPClipShape& outer, TVLPClipShape& inner,
                        long double labelLeft, long double labelTop, long double clipAdjustX,
                        long double clipAdjustY);
