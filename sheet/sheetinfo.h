#pragma once
// The sheet record: one label sheet as the designer, the sheet previews and the design files hold it.
// All lengths are millimetres. The words "rows" and "cols" in the field names run crosswise to their
// meaning: LabelRows counts the labels across the sheet, LabelCols the labels down it; DistRows is the
// gap between neighbours of one row, DistCols the gap between rows.
#include "platform/gdicolor.h"

#include <QPoint>
#include <QString>
#include <cstdint>

// Label shape; the ordinal is stored as one byte.
enum TVLSheetStyle : std::uint8_t { stRectangle, stEllipse, stImage, stCDDisc, stFree };
// Hole shape; the ordinal is stored as one byte. hsRectangle is a rounded rectangle.
enum TVLHoleStyle : std::uint8_t { hsRectangle, hsEllipse, hsNone };

// Per-label values of a mixed sheet: each member holds one value per label, in label order, every
// value followed by "/". Lengths are decimal millimetres; the type lists hold "1" or "2" (rounded
// rectangle), "3" (ellipse) or anything else (no label, or no hole).
struct TVLMixLBLInfo {
    QString LabelTypes;
    QString Lefts;
    QString Tops;
    QString Heights;
    QString Widths;
    QString RoundHeights;
    QString RoundWidths;
    QString HoleTypes;
    QString HoleLefts;
    QString HoleTops;
    QString HoleHeights;
    QString HoleWidths;
    QString HoleRoundHeights;
    QString HoleRoundWidths;
    bool operator==(const TVLMixLBLInfo&) const = default;
};

// The number of labels a sheet may hold (the designer keeps per-label data for 0 .. 500).
inline constexpr int MaxSheetLabels = 500;

// Default values are those of a freshly made sheet preview: A4 with 2 x 8 labels.
struct TVLSheetInfo {
    QString LabelName;        // product code of the sheet
    QString LabelDescription; // shown to the user
    TVLSheetStyle LabelStyle = stRectangle;
    QString LabelGubun = QStringLiteral("Labels"); // "Labels" or "Cards"
    QString SheetCode = QStringLiteral("A4");      // paper code
    long double SheetWidth = 210.0L;
    long double SheetHeight = 297.0L;
    long double RoundWidth = 2.5L; // corner radius of every label, across
    long double RoundHeight = 2.5L;
    platform::TColor SheetColor = platform::clInfoBk;
    platform::TColor LabelColor = platform::clWhite;
    std::int32_t LabelRows = 2; // labels across
    std::int32_t LabelCols = 8; // labels down
    long double LeftMargin = 5.0L;
    long double TopMargin = 14.0L;
    long double RightMargin = 5.0L;
    long double BottomMargin = 10.0L;
    long double DistRows = 2.5L; // gap across, between labels of a row
    long double DistCols = 0.0L; // gap down, between rows
    QString ImagePath;           // label-shape picture of stImage sheets
    TVLHoleStyle HoleStyle = hsNone;
    long double HoleLeft = 0.0L; // hole rectangle from the label's top-left corner
    long double HoleTop = 0.0L;
    long double HoleWidth = 0.0L;
    long double HoleHeight = 0.0L;
    long double HoleRoundWidth = 0.0L;
    long double HoleRoundHeight = 0.0L;
    long double ClipAdjustX = 0.0L;
    long double ClipAdjustY = 0.0L;
    QString ProtectCode = QStringLiteral("0000000000"); // carried, never tested
    platform::TColor ShadowColor = platform::clBlack;
    QPoint FirstLabelPos;           // first print position: x column (across), y row (down), from 0
    std::int32_t MixedLabelCnt = 0; // labels of a mixed sheet; 0 for a regular grid
    TVLMixLBLInfo MixedLabelInfo;
    bool operator==(const TVLSheetInfo&) const = default;
};

namespace sheet {

// The reset a sheet preview does before a sheet is read into it: paper A4 210 x 297, white paper and
// labels, rectangles, no labels, every margin, gap, rounding and clip value 0, no mixed labels, the
// default protect code. Names, description, category, picture path, hole values, the first print
// position and the shadow colour stay.
void ResetSheetRecord(TVLSheetInfo& sheet);

// Labels on the sheet: MixedLabelCnt for a mixed sheet, else LabelRows x LabelCols (0 when either is
// not positive; the product is computed without overflow and may exceed MaxSheetLabels).
std::int64_t SheetLabelCount(const TVLSheetInfo& sheet);

} // namespace sheet
