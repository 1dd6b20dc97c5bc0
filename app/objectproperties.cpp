#include "app/objectproperties.h"

#include "designer/designer.h"
#include "objects/dialogregistry.h"

namespace app {

namespace {

// Every bit of AssignStyle.
constexpr int kAllStyleBits = 65535;

} // namespace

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
    for (std::size_t i = 1; i < selected.size(); ++i) selected[i]->AssignStyle(first, kAllStyleBits);
    designer.DoSelectedChange();
}

} // namespace app
