/*
 * Keeps a line as bounds grown by a fixed millimetre margin, plus a direction byte that says which
 * diagonal corners hold the start and end points. EndPoints and EndPointsMm work the two points
 * out from the bounds, the direction and the margin. Painting, hit testing, thumbnails, printing
 * and outlines all draw between those points. SetEndPointRect gives an unplaced line its direction
 * from a drawing drag, and EndResize works the direction out again from where the ends land after
 * a handle drag. While the direction is ldNone, the line paints, hit-tests, thumbnails and prints
 * nothing.
 */
#include "objects/line.h"

#include "common/langtext.h"
#include "objects/hittest.h"
#include "objects/shapecommon.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <QPolygonF>
#include <cmath>
#include <cstdlib>

namespace objects {

// For example, a drag from (10, 20) to (5, 30) fails the first three tests (right < left, bottom
// >= top) and gives ldRTLB: start at the right-top, end at the left-bottom.
TLineDirection DirectionOfRect(const platform::GdiRect& r) {
    if (r.right >= r.left && r.bottom >= r.top) return ldLTRB;
    if (r.right >= r.left) return ldLBRT;
    if (r.bottom < r.top) return ldRBLT;
    return ldRTLB;
}

// Each coordinate moves inward by margin from its own edge. For example, r {0, 0, 100, 50}, margin
// 10 and ldLBRT give start (10, 40) and end (90, 10).
std::pair<QPoint, QPoint> LineEndPoints(const platform::GdiRect& r, TLineDirection direction, int margin) {
    const int x0 = r.left + margin;
    const int x1 = r.right - margin;
    const int y0 = r.top + margin;
    const int y1 = r.bottom - margin;
    switch (direction) {
    case ldLTRB:
        return {{x0, y0}, {x1, y1}};
    case ldLBRT:
        return {{x0, y1}, {x1, y0}};
    case ldRBLT:
        return {{x1, y1}, {x0, y0}};
    case ldRTLB:
        return {{x1, y0}, {x0, y1}};
    default:
        return {{-1, -1}, {-1, -1}};
    }
}

TArrowStyle ArrowStyleOf(std::uint8_t style) {
    // The cast relies on every value from 0 to asEllipse being a TArrowStyle; larger bytes draw no
    // head.
    return style <= asEllipse ? static_cast<TArrowStyle>(style) : asNone;
}

} // namespace objects

// The brush is cleared so that the line fills nothing; Paint switches to a solid brush in the pen
// colour only for the heads.
TVLLine::TVLLine(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otLine);
    SetBrush({platform::clWhite, platform::bsClear});
    DisplayName = QStringLiteral("선");
}

TLineDirection TVLLine::Direction() const {
    return LineDirection < ldNone ? static_cast<TLineDirection>(LineDirection) : ldNone;
}

// Going through ArrowStyleOf means a style byte past asEllipse counts as no head here too.
bool TVLLine::HasHeads() const {
    return objects::ArrowStyleOf(StartArrowStyle) != asNone || objects::ArrowStyleOf(EndArrowStyle) != asNone;
}

void TVLLine::SetArrows(std::uint8_t startStyle, std::uint8_t endStyle, long double startSize,
                        long double endSize) {
    // All four values are stored before StyleChanged, so the repaint sees a consistent set.
    StartArrowStyle = startStyle;
    EndArrowStyle = endStyle;
    StartArrowSize = startSize;
    EndArrowSize = endSize;
    StyleChanged();
}

QString TVLLine::PropertyDialogCaption() const {
    return HasHeads() ? GetLangText(25) : objects::ShapeDialogCaption(DisplayName);
}

// The margin is converted at the current zoom, so the points track the bounds at any zoom.
std::pair<QPoint, QPoint> TVLLine::EndPoints() const {
    return objects::LineEndPoints(BoundsRect(), Direction(), Margin());
}

// Works in millimetres so it does not depend on the zoom. For example, width 30, height 20 and
// ldRBLT give start (25, 15) and end (5, 5).
std::pair<TLinePointMm, TLinePointMm> TVLLine::EndPointsMm() const {
    const long double m = kLineMarginMm;
    const long double w = ObjectWidth();
    const long double h = ObjectHeight();
    switch (Direction()) {
    case ldLTRB:
        return {{m, m}, {w - m, h - m}};
    case ldLBRT:
        return {{m, h - m}, {w - m, m}};
    case ldRBLT:
        return {{w - m, h - m}, {m, m}};
    case ldRTLB:
        return {{w - m, m}, {m, h - m}};
    default:
        return {{-1, -1}, {-1, -1}};
    }
}

