#include "dialogs/imagehandover.h"

#include "dialogs/dialogframe.h"
#include "platform/gdicanvas.h"
#include "platform/savefile.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>

namespace dialogs {
namespace {

const QString kHandOverName = QStringLiteral("$.$$$");

// Prepares an editor on the hand-over file; null when the picture could not be handed over.
std::unique_ptr<TfrmImage> MakeEditor(QWidget* owner, const TVLPicture& picture,
                                      const TImageEditRequest& request) {
    const QString path = request.TempDir + kHandOverName;
    if (!WriteHandOverFile(picture, path)) return nullptr;
    auto editor = std::make_unique<TfrmImage>(owner, request.TempDir, request.Pictures);
    if (!editor->LoadPicture(path)) return nullptr;
    editor->ImageFormat = ImageFormatOf(picture);
    editor->StartCommand = request.StartCommand;
    editor->SetMaxUndoLevel(request.MaxUndoLevel);
    return editor;
}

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

bool WriteHandOverFile(const TVLPicture& picture, const QString& path) {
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
            picture.Draw(canvas, platform::GdiRect{0, 0, picture.Width(), picture.Height()});
        }
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && platform::commitSaveFile(file);
    }
    return platform::writeWholeFile(path, bytes);
}

std::optional<TVLPicture> EditPicture(QWidget* owner, const TVLPicture& picture,
                                      const TImageEditRequest& request) {
    std::unique_ptr<TfrmImage> editor = MakeEditor(owner, picture, request);
    if (!editor) return std::nullopt;
    RunModal(*editor);
    if (!editor->Saved) return std::nullopt;
    return TakeResult(*editor);
}

std::optional<TVLPicture> RunPictureCommand(QWidget* owner, const TVLPicture& picture,
                                            const TImageEditRequest& request) {
    std::unique_ptr<TfrmImage> editor = MakeEditor(owner, picture, request);
    if (!editor) return std::nullopt;
    editor->StartCommand = request.StartCommand - 3000;
    editor->RunStartCommand();
    return TakeResult(*editor);
}

} // namespace dialogs
