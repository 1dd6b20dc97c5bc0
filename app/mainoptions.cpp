// The main window's options command: the options dialog, filled from the settings and the designer,
// shown modally; OK writes back itself, and the update flag comes back here.
#include "app/envdialog.h"
#include "app/mainwindow.h"
#include "app/previewwindow.h"
#include "common/datafolders.h"
#include "designer/designer.h"
#include "designer/pvsheet.h"
#include "dialogs/dialogframe.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "setup/sampledownload.h"

#include <QAction>
#include <QCheckBox>

namespace app {

void TfrmMain::ShowOptions() {
    // The install-folder box shows the current user's "BaseDirectory".
    QString baseDirectory;
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (registry.openKey(common::kSettingsKey, false)) {
        baseDirectory = registry.readString(QStringLiteral("BaseDirectory"), QString());
        registry.closeKey();
    }

    TfrmEnv dialog(s_, *CDDesigner, this);
    dialog.setWindowTitle(PreviewCaptionFor(Command(QStringLiteral("mmOptions"))->toolTip(), true));
    dialog.SetValues(EnvValuesFrom(s_, *CDDesigner, baseDirectory));
    // The sheet on the surface, under the paper type that lists its code: what the next start
    // looks for when it becomes the default sheet.
    for (const sheet::SheetPaperType& type : paperTypes_)
        if (type.Codes.contains(names_.Code)) {
            dialog.CurrentSheetComp = type.Name;
            break;
        }
    dialog.CurrentSheetType = names_.Description;
    dialog.CurrentSheetCode = names_.Code;
    dialog.PreviewSheet().Assign(*shtPre);
    dialog.PreviewSheet().SetSheetInfo(CDDesigner->SheetInfo());
    dialog.chkPA2->setChecked(CDDesigner->PrintAllLabels);
    dialog.SampleDownload = [this](QWidget* owner, bool allSamples, const QString& codes) {
        setup::DownloadSamplesFromOptions(owner,
                                          {s_.CDDir, s_.CDTempDir, s_.CDTemplateDir, s_.CDImageDir,
                                           s_.CDHelpDir, platform::executableFolder()},
                                          allSamples, codes);
    };
    dialogs::RunModal(dialog);
    // An update queued in an earlier opening of the dialog still waits.
    UpdatePending = UpdatePending || dialog.UpdateReady();
    ProgramReceived = ProgramReceived || dialog.ProgramReceived();
}

} // namespace app
