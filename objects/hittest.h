#pragma once
// Hit tests of the label objects, in designer client pixels. A pixel (x, y) counts as inside a
// shape when its centre (x + 0.5, y + 0.5) is; shapes are bounded like the drawing layer's
// figures, whose right and bottom edges lie just outside.
#include "objects/pxrect.h"

#include <QPoint>

// Whether p lies within tolerance of the line through p1 and p2 and strictly inside the box of
// p1 and p2 widened by tolerance. A line of zero length is hit within tolerance of its point.
bool HitTestLine(QPoint p1, QPoint p2, QPoint p, int tolerance);

// Whether p lies in the ellipse of the box topLeft-bottomRight enlarged by tolerance on every
// side; when hollow, not in the ellipse shrunk by tolerance (an ellipse shrunk to nothing
// leaves the whole shape).
bool HitTestEllipse(QPoint topLeft, QPoint bottomRight, QPoint p, bool hollow, int tolerance);

// The same with a rounded rectangle whose corner ellipse is cornerW x cornerH.
bool HitTestRoundRect(QPoint topLeft, QPoint bottomRight, int cornerW, int cornerH, bool hollow,
                      int tolerance, QPoint p);

// Whether p lies in r and in the w x h rectangle turned counter-clockwise by angle degrees and
// centred in r. With w 0, whether p lies in r.
bool HitTestRotatedRect(const platform::GdiRect& r, int w, int h, QPoint p, int angle);

namespace objects {

// The four corners of that turned rectangle (A, B, C, D), as the hit test and the outlines of
// turned text use them.
struct TRotatedCorners {
    QPoint A, B, C, D;
};
TRotatedCorners RotatedRectCorners(const platform::GdiRect& r, int w, int h, int angle);

} // namespace objects

// Text set on a circle: whether p lies in the ring between the circle inscribed in the square
// of side 2 * (min(width, height) div 2) at r's top-left and that circle shrunk by thickness.
// When textLength is positive and shorter than the ring's middle circumference, only the
// counter-clockwise sector of the text counts, centred on angle + 90 degrees (0 points right,
// 90 up).
bool HitTestArcBand(const platform::GdiRect& r, int textLength, QPoint p, int angle, int thickness);
