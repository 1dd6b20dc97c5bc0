/*
 * Keeps the picture edit state apart from the window: region outlines built from drag corners or
 * free-hand points, zoom stepping, and TImageEditModel's commands, moves, cuts and undo. Every
 * change to the picture first saves an undo step in undo_ and does nothing if that fails. A
 * region's content is worked on as an image of its own (RegionWork) and pasted back by Composite
 * onto background_, the picture as it stood before the region first floated. Load, SetRegion and
 * DropSelection reset background_, so the next command on a region takes the current picture as
 * its base.
 */
#include "dialogs/imageeditmodel.h"

#include <QPainter>
#include <algorithm>

namespace dialogs {

QPainterPath RegionPath(TRegionShape shape, QPoint a, QPoint b) {
    // QRect(a, b) holds both corner pixels; taking one off the size puts the far edge on the last
    // pixel's coordinate, e.g. a=(10,10), b=(20,15) gives a 10x5 float rectangle at (10,10),
    // whatever the drag direction.
    const QRectF r =
        QRectF(QRect(a, b).normalized().topLeft(), QRect(a, b).normalized().size() - QSize(1, 1));
    QPainterPath path;
    // A click or a drag along one line has no area and gives an empty path, so HasRegion stays
    // false.
    if (r.width() <= 0 || r.height() <= 0) return path;
    switch (shape) {
    case TRegionShape::kRectangle:
        path.addRect(r);
        break;
    case TRegionShape::kEllipse:
        path.addEllipse(r);
        break;
    case TRegionShape::kRoundRect:
        // The corner radius is a quarter of the shorter side: for 100x40 it is 10.
        path.addRoundedRect(r, std::min(r.width(), r.height()) / 4, std::min(r.width(), r.height()) / 4);
        break;
    // kNone and kFreeHand give an empty path here; free-hand outlines come from FreeHandPath.
    default:
        break;
    }
    return path;
}

QPainterPath FreeHandPath(const QPolygon& points) {
    QPainterPath path;
    // Fewer than three points enclose no area.
    if (points.size() < 3) return path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    // Points on one line close into a path less than a pixel wide or high, which counts as no
    // region.
    if (path.boundingRect().width() < 1 || path.boundingRect().height() < 1) return {};
    return path;
}

// For old bounds (10,10,100x50) and a new size of 60x30 this gives (30,20); a larger result gets a
// smaller or negative offset, e.g. a width of 120 gives x = 0.
QPoint CentredPlace(const QRect& oldBounds, QSize newSize) {
    return {oldBounds.left() + (oldBounds.width() - newSize.width()) / 2,
            oldBounds.top() + (oldBounds.height() - newSize.height()) / 2};
}

int ZoomedIn(int zoomPercent) {
    // A zoom of 0 goes back to the start value instead of stepping.
    if (zoomPercent == 0) return 100;
    // 790 + 30 is held at 800.
    return std::min(zoomPercent + kZoomStep, kZoomMax);
}

int ZoomedOut(int zoomPercent) {
    if (zoomPercent == 0) return 100;
    // 30 - 30 would be 0 and is held at 10.
    return std::max(zoomPercent - kZoomStep, kZoomMin);
}

void TImageEditModel::Load(const QImage& picture) {
    picture_ = picture;
    region_ = {};
    background_.reset();
    moving_ = false;
    Modified = false;
    PictureCut = false;
}

QRect TImageEditModel::RegionBounds() const {
    // Rounded outward to whole pixels and cut to the picture, so a region drawn partly off the
    // picture only yields the pixels inside it.
    return region_.boundingRect().toAlignedRect() & picture_.rect();
}

void TImageEditModel::SetRegion(const QPainterPath& region) {
    region_ = region;
    background_.reset();
}

void TImageEditModel::DropSelection() {
    region_ = {};
    background_.reset();
}

QImage TImageEditModel::Composite(const QImage& base, const QImage& content, QPoint at,
                                  const QPainterPath& clip) const {
    // The content replaces base pixels, alpha included, only inside the clip; the result is passed
    // through KeepDepth with base.
    QImage out = WorkingCopy(base);
    QPainter p(&out);
    p.setClipPath(clip);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, content);
    p.end();
    return KeepDepth(out, base);
}