void TVLLine::SetEndPointRect(const platform::GdiRect& r) {
    // The direction must be read from r before it is normalised, because normalising loses which
    // corner the drag started in; a line that already has a direction keeps it.
    if (Direction() == ldNone) LineDirection = objects::DirectionOfRect(r);
    platform::GdiRect n = r;
    NormalizeRect(n);
    const TVLObjectHost& host = Host();
    // Adding the scroll positions turns client pixels into positions on the design, and the margin
    // is added on every side. For example, r {100, 40, 50, 80} at scroll 0 gives ldRTLB,
    // normalised 50..100 by 40..80, so left = PxToMm(50) - 5 and width = PxToMm(50) + 10.
    SetObjectBounds(PxToMm(host.HorzScrollPos() + static_cast<long double>(n.left)) - kLineMarginMm,
                    PxToMm(host.VertScrollPos() + static_cast<long double>(n.top)) - kLineMarginMm,
                    PxToMm(n.width()) + 2 * kLineMarginMm, PxToMm(n.height()) + 2 * kLineMarginMm);
}

void TVLLine::SetBoundsFromRect(const platform::GdiRect& r) {
    if (Direction() == ldNone)
        SetEndPointRect(r);
    else
        TVLGraphic::SetBoundsFromRect(r);
}

void TVLLine::DrawHead(platform::GdiCanvas& canvas, std::uint8_t style, QPoint tip, QPoint other,
                       long double sizeMm) {
    // s is the head size in pixels at the current zoom. An arrow head is 2s long and s wide; an
    // ellipse head is s across.
    const int s = MmToPx(objects::ShapeLength(sizeMm));
    switch (objects::ArrowStyleOf(style)) {
    case asArrow:
    case asSolidArrow: {
        // The head points away from the line, whichever corner it starts in.
        const long double along = std::atan2(static_cast<long double>(other.y() - tip.y()),
                                             static_cast<long double>(other.x() - tip.x()));
        // The barbs lie 2s back along the line and s/2 to either side, so reach is that triangle's
        // hypotenuse and atan(0.25) = (s/2)/(2s) is its half-angle. For example, s = 8 gives a
        // reach of about 16.5 px at ±14°.
        const long double length = 2.0L * s;
        const long double reach = std::sqrt(s * s / 4.0L + length * length);
        const long double opening = std::atan(0.25L);
        const QPoint barb1 = tip + QPoint(platform::RoundPixel(std::cos(along + opening) * reach),
                                          platform::RoundPixel(std::sin(along + opening) * reach));
        const QPoint barb2 = tip + QPoint(platform::RoundPixel(std::cos(along - opening) * reach),
                                          platform::RoundPixel(std::sin(along - opening) * reach));
        // Only the two arrow styles overwrite ArrowPoints, and Paint draws the end head last, so
        // an end arrow wins over a start arrow.
        ArrowPoints = {tip, barb1, barb2};
        // The open arrow is the two barbs joined through the tip; the solid one is a closed
        // triangle filled with the brush Paint sets.
        if (objects::ArrowStyleOf(style) == asArrow)
            canvas.polyline(QPolygon({barb1, tip, barb2}));
        else
            canvas.polygon(QPolygon({tip, barb1, barb2}));
        break;
    }
    case asEllipse:
        // A square box of side s centred on the tip. Integer halving makes an odd s one pixel
        // smaller: s = 7 spans tip ± 3.
        canvas.ellipse(tip.x() - s / 2, tip.y() - s / 2, tip.x() + s / 2, tip.y() + s / 2);
        break;
    default:
        break;
    }
}

void TVLLine::Paint(platform::GdiCanvas& canvas) {
    if (Direction() == ldNone) return;
    objects::ShapePaintScope scope(canvas, *this);
    const auto [start, end] = EndPoints();
    canvas.moveTo(start.x(), start.y());
    canvas.lineTo(end.x(), end.y());
    // The brush is set after the stroke and before the heads, so solid heads and ellipses are
    // filled in the line's colour.
    canvas.setBrush({Pen().Color, platform::bsSolid});
    // Each head is given the opposite end as its other point, so both heads point outward.
    DrawHead(canvas, StartArrowStyle, start, end, StartArrowSize);
    DrawHead(canvas, EndArrowStyle, end, start, EndArrowSize);
}

