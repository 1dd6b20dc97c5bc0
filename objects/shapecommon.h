#pragma once
// What the shape and picture objects share: the drawing rectangle inside the pen, the thumbnail
// and print rectangles, the label clip on the design surface, and the clamping of lengths that
// come from files.
#include "objects/graphic.h"
#include "platform/gdicanvas.h"
#include "print/vlpclipshape.h"

#include <QPainterPath>
#include <QString>

// The designer's label clip for painting objects on the design surface. The designer implements
// it beside TVLObjectHost; a host without it never clips.
class TVLLabelClipHost {
public:
    virtual ~TVLLabelClipHost() = default;
    // Objects are cut to the label's shape (less its hole) while they are painted.
    virtual bool ClipObjectsToLabel() const = 0;
    // The label region in designer client pixels.
    virtual QPainterPath LabelRegion() const = 0;
};

namespace objects {

// A length from a file or a dialog: NaN, infinities and negative values count as 0.
long double ShapeLength(long double mm);

// Copies the object's pen and brush to the canvas and, when the designer clips objects to the
// label, selects the label region as the clip. Undone by the ShapePaintScope destructor.
class ShapePaintScope {
public:
    ShapePaintScope(platform::GdiCanvas& canvas, const TVLGraphic& object);
    ~ShapePaintScope();
    ShapePaintScope(const ShapePaintScope&) = delete;
    ShapePaintScope& operator=(const ShapePaintScope&) = delete;

private:
    platform::GdiCanvas& canvas_;
    bool clipped_ = false;
};

// The rectangle figures are drawn in: the control's bounds less the pen, so a wide pen stays
// inside them (designer client pixels).
platform::GdiRect ShapeDrawingRect(const TVLGraphic& object);

// The object's rectangle in a thumbnail at scale pixels per mm, relative to the label's top-left
// corner when the designer's DesignKind is 3 or 5.
platform::GdiRect ShapeThumbnailRect(const TVLGraphic& object, long double scale);
// The pixel position of a point given in mm relative to the design area, by the same rule.
QPoint ShapeThumbnailPoint(const TVLObjectHost* host, long double scale, long double x, long double y);

// Copies the object's pen and brush to a thumbnail canvas, the pen Round(scale x PenWidth) wide.
void ShapeThumbnailStyle(platform::GdiCanvas& canvas, const TVLGraphic& object, long double scale);

// The caption of a property dialog: the kind's name and " 등록정보".
QString ShapeDialogCaption(const QString& displayName);

// What follows an OK in a shape's property dialog: repaint, mark the design modified and refresh
// the label thumbnail.
void ShapeDialogConfirmed(TVLGraphic& object);

// Execute of the shapes: action 2 opens the kind's property dialog, then ShapeDialogConfirmed after
// OK; every action reports success (the dialog's Cancel keeps the object).
bool ShapeExecute(TVLGraphic& object, int action);

// The dotted one-pixel pen and clear brush of drag outlines.
void ShapeOutlineStyle(platform::GdiCanvas& canvas);

// Whether the rubber band r touches path (designer client pixels).
bool ShapePathTouches(const QPainterPath& path, const platform::GdiRect& r);

// Where an object prints on the page for the label at (labelLeft, labelTop), in mm, with the
// label's clip shapes.
struct ShapePrintFrame {
    TVLPClipShape Outer;
    TVLPClipShape Inner;
    long double Left = 0;
    long double Top = 0;
    long double Right = 0;
    long double Bottom = 0;
};
ShapePrintFrame ShapePrintPlace(const TVLGraphic& object, long double labelLeft, long double labelTop,
                                long double clipAdjustX, long double clipAdjustY);

} // namespace objects
