#include "app/program.h"

#include "app/application.h"
#include "app/datalink.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/workfolder.h"
#include "common/datafolders.h"
#include "common/msgtext.h"
#include "designer/tempfolders.h"
#include "dialogs/objectdialogs.h"
#include "objects/image.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

#include <QDir>
#include <QPointer>
#include <QScreen>
#include <vector>

namespace app {

int RunOravix(TOravixApplication& application, const QStringList& args) {
    // The start writes dozens of settings; they are saved together once the window shows.
    platform::RegistryBatch startWrites;
    TSingleInstance instance(InstanceServerName());
    // Files handed over before the window is made wait for it; a start that ends without a window
    // never takes them, and their later starts try again.
    std::vector<THandOver> handedOver;
    instance.OnOpen = [&handedOver](THandOver handOver) { handedOver.push_back(std::move(handOver)); };
    TEntrySteps steps = DefaultEntrySteps();
    // The running designer also opens the file this start was given; without one, this start
    // becomes the designer of its desktop at once.
    steps.RaiseRunningInstance = [&instance, &args] {
        return instance.Claim(DesignFileArgument(args)) == TInstanceClaim::kHandedOver;
    };
    setup::MainSettings settings;
    std::unique_ptr<TTempFolderClaim> tempFolder;
    const auto claimTempFolder = [&settings, &tempFolder] {
        if (tempFolder) return settings.CDTempDir;
        setup::ReadSettingsAtStart(settings, setup::CurrentStartPaths());
        // What a killed run left behind: designer folders, Temp folders and label files no running
        // program holds.
        designer::RemoveAbandonedDesignerFolders(QDir::tempPath());
        if (common::IsUsableDataFolder(settings.CDDir, settings.PersonalDir))
            RemoveAbandonedTempFolders(settings.CDDir);
        tempFolder =
            std::make_unique<TTempFolderClaim>(settings.CDTempDir, settings.CDDir, settings.PersonalDir);
        return settings.CDTempDir;
    };
    // The start-up check runs in the folder the claim gives, after a first start's set-up made it.
    steps.ClaimTempFolder = [&steps, &claimTempFolder] {
        if (steps.SetupWhenNeeded) steps.SetupWhenNeeded();
        return claimTempFolder();
    };
    // The updater cleans and takes files out of the Temp folder this start holds: it is let go first,
    // as the close does, and claimed again when the updater did not start.
    steps.StartUpdater = [&tempFolder, &claimTempFolder, start = steps.StartUpdater](const QString& dataDir,
                                                                                     bool relaunch) {
        if (tempFolder) tempFolder->Release();
        if (start && start(dataDir, relaunch)) return true;
        tempFolder.reset();
        claimTempFolder();
        return false;
    };
    const TEntryResult entry = RunProgramEntry(args, steps);
    if (entry.Outcome != TEntryOutcome::kShowMainWindow) return 0;
    claimTempFolder();
    // A settings file that could not be read: this run goes on with the defaults and keeps it.
    for (const platform::HiveReadProblem& problem : platform::takeHiveReadProblems())
        ShowInfo(nullptr, platform::hiveReadProblemText(problem));

    QPointer<TfrmSplash> splash = ShowSplash();
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora-oravix"));

    dialogs::RegisterObjectDialogs();
    TQtFileChooser chooser;
    TfrmMain window(settings, chooser);
    window.ReleaseTempFolder = [&tempFolder] { tempFolder->Release(); };
    platform::setMainWindow(&window);
    RegisterPictureChooser(chooser, &window);
    instance.OnRaise = [&window] {
        if (window.isMinimized()) window.showMaximized();
        window.raise();
        window.activateWindow();
    };
    const auto openHandedOver = [&window](THandOver handOver) {
        window.OpenHandedOverFile(handOver.Path, [handOver]() mutable { handOver.Taken(); });
    };
    instance.OnOpen = openHandedOver;
    for (THandOver& handOver : handedOver) openHandedOver(std::move(handOver));
    handedOver.clear();
    // A program that ends takes no more files: their later starts find the next designer.
    window.OnClosing = [&instance] { instance.Close(); };
    application.Errors().SaveBeforeEnd = [&window] { window.OfferSaveBeforeEnd(); };
    if (!entry.FileToOpen.isEmpty()) {
        window.OpenOnShow = true;
        settings.CurrentFileName = entry.FileToOpen;
    }
    // Without a window manager a maximised window keeps its size; give it the screen's.
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    if (splash) splash->raise();
    startWrites.close();
    const int code = application.exec();
    application.Errors().SaveBeforeEnd = nullptr;
    objects::RegisterPictureFileChooser({});
    platform::setMainWindow(nullptr);
    return code;
}

} // namespace app
