#pragma once
// One regular sheet code of the catalogue as the catalogue editor shows and writes it: read whole
// into a fresh record (a key that is missing or out of range shows its default and says so), and
// written back into the code's own section key by key, so every other line of the file stays as it
// was. Mixed sheets are not the editor's: their sections are never written.
#include "platform/gdicolor.h"

#include <QString>
#include <QStringList>

namespace platform {
class IniFile;
}
struct TVLSheetInfo;

struct TSheetRec {
    QString LabelName;
    QString LabelDescription;
    QString SheetCode;                               // paper type, e.g. "A4"
    QString SheetColor = QStringLiteral("16777215"); // the key's text
    long double SheetWidth = 210;
    long double SheetHeight = 297;
    int LabelType = 1; // 1 rectangle, 2 ellipse, 3 picture
    QString LabelColor = QStringLiteral("16777215");
    int LabelRows = 1; // across
    int LabelCols = 1; // down
    long double LeftMargin = 0;
    long double RightMargin = 0;
    long double TopMargin = 0;
    long double BottomMargin = 0;
    long double DistRows = 0;
    long double DistCols = 0;
    long double RoundWidth = 0;
    long double RoundHeight = 0;
    int ImageKind = 0; // IMAG_GUBN: 1 a picture file in the image folder
    QString ImagePath;
    int HoleType = 0; // 0 none, 1 rectangle, 2 circle
    long double HoleLeft = 0;
    long double HoleTop = 0;
    long double HoleWidth = 0;
    long double HoleHeight = 0;
    bool operator==(const TSheetRec&) const = default;
};

namespace sheet {

// What the editor's controls accept.
inline constexpr int kMaxEditorLabelCount = 100; // across or down
inline constexpr long double kMaxEditorLength = 1000;

struct SheetRecRead {
    TSheetRec Rec;
    QStringList Problems; // one line per key that showed its default instead
};

// The code's section read into a record that starts from the defaults above; a picture name of a
// picture file (IMAG_GUBN 1) is given as a path inside imageDir.
SheetRecRead ReadSheetRec(const platform::IniFile& catalogue, const QString& code, const QString& imageDir);

// Empty when rec may be written as code; else why not: a code that is empty or holds "]" or "=",
// more labels than a design can hold, or a sheet the catalogue reader refuses (margins and gaps
// that leave no label, see CheckSheetGeometry).
QString CheckSheetRec(const TSheetRec& rec, const QString& code);

// Sets the sheet's size, label rows and columns, margins and gaps of into from rec.
void CopySheetGeometry(const TSheetRec& rec, TVLSheetInfo& into);

// Writes the editor's keys of rec into section code, in the editor's order, numbers in their
// shortest form. A picture sheet's picture must lie in imageDir, or is copied into it, and is
// written as its name there with IMAG_GUBN 1. False, with a message, when the record may not be
// written, the code is a mixed sheet, the picture cannot be put into the image folder, or the file
// cannot be written.
bool WriteSheetRec(platform::IniFile& catalogue, const QString& code, const TSheetRec& rec,
                   const QString& imageDir, QString* error = nullptr);

// The shortest decimal text of a value ("2", "3.5").
QString ShortestSheetNumber(long double value);

} // namespace sheet
