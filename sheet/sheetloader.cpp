/*
 * Connects the main window to the catalogue reader and builds the sheet summary line. Each loader
 * opens the catalogue file and asks the sheet catalogue code for a parsed result. It then either
 * shows the result's error text in a message box or moves the parsed value into the caller's
 * record. The summary converts millimetres to inches only for Letter paper.
 */
#include "sheet/sheetloader.h"

#include "common/chrometext.h"
#include "common/msgtext.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "sheet/sheetcatalogue.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetnumber.h"

namespace {

// Both loaders share this message: the sheet code, then the reader's problem text on its own line.
void report(const QString& code, const QString& problem) {
    ShowInfo(platform::mainWindow(),
             QStringLiteral("라벨 용지 %1을(를) 불러오지 못했습니다.\n%2").arg(code, problem));
}

} // namespace

bool LoadSheetDefinition(const QString& cataloguePath, const QString& code, TVLSheetInfo& sheet,
                         const QString& imageDir) {
    const platform::IniFile catalogue(cataloguePath);
    const QString folder = imageDir.isEmpty() ? sheet::DefaultSheetImageDir(cataloguePath) : imageDir;
    auto result = sheet::ReadSheetDefinition(catalogue, code, folder, sheet);
    if (!result.value) {
        report(code, result.error);
        return false;
    }
    sheet = std::move(*result.value);
    return true;
}

bool LoadMixedLabelInfo(const QString& cataloguePath, const QString& code, TVLMixLBLInfo& info) {
    const platform::IniFile catalogue(cataloguePath);
    auto result = sheet::ReadMixedLabelInfo(catalogue, code);
    if (!result.value) {
        report(code, result.error);
        return false;
    }
    info = std::move(*result.value);
    return true;
}

namespace sheet {

bool PaperTypeInInches(const QString& paperType) {
    return paperType == u"Letter";
}

QString SheetInfoLine(const TVLSheetInfo& sheet, const QString& paperType) {
    return SheetInfoLineIn(sheet, PaperTypeInInches(paperType));
}

QString SheetInfoLineIn(const TVLSheetInfo& sheet, bool inches) {
    const QString unit = inches ? QStringLiteral("Inch") : QStringLiteral("mm");
    // Lengths are held in millimetres, so dividing by 25.4 gives inches: a 215.9 mm paper width
    // shows as 8.5.
    const long double factor = inches ? 25.4L : 1.0L;
    const auto n = [factor](long double mm, int decimals) {
        return FormatSheetNumber(mm / factor, decimals);
    };
    // The grid product is widened to 64 bits before multiplying, so large counts do not overflow.
    const std::int64_t count = sheet.MixedLabelCnt > 0
                                   ? sheet.MixedLabelCnt
                                   : static_cast<std::int64_t>(sheet.LabelRows) * sheet.LabelCols;
    // Placeholder %5 appears twice, so the unit follows both the paper size and the label size;
    // description, paper code and category pass through PreCutText first.
    return QStringLiteral("%1 (%2 [%3 x %4 %5], Size: %6 x %7 %5,  %8: %9)")
        .arg(common::PreCutText(sheet.LabelDescription), common::PreCutText(sheet.SheetCode),
             n(sheet.SheetWidth, 1), n(sheet.SheetHeight, 1), unit, n(LabelWidth(sheet), 2),
             n(LabelHeight(sheet), 2), common::PreCutText(sheet.LabelGubun), QString::number(count));
}

} // namespace sheet
