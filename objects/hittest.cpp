/*
 * Provides hit tests on pixel coordinates for drawn shapes. Lines use the perpendicular distance,
 * ellipses and rounded rectangles use containment within a tolerance band, rotated rectangles use
 * polygon containment and text arcs use an angular range on a ring. The area tests check the
 * pixel's centre rather than its corner. Hollow variants subtract the shape deflated by the
 * tolerance, which leaves a band around the outline. RotatedRectCorners computes the rotated
 * rectangle's corners for its own test and for callers.
 */
#include "objects/hittest.h"

#include "platform/rounding.h"
#include "sheet/sheetgeometry.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

constexpr long double kPi = 3.1415926535897932385L;

QPointF pixelCentre(QPoint p) {
    return {p.x() + 0.5, p.y() + 0.5};
}

// Normalising lets the corners be given in any order.
platform::GdiRect boxOf(QPoint a, QPoint b) {
    platform::GdiRect r{a.x(), a.y(), b.x(), b.y()};
    NormalizeRect(r);
    return r;
}

platform::GdiRect inflated(const platform::GdiRect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool inEllipse(const platform::GdiRect& r, QPointF q) {
    if (r.isEmpty()) return false;
    const double rx = r.width() / 2.0;
    const double ry = r.height() / 2.0;
    // The point is scaled into unit-circle coordinates around the centre; the ellipse holds points
    // with ux²+uy² ≤ 1.
    const double ux = (q.x() - (r.left + rx)) / rx;
    const double uy = (q.y() - (r.top + ry)) / ry;
    return ux * ux + uy * uy <= 1.0;
}

bool inRoundRect(const platform::GdiRect& r, int cornerW, int cornerH, QPointF q) {
    if (r.isEmpty()) return false;
    QPainterPath path;
    // The corner sizes are full corner diameters, halved here for the radii; a negative size
    // counts as 0.
    path.addRoundedRect(QRectF(r.left, r.top, r.width(), r.height()), std::max(cornerW, 0) / 2.0,
                        std::max(cornerH, 0) / 2.0);
    return path.contains(q);
}

} // namespace

bool HitTestLine(QPoint p1, QPoint p2, QPoint p, int tolerance) {
    const long double dy = p2.y() - p1.y();
    const long double dx = p1.x() - p2.x();
    long double distance;
    if (dy == 0 && dx == 0) {
        // Coincident ends make the distance the one to the single point.
        distance =
            std::hypot(static_cast<long double>(p.x() - p1.x()), static_cast<long double>(p.y() - p1.y()));
    } else {
        const long double c =
            static_cast<long double>(p2.x()) * p1.y() - static_cast<long double>(p2.y()) * p1.x();
        // The line runs through p1 and p2 as dy·x + dx·y + c = 0. With p1 (0,0), p2 (10,0) and p
        // (5,2), dy is 0, dx is -10 and the distance is 2.
        distance = std::fabs(c + dy * p.x() + dx * p.y()) / std::sqrt(dy * dy + dx * dx);
    }
    if (distance > tolerance) return false;
    // The point must also fall within the segment's box widened by the tolerance, with strict
    // comparisons. This keeps points on the line's extension beyond the ends from hitting.
    return std::min(p1.x(), p2.x()) < p.x() + tolerance && p.x() - tolerance < std::max(p1.x(), p2.x()) &&
           std::min(p1.y(), p2.y()) < p.y() + tolerance && p.y() - tolerance < std::max(p1.y(), p2.y());
}

bool HitTestEllipse(QPoint topLeft, QPoint bottomRight, QPoint p, bool hollow, int tolerance) {
    const platform::GdiRect box = boxOf(topLeft, bottomRight);
    const QPointF q = pixelCentre(p);
    if (!inEllipse(inflated(box, tolerance), q)) return false;
    // When the deflated box is empty, inEllipse finds nothing inside it, so a hollow ellipse that
    // small hits like a filled one.
    return !hollow || !inEllipse(inflated(box, -tolerance), q);
}

