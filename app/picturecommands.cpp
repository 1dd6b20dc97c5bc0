/*
 * Runs the Image menu and the picture commands on the designer's selection. ImageMenuItems is the
 * table the menu and its four submenus are built from. ImageMenuOpened sets the window's state
 * each time the menu opens. RotateSelectedPictures runs one editor command over every selected
 * picture as a single undo step. SavePictureToFile writes a picture's stored bytes under its own
 * kind. ClipboardPicture reads image data or a metafile from the clipboard. InsertClipboardPicture
 * uses it either to add a new image object centred on the label or, after asking, to replace the
 * first selected picture.
 */
#include "app/picturecommands.h"

#include "app/filechooser.h"
#include "app/mainwindow.h"
#include "app/palette.h"
#include "app/pictureedit.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designer.h"
#include "dialogs/imagecommands.h"
#include "dialogs/imagehandover.h"
#include "objects/image.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QToolButton>

namespace app {
namespace {

using common::UiText;

constexpr TPlace kMain = TPlace::kImageMenu;
constexpr TPlace kRotate = TPlace::kImageRotateMenu;
constexpr TPlace kColour = TPlace::kImageColorMenu;
constexpr TPlace kFilter1 = TPlace::kImageFilter1Menu;
constexpr TPlace kFilter2 = TPlace::kImageFilter2Menu;

// The editor takes Tag 3000 off a start command when it is shown.
constexpr int kEditorTag = 3000;
// After one of these two quarter turns, the object's frame swaps its width and height.
constexpr int kTurnClockwise = 3034;
constexpr int kTurnAnticlockwise = 3035;

// Clipboard formats other programs put metafiles under; image data comes first.
constexpr const char* kMetafileFormats[] = {"image/x-emf", "image/emf", "image/x-wmf", "image/wmf",
                                            "application/x-msmetafile"};

// A null mime data counts as no picture. Otherwise image data, or any one of the listed metafile
// formats, is enough.
bool HasClipboardPictureFormat(const QMimeData* data) {
    if (!data) return false;
    if (data->hasImage()) return true;
    for (const char* format : kMetafileFormats)
        if (data->hasFormat(QLatin1String(format))) return true;
    return false;
}

} // namespace

const std::vector<TImageMenuItem>& ImageMenuItems() {
    // The table is built once, on the first call, and the returned reference stays valid for the
    // program's life.
    static const std::vector<TImageMenuItem> items = {
        {"image.edit", "이미지 편집(&E)...", 49, 49, kMain},
        {"image.toFile", "이미지 파일로 저장(&S)...", 50, 0, kMain},
        {"image.hflip", "수평 뒤집기(&Horizontal Flip)", 51, 3010, kMain},
        {"image.vflip", "수직 뒤집기(&Vertical Flip)", 52, 3011, kMain},
        {"image.rotate", "회전(&Rotate)", 0, 0, kMain, kRotate},
        {"image.3034", "90도 시계방향", 3034, 3034, kRotate},
        {"image.3035", "90도 반시계 방향", 3035, 3035, kRotate},
        {"image.3036", "180도 회전", 3036, 3036, kRotate},
        {"image.3037", "임의", 3037, 3037, kRotate},
        {"image.shear", "기울이기(She&ar)...", 54, 3013, kMain},
        {"image.resize", "크기(Resi&ze)", 55, 3014, kMain},
        {"image.autotrim", "여백 잘라내기(Auto &Trim)...", 56, 3015, kMain, TPlace::kNone, true},
        {"image.color", "색상보정(&C)", 0, 0, kMain, kColour},
        {"image.3019", "회색조(GrayScale)", 3019, 3019, kColour},
        {"image.3020", "선명도(Color Resolution)...", 3020, 3020, kColour},
        {"image.3021", "밝기(Brightness)...", 3021, 3021, kColour},
        {"image.3022", "대비(Contrast)...", 3022, 3022, kColour},
        {"image.3023", "색조(Hue)...", 3023, 3023, kColour},
        {"image.3024", "채도(Saturation)...", 3024, 3024, kColour},
        {"image.3025", "감마(Gamma Correct)...", 3025, 3025, kColour},
        {"image.3026", "막대그래프(Histogram)", 3026, 3026, kColour},
        {"image.3027", "명암(Intensity)", 3027, 3027, kColour},
        {"image.3028", "반전(Invert)", 3028, 3028, kColour},
        {"image.3030", "햇볕 노출(Solarize)", 3030, 3030, kColour},
        {"image.filter1", "필터 &1(Image Processing)", 0, 0, kMain, kFilter1},
        {"image.3038", "Posterize...", 3038, 3038, kFilter1},
        {"image.3039", "Mosaic...", 3039, 3039, kFilter1},
        {"image.3040", "Average...", 3040, 3040, kFilter1},
        {"image.3041", "Median...", 3041, 3041, kFilter1},
        {"image.3042", "Sharpen...", 3042, 3042, kFilter1},
        {"image.3043", "Despeckle...", 3043, 3043, kFilter1},
        {"image.3044", "Add Noise...", 3044, 3044, kFilter1},
        {"image.3045", "Qilify...", 3045, 3045, kFilter1},
        {"image.filter2", "필터 &2(Special Filter)", 0, 0, kMain, kFilter2},
        {"image.3046", "Emboss...", 3046, 3046, kFilter2},
        {"image.3047", "Gradient...", 3047, 3047, kFilter2},
        {"image.3048", "Laplacian...", 3048, 3048, kFilter2},
        {"image.3049", "Sobel...", 3049, 3049, kFilter2},
        {"image.3050", "Prewitt...", 3050, 3050, kFilter2},
        {"image.3051", "Shift and Difference...", 3051, 3051, kFilter2},
        {"image.3052", "Line Segment...", 3052, 3052, kFilter2},
    };
    return items;
}

bool EditorRunsStartCommand(int startCommand) {
    // Start commands below 3000 always run. A higher one runs only when the image command registry
    // knows the number less 3000; for example, 3034 looks up 34.
    if (startCommand < kEditorTag) return true;
    return dialogs::FindImageCommand(startCommand - kEditorTag) != nullptr;
}

void ImageMenuOpened(TfrmMain& window) {
    TVLDesigner& designer = window.Designer();
    const std::vector<TDesignItem>& selection = designer.Selection();
    // Nothing changes without objects or a selection. Several entries, or one that is null or not
    // an image, show the general object state. A single image shows the image state only while the
    // popup's edit item is visible.
    if (designer.ObjectCount() == 0 || selection.empty()) return;
    if (selection.size() > 1) {
        window.ShowObjectSelectedState();
        return;
    }
    const TVLGraphic* first = selection.front().Object;
    if (!first || first->ObjectType() != otImage) {
        window.ShowObjectSelectedState();
        return;
    }
    if (window.Commands().IsVisible(QStringLiteral("popup.imageEdit"))) window.ShowImageSelectedState();
}

void ConnectImageMenu(TfrmMain& window) {
    QAction* opener = window.Command(QStringLiteral("menu.image"));
    if (!opener || !opener->menu()) return;
    // The window is both the lambda's captured reference and the connection's context, so the
    // connection ends when the window is destroyed.
    QObject::connect(opener->menu(), &QMenu::aboutToShow, &window, [&window] { ImageMenuOpened(window); });
}

bool RotateSelectedPictures(TfrmMain& window, int tag) {
    TVLDesigner& designer = window.Designer();
    bool changed = false;
    // The selection's own entries: a picture inside a group keeps its frame with the group.
    const std::vector<TDesignItem> selection = designer.Selection();
    std::vector<TVLGraphic*> pictures;
    // Only image entries are handed to the undo scope, which is opened before any change so that
    // each picture is recorded as it was.
    for (const TDesignItem& item : selection)
        if (dynamic_cast<TVLImage*>(item.Object) != nullptr) pictures.push_back(item.Object);
    // Every picture the command turned is one step.
    const designer::TRecordsUndoScope undo(designer.Recorder(), pictures);
    for (const TDesignItem& item : selection) {
        auto* image = dynamic_cast<TVLImage*>(item.Object);
        // Empty pictures are skipped. A GIF stops the whole loop after one message, so later
        // pictures stay unturned. For a metafile, a No skips only that picture.
        if (!image || image->Picture().IsEmpty()) continue;
        const TPictureKind kind = image->Picture().Kind();
        if (kind == kPictureGif) {
            ShowMsgText(30023, platform::MB_ICONINFORMATION);
            break;
        }
        if (kind == kPictureMetafile &&
            ShowMsg(30018, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDNO)
            continue;
        const std::optional<TVLPicture> result =
            dialogs::RunPictureCommand(&window, image->Picture(), PictureHandOver(window, tag));
        // A command that gives no result leaves the picture and its frame untouched.
        if (!result) continue;
        // The bounds are read before SetPicture. A quarter turn keeps the top-left corner: a 200
        // by 100 frame at (10,20) becomes (10,20) to (110,220).
        const platform::GdiRect bounds = image->BoundsRect();
        image->SetPicture(*result);
        if (tag == kTurnClockwise || tag == kTurnAnticlockwise)
            image->SetBoundsFromRect(
                {bounds.left, bounds.top, bounds.left + bounds.height(), bounds.top + bounds.width()});
        // The handles are redrawn per picture, because the frame may have changed size.
        designer.UpdateHandlesOf(*image);
        changed = true;
    }
    // Pictures changed before a GIF stopped the command are changes too.
    if (changed) {
        designer.SetModified(true);
        designer.UpdateLabelThumbnail();
    }
    return changed;
}

TPictureFileKind PictureFileKindOf(const TVLPicture& picture) {
    // Each kind gives a default extension and a bar-separated filter. The metafile filter alone
    // has no trailing bar. Any other kind gives both fields empty.
    switch (picture.Kind()) {
    case kPictureBitmap:
        return {QStringLiteral("BMP"), QStringLiteral("Bitmaps (*.bmp)|*.bmp|")};
    case kPictureJpeg:
        return {QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")};
    case kPictureGif:
        return {QStringLiteral("GIF"), QStringLiteral("CompuServe GIF Image (*.gif)|*.gif|")};
    case kPictureIcon:
        return {QStringLiteral("ICO"), QStringLiteral("Icons (*.ico)|*.ico|")};
    case kPictureMetafile:
        return {QStringLiteral("WMF"), QStringLiteral("Metafiles (*.wmf)|*.wmf")};
    case kPicturePng:
        // Designs hold PNG pictures too; saved under their own kind, not without an extension.
        return {QStringLiteral("PNG"), QStringLiteral("PNG Image File (*.png)|*.png|")};
    default:
        return {};
    }
}

bool SavePictureToFile(TfrmMain& window) {
    const TVLImage* image = FirstSelectedPicture(window.Designer());
    // No selected picture, or an empty one, saves nothing and reports false.
    if (!image || image->Picture().IsEmpty()) return false;
    const TPictureFileKind kind = PictureFileKindOf(image->Picture());
    const TFileDialogRequest request{{}, kind.Filter, kind.DefaultExtension, {}};
    const QString path =
        WithDefaultExtension(window.Files().SaveFile(&window, request), kind.DefaultExtension);
    if (path.isEmpty()) return false;
    // An existing file is overwritten only when the user agrees.
    if (QFileInfo::exists(path) && !AskReplaceFile(path)) return false;
    // The picture's own bytes, as a design keeps them.
    const QByteArray& bytes = image->Picture().Data();
    // A write failure shows the platform's error text and reports false.
    if (QString error; !platform::writeWholeFile(path, bytes, &error)) {
        ShowInfo(&window, UiText("이미지 파일을 저장하지 못했습니다.\n%1").arg(error));
        return false;
    }
    return true;
}

std::optional<TVLPicture> ClipboardPicture(const QMimeData* data) {
    if (!data) return std::nullopt;
    // Image data is preferred. It is converted to RGB32 and saved as a BMP in memory, then read
    // back through TVLPicture::FromData; a failure at any step gives nothing.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // Checked before the image is encoded again: another program decides its size.
        if (image.isNull() || !objects::WithinPictureLimits(image.size())) return std::nullopt;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) ||
            !image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
            return std::nullopt;
        return TVLPicture::FromData(bytes);
    }
    // The formats are tried in order. Data that reads but is not a metafile is skipped, and the
    // next format is tried.
    for (const char* format : kMetafileFormats) {
        if (!data->hasFormat(QLatin1String(format))) continue;
        std::optional<TVLPicture> picture = TVLPicture::FromData(data->data(QLatin1String(format)));
        if (picture && picture->Kind() == kPictureMetafile) return picture;
    }
    return std::nullopt;
}

void InsertClipboardPicture(TfrmMain& window) {
    // Without a design nothing happens. The formats are checked before any data is read, so an
    // unusable clipboard gets its message at once.
    if (window.State() == TCommandState::kNoDesign) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!HasClipboardPictureFormat(data)) {
        ShowMsgText(30019, platform::MB_ICONINFORMATION);
        return;
    }
    TVLDesigner& designer = window.Designer();
    const std::vector<TDesignItem>& selection = designer.Selection();
    if (selection.empty()) {
        // Data that does not read is ignored, as a clipboard that cannot be opened.
        const std::optional<TVLPicture> picture = ClipboardPicture(data);
        if (!picture) return;
        // The image tool shows while the object is made; the state stays as it is.
        const bool toolEvents = window.ToolEventsEnabled;
        window.ToolEventsEnabled = false;
        if (QToolButton* tool = window.PaletteButton(kImageToolTag)) {
            const QSignalBlocker block(tool);
            tool->setChecked(true);
        }
        TVLGraphic* object = designer.AddPictureObject(*picture, otImage);
        window.ToolEventsEnabled = toolEvents;
        if (!object) {
            // When no object was made, the palette shows the tool for otNone instead of the image
            // tool.
            window.ShowToolOfKind(otNone);
            return;
        }
        // Placed before anything else can happen to it, so the one step of adding it takes it away.
        object->CenterOnLabel();
        // Centring happens before the edit step is closed, so the single step both adds the object
        // and places it.
        designer.Model().FinishEditStep();
        // The position labels follow the selection's new place.
        designer.DoSelectedChange();
        return;
    }
    // With a selection, the target is the first selected picture; a selection without one gets
    // message 30021.
    TVLImage* image = FirstSelectedPicture(designer);
    if (!image) {
        ShowMsgText(30021, platform::MB_ICONINFORMATION);
        return;
    }
    if (ShowMsg(30020, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDNO) return;
    // The clipboard is read only after the user agrees. Data that does not read then changes
    // nothing.
    const std::optional<TVLPicture> picture = ClipboardPicture(data);
    if (picture) ReplacePicture(designer, *image, *picture);
}

} // namespace app
