#pragma once
// The main window's sheet loaders and its sheet-information line. A loader reads a whole definition
// from the catalogue before it changes anything: on failure it shows what is wrong (title "안내") and
// leaves the record as it was, so the previous sheet stays.
#include "sheet/sheetinfo.h"

#include <QString>

// Reads the definition of code into sheet (see ReadSheetDefinition). imageDir is the folder of the
// shape pictures; empty means the "Image" folder beside the catalogue.
bool LoadSheetDefinition(const QString& cataloguePath, const QString& code, TVLSheetInfo& sheet,
                         const QString& imageDir = QString());

// Reads the per-label lists of the mixed sheet code into info.
bool LoadMixedLabelInfo(const QString& cataloguePath, const QString& code, TVLMixLBLInfo& info);

namespace sheet {

// "<description> (<paper> [<w> x <h> <unit>], Size: <label w> x <label h> <unit>,  <category>: <count>)"
// with the paper in one decimal and the label in two; inches when the paper type is exactly "Letter".
// The count is the mixed count of a mixed sheet, else labels across x down.
QString SheetInfoLine(const TVLSheetInfo& sheet, const QString& paperType);
// The same line in inches or in millimetres.
QString SheetInfoLineIn(const TVLSheetInfo& sheet, bool inches);
// Sheets of the paper type "Letter" are measured in inches.
bool PaperTypeInInches(const QString& paperType);

} // namespace sheet
