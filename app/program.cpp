#include "app/program.h"

#include "app/application.h"
#include "app/datalink.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/workfolder.h"
#include "common/datafolders.h"
#include "designer/tempfolders.h"
#include "dialogs/objectdialogs.h"
#include "objects/image.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QPointer>
#include <QScreen>

namespace app {

int RunOravix(TOravixApplication& application, const QStringList& args) {
    TSingleInstance instance(InstanceServerName());
    TEntrySteps steps = DefaultEntrySteps();
    // The running designer also opens the file this start was given.
    steps.RaiseRunningInstance = [&instance, &args] {
        return instance.AskRunningInstance(1000, DesignFileArgument(args));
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
    const TEntryResult entry = RunProgramEntry(args, steps);
    if (entry.Outcome != TEntryOutcome::kShowMainWindow) return 0;
    claimTempFolder();
    // Files handed over before the window is made wait for it.
    QStringList handedOver;
    instance.OnOpen = [&handedOver](const QString& path) { handedOver.append(path); };
    instance.Listen();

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
    instance.OnOpen = [&window](const QString& path) { window.OpenHandedOverFile(path); };
    for (const QString& path : handedOver) window.OpenHandedOverFile(path);
    application.Errors().SaveBeforeEnd = [&window] { window.OfferSaveBeforeEnd(); };
    if (!entry.FileToOpen.isEmpty()) {
        window.OpenOnShow = true;
        settings.CurrentFileName = entry.FileToOpen;
    }
    // Without a window manager a maximised window keeps its size; give it the screen's.
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    if (splash) splash->raise();
    const int code = application.exec();
    application.Errors().SaveBeforeEnd = nullptr;
    objects::RegisterPictureFileChooser({});
    platform::setMainWindow(nullptr);
    return code;
}

} // namespace app
