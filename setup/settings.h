#pragma once
// The main window's settings: one plain struct the program owns and hands by reference to the windows
// that read or write it. LoadSettings creates every missing value of the current user's settings key
// with its default, then reads them all back into the struct.
#include "common/datafolders.h"
#include "platform/gdicolor.h"

#include <QString>
#include <optional>

namespace platform {
class Registry;
}

namespace setup {

struct MainSettings {
    // Path strings of the whole run; folders end in '/'.
    QString BaseDir;     // the install folder (GetBaseDirectory)
    QString PersonalDir; // the documents folder
    QString MakerDir;    // the parent of BaseDir
    QString CDDir;       // the data folder
    QString CDHelpDir;
    QString CDTempDir;
    QString CDImageDir;
    int ClipArtDirGubun =
        0;               // clip-art source: 1 the install disc, 2 the program's drive, 3 a folder of its own
    QString ClipArtPath; // the effective clip-art folder
    QString DefaultDesignPath;
    QString DesignDir; // set by UpdateDesignFolder
    QString CurrentSheetCode;

    // Read from the settings.
    QString ActivePrinter; // "Printer1" or "Printer2": whose offsets the designer uses
    QString Printer1;
    QString Printer2;
    long double Printer1_LeftMargin = 0.0L; // mm
    long double Printer1_TopMargin = 0.0L;
    long double Printer2_LeftMargin = 0.0L;
    long double Printer2_TopMargin = 0.0L;
    bool ClippingEnabled = false;
    bool ClippingInner = false;
    bool ClippingOuter = false;
    int ImagePrintMode = 0; // 0 direct output, 1 compatible
    int MaxImageUndoLevel = 0;
    int NoticeInterval = 0;            // days
    long double NoticeLastDate = 0.0L; // a date-time value: days since 1899-12-30
    QString CDTemplateDir;             // the sample-design folder
    QString DefaultSheetComp;          // the default sheet's paper group
    QString DefaultSheetType;          // stored only
    QString DefaultSheetCode;          // the default sheet's code
    int PGUpdateDefault = 2;           // written to "PGUpdate" when that value is missing

    // Read from the settings and handed to the designer (see DesignerStartValuesFor).
    long double LabelOutline_Width = 0.0L; // mm
    platform::TColor LabelOutline_Color = 0;
    int MaxUndoLevel = 0;
    bool ShowTextBorder = false;
    platform::TColor TextBorderColor = 0;
    int TextBorderLength = 0;

    // Read; nothing uses them.
    bool ShowRuler = false;
    bool ShowTipWindow = false;
    bool ShowWizard = false;

    // State of the run, not kept in the settings.
    bool PrintCutLines = false;
    bool PrintAreaOption = true;
    bool PrintAreaFromPreview = false;
    bool SheetLoaded = false;
    bool UpdatePending = false;
    bool InformClickMode = false;
    bool NoticeLoaded = false;
    QString CurrentFileName;

    bool operator==(const MainSettings&) const = default;
};

// Where the program runs from and whose documents folder it uses.
struct StartPaths {
    QString ProgramFile;  // the running program file
    QString DocumentsDir; // the user's documents folder
    QString BaseDir;      // the install folder as GetBaseDirectory gives it
};
StartPaths CurrentStartPaths();

// Ranges the numbers read from the settings are held in (a value outside is moved to the nearest end).
inline constexpr int kMaxUndoLevelLimit = 1000;
inline constexpr int kMaxImageUndoLevelLimit =
    999; // the image editor numbers its undo files with three digits
inline constexpr int kNoticeIntervalMin = -1;
inline constexpr int kNoticeIntervalMax = 30;
inline constexpr int kTextBorderLengthMin = 1;
inline constexpr int kTextBorderLengthMax = 999;
inline constexpr long double kOutlineWidthMax = 10.0L;     // mm
inline constexpr long double kPrinterOffsetLimit = 500.0L; // mm, either way

// Reads the settings into s, creating missing values with their defaults first; returns false when the
// settings key cannot be opened (every field then holds its default). Running it again changes nothing
// in the store but "HomePath". The caller writes the file association first (ReadSettingsAtStart does).
bool LoadSettings(MainSettings& s, const StartPaths& paths);

// Resolves DefaultDesignPath into DesignDir (creating the folder); the options dialog calls it again
// after changing the value.
void UpdateDesignFolder(MainSettings& s);

// Creates the folders the program needs at start when missing: the Temp, Image, Template, clip-art and
// Help folders. Empty and relative paths are skipped.
void CreateStartFolders(const MainSettings& s);

// The settings reading of the main window's creation: the file association, the first reading, the
// start folders, the second reading and the design folder.
void ReadSettingsAtStart(MainSettings& s, const StartPaths& paths);

// The default of "PGUpdate": 1 when key "PG_UPDATE" of section "DGNF_ENV" of the version ini, trimmed,
// is "OK", else 2 (also when the file is missing).
int PGUpdateDefaultFor(const QString& versionIniPath);

// The values the designer takes at start.
struct DesignerStartValues {
    long double PrinterLeftOffset = 0.0L; // the active profile's margins
    long double PrinterTopOffset = 0.0L;
    long double OutlineWidth = 0.0L;
    platform::TColor OutlineColor = 0;
    int UndoLimit = 0;
    bool TextFrameVisible = false;
    int TextFrameLength = 0;
    platform::TColor TextFrameColor = 0;
    QString ClipArtFolder; // MakerDir + "ClipArt/" at start, whatever the clip-art choice
    QString TempFolder;    // CDTempDir
};
DesignerStartValues DesignerStartValuesFor(const MainSettings& s);

// The active profile is Printer 1 only when ActivePrinter is exactly "Printer1".
bool UsesPrinter1(const QString& activePrinter);
// The clip-art folder of a choice: 0 and 1 none, 2 MakerDir + "ClipArt/", any other the folder as read.
QString ClipArtPathFor(int clipArtDirGubun, const QString& clipArtDir, const QString& makerDir);

// Floats of the settings: written as 10-byte extended values so an 80-bit field reads back exactly;
// 8-byte doubles are read too. A value of another size, not a number or infinite reads as nullopt.
bool WriteSettingFloat(platform::Registry& registry, const QString& name, long double value);
std::optional<long double> ReadSettingFloat(const platform::Registry& registry, const QString& name);

} // namespace setup
