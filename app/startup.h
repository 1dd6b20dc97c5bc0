#pragma once
// The program entry before any window: the administrator check, one designer per user, the
// "HomePath" value, the Temp folder claim, the start-up update check in the claimed folder with its
// hand-over to the updater, and the
// environment set-up of a restart by the updater. Each step the entry takes from outside is a
// member tests replace.
#include "common/common.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace app {

// The argument the updater restarts the designer with.
inline constexpr char kRestartArgument[] = "wex";

struct TEntrySteps {
    std::function<void()> RequireAdministrator; // may raise; the entry goes on
    std::function<bool()> RaiseRunningInstance; // true: another designer was brought to the front
    std::function<void(const QString& programFolder)> WriteHomePath;
    // Claims the Temp folder this program works in (the data folder's, or one of its own when another
    // program holds that one); the folder, empty when none could be had. Without it the data folder's.
    std::function<QString()> ClaimTempFolder;
    // The start-up check, downloading into tempFolder. May raise (taken as no update).
    std::function<bool(const QString& tempFolder)> CheckForUpdates;
    std::function<bool(const QString& dataDir, bool relaunch)> StartUpdater;
    std::function<void()> SetupEnvironment; // may raise
    // The set-up when parts of the data folder are missing; a start with a design file does not
    // run the update check, which does this otherwise. May raise.
    std::function<void()> SetupWhenNeeded;
    std::function<TOSVersionSet()> OSVersionSet;
    QString ProgramFolder; // with its trailing '/'
    QString DocumentsDir;  // without one
};

// The steps of this program and this user.
TEntrySteps DefaultEntrySteps();

enum class TEntryOutcome {
    kOtherInstanceRaised, // ended: the running designer came to the front
    kUpdaterStarted,      // ended: the updater applies an update and starts the designer again
    kShowMainWindow,
};

struct TEntryResult {
    TEntryOutcome Outcome = TEntryOutcome::kShowMainWindow;
    bool SetupRan = false;            // the restart's environment set-up ran
    bool StaleProgramDeleted = false; // a downloaded designer left in the Temp folder was deleted
    bool UpdaterFailed = false;       // an update was due and the updater could not be started (told)
    QString FileToOpen;               // the design named on the command line
};

// The data folder the entry itself uses: the documents folder's "Velmora/Oravix/".
QString EntryDataDir(const QString& documentsDir);

// The design file named by the arguments after the program name: the first one, unless it is the
// updater's restart argument. Empty when there is none.
QString DesignFileArgument(const QStringList& args);

// args are the arguments after the program name.
TEntryResult RunProgramEntry(const QStringList& args, const TEntrySteps& steps);

// The value "HomePath" of the settings key: the program's folder with its trailing '/'. Failures
// are ignored.
void WriteHomePathValue(const QString& programFolder);

} // namespace app
