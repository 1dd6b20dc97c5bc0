/*
 * Turns a print object's clip shapes, given in millimetres on the page, into painter paths in
 * device pixels. ClipShapePath converts one shape; BuildClip combines the outer shape, or the
 * whole device page, with the hole. It also reports whether any clip applies, which SetClip in the
 * drawing layer uses to set or remove the canvas clip.
 */
#include "print/vlpclipshape.h"

#include "platform/gdicanvas.h"
#include "platform/rounding.h"
#include "print/vlpvalue.h"

#include <algorithm>

namespace {

int coordinate(long double mm, int dpi, int origin) {
    // At 300 dpi, 25.4 mm gives Round(300) = 300, and the origin is subtracted after rounding.
    return platform::Round(dpi * mm / 25.4L) - origin;
}

} // namespace

QPainterPath print::ClipShapePath(const TVLPClipShape& shape, int dpi, QPoint origin) {
    QPainterPath path;
    if (shape.Kind != kClipRoundRect && shape.Kind != kClipEllipse) return path;
    int left = coordinate(shape.TopLeft.X, dpi, origin.x());
    int top = coordinate(shape.TopLeft.Y, dpi, origin.y());
    int right = coordinate(shape.BottomRight.X, dpi, origin.x());
    int bottom = coordinate(shape.BottomRight.Y, dpi, origin.y());
    // Swapping lets a shape recorded with its corners reversed still give a box of positive size.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const QRectF box(left, top, static_cast<qreal>(right) - left, static_cast<qreal>(bottom) - top);
    // A box with zero width or height returns the empty path.
    if (box.isEmpty()) return path;
    if (shape.Kind == kClipEllipse) {
        path.addEllipse(box);
    } else {
        // The corner ellipse is twice the radius across and down.
        const qreal cornerWidth = 2.0 * std::max(0, platform::Round(dpi * shape.Round.X / 25.4L));
        const qreal cornerHeight = 2.0 * std::max(0, platform::Round(dpi * shape.Round.Y / 25.4L));
        path.addRoundedRect(box, cornerWidth / 2, cornerHeight / 2);
    }
    return path;
}

print::TVLPClipResult print::BuildClip(const platform::GdiCanvas& canvas, int dpi, const TVLPClipShape& outer,
                                       const TVLPClipShape& inner, QPoint origin, bool innerOn,
                                       bool outerOn) {
    print::TVLPClipResult result;
    // With no outer shape the inner shape is ignored entirely, and clipped stays false.
    if (outer.Kind == kClipNone) return result;
    result.clipped = true;
    if (outerOn) {
        result.path = print::ClipShapePath(outer, dpi, origin);
    } else {
        // The whole device page, however large its resolution makes it.
        result.path.addRect(QRectF(canvas.deviceRect()));
    }
    if (innerOn && inner.Kind != kClipNone) {
        const QPainterPath hole = print::ClipShapePath(inner, dpi, origin);
        if (!hole.isEmpty()) {
            if (result.path.contains(hole)) {
                // A hole inside the shape: even-odd keeps the curves exact.
                result.path.setFillRule(Qt::OddEvenFill);
                result.path.addPath(hole);
            } else {
                // When the hole crosses or lies partly outside the shape, subtraction removes only
                // the part they share.
                result.path = result.path.subtracted(hole);
            }
        }
    }
    return result;
}