QImage TImageEditModel::RegionWork() const {
    if (!HasRegion()) return picture_;
    const QRect bounds = RegionBounds();
    // The working image is filled white, so the parts of the bounding rectangle outside the shape
    // come out white; translating by the bounds' corner puts that corner at (0,0).
    QImage work(bounds.size(), picture_.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    work.fill(Qt::white);
    QPainter p(&work);
    p.translate(-bounds.topLeft());
    p.setClipPath(region_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture_);
    p.end();
    return work;
}

bool TImageEditModel::Apply(const TOperation& operation) {
    if (!Loaded()) return false;
    const QRect bounds = RegionBounds();
    // A region lying wholly outside the picture has empty bounds and runs nothing.
    if (HasRegion() && bounds.isEmpty()) return false;
    // No command runs without its undo step: the picture before it could not be had back.
    if (!undo_.SaveUndo(picture_, &stepFault_)) return false;
    const std::optional<TImageResult> result = operation(HasRegion() ? RegionWork() : picture_);
    if (!result || result->Image.isNull()) {
        // Drops the step just saved without restoring anything, as the picture was never touched.
        undo_.Undo(false);
        return false;
    }
    if (!HasRegion()) {
        picture_ = result->Image;
    } else {
        const QPoint place = CentredPlace(bounds, result->Image.size());
        const QPainterPath placed =
            result->Geometry.map(region_.translated(-bounds.topLeft())).translated(place);
        // A second command on the same region pastes onto the same base, so pixels left by the
        // first result around a smaller second one do not show.
        const QImage base = background_.value_or(picture_);
        picture_ = Composite(base, result->Image, place, placed);
        background_ = base;
        region_ = placed;
    }
    Modified = true;
    return true;
}

void TImageEditModel::ConvertWhole(const std::function<QImage(const QImage&)>& convert) {
    // Saves no undo step itself.
    picture_ = convert(picture_);
    if (background_) background_ = convert(*background_);
}

void TImageEditModel::BeginMove() {
    // Set before the check, so EndMove always has the bounds the floating image was cut from.
    floatingBounds_ = RegionBounds();
    if (!HasRegion() || floatingBounds_.isEmpty()) return;
    moveStepTaken_ = undo_.SaveUndo(picture_, &stepFault_);
    if (!moveStepTaken_) return;
    // The content is taken before the picture changes. With no background yet, the picture itself
    // becomes it, so the lifted pixels also stay at their old place.
    floating_ = RegionWork();
    if (background_)
        picture_ = *background_;
    else
        background_ = picture_;
    moveOffset_ = {};
    moving_ = true;
}

void TImageEditModel::MoveBy(QPoint delta) {
    if (moving_) moveOffset_ += delta;
}

void TImageEditModel::EndMove() {
    if (!moving_) return;
    moving_ = false;
    region_.translate(moveOffset_);
    // The floating image lands at its old corner plus the offset, clipped to the moved region,
    // over the background.
    picture_ = Composite(*background_, floating_, floatingBounds_.topLeft() + moveOffset_, region_);
    if (moveOffset_.isNull()) {
        // An unmoved region leaves the picture as it was, so its undo step is dropped and Modified
        // is not set.
        if (moveStepTaken_) undo_.Undo(false);
    } else {
        Modified = true;
    }
    floating_ = {};
}

QImage TImageEditModel::Cut() {
    if (!HasRegion()) return picture_;
    // A null picture tells the caller that the undo step failed and nothing changed.
    if (!undo_.SaveUndo(picture_, &stepFault_)) return {};
    const QImage work = RegionWork();
    picture_ = work;
    DropSelection();
    PictureCut = true;
    Modified = true;
    return work;
}

bool TImageEditModel::Undo() {
    if (undo_.Empty()) return false;
    const std::optional<QImage> before = undo_.Undo(true);
    // The region belonged to the picture being undone.
    DropSelection();
    moving_ = false;
    // The region is already dropped even when no picture comes back.
    if (!before) return false;
    picture_ = *before;
    Modified = true;
    return true;
}

} // namespace dialogs
