#pragma once
// The first selected picture edited in the image editor and taken back (the toolbar button
// "이미지 편집", the object pop-up and the image menu's edit item).

namespace app {

class TfrmMain;

// Nothing without a selected picture object; a GIF picture is refused with message 30023.
void EditSelectedPicture(TfrmMain& window);

} // namespace app
