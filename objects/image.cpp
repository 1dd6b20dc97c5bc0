/*
 * Implements the picture object and two file helpers. The helpers are a single registered callback
 * that picks picture files and a text that explains why a file gave no picture. TVLImage holds a
 * picture, its kind and its transparency, and repaints through StyleChanged when one of them
 * changes. Every new rectangle for the bounds passes through FittedRect, which shapes it by the
 * effective fit mode. Execute and LoadFromFile load a picture, RunDialog shows the property dialog
 * when one is registered, and ApplyFit then settles the bounds. The resize overrides refuse fit
 * mode 0 and keep the proportions in mode 1 by deriving y from x.
 */
#include "objects/image.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "objects/shapecommon.h"
#include "platform/filefault.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <QFileInfo>

namespace objects {
namespace {

// A function-local static, built on first use, so registering and choosing always reach the same
// chooser object.
objects::TPictureFileChooser& fileChooser() {
    static objects::TPictureFileChooser chooser;
    return chooser;
}

} // namespace

void RegisterPictureFileChooser(TPictureFileChooser chooser) {
    fileChooser() = std::move(chooser);
}

QString ChoosePictureFile(const QString& startFolder) {
    const TPictureFileChooser& choose = fileChooser();
    return choose ? choose(startFolder) : QString();
}

QString PictureFileFaultText(const QString& path) {
    // When the file cannot be opened, the cause is the system's refusal text; when it opens, the
    // cause is replaced by the size check below.
    const platform::TReadOpen open = platform::probeRegularFile(path);
    QString cause = platform::readRefusalText(open);
    if (open.Opened())
        cause = QFileInfo(path).size() > kPictureMaxFileBytes
                    ? QStringLiteral("그림 파일이 너무 큽니다.")
                    : QStringLiteral("그림 파일이 아니거나 손상되었습니다.");
    return platform::CannotReadFileText(path, cause);
}

} // namespace objects

TVLImage::TVLImage(TVLObjectHost* designer, TImageKind kind) : TVLGraphic(designer) {
    SetObjectType(otImage);
    // Keeps the brush colour and only clears its style.
    SetBrush({Brush().color, platform::bsClear});
    SetKind(kind == TImageKind::kClipArt, kind == TImageKind::kCalendarClipArt);
}

void TVLImage::SetKind(bool clipArt, bool calendarClipArt) {
    isClipArt_ = clipArt;
    isCalendarClipArt_ = calendarClipArt;
    // Clip art is tested first, so a stream that sets both flags gets text 9.
    DisplayName = GetLangText(clipArt ? 9 : calendarClipArt ? 10 : 11);
}

void TVLImage::SetPicture(const TVLPicture& picture) {
    picture_ = picture;
    StyleChanged();
}

void TVLImage::SetTransparent(bool transparent) {
    // An unchanged value returns early and causes no repaint.
    if (transparent == transparent_) return;
    transparent_ = transparent;
    StyleChanged();
}

void TVLImage::TakePendingPicture(const TVLPicture& picture) {
    SetPicture(picture);
    PendingPicture = true;
}

QString TVLImage::StartFolder() const {
    // Other pictures: the system chooses.
    if (!isClipArt_ && !isCalendarClipArt_) return {};
    // The calendar flag picks which clip-art folder the host gives.
    return Host().ClipArtFolder(isCalendarClipArt_);
}

void TVLImage::Paint(platform::GdiCanvas& canvas) {
    objects::ShapePaintScope scope(canvas, *this);
    picture_.Draw(canvas, objects::ShapeDrawingRect(*this));
}

void TVLImage::SetBoundsFromRect(const platform::GdiRect& r) {
    TVLGraphic::SetBoundsFromRect(FittedRect(r));
}

