#pragma once
// The main window's picture commands: the image menu (each item hands its start command to the
// image editor), the quick rotate and flip buttons that run an editor command without showing the
// editor, saving a picture to a file of its own kind, and a picture taken from the clipboard.
#include "app/commandtable.h"
#include "objects/picture.h"

#include <QString>
#include <optional>
#include <vector>

class QMimeData;

namespace app {

class TfrmMain;

// One item of the image menu. An item that opens a sub-menu has Opens set, no Tag and no start
// command; StartCommand 0 on another item is a command of its own (saving the picture to a file).
struct TImageMenuItem {
    const char* Name;
    const char* Caption; // UTF-8, as the menu shows it
    int Tag;
    int StartCommand; // what the editor gets as TfrmImage::StartCommand
    TPlace Place;     // the menu it sits in
    TPlace Opens = TPlace::kNone;
    bool Hidden = false;
};

// In menu order within each menu.
const std::vector<TImageMenuItem>& ImageMenuItems();
// Whether the image editor runs something for the start command (an item whose command the editor
// lacks is disabled rather than doing nothing). Start commands below 3000 open the editor only.
bool EditorRunsStartCommand(int startCommand);

// The image menu opens: the command state follows the selection once more.
void ImageMenuOpened(TfrmMain& window);
// Lets the window's image menu call ImageMenuOpened each time it opens.
void ConnectImageMenu(TfrmMain& window);

// The quick commands of the arrange page by their Tag: 3034 and 3035 turn by 90 degrees (the frame's
// width and height swap), 3010 and 3011 flip. Every selected picture object takes the command; a GIF
// picture stops the command with message 30023, a metafile is done only after Yes to 30018. Returns
// whether any picture changed; the design is then marked modified.
bool RotateSelectedPictures(TfrmMain& window, int tag);

// The save dialog's filter and default extension by the picture's kind.
struct TPictureFileKind {
    QString DefaultExtension;
    QString Filter;
};
TPictureFileKind PictureFileKindOf(const TVLPicture& picture);
// The first selected picture written to a file the user names; an existing file only after Yes to
// AskReplaceFile. Returns whether the file was written.
bool SavePictureToFile(TfrmMain& window);

// The picture on the clipboard: image data first, then a metafile; nothing when there is neither or
// the data is no picture a design can hold.
std::optional<TVLPicture> ClipboardPicture(const QMimeData* data);
// "클립보드 이미지 넣기": with nothing selected a new image object centred on the label; with a
// picture object first, its picture replaced after Yes to message 30020; anything else 30021.
void InsertClipboardPicture(TfrmMain& window);

} // namespace app
