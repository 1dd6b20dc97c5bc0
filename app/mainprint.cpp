// The main window's print command: the print-preview window, filled from the settings and the
// designer, shown modally.
#include "app/mainwindow.h"
#include "app/previewwindow.h"
#include "dialogs/dialogframe.h"

#include <QAction>

namespace app {

void TfrmMain::ShowPrintPreview(QObject* sender) {
    if (state_ == TCommandState::kNoDesign) return;
    TfrmPrPreview window(s_, *CDDesigner, this);
    auto* action = qobject_cast<QAction*>(sender);
    window.setWindowTitle(PreviewCaptionFor(action ? action->toolTip() : QString(), action != nullptr));
    if (!PreparePrintPreview(window, s_, *CDDesigner)) return;
    dialogs::RunModal(window);
}

} // namespace app