// Mode 0, picture 200x100 at zoom 150: 300x150 from the normalized top-left. Mode 1, r 100x100: w
// = trunc(200*100/100) = 200, which is wider than 100, so w = 100 and h = trunc(100*100/200) = 50.
// Mode 2, or a picture with no width or height, keeps the normalized r.
platform::GdiRect TVLImage::FittedRect(const platform::GdiRect& r) const {
    platform::GdiRect n = r;
    NormalizeRect(n);
    const long double pw = picture_.Width();
    const long double ph = picture_.Height();
    if (pw > 0 && ph > 0) {
        if (EffectiveFitMode() == 0) {
            n.right = n.left + platform::RoundPixel(pw * Zoom() / 100);
            n.bottom = n.top + platform::RoundPixel(ph * Zoom() / 100);
        } else if (EffectiveFitMode() == 1) {
            int w = platform::TruncPixel(pw * n.height() / ph);
            int h = n.height();
            if (n.width() < w) {
                w = n.width();
                h = platform::TruncPixel(ph * n.width() / pw);
            }
            n.right = n.left + w;
            n.bottom = n.top + h;
        }
    }
    return n;
}

void TVLImage::ApplyFit() {
    // An object placed left of the surface first takes the whole label's bounds, so the fit below
    // starts from the label.
    if (Left() < 0) {
        const TVLLabelGeometry label = Host().Label();
        SetObjectBounds(label.Left, label.Top, label.Width, label.Height);
    }
    // A frame that already fits keeps its millimetres, which need not lie on whole pixels.
    if (FittedRect(BoundsRect()) != BoundsRect()) SetBoundsFromRect(BoundsRect());
    // The handles are redrawn around the new bounds, but only when there is a designer.
    if (Designer()) Designer()->UpdateHandlesOf(*this);
}

bool TVLImage::RunDialog(int action) {
    // The fit mode is saved so that Cancel restores it even after a pending picture has forced
    // mode 1.
    const int keptFitMode = FitMode;
    if (PendingPicture) {
        FitMode = 1;
        PendingPicture = false;
    }
    // Without a registered dialog the picture is taken as it is.
    if (objects::HasPropertyDialog(otImage) && !objects::OpenPropertyDialog(*this)) {
        FitMode = keptFitMode;
        // Cancel on the property dialog still gives true, since the object stays as it was. Cancel
        // on a picture just given gives false, so the caller discards it.
        return action == kExecuteProperties;
    }
    StyleChanged();
    ApplyFit();
    return true;
}

bool TVLImage::Execute(int action) {
    switch (action) {
    case 1: {
        const QString file = objects::ChoosePictureFile(StartFolder());
        // An empty name means the user cancelled or no chooser is registered.
        if (file.isEmpty()) return false;
        // The file is decoded against the screen's pixels per inch.
        std::optional<TVLPicture> picture = TVLPicture::FromFile(file, Screen().PixelsPerInch());
        if (!picture) {
            // The file itself, or what it holds: the user is told which.
            platform::messageBoxes().show(platform::mainWindow(), objects::PictureFileFaultText(file),
                                          QStringLiteral("안내"),
                                          platform::MB_OK | platform::MB_ICONINFORMATION);
            return false;
        }
        SetPicture(*picture);
        // A newly chosen picture goes on as the start-edit dialog, so a Cancel there gives false.
        return RunDialog(kExecuteStartEdit);
    }
    case kExecuteProperties:
    case kExecuteStartEdit:
        return RunDialog(action);
    case kExecuteEndEdit:
        // Ending an edit always returns to proportional fit before the bounds are refitted.
        FitMode = 1;
        ApplyFit();
        return true;
    default:
        return true;
    }
}

bool TVLImage::LoadFromFile(const QString& fileName, TObjectRect& placed) {
    if (fileName.isEmpty()) return false;
    std::optional<TVLPicture> picture = TVLPicture::FromFile(fileName, Screen().PixelsPerInch());
    if (!picture) return false;
    // Same one-time pending rule as RunDialog, applied without showing a dialog.
    if (PendingPicture) {
        FitMode = 1;
        PendingPicture = false;
    }
    SetPicture(*picture);
    ApplyFit();
    // placed takes the picture's own width and height, not the fitted bounds.
    placed = {Left(), Top(), picture_.Width(), picture_.Height()};
    return true;
}

void TVLImage::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    picture_.Draw(canvas, objects::ShapeThumbnailRect(*this, scale));
}

