/*
 * Draws the editor's picture scaled by the zoom, the region outline as white under black dashes,
 * and, during a move, the floating content clipped to the moved outline. The mouse handlers form a
 * small state machine. A press inside the region starts a model move, and a press elsewhere drops
 * the selection and may start drawing. Motion shifts the move, extends the drawn shape or sets the
 * cursor. The release ends the move or turns the drawn shape into the model's region. Scale, the
 * zoom divided by 100, converts between widget and picture coordinates.
 */
#include "dialogs/imageview.h"

#include "dialogs/imageeditor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace dialogs {

TImageView::TImageView(TfrmImage& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setMouseTracking(true);
    antsTimer_ = new QTimer(this);
    antsTimer_->setInterval(120);
    connect(antsTimer_, &QTimer::timeout, this, [this] {
        // Each tick shifts the dash pattern by one, wrapping at 8, and the repaint makes the
        // dashes march.
        dashOffset_ = (dashOffset_ + 1) % 8;
        update();
    });
}

void TImageView::SetZoom(int percent) {
    zoom_ = percent;
    PictureChanged();
}

void TImageView::SetBackground(const QColor& color) {
    background_ = color;
    update();
}

void TImageView::PictureChanged() {
    const QImage& picture = editor_.Model().Picture();
    // A 300x200 picture at 150% gives a 450x300 widget; expandedTo keeps at least 1x1 for an empty
    // picture or a zero zoom.
    const QSize size(static_cast<int>(std::lround(picture.width() * Scale())),
                     static_cast<int>(std::lround(picture.height() * Scale())));
    resize(size.expandedTo(QSize(1, 1)));
    // The timer runs only while a region exists in the animated frame style, so no ticks repaint
    // otherwise.
    const bool marching = editor_.Model().HasRegion() && editor_.FrameStyle == TFrameStyle::kAnimated;
    if (marching && !antsTimer_->isActive())
        antsTimer_->start();
    else if (!marching)
        antsTimer_->stop();
    update();
}

QPoint TImageView::ToPicture(QPoint p) const {
    // Division truncates: at 200%, widget point (5,7) maps to picture pixel (2,3).
    return {static_cast<int>(p.x() / Scale()), static_cast<int>(p.y() / Scale())};
}

QPoint TImageView::ToWidget(QPoint p) const {
    return {static_cast<int>(std::lround(p.x() * Scale())), static_cast<int>(std::lround(p.y() * Scale()))};
}

void TImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    const TImageEditModel& model = editor_.Model();
    if (!model.Loaded()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ != 100);
    // From here on, all drawing is in picture coordinates.
    p.scale(Scale(), Scale());
    p.drawImage(0, 0, model.Picture());
    QPainterPath outline = model.Region();
    if (model.Moving()) {
        // The outline follows the move offset and clips the floating content, so only the region's
        // moved pixels are drawn over the picture.
        outline.translate(model.MoveOffset());
        p.save();
        p.setClipPath(outline);
        p.drawImage(model.RegionBounds().topLeft() + model.MoveOffset(), model.Floating());
        p.restore();
    }
    // While drawing, the shape in progress replaces the outline: the collected points in free-hand
    // mode, otherwise the shape from the start point to the current point.
    if (drawing_) {
        outline = editor_.RegionShape == TRegionShape::kFreeHand
                      ? [&] {
                            QPainterPath path;
                            path.addPolygon(QPolygonF(freeHand_));
                            return path;
                        }()
                      : RegionPath(editor_.RegionShape, drawStart_, drawEnd_);
    }
    // The frame style none hides a finished outline but not the shape being drawn.
    if (outline.isEmpty() || (editor_.FrameStyle == TFrameStyle::kNone && !drawing_)) return;
    // Outlines one screen pixel wide whatever the zoom.
    QPen white(Qt::white, 0);
    QPen black(Qt::black, 0, Qt::DashLine);
    // A solid white pass under black dashes keeps the outline visible on light and dark pixels;
    // the dash offset moves only when animated.
    black.setDashOffset(editor_.FrameStyle == TFrameStyle::kAnimated ? dashOffset_ : 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(white);
    p.drawPath(outline);
    p.setPen(black);
    p.drawPath(outline);
}

void TImageView::mousePressEvent(QMouseEvent* event) {
    TImageEditModel& model = editor_.Model();
    if (event->button() != Qt::LeftButton || !model.Loaded() || width() == 0 || height() == 0) return;
    const QPoint at = ToPicture(event->position().toPoint());
    // Testing the pixel's centre decides whether a click on a boundary pixel counts as inside the
    // region's path.
    if (model.HasRegion() && model.Region().contains(QPointF(at) + QPointF(0.5, 0.5))) {
        model.BeginMove();
        // When BeginMove started no move and TellStepFault returns true, the press ends before
        // lastMouse_ is set.
        if (!model.Moving() && editor_.TellStepFault()) return;
        lastMouse_ = at;
        update();
        return;
    }
    // A press outside the region drops it first; with no drawing shape the press ends there.
    if (model.HasRegion()) editor_.DropSelection();
    if (editor_.RegionShape == TRegionShape::kNone) return;
    drawing_ = true;
    drawStart_ = drawEnd_ = at;
    freeHand_ = QPolygon({at});
}

void TImageView::mouseMoveEvent(QMouseEvent* event) {
    TImageEditModel& model = editor_.Model();
    const QPoint at = ToPicture(event->position().toPoint());
    if (model.Moving()) {
        // Moving by the difference since the last event, then storing the new point, keeps every
        // step relative.
        model.MoveBy(at - lastMouse_);
        lastMouse_ = at;
        update();
        return;
    }
    if (drawing_) {
        drawEnd_ = at;
        // Points repeating the last one are skipped, since motion within one picture pixel maps to
        // the same point.
        if (freeHand_.isEmpty() || freeHand_.last() != at) freeHand_ << at;
        update();
        return;
    }
    const bool overRegion = model.HasRegion() && model.Region().contains(QPointF(at) + QPointF(0.5, 0.5));
    setCursor(overRegion ? Qt::PointingHandCursor
                         : (editor_.RegionShape == TRegionShape::kNone ? Qt::ArrowCursor : Qt::CrossCursor));
}

void TImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    TImageEditModel& model = editor_.Model();
    if (model.Moving()) {
        model.EndMove();
        editor_.PictureChanged();
        return;
    }
    if (!drawing_) return;
    drawing_ = false;
    // The release point, not the last motion, ends the shape.
    drawEnd_ = ToPicture(event->position().toPoint());
    const QPainterPath region = editor_.RegionShape == TRegionShape::kFreeHand
                                    ? FreeHandPath(freeHand_)
                                    : RegionPath(editor_.RegionShape, drawStart_, drawEnd_);
    // An empty path leaves the model's region as it was, yet the editor is still told of a change.
    if (!region.isEmpty()) model.SetRegion(region);
    editor_.PictureChanged();
}

} // namespace dialogs
