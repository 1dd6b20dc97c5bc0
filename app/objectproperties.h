#pragma once
// The "등록정보" command: the property dialog of the first selected object; the other selected
// objects then take everything it has that they can.
class TVLDesigner;

namespace app {

// Does nothing without a selection; when its dialog was not confirmed the others stay as they
// are. Reports the selection again afterwards.
void OpenSelectionProperties(TVLDesigner& designer);

} // namespace app
