/*
 * Hands the first selected picture object to the image editor and puts the edited result back.
 * PictureHandOver builds the editor's request, EditSelectedPicture checks the selection and the
 * picture's kind before showing the editor, and ReplacePicture writes an accepted result inside
 * one undo record, then refreshes handles, the modified flag and the label's thumbnail.
 */
#include "app/pictureedit.h"

#include "app/mainwindow.h"
#include "app/toolpictures.h"
#include "common/msgtext.h"
#include "designer/designer.h"
#include "objects/image.h"
#include "platform/messagebox.h"

#include <QDir>

namespace app {

dialogs::TImageEditRequest PictureHandOver(TfrmMain& window, int startCommand) {
    // The settings' temp folder is used unless it is empty, in which case the designer's is. A
    // trailing slash is added so file names can be appended directly, and mkpath creates the
    // folder if it is missing.
    QString temp = window.Settings().CDTempDir;
    if (temp.isEmpty()) temp = window.Designer().TempFolder;
    if (!temp.endsWith(QLatin1Char('/'))) temp += QLatin1Char('/');
    QDir().mkpath(temp);
    dialogs::TImageEditRequest request;
    request.TempDir = temp;
    request.MaxUndoLevel = window.Settings().MaxImageUndoLevel;
    request.StartCommand = startCommand;
    // The lambda holds the window by reference, so the request must not outlive the window.
    request.Pictures = [&window](const QString& key, const QString& greyKey) {
        return window.Pictures().Icon(key, greyKey);
    };
    return request;
}

TVLImage* FirstSelectedPicture(const TVLDesigner& designer) {
    return dynamic_cast<TVLImage*>(designer.FirstSelectedObject());
}

void ReplacePicture(TVLDesigner& designer, TVLImage& image, const TVLPicture& picture) {
    {
        // The undo scope records the image before the change and closes at the brace, before
        // handles and thumbnail are refreshed.
        const designer::TRecordsUndoScope undo(designer.Recorder(), {&image});
        image.SetPicture(picture);
        image.SetBoundsFromRect(image.BoundsRect());
    }
    designer.UpdateHandlesOf(image);
    designer.SetModified(true);
    designer.UpdateLabelThumbnail();
}

void EditSelectedPicture(TfrmMain& window, int startCommand) {
    TVLImage* image = FirstSelectedPicture(window.Designer());
    if (!image || image->Picture().IsEmpty()) return;
    if (image->Picture().Kind() == kPictureGif) {
        ShowMsgText(30023, platform::MB_ICONINFORMATION);
        return;
    }
    const std::optional<TVLPicture> result =
        dialogs::EditPicture(&window, image->Picture(), PictureHandOver(window, startCommand));
    if (result) ReplacePicture(window.Designer(), *image, *result);
}

} // namespace app
