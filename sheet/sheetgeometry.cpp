/*
 * Derives label, hole and pixel geometry of a sheet from its millimetre record, and rewrites the
 * record for quarter turns. LabelRows acts as the count across the width, with DistRows as its
 * gap, and LabelCols as the count down. Pixel work runs through a SheetPlacement from PlaceSheet,
 * which SheetRectPx, CornerEllipsePx and FindGridLabel take as their scale and offset.
 */
#include "sheet/sheetgeometry.h"

#include "platform/rounding.h"

#include <utility>

long double LabelWidth(const TVLSheetInfo& s) {
    if (s.LabelRows == 0) return 0;
    // Example: sheet 210, margins 5 and 5, 3 labels across with gap 2 gives (210 - 10 - 4) / 3 =
    // 65.33 mm.
    return (s.SheetWidth - s.LeftMargin - s.RightMargin - (s.LabelRows - 1) * s.DistRows) / s.LabelRows;
}

long double LabelHeight(const TVLSheetInfo& s) {
    if (s.LabelCols == 0) return 0;
    return (s.SheetHeight - s.TopMargin - s.BottomMargin - (s.LabelCols - 1) * s.DistCols) / s.LabelCols;
}

namespace sheet {

SheetMmRect LabelRectMm(const TVLSheetInfo& s, int col, int row) {
    const long double w = LabelWidth(s);
    const long double h = LabelHeight(s);
    return {col * w + s.LeftMargin + col * s.DistRows, row * h + s.TopMargin + row * s.DistCols, w, h};
}

SheetMmRect HoleRectMm(const TVLSheetInfo& s, int col, int row) {
    const SheetMmRect label = LabelRectMm(s, col, row);
    return {label.Left + s.HoleLeft, label.Top + s.HoleTop, s.HoleWidth, s.HoleHeight};
}

int LabelNumber(const TVLSheetInfo& s, int col, int row) {
    // Labels are numbered from 1 row by row: on a sheet 3 across, column 1 of row 2 is 1 + 2 * 3 +
    // 1 = 8.
    return col + row * s.LabelRows + 1;
}

SheetPlacement PlaceSheet(int W, int H, long double sheetWidth, long double sheetHeight) {
    SheetPlacement p;
    // A zero or NaN sheet size, or a box of 3 pixels or less, gives the default placement.
    if (!(sheetWidth > 0) || !(sheetHeight > 0) || W <= 3 || H <= 3) return p;
    // The sheet is first fitted to the box height, 3 pixels kept off each side. Example: box 203 x
    // 103 and sheet 210 x 297 give w = 70 and h = 100, so X0 = (203 - 70 - 3) / 2 = 65.
    int w = platform::TruncPixel((H - 3) * sheetWidth / sheetHeight);
    int h = 0;
    // A sheet too wide for that is fitted to the width instead and centred down.
    if (W - 3 < w) {
        w = W - 3;
        h = platform::TruncPixel((W - 3) * sheetHeight / sheetWidth);
        p.X0 = 0;
        p.Y0 = h < H - 3 ? platform::TruncPixel((H - h - 3) / 2.0L) : 0;
    } else {
        h = H - 3;
        p.X0 = w < W - 3 ? platform::TruncPixel((W - w - 3) / 2.0L) : 0;
        p.Y0 = 0;
    }
    p.Width = w;
    p.Height = h;
    // Scale is pixels per millimetre, taken from the truncated pixel width.
    p.Scale = w / sheetWidth;
    return p;
}

platform::GdiRect SheetRectPx(const SheetPlacement& p, const SheetMmRect& mm) {
    // Both corners are rounded on their own, so labels whose millimetre edges touch also share a
    // pixel edge.
    return {platform::RoundPixel(mm.Left * p.Scale) + p.X0, platform::RoundPixel(mm.Top * p.Scale) + p.Y0,
            platform::RoundPixel((mm.Left + mm.Width) * p.Scale) + p.X0,
            platform::RoundPixel((mm.Top + mm.Height) * p.Scale) + p.Y0};
}

int CornerEllipsePx(const SheetPlacement& p, long double radius) {
    return platform::RoundPixel(2 * radius * p.Scale);
}

QPoint FindGridLabel(const SheetPlacement& p, const TVLSheetInfo& s, int x, int y) {
    // Mixed sheets and oversized grids are never hit-tested; {-1, -1} means no label.
    if (s.MixedLabelCnt > 0 || SheetLabelCount(s) > MaxSheetLabels) return {-1, -1};
    for (int i = 0; i < s.LabelCols; ++i)
        for (int j = 0; j < s.LabelRows; ++j) {
            const platform::GdiRect r = SheetRectPx(p, LabelRectMm(s, j, i));
            // Edges are inclusive, so a point on a shared edge goes to the label found first, row
            // by row.
            if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return {j, i};
        }
    return {-1, -1};
}

namespace {

// What a quarter turn either way exchanges: paper sides, counts, gaps, rounding, hole size, clip.
TVLSheetInfo exchangeSides(const TVLSheetInfo& from) {
    TVLSheetInfo s = from;
    std::swap(s.SheetWidth, s.SheetHeight);
    std::swap(s.RoundWidth, s.RoundHeight);
    std::swap(s.LabelRows, s.LabelCols);
    std::swap(s.DistRows, s.DistCols);
    std::swap(s.HoleWidth, s.HoleHeight);
    std::swap(s.HoleRoundWidth, s.HoleRoundHeight);
    std::swap(s.ClipAdjustX, s.ClipAdjustY);
    return s;
}

} // namespace

TVLSheetInfo TurnSheetLeft(const TVLSheetInfo& p) {
    TVLSheetInfo s = exchangeSides(p);
    s.LeftMargin = p.TopMargin;
    s.TopMargin = p.RightMargin;
    s.RightMargin = p.BottomMargin;
    s.BottomMargin = p.LeftMargin;
    s.HoleLeft = p.HoleTop;
    // The new hole top is the hole's distance from the old label's right edge.
    s.HoleTop = LabelWidth(p) - p.HoleLeft - p.HoleWidth;
    return s;
}

TVLSheetInfo TurnSheetRight(const TVLSheetInfo& l) {
    TVLSheetInfo s = exchangeSides(l);
    s.TopMargin = l.LeftMargin;
    s.RightMargin = l.TopMargin;
    s.BottomMargin = l.RightMargin;
    s.LeftMargin = l.BottomMargin;
    s.HoleTop = l.HoleLeft;
    s.HoleLeft = LabelHeight(l) - l.HoleTop - l.HoleHeight; // the portrait label's width
    return s;
}

// Only the fields a turn changes are copied back, together with the mixed count and lists; names,
// colours and styles in s are kept.
void RestoreTurnedValues(TVLSheetInfo& s, const TVLSheetInfo& p) {
    s.SheetWidth = p.SheetWidth;
    s.SheetHeight = p.SheetHeight;
    s.RoundWidth = p.RoundWidth;
    s.RoundHeight = p.RoundHeight;
    s.LabelRows = p.LabelRows;
    s.LabelCols = p.LabelCols;
    s.LeftMargin = p.LeftMargin;
    s.TopMargin = p.TopMargin;
    s.RightMargin = p.RightMargin;
    s.BottomMargin = p.BottomMargin;
    s.DistRows = p.DistRows;
    s.DistCols = p.DistCols;
    s.HoleStyle = p.HoleStyle;
    s.HoleLeft = p.HoleLeft;
    s.HoleTop = p.HoleTop;
    s.HoleWidth = p.HoleWidth;
    s.HoleHeight = p.HoleHeight;
    s.HoleRoundWidth = p.HoleRoundWidth;
    s.HoleRoundHeight = p.HoleRoundHeight;
    s.ClipAdjustX = p.ClipAdjustX;
    s.ClipAdjustY = p.ClipAdjustY;
    s.MixedLabelCnt = p.MixedLabelCnt;
    s.MixedLabelInfo = p.MixedLabelInfo;
}

} // namespace sheet
