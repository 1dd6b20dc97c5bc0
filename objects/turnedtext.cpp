/*
 * Shared geometry and drawing of turned text: text laid along a line turned by an angle, or set
 * around a circle in the box's left square. The anonymous helpers work out that circle's radius
 * and middle length, the text's half span in degrees, and points along an arc. IntersectsRect,
 * DrawOutline and HitTest all measure the text with the same two probes, TextWidth and
 * TextProbeHeight, so the rubber band, the drag outline and hit testing agree. Paint,
 * DrawThumbnail and PrintTo each hand the subclass's Style() to the print engine's word-art
 * renderer, each with its own millimetre conversion.
 */
#include "objects/turnedtext.h"

#include "common/langtext.h"
#include "objects/hittest.h"
#include "objects/shapecommon.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform;

namespace objects {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// The circle of circle text: the radius of the box's left square and the middle circle's length.
struct Circle {
    // Half the shorter side of the box, by integer division, so an odd side loses its last pixel.
    int radius = 0;
    // Circumference of the ring's middle circle, which lies h / 2 inside the outer edge. It is
    // negative when h is more than twice the radius.
    long double length = 0;
};

Circle circleOf(const GdiRect& r, int h) {
    // Example: a 200 x 150 box with h 20 gives radius 75, and a length of (75 - 10) x 2π ≈ 408.4.
    const int radius = std::min(r.width(), r.height()) / 2;
    return {radius, (radius - h / 2.0L) * 2 * kPi};
}

QRectF squareOf(const GdiRect& r, int radius, int inset) {
    // The square's left and top edges move in by inset and its side shrinks by 2 x inset, so the
    // circle it bounds stays concentric with the outer one.
    return QRectF(r.left + inset, r.top + inset, 2.0 * (radius - inset), 2.0 * (radius - inset));
}

// Half the text's span on the circle in degrees, when the text is shorter than the circle.
std::optional<int> halfSpan(int w, const Circle& c) {
    // A blank or zero width gives no span. So does text at least as long as the circle, and so
    // does a negative length; the caller then treats the whole ring as covered.
    if (w <= 0 || !(c.length > w)) return std::nullopt;
    // Example: w 204 on a length of 408.4 gives 204 x 360 / 408.4 ≈ 179.8 degrees of span, so half
    // is 90 after rounding.
    return platform::Round(w * 360.0L / c.length / 2);
}

// Points along the arc of the circle inset by inset in the box's left square, from start over span
// degrees counter-clockwise, one a degree.
QPolygon arcPoints(const GdiRect& r, int radius, int inset, int start, int span) {
    QPolygon points;
    const long double cx = r.left + radius;
    const long double cy = r.top + radius;
    const int ring = radius - inset;
    // This produces span + 1 points, so both ends of the arc are included.
    for (int i = 0; i <= span; ++i) {
        const long double a = (start + i) * kPi / 180;
        // Subtracting the sine flips the y axis, because screen y grows downward; increasing
        // angles therefore run counter-clockwise on screen.
        points << QPoint(platform::Round(cx + ring * std::cos(a)), platform::Round(cy - ring * std::sin(a)));
    }
    return points;
}

} // namespace

int NormalizeAngle(int degrees) {
    // C++ % keeps the sign of the dividend, so a negative remainder needs one extra turn. For
    // example, -30 gives 330 and 725 gives 5.
    const int turned = degrees % 360;
    return turned < 0 ? turned + 360 : turned;
}

int LimitTotal3DStep(int steps) {
    // Only the upper bound is applied; counts below kMinTotal3DStep pass through unchanged.
    return std::min(steps, kMaxTotal3DStep);
}

void DrawTurnedTextGuide(GdiCanvas& canvas, const GdiRect& box, int rotateAngle, int probe) {
    const int r = std::min(box.width(), box.height()) / 2;
    // A box narrower or shorter than 2 pixels has radius 0, and nothing is drawn.
    if (r <= 0) return;
    // A clear brush keeps the ellipses unfilled, so the text already drawn underneath stays
    // visible.
    canvas.setBrush({clWhite, bsClear});
    canvas.setPen({clSilver, psDot, 1});
    canvas.ellipse(box.left, box.top, box.left + 2 * r, box.top + 2 * r);
    if (probe < r)
        canvas.ellipse(box.left + probe, box.top + probe, box.left + 2 * r - probe, box.top + 2 * r - probe);
    canvas.setPen({clSilver, psDashDot, 1});
    // Maps a degree angle to a point on the outer circle, using the same upward-y convention as
    // arcPoints.
    const auto at = [&](long double degrees) {
        const long double a = degrees * kPi / 180;
        return QPoint(box.left + r + platform::Round(r * std::cos(a)),
                      box.top + r - platform::Round(r * std::sin(a)));
    };
    // Each pass draws a full diameter, from the angle to the point opposite it.
    for (const int from : {rotateAngle, rotateAngle + 90}) {
        const QPoint p = at(from);
        const QPoint q = at(from + 180.0L);
        canvas.moveTo(p.x(), p.y());
        canvas.lineTo(q.x(), q.y());
    }
}

