#pragma once
// The sheet catalogue "CDCode.ini": paper types, the sheet codes of each, and one definition per
// sheet code (a mixed sheet has one more section "<code>_<count>" with its per-label lists). Text is
// code page 949; numbers use '.' as the decimal point; lengths are millimetres.
//
// A definition is read whole into a new record and checked before anyone sees it: a missing file,
// section or key, a value that is not a number or out of range gives an error text and no record.
#include "sheet/sheetinfo.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class IniFile;
}

namespace sheet {

struct SheetPaperType {
    QString Name;
    QStringList Codes; // in catalogue order
    bool operator==(const SheetPaperType&) const = default;
};

// The paper types of section "SHEET" in list order, each with the codes its own section lists.
// Missing counts give empty lists; counts larger than the section's keys are cut to them.
std::vector<SheetPaperType> ReadSheetPaperTypes(const platform::IniFile& catalogue);

template <class T> struct SheetReadResult {
    std::optional<T> value; // set on success
    QString error;          // what is wrong, on failure
};

// The definition of code read over base: base reset as a sheet preview resets (ResetSheetRecord),
// then every key of the code's section applied. A picture file named by IMAG_PATH is taken from
// imageDir and must lie inside it.
SheetReadResult<TVLSheetInfo> ReadSheetDefinition(const platform::IniFile& catalogue, const QString& code,
                                                  const QString& imageDir, const TVLSheetInfo& base);

// The per-label lists of the mixed sheet code, from section code + "_" + its LABL_MIXE text, checked
// for LABL_MIXE labels.
SheetReadResult<TVLMixLBLInfo> ReadMixedLabelInfo(const platform::IniFile& catalogue, const QString& code);

// The checks a definition must pass once every key was read: a sheet larger than 0, 1 to
// MaxSheetLabels labels (0 across or down allowed for a mixed sheet), and labels larger than 0 once
// margins and gaps are taken off a regular sheet. Empty when it passes, else why not.
QString CheckSheetGeometry(const TVLSheetInfo& sheet, bool mixed);

// The image folder of a catalogue when none is given: "Image" beside the catalogue file.
QString DefaultSheetImageDir(const QString& cataloguePath);

} // namespace sheet
