#pragma once
// The folders both programs work in, found the same way by the designer and by the updater: the data
// folder and its Help, Temp, Image and Template folders from the settings of the current user (written
// with their defaults when missing or unusable), the design folders, the install folder and the maker
// folder. Every folder here is an absolute path with one trailing '/'.
#include <QLatin1String>
#include <QString>

namespace common {

// The settings key of the current user both programs read and write.
inline constexpr QLatin1String kSettingsKey("\\Software\\Velmora\\Ora Vix");

// The updater program: built beside the designer, copied into the data folder by the set-up and
// started from there.
inline constexpr QLatin1String kUpdaterFileName("oravix-update");

// The data folder under the documents folder, and the design folders beside it.
inline constexpr QLatin1String kDataFolderName("Velmora/Oravix");
inline constexpr QLatin1String kAppDesignFolderName("Velmora/AppData/Design");
inline constexpr QLatin1String kOldDesignFolderName("Velmora/Design");

struct DataFolders {
    QString PersonalDir;   // the documents folder
    QString CDDir;         // the data folder, value "CDDir"
    QString CDHelpDir;     // value "CDHelpDir"
    QString CDTempDir;     // value "CDTempDir"
    QString CDImageDir;    // value "CDImageDir"
    QString CDTemplateDir; // value "CDTemplateDir"
    QString AppDesignDir;  // PersonalDir + "Velmora/AppData/Design/": the folder of design files
    QString OldDesignDir;  // PersonalDir + "Velmora/Design/": the design folder of an older release
    QString InstallDir;    // the folder of the running program
    QString BaseDir;       // GetBaseDirectory: the local-machine "BaseDirectory", or the program's folder
    QString MakerDir;      // the parent of BaseDir
};

// The five folder values in the order they are read, with the default of each below the documents folder.
struct FolderValue {
    QLatin1String name;
    QLatin1String defaultBelowDocuments;
};
inline constexpr FolderValue kFolderValues[] = {
    {QLatin1String("CDDir"), QLatin1String("Velmora/Oravix")},
    {QLatin1String("CDHelpDir"), QLatin1String("Velmora/Oravix/Help")},
    {QLatin1String("CDTempDir"), QLatin1String("Velmora/Oravix/Temp")},
    {QLatin1String("CDImageDir"), QLatin1String("Velmora/Oravix/Image")},
    {QLatin1String("CDTemplateDir"), QLatin1String("Velmora/Oravix/Template")},
};

// A folder value the programs may use: an absolute path that is not the file-system root, the home
// folder or a folder above it, not the documents folder itself, and not an existing file. Files in
// these folders are deleted (the Temp folder is emptied at every close), so a value that names a
// user folder, or a relative one that would mean the working folder, must never be taken.
bool IsUsableDataFolder(const QString& value, const QString& documentsDir);

// The value as the programs hold it: '.' and '..' resolved, one trailing '/'.
QString NormalisedFolder(const QString& value);

// Reads the five folder values from the settings of the current user; a value that is missing, not a
// text or not usable gets its default, which is written in its place. When the settings cannot be opened
// the defaults are used all the same. documentsDir, installDir and baseDir are the documents folder, the
// program's folder and the install folder GetBaseDirectory gives.
DataFolders ResolveDataFolders(const QString& documentsDir, const QString& installDir,
                               const QString& baseDir);
// The same for this user and this program.
DataFolders ResolveDataFolders();

// The parent folder of an install folder, with its trailing '/' ("/opt/velmora/oravix/" gives
// "/opt/velmora/", "/oravix/" and "/" give "/").
QString MakerDirFor(const QString& baseDir);

// The design folder of a "DefaultDesignPath" value, as the designer saves new designs there.
struct DesignFolder {
    QString DefaultDesignPath; // the value after the rules below (changed only when it was unusable)
    QString DesignDir;         // the folder, created when missing, with its trailing '/'
};
// The value as given at start: a value without "AppData" is replaced by the default (which is not
// written back).
QString DesignPathAtStart(const QString& defaultDesignPath);
// "My Documents/" (or "My Documents\") at the start stands for the documents folder. A folder that is
// relative, the file-system root, or cannot be created gives the default design folder under the
// documents folder.
DesignFolder ResolveDesignFolder(const QString& defaultDesignPath, const QString& personalDir);

// The default value of "DefaultDesignPath".
inline constexpr QLatin1String kDefaultDesignPathValue("My Documents/Velmora/AppData/Design");

} // namespace common