bool HitTestRoundRect(QPoint topLeft, QPoint bottomRight, int cornerW, int cornerH, bool hollow,
                      int tolerance, QPoint p) {
    const platform::GdiRect box = boxOf(topLeft, bottomRight);
    const platform::GdiRect outer = inflated(box, tolerance);
    // The cheap box test rejects most points before a path is built.
    if (!PtInRect(outer, p.x(), p.y())) return false;
    const QPointF q = pixelCentre(p);
    if (!inRoundRect(outer, cornerW, cornerH, q)) return false;
    return !hollow || !inRoundRect(inflated(box, -tolerance), cornerW, cornerH, q);
}

objects::TRotatedCorners objects::RotatedRectCorners(const platform::GdiRect& r, int w, int h, int angle) {
    const long double theta = angle * kPi / 180;
    const long double c = std::cos(theta);
    const long double s = std::sin(theta);
    objects::TRotatedCorners k;
    // A is placed so that the rotated w×h rectangle is centred in r. At angle 0, A is (left +
    // (width - w)/2, top + (height - h)/2), truncated, B is A + (w,0), C is B + (0,h) and D is A +
    // (0,h).
    k.A = QPoint(r.left + platform::TruncPixel((r.right - r.left - w * c - h * s) / 2),
                 r.top + platform::TruncPixel((r.bottom - r.top - h * c + w * s) / 2));
    k.B = k.A + QPoint(platform::TruncPixel(w * c), -platform::TruncPixel(w * s));
    k.C = k.B + QPoint(platform::TruncPixel(h * s), platform::TruncPixel(h * c));
    k.D = k.A + QPoint(platform::TruncPixel(h * s), platform::TruncPixel(h * c));
    return k;
}

bool HitTestRotatedRect(const platform::GdiRect& r, int w, int h, QPoint p, int angle) {
    if (!PtInRect(r, p.x(), p.y())) return false;
    // With a zero w, any point inside r hits.
    if (w == 0) return true;
    const objects::TRotatedCorners k = objects::RotatedRectCorners(r, w, h, angle);
    const QPolygonF polygon{QPointF(k.A), QPointF(k.B), QPointF(k.C), QPointF(k.D)};
    return polygon.containsPoint(pixelCentre(p), Qt::WindingFill);
}

bool HitTestArcBand(const platform::GdiRect& r, int textLength, QPoint p, int angle, int thickness) {
    // The ring's centre is radius pixels from the top-left corner, so a non-square r uses its
    // top-left square.
    const int radius = std::min(r.width(), r.height()) / 2;
    if (radius <= 0) return false;
    const QPointF q = pixelCentre(p);
    const long double ux = q.x() - (r.left + radius);
    const long double uy = q.y() - (r.top + radius);
    const long double distance = std::hypot(ux, uy);
    if (distance > radius) return false;
    // Points nearer the centre than the band's inner edge miss. A thickness of at least the radius
    // fills the whole disc.
    if (thickness < radius && distance <= radius - thickness) return false;

    if (textLength <= 0) return true;
    const long double circumference = (radius - thickness / 2.0L) * 2 * kPi;
    // When the text is at least as long as the circumference at mid-band, the whole ring hits.
    if (!(circumference > textLength)) return true;
    // This is half the angle the text covers. With radius 50 and thickness 10, the circumference
    // is about 282.7; text length 100 gives 64 degrees, so with angle 0 the arc runs from 26 to
    // 154 degrees, centred on 90.
    const long double half = std::nearbyint(textLength * 360.0L / circumference / 2);
    if (half >= 180) return true;
    const long double start = angle + 90 - half;
    // Counter-clockwise with the y axis up: the screen's y runs down.
    const long double at = std::atan2(-uy, ux) * 180 / kPi;
    // The double fmod maps any difference into 0..360. A point straight above the centre is at 90,
    // which is 64 degrees past the start, within 128, so it hits.
    const long double from = std::fmod(std::fmod(at - start, 360.0L) + 360, 360.0L);
    return from <= 2 * half;
}
