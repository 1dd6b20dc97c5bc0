#pragma once
// The picture of an image object handed to the image editor and back: the picture is written to
// "$.$$$" in the temp folder, the editor loads it and, when the user keeps the result, saves it as
// "$." + its format there; the caller takes the picture back from that file.
#include "dialogs/imageeditor.h"
#include "objects/picture.h"

#include <QString>
#include <optional>

class QWidget;

namespace dialogs {

struct TImageEditRequest {
    QString TempDir; // ends with a separator
    int MaxUndoLevel = 50;
    // 3000 + a command number to run at once, or 0.
    int StartCommand = 0;
    TImagePictures Pictures = {};
};

// "BMP", "WMF", "JPG", "GIF", "PNG" or "ICO" by the picture's kind; empty for no picture.
QString ImageFormatOf(const TVLPicture& picture);
// The hand-over file "$.$$$": the picture's own bytes, a metafile drawn as a bitmap; false when it
// could not be written, with error naming the file and the cause (empty for no picture to hand).
bool WriteHandOverFile(const TVLPicture& picture, const QString& path, QString* error = nullptr);

// Edits the picture in the editor, shown modally; the new picture when the user kept one.
std::optional<TVLPicture> EditPicture(QWidget* owner, const TVLPicture& picture,
                                      const TImageEditRequest& request);
// Runs the start command on the picture without showing the editor; the new picture, or nothing
// when the result could not be made.
std::optional<TVLPicture> RunPictureCommand(QWidget* owner, const TVLPicture& picture,
                                            const TImageEditRequest& request);

} // namespace dialogs
