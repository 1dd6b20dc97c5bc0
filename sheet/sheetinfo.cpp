/*
 * Resets a sheet record to the blank A4 state a preview starts from, and counts a sheet's labels.
 */
#include "sheet/sheetinfo.h"

namespace sheet {

void ResetSheetRecord(TVLSheetInfo& sheet) {
    sheet.MixedLabelInfo = TVLMixLBLInfo{};
    sheet.SheetCode = QStringLiteral("A4");
    sheet.SheetWidth = 210.0L;
    sheet.SheetHeight = 297.0L;
    sheet.SheetColor = platform::clWhite;
    sheet.LabelColor = platform::clWhite;
    sheet.LabelStyle = stRectangle;
    sheet.LabelRows = 0;
    sheet.LabelCols = 0;
    sheet.LeftMargin = sheet.TopMargin = sheet.RightMargin = sheet.BottomMargin = 0.0L;
    sheet.DistRows = sheet.DistCols = 0.0L;
    sheet.RoundWidth = sheet.RoundHeight = 0.0L;
    sheet.ClipAdjustX = sheet.ClipAdjustY = 0.0L;
    sheet.MixedLabelCnt = 0;
    sheet.ProtectCode = QStringLiteral("0000000000");
}

std::int64_t SheetLabelCount(const TVLSheetInfo& sheet) {
    // A positive mixed count wins even when the grid counts are set as well.
    if (sheet.MixedLabelCnt > 0) return sheet.MixedLabelCnt;
    if (sheet.LabelRows <= 0 || sheet.LabelCols <= 0) return 0;
    // Widening first keeps 100000 x 100000 at 10000000000 rather than overflowing 32 bits.
    return static_cast<std::int64_t>(sheet.LabelRows) * sheet.LabelCols;
}

} // namespace sheet
