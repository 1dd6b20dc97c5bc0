#include "app/startup.h"

#include "app/shutdown.h"

#include "common/datafolders.h"
#include "common/msgtext.h"
#include "common/updatequeue.h"
#include "common/useraccess.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "setup/envsetup.h"
#include "setup/updatecheck.h"

#include <QFile>

namespace app {

QString EntryDataDir(const QString& documentsDir) {
    return platform::withTrailingSeparator(
        platform::joinPath({documentsDir, QString(common::kDataFolderName)}));
}

void WriteHomePathValue(const QString& programFolder) {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (registry.openKey(common::kSettingsKey, true))
        registry.writeString(QStringLiteral("HomePath"), programFolder);
}

TEntrySteps DefaultEntrySteps() {
    TEntrySteps steps;
    steps.RequireAdministrator = [] { ::RequireAdministrator(); };
    steps.WriteHomePath = WriteHomePathValue;
    steps.CheckForUpdates = [](const QString& tempFolder) {
        setup::EnvironmentSetup setup;
        setup::EnvironmentUpdate update(setup);
        update.TempDir = tempFolder;
        return update.CheckForUpdates();
    };
    steps.StartUpdater = setup::StartUpdater;
    steps.SetupEnvironment = [] {
        setup::EnvironmentSetup setup;
        setup.SetupEnvironment();
    };
    steps.SetupWhenNeeded = [] {
        setup::EnvironmentSetup setup;
        if (setup.SetupNeeded()) setup.SetupEnvironment();
    };
    steps.OSVersionSet = GetOSVersionSet;
    steps.ProgramFolder = platform::withTrailingSeparator(platform::executableFolder());
    steps.DocumentsDir = platform::documentsFolder();
    return steps;
}

QString DesignFileArgument(const QStringList& args) {
    // Only the updater's own argument marks its restart; a design's path may hold those letters.
    if (args.isEmpty() || args.first() == QLatin1String(kRestartArgument)) return {};
    return args.first();
}

TEntryResult RunProgramEntry(const QStringList& args, const TEntrySteps& steps) {
    TEntryResult result;
    try {
        if (steps.RequireAdministrator) steps.RequireAdministrator();
    } catch (...) {
        // A program started from the desktop has no console to write the notice to.
    }
    if (steps.RaiseRunningInstance && steps.RaiseRunningInstance()) {
        result.Outcome = TEntryOutcome::kOtherInstanceRaised;
        return result;
    }
    if (steps.WriteHomePath) steps.WriteHomePath(steps.ProgramFolder);

    if (args.isEmpty()) {
        const QString dataDir = EntryDataDir(steps.DocumentsDir);
        // The check downloads only into a folder this program holds, never into one another designer
        // works in.
        QString tempFolder = platform::joinPath({dataDir, QStringLiteral("Temp/")});
        bool updateDue = false;
        try {
            if (steps.ClaimTempFolder) tempFolder = steps.ClaimTempFolder();
            updateDue = !tempFolder.isEmpty() && steps.CheckForUpdates && steps.CheckForUpdates(tempFolder);
        } catch (...) {
            updateDue = false;
        }
        if (updateDue && steps.StartUpdater) {
            if (steps.StartUpdater(dataDir, true)) {
                result.Outcome = TEntryOutcome::kUpdaterStarted;
                return result;
            }
            // The queued files wait for a later start; this one goes on, having said why.
            result.UpdaterFailed = true;
            ShowInfo(nullptr,
                     UpdaterMissingText(platform::joinPath({dataDir, QString(common::kUpdaterFileName)})));
        }
        // A designer downloaded by an update that was never installed; one the work list still waits
        // for (another program's update) stays.
        const QString stale = platform::joinPath({tempFolder, common::kDesignerFileName});
        if (!tempFolder.isEmpty() && QFile::exists(stale) &&
            !common::WaitingUpdateFiles(dataDir).contains(QString(common::kDesignerFileName)))
            result.StaleProgramDeleted = QFile::remove(stale);
    } else {
        if (args.first() == QLatin1String(kRestartArgument)) {
            const TOSVersionSet versions =
                steps.OSVersionSet ? steps.OSVersionSet() : TOSVersionSet(osWinNT6);
            if (!(versions & osWinNT6) && steps.SetupEnvironment) {
                try {
                    steps.SetupEnvironment();
                } catch (...) {
                }
                result.SetupRan = true;
            }
        } else {
            result.FileToOpen = DesignFileArgument(args);
        }
        try {
            if (steps.SetupWhenNeeded) steps.SetupWhenNeeded();
        } catch (...) {
        }
    }
    return result;
}

} // namespace app