bool TVLLine::HitTest(int x, int y) const {
    if (Direction() == ldNone) return false;
    const auto [start, end] = EndPoints();
    // The tolerance is half the pen width in pixels plus 4, so thin lines can still be picked.
    return HitTestLine(start, end, {x, y}, MmToPx(PenWidth() / 2) + 4);
}

bool TVLLine::Execute(int action) {
    return objects::ShapeExecute(*this, action);
}

void TVLLine::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    if (Direction() == ldNone) return;
    objects::ShapeThumbnailStyle(canvas, *this, scale);
    // Uses the millimetre end points offset by the object's origin; heads are not drawn in
    // thumbnails.
    const auto [start, end] = EndPointsMm();
    const QPoint a =
        objects::ShapeThumbnailPoint(Designer(), scale, ObjectLeft() + start.X, ObjectTop() + start.Y);
    const QPoint b =
        objects::ShapeThumbnailPoint(Designer(), scale, ObjectLeft() + end.X, ObjectTop() + end.Y);
    canvas.moveTo(a.x(), a.y());
    canvas.lineTo(b.x(), b.y());
}

void TVLLine::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                      long double clipAdjustX, long double clipAdjustY) {
    if (Direction() == ldNone) return;
    // The base class prints first; then the line is placed in the frame that ShapePrintPlace
    // gives.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f =
        objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const auto [start, end] = EndPointsMm();
    const long double x1 = f.Left + start.X;
    const long double y1 = f.Top + start.Y;
    const long double x2 = f.Left + end.X;
    const long double y2 = f.Top + end.Y;
    // A headless line goes through LineClipped. With either head, Arrow takes both styles, both
    // sizes passed through ShapeLength as in DrawHead, and the direction.
    if (!HasHeads()) {
        canvas.LineClipped(kUnitsMillimeters, f.Outer, x1, y1, x2, y2, f.Inner);
        return;
    }
    canvas.Arrow(kUnitsMillimeters, objects::ArrowStyleOf(StartArrowStyle), x1, y1, x2, y2,
                 objects::ShapeLength(StartArrowSize), objects::ArrowStyleOf(EndArrowStyle),
                 objects::ShapeLength(EndArrowSize), Direction(), f.Outer, f.Inner);
}

// Left and top move in by the margin; width and height shrink by two margins converted together in
// one MmToPx call.
TObjectRect TVLLine::GetObjectRect() const {
    const int m = Margin();
    const int twice = MmToPx(2 * kLineMarginMm);
    return {Left() + m, Top() + m, Width() - twice, Height() - twice};
}

void TVLLine::DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    objects::ShapeOutlineStyle(canvas);
    // r may be turned over in the middle of a drag. LineEndPoints follows r's own edges, so the
    // outline already shows the mirrored line.
    const auto [start, end] = objects::LineEndPoints(r, Direction(), Margin());
    canvas.moveTo(start.x(), start.y());
    canvas.lineTo(end.x(), end.y());
}

void TVLLine::ConstrainShift(int& x, int& y) {
    // For example, a drag start of (100, 100) and a pointer at (130, 110): |30| >= |10|, so y
    // snaps to 100 and the line stays horizontal.
    if (!Screen().ShiftDown()) return;
    if (std::abs(x - dragStartX_) >= std::abs(y - dragStartY_))
        y = dragStartY_;
    else
        x = dragStartX_;
}

