// The designer's undo list for tests whose files cannot see it (the image editor's undo types
// share its names).
#include "app/tests/undostepcount.h"

#include "designer/designer.h"
#include "designer/undorecorder.h"

namespace apptest {

int UndoStepCount(TVLDesigner& designer) {
    const designer::TVLUndoRecorder* undo = designer::UndoOf(designer);
    return undo ? undo->StepCount() : -1;
}

void ClearUndoSteps(TVLDesigner& designer) {
    if (designer::TVLUndoRecorder* undo = designer::UndoOf(designer)) undo->ClearUndo();
}

} // namespace apptest
