#pragma once
// The first selected picture edited in the image editor and taken back (the toolbar button
// "이미지 편집", the object pop-up and the image menu's items).
#include "dialogs/imagehandover.h"

class TVLDesigner;
class TVLImage;

namespace app {

class TfrmMain;

// The first entry of the selection when it is a picture object (a group is none).
TVLImage* FirstSelectedPicture(const TVLDesigner& designer);
// A picture object takes a new picture within its frame: the bounds fitted again, handles,
// modified, the label's thumbnail.
void ReplacePicture(TVLDesigner& designer, TVLImage& image, const TVLPicture& picture);

// What the editor gets from the main window: the Temp folder of the hand-over files, the undo
// depth, the toolbar pictures and the start command (0 for none).
dialogs::TImageEditRequest PictureHandOver(TfrmMain& window, int startCommand);

// Nothing without a selected picture object; a GIF picture is refused with message 30023. The
// editor is shown with startCommand (3000 + a command number runs that command at once; the
// toolbar button gives 0).
void EditSelectedPicture(TfrmMain& window, int startCommand = 0);

} // namespace app