void TVLLine::BeginResize(int x, int y, THandlePosition handle) {
    if (Locked) return;
    // The base class goes first; the factors below are computed only for grouped lines.
    TVLGraphic::BeginResize(x, y, handle);
    if (GroupId == 0) return;
    // A group's bounds hold the lines' end points, not their margins.
    const long double m = Margin();
    const long double groupWidth = static_cast<long double>(GroupRight) - GroupLeft;
    const long double groupHeight = static_cast<long double>(GroupBottom) - GroupTop;
    // A group with no width or height keeps its old factors, which avoids dividing by zero. For
    // example, a group spanning 0..200 with Left 40 and margin 10 puts the left end at 50, so
    // resizeLeftFactor_ = (200 - 10 - 40) / 200 = 0.75; a right-side handle turns this into 0.25.
    if (groupWidth != 0) {
        resizeLeftFactor_ = (GroupRight - m - Left()) / groupWidth;
        resizeRightFactor_ = (GroupRight + m - Left() - Width()) / groupWidth;
        // On right-side handles, the factors measure from the group's left edge rather than its
        // right.
        if (handle == kHandleTopRight || handle == kHandleRight || handle == kHandleBottomRight) {
            resizeLeftFactor_ = 1 - resizeLeftFactor_;
            resizeRightFactor_ = 1 - resizeRightFactor_;
        }
    }
    if (groupHeight != 0) {
        resizeTopFactor_ = (GroupBottom - m - Top()) / groupHeight;
        resizeBottomFactor_ = (GroupBottom + m - Top() - Height()) / groupHeight;
        // On bottom handles, the factors measure from the group's top edge rather than its bottom.
        if (handle == kHandleBottomLeft || handle == kHandleBottom || handle == kHandleBottomRight) {
            resizeTopFactor_ = 1 - resizeTopFactor_;
            resizeBottomFactor_ = 1 - resizeBottomFactor_;
        }
    }
}

void TVLLine::EndResize(int x, int y) {
    if (Locked) return;
    // An unplaced line has no ends to follow, so the plain rectangle resize applies.
    if (Direction() == ldNone) {
        TVLGraphic::EndResize(x, y);
        return;
    }
    HideOutline();
    dragFresh_ = true;
    // Any other handle value returns after hiding the outline, leaving the bounds as they were.
    if (resizeHandle_ < kHandleTopLeft || resizeHandle_ > kHandleBottomRight) return;
    const bool corner = resizeHandle_ == kHandleTopLeft || resizeHandle_ == kHandleTopRight ||
                        resizeHandle_ == kHandleBottomLeft || resizeHandle_ == kHandleBottomRight;
    // The Shift constraint applies only to corner handles; edge handles already move along one
    // axis.
    if (corner) ConstrainShift(x, y);
    // The end points sit in the corners of the resized bounds that the direction names; reading
    // them back as a rectangle gives the direction, mirrored along each axis the handle crossed.
    const int m = Margin();
    // For example, take ldLTRB bounds 0..100 on both axes with m = 10. If ResizeRect gives left 0
    // and right -50, the ends are (10, 10) and (-60, 90). That reads back as ldRTLB, and the
    // bounds become -70..20 by 0..100.
    const auto [start, end] = objects::LineEndPoints(ResizeRect(x, y), Direction(), m);
    const platform::GdiRect ends{start.x(), start.y(), end.x(), end.y()};
    LineDirection = objects::DirectionOfRect(ends);
    platform::GdiRect bounds = ends;
    NormalizeRect(bounds);
    ApplyResizedRect({bounds.left - m, bounds.top - m, bounds.right + m, bounds.bottom + m});
}

bool TVLLine::IntersectsRect(const platform::GdiRect& r, bool partial) const {
    // Full containment uses the bounds; only partial selection uses the line's own shape.
    if (!partial) return TVLGraphic::IntersectsRect(r, partial);
    if (Direction() == ldNone) return false;
    const auto [start, end] = EndPoints();
    // The band is the segment shifted 2 px each way along the diagonal. The test then asks whether
    // this thin strip touches r.
    const QPoint d(2, 2);
    QPainterPath band;
    band.addPolygon(QPolygonF({QPointF(start - d), QPointF(end - d), QPointF(end + d), QPointF(start + d)}));
    band.closeSubpath();
    return objects::ShapePathTouches(band, r);
}

bool TVLLine::ResizeBy(int dw, int dh) {
    // Refuses a locked line or a change of nothing; returns false so the caller does not record a
    // resize.
    if (Locked || (dw == 0 && dh == 0)) return false;
    const int least = MmToPx(2 * kLineMarginMm);
    // Below the two margins the end points would cross over, so such a resize is refused rather
    // than clamped.
    if (Width() + dw < least || Height() + dh < least) return false;
    return TVLGraphic::ResizeBy(dw, dh);
}

void TVLLine::FitToLabel() {
    const TVLLabelGeometry label = Host().Label();
    // Growing the label's rectangle by the margin puts the end points exactly on the label's
    // corners.
    SetObjectBounds(label.Left - kLineMarginMm, label.Top - kLineMarginMm, label.Width + 2 * kLineMarginMm,
                    label.Height + 2 * kLineMarginMm);
    // The handles are updated only when the line has a designer.
    if (Designer()) Designer()->UpdateHandlesOf(*this);
}