void DrawSilverCornerMarks(GdiCanvas& canvas, const GdiRect& box) {
    const int l = box.left;
    const int t = box.top;
    // The right and bottom edges are pulled in by one pixel so the marks land on the box's last
    // pixel row and column.
    const int r = box.right - 1;
    const int b = box.bottom - 1;
    canvas.setPen({clSilver, psSolid, 1});
    canvas.polyline(QPolygon({{l, t + 3}, {l, t}, {l + 3, t}}));
    canvas.polyline(QPolygon({{r - 3, t}, {r, t}, {r, t + 3}}));
    canvas.polyline(QPolygon({{l, b - 3}, {l, b}, {l + 3, b}}));
    canvas.polyline(QPolygon({{r - 3, b}, {r, b}, {r, b - 3}}));
}

QPainterPath TurnedTextRegion(const GdiRect& r, bool arc, int w, int h, int angle) {
    QPainterPath region;
    if (!arc) {
        // The object's own rectangle. Line text is always cut to it.
        region.addRect(QRectF(r.left, r.top, r.width(), r.height()));
        // A blank text counts as covering its whole box.
        if (w == 0) return region;
        const TRotatedCorners k = RotatedRectCorners(r, w, h, angle);
        QPainterPath block;
        block.addPolygon(QPolygonF({QPointF(k.A), QPointF(k.B), QPointF(k.C), QPointF(k.D)}));
        block.closeSubpath();
        // The turned text block can stick out past the box; the intersection keeps only what lies
        // inside.
        return block.intersected(region);
    }
    const Circle c = circleOf(r, h);
    // With no radius, the empty path is returned, and IntersectsRect then treats the object as
    // touching nothing.
    if (c.radius <= 0) return region;
    region.addEllipse(squareOf(r, c.radius, 0));
    // The ring is hollowed only when it is thinner than the radius; otherwise the full disc
    // remains.
    if (h > 0 && h < c.radius) {
        QPainterPath inner;
        inner.addEllipse(squareOf(r, c.radius, h));
        region = region.subtracted(inner);
    }
    // A half span of 180 would cover the whole circle, so the sector is only applied below that.
    if (const std::optional<int> half = halfSpan(w, c); half && *half < 180) {
        QPainterPath sector;
        const QRectF square = squareOf(r, c.radius, 0);
        sector.moveTo(square.center());
        // Qt angles run counter-clockwise from 3 o'clock. Starting at angle + 90 - half and
        // sweeping 2 x half centres the sector on angle + 90, where the circle text's middle lies.
        sector.arcTo(square, angle + 90 - *half, 2.0 * *half);
        sector.closeSubpath();
        region = region.intersected(sector);
    }
    return region;
}

TurnedTextLabel::TurnedTextLabel(TVLObjectHost* designer) : TVLCustomLabel(designer) {
    Caption = GetLangText(14);
    Layout = tlTop;
    Transparent = true;
    AutoSize = false;
}

int TurnedTextLabel::TextWidth() const {
    // Whitespace-only captions count as blank and measure 0; callers treat that as "covers the
    // whole box".
    if (Caption.trimmed().isEmpty()) return 0;
    return textExtentOf(CanvasFont(), objects::ShownText(Caption)).width();
}

int TurnedTextLabel::TextProbeHeight() const {
    return LineHeight();
}

void TurnedTextLabel::StoreAngle(int& field, int degrees) {
    // The raw value is compared before normalizing. A value equal to the stored one only after
    // normalizing, such as 370 against 10, is caught instead by StoreAndRepaint's own equality
    // test.
    if (field == degrees) return;
    StoreAndRepaint(field, NormalizeAngle(degrees));
}

void TurnedTextLabel::LoadedTurnedText(std::uint8_t& type, std::uint8_t& direction, int& angle,
                                       int& rotateAngle) {
    // Any byte other than 0 or 1 falls back to 0.
    if (type > 1) type = 0;
    if (direction > 1) direction = 0;
    angle = NormalizeAngle(angle);
    rotateAngle = NormalizeAngle(rotateAngle);
    // Loaded() runs last, so it sees the normalized values.
    Loaded();
}

