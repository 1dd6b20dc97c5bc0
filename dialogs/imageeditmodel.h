#pragma once
// What the image editor edits, apart from its window: the picture, the region drawn on it, the
// background kept under a floating region, the undo ring, the zoom and the modified flag.
// Commands run on the region's content when there is a region, else on the whole picture.
#include "dialogs/imagefilters.h"
#include "dialogs/imageundo.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <utility>

namespace dialogs {

enum class TRegionShape { kNone, kRectangle, kRoundRect, kEllipse, kFreeHand };
enum class TFrameStyle { kNone, kStatic, kAnimated };

// The outline of a region drawn from corner a to corner b (free-hand: through points).
QPainterPath RegionPath(TRegionShape shape, QPoint a, QPoint b);
QPainterPath FreeHandPath(const QPolygon& points);

// Where a processed region of newSize goes so that its centre stays on the old one's (integer
// division, as the offsets are whole pixels).
QPoint CentredPlace(const QRect& oldBounds, QSize newSize);

// Zoom steps of the editor: 10 .. 800 percent in steps of 30, 100 at start.
inline constexpr int kZoomMin = 10;
inline constexpr int kZoomMax = 800;
inline constexpr int kZoomStep = 30;
int ZoomedIn(int zoomPercent);
int ZoomedOut(int zoomPercent);

class TImageEditModel {
public:
    using TOperation = std::function<std::optional<TImageResult>(const QImage& work)>;

    TImageEditModel(QString tempFolder, int maxUndoLevel) : undo_(std::move(tempFolder), maxUndoLevel) {}

    const QImage& Picture() const { return picture_; }
    // A picture loaded anew: no region, nothing changed.
    void Load(const QImage& picture);
    bool Loaded() const { return !picture_.isNull(); }

    bool HasRegion() const { return !region_.isEmpty(); }
    const QPainterPath& Region() const { return region_; }
    // The region's pixels: its bounding rectangle within the picture.
    QRect RegionBounds() const;
    // Drawn anew (a previous floating region stays where it is in the picture).
    void SetRegion(const QPainterPath& region);
    // The region is dropped; the picture keeps what it shows.
    void DropSelection();
    const std::optional<QImage>& Background() const { return background_; }

    // The region's content on white, cut to its bounds (the whole picture without a region).
    QImage RegionWork() const;
    // Runs an operation as a command: an undo step first, then on the region's content, pasted back
    // centred on the old region, or on the whole picture. False when the operation gave nothing
    // (its undo step is then dropped) or when the undo step could not be written (the command does
    // not run; StepFault says why): the picture is unchanged either way.
    bool Apply(const TOperation& operation);
    // The same conversion on the picture and its background copy (grey scale and colour resolution
    // change the whole picture's depth even with a region).
    void ConvertWhole(const std::function<QImage(const QImage&)>& convert);

    // Moving the region's content with the mouse, in picture pixels. Without its undo step the move
    // does not start (StepFault says why).
    void BeginMove();
    bool Moving() const { return moving_; }
    QPoint MoveOffset() const { return moveOffset_; }
    const QImage& Floating() const { return floating_; }
    void MoveBy(QPoint delta);
    void EndMove();

    // The picture cut to the region's content (white outside its shape); the region goes. Without a
    // region nothing changes. Gives what was cut (the whole picture without a region); a null picture
    // when the undo step could not be written, and nothing changes (StepFault says why).
    QImage Cut();
    // Why the last command did not run: its undo step could not be written (the file and the cause,
    // in Korean); empty when it ran. Taking it clears it.
    QString TakeStepFault() { return std::exchange(stepFault_, QString()); }

    // Undo with restore: the picture before the newest step; false without a step.
    bool Undo();
    TImageUndoRing& UndoRing() { return undo_; }
    const TImageUndoRing& UndoRing() const { return undo_; }

    bool Modified = false;
    bool PictureCut = false;
    int ZoomPercent = 100;

private:
    QImage Composite(const QImage& base, const QImage& content, QPoint at, const QPainterPath& clip) const;

    QImage picture_;
    std::optional<QImage> background_;
    QPainterPath region_;
    TImageUndoRing undo_;
    bool moving_ = false;
    bool moveStepTaken_ = false;
    QPoint moveOffset_;
    QImage floating_; // the region's content while it moves, at the region's bounds
    QRect floatingBounds_;
    QString stepFault_;
};

} // namespace dialogs
