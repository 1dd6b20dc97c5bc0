#pragma once
// Where the labels of a sheet lie: sizes and positions in millimetres, label numbers, and the
// placement of a whole sheet in a preview control's pixels. Both sheet previews, the designer and
// the sheet printing use these, so a label is in the same place everywhere.
#include "platform/gdicanvas.h"
#include "sheet/sheetinfo.h"

#include <QPoint>

// Size of every label of a regular sheet; 0 when there are no labels across (down).
long double LabelWidth(const TVLSheetInfo& sheet);
long double LabelHeight(const TVLSheetInfo& sheet);

namespace sheet {

struct SheetMmRect {
    long double Left = 0;
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
    bool operator==(const SheetMmRect&) const = default;
};

// The label in column col (across, from 0) and row row (down, from 0) of a regular sheet.
SheetMmRect LabelRectMm(const TVLSheetInfo& sheet, int col, int row);
// Its hole, on the paper.
SheetMmRect HoleRectMm(const TVLSheetInfo& sheet, int col, int row);

// Labels are numbered from 1 across first; 0 is the common layer of a design.
int LabelNumber(const TVLSheetInfo& sheet, int col, int row);

// A sheet shown in a control of width x height pixels: the paper with a 3-pixel shadow, as large as
// fits, centred across or down.
struct SheetPlacement {
    int X0 = 0; // paper origin
    int Y0 = 0;
    int Width = 0; // paper size in pixels
    int Height = 0;
    long double Scale = 0; // pixels per millimetre
    bool operator==(const SheetPlacement&) const = default;
};
// A paper without a positive size, or a control too small for the shadow, gives an empty placement
// (scale 0).
SheetPlacement PlaceSheet(int controlWidth, int controlHeight, long double sheetWidth,
                          long double sheetHeight);

// A millimetre rectangle on the paper in control pixels: each edge platform::RoundPixel(mm x scale) plus the
// origin. Right and bottom are exclusive, as the drawing calls take them.
platform::GdiRect SheetRectPx(const SheetPlacement& place, const SheetMmRect& mm);
// A corner radius in pixels as a corner-ellipse size: Round(2 x radius x scale).
int CornerEllipsePx(const SheetPlacement& place, long double radius);

// The label of a regular sheet under a pixel: column (x) and row (y), or (-1, -1). Rows are walked
// outer and columns inner, edges count as inside, the first match wins.
QPoint FindGridLabel(const SheetPlacement& place, const TVLSheetInfo& sheet, int x, int y);

// The sheet turned a quarter turn to the left (landscape): paper and label sizes, counts, margins and
// gaps follow the turn; a hole keeps its place on the label (its left becomes the old top, its top
// the label's old width less the old left and width); rounding and clip values are exchanged. Mixed
// lists are not changed.
TVLSheetInfo TurnSheetLeft(const TVLSheetInfo& portrait);
// The inverse turn, from a landscape record to its portrait one.
TVLSheetInfo TurnSheetRight(const TVLSheetInfo& landscape);
// Puts the values a turn changes back from the portrait record; the other members stay.
void RestoreTurnedValues(TVLSheetInfo& sheet, const TVLSheetInfo& portrait);

} // namespace sheet