void TurnedTextLabel::StyleCopied() {
    // AdjustBounds runs first so the bounds are settled before the repaint and before the handles
    // are placed.
    AdjustBounds();
    StyleChanged();
    UpdateHandles();
}

void TurnedTextLabel::SetAutoSize(bool value) {
    if (AutoSize == value) return;
    // AdjustBounds is not called, so switching on automatic sizing leaves the box as it is.
    AutoSize = value;
    MarkModified();
}

void TurnedTextLabel::Paint(GdiCanvas& canvas) {
    QPainter& painter = canvas.painter();
    painter.save();
    // The canvas's pen, brush and font are saved separately from painter.save(), because they are
    // put back through the canvas setters at the end.
    const GdiPen pen = canvas.pen();
    const GdiBrush brush = canvas.brush();
    const GdiFont font = canvas.font();
    const GdiRect client = BoundsRect();
    painter.setClipRect(QRect(client.left, client.top, client.width(), client.height()),
                        canvas.hasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
    canvas.setBrush({Color, bsClear});
    const bool blank = Caption.trimmed().isEmpty();
    if (!blank) {
        // Clipping to the label only happens when the designer provides label regions. The
        // subclass can demand it always, or follow the designer's setting.
        const auto* clip = dynamic_cast<const TVLLabelClipHost*>(Designer());
        if (clip && (AlwaysClipsToLabel() || clip->ClipObjectsToLabel()))
            canvas.setClipPath(clip->LabelRegion(), GdiClipMode::kIntersect);
        canvas.setFont(CanvasFont());
        const print::TWordArtStyle style = Style();
        if (style.WordartType == 1 && ShowsGuide()) {
            DrawTurnedTextGuide(canvas, client, style.RotateAngle, TextProbeHeight());
            // DrawTurnedTextGuide leaves a white clear brush behind, so the text colour is set
            // again before the renderer runs.
            canvas.setBrush({Color, bsClear});
        }
        print::DrawWordArt(canvas, objects::ShownText(Caption), style, client,
                           [this](long double mm) { return MmToPx(mm); });
    }
    // Corner marks are drawn even for a blank text, so an empty object stays visible and
    // selectable.
    DrawCornerMarks(canvas, blank);
    painter.restore();
    canvas.setPen(pen);
    canvas.setBrush(brush);
    canvas.setFont(font);
}

void TurnedTextLabel::DrawThumbnail(GdiCanvas& canvas, long double scale) const {
    // A blank caption leaves no trace in the thumbnail, not even a frame.
    if (Caption.trimmed().isEmpty()) return;
    const GdiRect r = ShapeThumbnailRect(*this, scale);
    ShapeThumbnailStyle(canvas, *this, scale);
    canvas.setBrush({Color, bsClear});
    canvas.setFont(ThumbnailFont(scale));
    print::DrawWordArt(canvas, objects::ShownText(Caption), Style(), r,
                       [scale](long double mm) { return mm * scale; });
}

void TurnedTextLabel::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                              long double clipAdjustX, long double clipAdjustY) {
    // The base part is printed first, and the word-art print object follows with every style value
    // in millimetre units.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const ShapePrintFrame frame = ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    canvas.Font = ReadFont(Font());
    const print::TWordArtStyle s = Style();
    canvas.WordArt(objects::ShownText(Caption), s.WordartType, frame.Left, frame.Top, frame.Right,
                   frame.Bottom, s.Angle, s.RotateAngle, s.ArcDirection, s.ShowShadow, s.ShadowColor,
                   s.ShadowAngle, s.ShadowDistance, s.Shadow3D, s.Shadow3DColor, s.Total3DStep,
                   kUnitsMillimeters, frame.Outer, frame.Inner);
}

bool TurnedTextLabel::HitTest(int x, int y) const {
    const print::TWordArtStyle s = Style();
    const QPoint p(x, y);
    // Circle text tests against the ring band centred on RotateAngle; line text tests against the
    // turned block, using Angle.
    if (s.WordartType == 1)
        return HitTestArcBand(BoundsRect(), TextWidth(), p, s.RotateAngle, TextProbeHeight());
    return HitTestRotatedRect(BoundsRect(), TextWidth(), TextProbeHeight(), p, s.Angle);
}

