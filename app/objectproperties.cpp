#include "app/objectproperties.h"
#include "app/objectcommands.h"

#include "designer/designer.h"
#include "objects/dialogregistry.h"

namespace app {

void OpenSelectionProperties(TVLDesigner& designer) {
    const std::vector<TVLGraphic*> selected = designer.SelectedObjects();
    if (selected.empty()) return;
    TVLGraphic& first = *selected.front();
    // One step for the dialog's object and the others that take its values, when any changed.
    const designer::TRecordsUndoScope undo(designer.Recorder(), selected);
    objects::TPropertyDialogWatch watch;
    first.Execute(kExecuteProperties);
    // A cancelled dialog changed nothing to pass on.
    if (watch.Confirmed == 0) return;
    CopyStyleToOthers(selected, first, kCopyEverything);
    designer.DoSelectedChange();
}

} // namespace app