void TVLImage::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                       long double clipAdjustX, long double clipAdjustY) {
    // An empty picture skips even the base class's printing.
    if (picture_.IsEmpty()) return;
    // A picture beyond the limits is recorded all the same, so the page that leaves it out can name it.
    if ((picture_.Width() <= 0 || picture_.Height() <= 0) &&
        picture_.LeftOut() != objects::TPictureLeftOut::kTooLarge)
        return;
    // The base class prints first, so the picture is drawn over its output.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f =
        objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    // The page decodes the picture at the resolution it is drawn at.
    if (picture_.ImageSource())
        canvas.DrawClipped(picture_.ImageSource(), kUnitsMillimeters, f.Left, f.Top, f.Right, f.Bottom,
                           f.Outer, f.Inner, 0);
    else if (picture_.Metafile())
        canvas.DrawClipped(picture_.Metafile(), kUnitsMillimeters, f.Left, f.Top, f.Right, f.Bottom, f.Outer,
                           f.Inner, 0);
}

bool TVLImage::ProportionalCorner() const {
    // Only the four corner handles keep the proportions; edge handles do not.
    return resizeHandle_ == kHandleTopLeft || resizeHandle_ == kHandleTopRight ||
           resizeHandle_ == kHandleBottomLeft || resizeHandle_ == kHandleBottomRight;
}

int TVLImage::ProportionalY(int x) const {
    // A zero width returns the start y rather than dividing by zero.
    if (Width() == 0) return dragStartY_;
    const long double d = static_cast<long double>(x - dragStartX_) / Width();
    const int dy = platform::TruncPixel(d * Height());
    const bool falling = resizeHandle_ == kHandleTopLeft || resizeHandle_ == kHandleBottomRight;
    // Drag start (100, 50), size 200x100, x = 140: d = 0.2 and dy = 20. The top-left and
    // bottom-right handles give 70, the other two corners give 30.
    return falling ? dragStartY_ + dy : dragStartY_ - dy;
}

void TVLImage::BeginResize(int x, int y, THandlePosition handle) {
    // Mode 0 never starts a resize, so the size stays tied to the picture.
    if (EffectiveFitMode() == 0) return;
    TVLGraphic::BeginResize(x, y, handle);
}

void TVLImage::Resizing(int x, int y) {
    switch (EffectiveFitMode()) {
    case 0:
        return;
    case 1:
        // In mode 1 an edge handle moves nothing while dragging.
        if (ProportionalCorner()) TVLGraphic::Resizing(x, ProportionalY(x));
        return;
    default:
        TVLGraphic::Resizing(x, y);
    }
}

void TVLImage::EndResize(int x, int y) {
    switch (EffectiveFitMode()) {
    case 0:
        return;
    case 1:
        if (ProportionalCorner()) {
            TVLGraphic::EndResize(x, ProportionalY(x));
        } else {
            // An edge handle in mode 1 ends the drag without any resize, only clearing the
            // outline.
            HideOutline();
            dragFresh_ = true;
        }
        return;
    default:
        TVLGraphic::EndResize(x, y);
    }
}

bool TVLImage::ResizeBy(int dw, int dh) {
    // A locked object, or a step of zero in both directions, is refused.
    if (Locked || (dw == 0 && dh == 0)) return false;
    const int fit = EffectiveFitMode();
    if (fit == 0) return false;
    // Mode 2, or a step in both directions, resizes freely through the base class.
    if (fit == 2 || (dw != 0 && dh != 0)) return TVLGraphic::ResizeBy(dw, dh);
    const long double pw = picture_.Width();
    const long double ph = picture_.Height();
    int w = Width() + dw;
    int h = Height() + dh;
    if (dw != 0) {
        if (w < 11 || pw < 1) return false;
        // Picture 400x200, width 100 with dw 10: w = 110 and h = round(200*110/400) = 55. A width
        // below 11 pixels, or a picture under one pixel, is refused.
        h = platform::RoundPixel(ph * w / pw);
    } else {
        if (h < 11 || ph < 1) return false;
        w = platform::RoundPixel(pw * h / ph);
    }
    // The pixel size goes back to millimetres while the current position is kept.
    SetObjectBounds(ObjectLeft(), ObjectTop(), PxToMm(w), PxToMm(h));
    return true;
}

void TVLImage::FitToLabel() {
    // Fitting to the label needs free bounds, so the mode is switched to 2 first.
    FitMode = 2;
    TVLGraphic::FitToLabel();
}