bool TurnedTextLabel::IntersectsRect(const GdiRect& r, bool partial) const {
    const print::TWordArtStyle s = Style();
    const int w = TextWidth();
    // Blank line text falls back to the box test with partial forced true, so any overlap with the
    // box selects it.
    if (s.WordartType != 1 && w == 0) return TVLGraphic::IntersectsRect(r, true);
    const QPainterPath region = TurnedTextRegion(BoundsRect(), s.WordartType == 1, w, TextProbeHeight(),
                                                 s.WordartType == 1 ? s.RotateAngle : s.Angle);
    if (partial) return ShapePathTouches(region, r);
    // An empty region, for example circle text in a box under 2 pixels, can never be fully
    // enclosed.
    if (region.isEmpty()) return false;
    // Full enclosure means the region's bounding rectangle lies inside r. For a turned block this
    // is the block's bounding box, not its corners.
    return QRectF(r.left, r.top, r.width(), r.height()).contains(region.boundingRect());
}

void TurnedTextLabel::DrawOutline(GdiCanvas& canvas, const GdiRect& outline) const {
    GdiRect r = outline;
    // The outline rectangle may come from a drag toward the top or left; sorting its edges keeps
    // the ring and block geometry valid.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    const print::TWordArtStyle s = Style();
    const int w = TextWidth();
    const int h = TextProbeHeight();
    if (s.WordartType != 1 && w == 0) {
        TVLGraphic::DrawOutline(canvas, r);
        return;
    }
    ShapeOutlineStyle(canvas);
    if (s.WordartType == 1) {
        const Circle c = circleOf(r, h);
        const std::optional<int> half = halfSpan(w, c);
        // Text that fits on the circle gets a pie-shaped outline. Text that does not fit, or a
        // blank text, falls to the two full circles below.
        if (c.radius > 0 && half) {
            // The text's sector: its two rays, the outer arc and the inner one.
            const int start = s.RotateAngle + 90 - *half;
            const QPolygon outer = arcPoints(r, c.radius, 0, start, 2 * *half);
            const QPoint centre(r.left + c.radius, r.top + c.radius);
            QPolygon pie = outer;
            pie.prepend(centre);
            pie.append(centre);
            pie.append(centre); // the last segment leaves out its end point
            canvas.polyline(pie);
            if (h < c.radius) {
                QPolygon inner = arcPoints(r, c.radius, h, start, 2 * *half);
                // The last point is repeated so the polyline reaches the end of the inner arc.
                inner.append(inner.back());
                canvas.polyline(inner);
            }
        } else if (c.radius > 0) {
            canvas.ellipse(r.left, r.top, r.left + 2 * c.radius, r.top + 2 * c.radius);
            if (h < c.radius)
                canvas.ellipse(r.left + h, r.top + h, r.left + 2 * c.radius - h, r.top + 2 * c.radius - h);
        }
    } else {
        const TRotatedCorners k = RotatedRectCorners(r, w, h, s.Angle);
        canvas.polygon(QPolygon({k.A, k.B, k.C, k.D}));
    }
    // The box itself is outlined in every case, around the turned or circular shape.
    canvas.rectangle(r.left, r.top, r.right, r.bottom);
}

void TurnedTextLabel::FitToLabel() {
    if (!IsArc()) {
        TVLCustomLabel::FitToLabel();
        return;
    }
    const TVLLabelGeometry label = Host().Label();
    // A circle text object becomes a square 0.6 smaller than the label's shorter side. For
    // example, a 60 x 40 label gives a side of 39.4.
    const long double side = std::min(label.Width, label.Height) - 0.6L;
    // The square is centred. In the 60 x 40 example it sits 10.3 in from the label's left and 0.3
    // in from its top.
    SetObjectBounds(label.Left + (label.Width - side) / 2, label.Top + (label.Height - side) / 2, side, side);
    UpdateHandles();
}

void TurnedTextLabel::CenterOnLabel() {
    if (!IsArc()) {
        TVLGraphic::CenterOnLabel();
        return;
    }
    const TVLLabelGeometry label = Host().Label();
    // The object is squared to its own shorter side before centring, so the circle keeps its size.
    const long double side = std::min(ObjectWidth(), ObjectHeight());
    SetObjectBounds(label.Left + (label.Width - side) / 2, label.Top + (label.Height - side) / 2, side, side);
    UpdateHandles();
}

bool TurnedTextLabel::Execute(int action) {
    switch (action) {
    case kExecuteDrawn:
    case kExecuteProperties:
        // Both actions open the same dialog. For a freshly drawn object, a false answer lets the
        // caller drop it.
        return RunPropertyDialog();
    default:
        return false;
    }
}

} // namespace objects
