/*
 * Hands a picture object's picture to the image editor and takes the edited picture back.
 * MakeEditor writes the hand-over file into the request's temp folder, then builds a TfrmImage and
 * has it load that file. EditPicture shows the editor modally, while RunPictureCommand runs its
 * start command without showing it. Both read the result from the editor's ResultFile as a new
 * picture, so the picture passed in is only read.
 */
#include "dialogs/imagehandover.h"

#include "common/msgtext.h"
#include "dialogs/dialogframe.h"
#include "platform/gdicanvas.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"

#include <QFile>
#include <QPainter>

namespace dialogs {
namespace {

// Every hand-over uses this one name inside TempDir, and the two are joined with no separator
// between them.
const QString kHandOverName = QStringLiteral("$.$$$");

// Prepares an editor on the hand-over file; null when the picture could not be handed over.
std::unique_ptr<TfrmImage> MakeEditor(QWidget* owner, const TVLPicture& picture,
                                      const TImageEditRequest& request) {
    const QString path = request.TempDir + kHandOverName;
    if (QString error; !WriteHandOverFile(picture, path, &error)) {
        // A Temp folder that is full or cannot be written: the editor does not open, and says why.
        if (!error.isEmpty())
            ShowAlert(QStringLiteral("그림 편집기를 열지 못했습니다.\n%1").arg(error),
                      platform::MB_ICONINFORMATION);
        // An empty error comes from WriteHandOverFile refusing an empty or undecoded picture, so
        // that case returns null without an alert.
        return nullptr;
    }
    auto editor = std::make_unique<TfrmImage>(owner, request.TempDir, request.Pictures);
    // A file the editor cannot load also gives null, with no alert here.
    if (!editor->LoadPicture(path)) return nullptr;
    // The format comes from the source picture's kind, not from the hand-over file, so a metafile
    // handed over as a BMP is still reported as WMF.
    editor->ImageFormat = ImageFormatOf(picture);
    editor->StartCommand = request.StartCommand;
    editor->SetMaxUndoLevel(request.MaxUndoLevel);
    return editor;
}

// Nothing when the editor left no result name or the file is gone; otherwise whatever FromFile
// makes of the file, which may itself be nothing.
std::optional<TVLPicture> TakeResult(const TfrmImage& editor) {
    if (editor.ResultFile.isEmpty() || !QFile::exists(editor.ResultFile)) return std::nullopt;
    return TVLPicture::FromFile(editor.ResultFile);
}

} // namespace

QString ImageFormatOf(const TVLPicture& picture) {
    switch (picture.Kind()) {
    case kPictureBitmap:
        return QStringLiteral("BMP");
    case kPictureMetafile:
        return QStringLiteral("WMF");
    case kPictureJpeg:
        return QStringLiteral("JPG");
    case kPictureGif:
        return QStringLiteral("GIF");
    case kPicturePng:
        return QStringLiteral("PNG");
    case kPictureIcon:
        return QStringLiteral("ICO");
    default:
        return {};
    }
}

bool WriteHandOverFile(const TVLPicture& picture, const QString& path, QString* error) {
    // A picture with no size, or one that is not decoded, writes nothing and leaves error unset.
    if (picture.IsEmpty() || !picture.IsDecoded() || picture.Width() <= 0 || picture.Height() <= 0)
        return false;
    QByteArray bytes = picture.Data();
    if (picture.Kind() == kPictureMetafile) {
        // The editor works on pixels: the metafile is played into a white bitmap of its frame.
        QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            platform::GdiCanvas canvas(painter);
            // The rectangle is left, top, right, bottom, so right and bottom equal the width and
            // height here.
            picture.Draw(canvas, platform::GdiRect{0, 0, picture.Width(), picture.Height()});
        }
        return platform::saveImage(image, path, "BMP", -1, error);
    }
    // Every other kind is handed over as its stored bytes, unchanged.
    return platform::writeWholeFile(path, bytes, error);
}

std::optional<TVLPicture> EditPicture(QWidget* owner, const TVLPicture& picture,
                                      const TImageEditRequest& request) {
    std::unique_ptr<TfrmImage> editor = MakeEditor(owner, picture, request);
    if (!editor) return std::nullopt;
    // The modal result is not used: only the editor's Saved flag decides whether a result is
    // taken.
    RunModal(*editor);
    if (!editor->Saved) return std::nullopt;
    return TakeResult(*editor);
}

std::optional<TVLPicture> RunPictureCommand(QWidget* owner, const TVLPicture& picture,
                                            const TImageEditRequest& request) {
    std::unique_ptr<TfrmImage> editor = MakeEditor(owner, picture, request);
    if (!editor) return std::nullopt;
    // The request carries 3000 plus the command number, and the editor gets the bare number (3012
    // becomes 12). This overwrites the value MakeEditor set.
    editor->StartCommand = request.StartCommand - 3000;
    editor->RunStartCommand();
    // There is no Saved check here: any result file the command left behind is taken.
    return TakeResult(*editor);
}

} // namespace dialogs
