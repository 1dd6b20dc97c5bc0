/*
 * A rectangle object that draws, hit-tests, prints and makes thumbnails of itself with square or
 * rounded corners. Each radius goes through ShapeLength before use, so one that is not finite and
 * positive counts as 0. The shared shape helpers supply the pen, brush, clip and placement.
 */
#include "objects/rect.h"

#include "common/langtext.h"
#include "objects/hittest.h"
#include "objects/shapecommon.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

TVLRect::TVLRect(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otRect);
    // Keeps the brush colour but clears its style, so a new rectangle is hollow.
    SetBrush({Brush().color, platform::bsClear});
    DisplayName = GetLangText(20);
}

bool TVLRect::IsRounded() const {
    // Either radius alone is enough for rounded drawing.
    return objects::ShapeLength(RoundWidth) != 0 || objects::ShapeLength(RoundHeight) != 0;
}

QSize TVLRect::CornerEllipse() const {
    // Diameters in pixels: a radius that maps to 8 px gives a 16 px ellipse side.
    return {2 * MmToPx(objects::ShapeLength(RoundWidth)), 2 * MmToPx(objects::ShapeLength(RoundHeight))};
}

QString TVLRect::PropertyDialogCaption() const {
    // Both radii must be positive; with only one, the corners still draw rounded but the plain
    // caption is shown.
    if (objects::ShapeLength(RoundWidth) > 0 && objects::ShapeLength(RoundHeight) > 0) return GetLangText(21);
    return objects::ShapeDialogCaption(DisplayName);
}

void TVLRect::Paint(platform::GdiCanvas& canvas) {
    // Keeps pen, brush and any label clip in force until Paint returns.
    objects::ShapePaintScope scope(canvas, *this);
    const platform::GdiRect r = objects::ShapeDrawingRect(*this);
    if (!IsRounded()) {
        canvas.rectangle(r.left, r.top, r.right, r.bottom);
        return;
    }
    const QSize corner = CornerEllipse();
    canvas.roundRect(r.left, r.top, r.right, r.bottom, corner.width(), corner.height());
}

bool TVLRect::HitTest(int x, int y) const {
    const QSize corner = CornerEllipse();
    // Tested against the object's outer box rather than the pen-inset drawing rectangle; a square
    // rectangle passes a 0 x 0 corner.
    return HitTestRoundRect({Left(), Top()}, {Left() + Width(), Top() + Height()}, corner.width(),
                            corner.height(), Brush().style == platform::bsClear, 4, {x, y});
}

bool TVLRect::Execute(int action) {
    return objects::ShapeExecute(*this, action);
}

void TVLRect::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    objects::ShapeThumbnailStyle(canvas, *this, scale);
    const platform::GdiRect r = objects::ShapeThumbnailRect(*this, scale);
    if (!IsRounded()) {
        canvas.rectangle(r.left, r.top, r.right, r.bottom);
        return;
    }
    // Corners are scaled from millimetres directly, so the thumbnail does not depend on the screen
    // resolution.
    canvas.roundRect(r.left, r.top, r.right, r.bottom,
                     platform::RoundPixel(scale * 2 * objects::ShapeLength(RoundWidth)),
                     platform::RoundPixel(scale * 2 * objects::ShapeLength(RoundHeight)));
}

void TVLRect::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                      long double clipAdjustX, long double clipAdjustY) {
    // The base class prints first, then the shape is drawn in millimetres within the label's clip
    // shapes.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f = objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    if (!IsRounded()) {
        canvas.Rectangle(kUnitsMillimeters, f.Outer, f.Left, f.Top, f.Right, f.Bottom, f.Inner);
        return;
    }
    canvas.RoundRectClipped(kUnitsMillimeters, f.Outer, f.Left, f.Top, f.Right, f.Bottom,
                            2 * objects::ShapeLength(RoundWidth), 2 * objects::ShapeLength(RoundHeight), f.Inner, 0);
}

void TVLRect::DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    objects::ShapeOutlineStyle(canvas);
    // Square rectangles also go through roundRect, with the corner size of a default QSize.
    const QSize corner = IsRounded() ? CornerEllipse() : QSize();
    canvas.roundRect(r.left, r.top, r.right, r.bottom, corner.width(), corner.height());
}

bool TVLRect::IntersectsRect(const platform::GdiRect& r, bool partial) const {
    // Square corners, and the whole-containment test, use the base class's box test.
    if (!IsRounded() || !partial) return TVLGraphic::IntersectsRect(r, partial);
    QPainterPath region;
    // One pixel wider and taller so the path covers the right and bottom pixel rows.
    region.addRoundedRect(QRectF(Left(), Top(), Width() + 1, Height() + 1),
                          MmToPx(objects::ShapeLength(RoundWidth)) / 2.0, MmToPx(objects::ShapeLength(RoundHeight)) / 2.0);
    return objects::ShapePathTouches(region, r);
}
