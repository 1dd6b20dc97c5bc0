#pragma once
// The number of the designer's undo steps, and clearing them.
class TVLDesigner;

namespace apptest {

int UndoStepCount(TVLDesigner& designer);
void ClearUndoSteps(TVLDesigner& designer);

} // namespace apptest
