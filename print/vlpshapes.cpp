// Draw of the lines, arrows, simple shapes and pictures.
#include "platform/rounding.h"
#include "print/vlpobjects.h"

#include <QPainter>
#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// Each axis is converted on its own, through HundredthsToDevice with the matching origin
// coordinate.
QPoint devicePoint(std::int32_t x, std::int32_t y, int dpi, QPoint origin) {
    return QPoint(print::HundredthsToDevice(x, dpi, origin.x()),
                  print::HundredthsToDevice(y, dpi, origin.y()));
}

GdiRect deviceRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, int dpi,
                   QPoint origin) {
    // Each edge is rounded on its own, so a device width is the difference of two rounded edges,
    // not a rounded width.
    return GdiRect{print::HundredthsToDevice(left, dpi, origin.x()),
                   print::HundredthsToDevice(top, dpi, origin.y()),
                   print::HundredthsToDevice(right, dpi, origin.x()),
                   print::HundredthsToDevice(bottom, dpi, origin.y())};
}

// Only the style changes and the colour stays, so the rectangles and ellipses drawn next are
// outlines with no fill.
void clearBrush(GdiCanvas& canvas) {
    GdiBrush b = canvas.brush();
    b.style = bsClear;
    canvas.setBrush(b);
}

// One arrow head at tip. angle points from the tip along the line, into it.
void drawHead(GdiCanvas& canvas, std::uint8_t style, QPoint tip, int size, long double angle) {
    switch (style) {
    case asArrow:
    case asSolidArrow: {
        // The head is d wide and l = 2d long. f is the distance from the tip to each back corner,
        // and t is half the opening angle. For size 10: l is 20, f is sqrt(25 + 400) ≈ 20.6 and t
        // is atan(0.25) ≈ 0.245 rad.
        const long double d = size;
        const long double l = 2 * d;
        const long double f = std::sqrt(d * d / 4 + l * l);
        const long double t = std::atan(d / l / 2);
        // The two back corners lie at angle ± t from the tip, f away, and are rounded to whole
        // pixels.
        const QPoint c1 =
            tip + QPoint(platform::Round(std::cos(angle + t) * f), platform::Round(std::sin(angle + t) * f));
        const QPoint c2 =
            tip + QPoint(platform::Round(std::cos(angle - t) * f), platform::Round(std::sin(angle - t) * f));
        // The open arrow is two strokes meeting at the tip. The solid one is a triangle filled
        // with the current brush.
        if (style == asArrow)
            canvas.polyline(QPolygon({c1, tip, c2}));
        else
            canvas.polygon(QPolygon({tip, c1, c2}));
        break;
    }
    case asEllipse: {
        // An odd size loses a pixel in the halving: size 7 gives half 3 and a 6-pixel box around
        // the tip.
        const int half = size / 2;
        canvas.ellipse(tip.x() - half, tip.y() - half, tip.x() + half, tip.y() + half);
        break;
    }
    default:
        break; // asNone, and the two styles the print engine never drew
    }
}

} // namespace

void TVLPLineObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    print::ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    // The cleared brush stays on the canvas after the line. TVLPArrowObject::Draw replaces it for
    // its heads.
    clearBrush(canvas);
    const QPoint p1 = devicePoint(X, Y, dpi, origin);
    const QPoint p2 = devicePoint(X2, Y2, dpi, origin);
    canvas.moveTo(p1.x(), p1.y());
    canvas.lineTo(p2.x(), p2.y());
}

void TVLPArrowObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext* preview) const {
    TVLPLineObject::Draw(canvas, dpi, origin, preview);
    // The heads are filled in the pen's colour, so solid arrows and ellipse heads match the line.
    GdiBrush solid{canvas.pen().color, bsSolid};
    canvas.setBrush(solid);
    // The ends are converted exactly as the base Draw did, so the heads sit on the line's ends.
    const QPoint p1 = devicePoint(X, Y, dpi, origin);
    const QPoint p2 = devicePoint(X2, Y2, dpi, origin);
    // The heads point away from the line whatever corner the stored direction names, also for
    // lines straight up or down.
    const long double along =
        std::atan2(static_cast<long double>(p2.y() - p1.y()), static_cast<long double>(p2.x() - p1.x()));
    // The start head gets the angle from p1 towards p2, and the end head gets that angle plus pi,
    // so both open into the line. Head sizes are lengths, converted without the origin.
    drawHead(canvas, StartStyle, p1, print::HundredthsToDevice(StartSize.Value, dpi), along);
    drawHead(canvas, EndStyle, p2, print::HundredthsToDevice(EndSize.Value, dpi),
             along + std::numbers::pi_v<long double>);
}

void TVLPEllipseShape::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    ApplyBrush(canvas, Brush);
    print::ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    const GdiRect r = deviceRect(X, Y, Right, Bottom, dpi, origin);
    canvas.ellipse(r.left, r.top, r.right, r.bottom);
}

void TVLPRectangleShape::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    ApplyBrush(canvas, Brush);
    print::ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    const GdiRect r = deviceRect(X, Y, Right, Bottom, dpi, origin);
    canvas.rectangle(r.left, r.top, r.right, r.bottom);
}

void TVLPRoundRectShape::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    ApplyBrush(canvas, Brush);
    print::ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    const GdiRect r = deviceRect(X, Y, Right, Bottom, dpi, origin);
    // Corner sizes are lengths, so no origin is taken off.
    canvas.roundRect(r.left, r.top, r.right, r.bottom, print::HundredthsToDevice(CornerWidth, dpi),
                     print::HundredthsToDevice(CornerHeight, dpi));
}

void TVLPGradRectShape::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    ApplyBrush(canvas, Brush);
    print::ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    const GdiRect r = deviceRect(X, Y, Right, Bottom, dpi, origin);
    // Brush and pen are set before the gradient. The frame is drawn with a cleared brush so it
    // does not cover the gradient.
    GradientFill(canvas, r, StartColor, EndColor, Direction, Precision);
    if (ShowFrame) {
        clearBrush(canvas);
        canvas.rectangle(r.left, r.top, r.right, r.bottom);
    }
}

QImage TVLPGraphicObject::BitmapFor(QSize devicePixels) const {
    // With a Source, the image is asked for at the needed pixel size. Otherwise the stored Bitmap
    // is returned whatever the size.
    return Source ? Source->ImageFor(devicePixels) : Bitmap;
}

void TVLPGraphicObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin,
                             const TVLPDrawContext* preview) const {
    const GdiRect r = deviceRect(X, Y, Right, Bottom, dpi, origin);
    if (HasBitmap()) {
        // The box is mapped through the painter's current transform, so a scaled view asks for the
        // pixels it really covers. At least 1x1 is asked for.
        const QRect device = canvas.painter().transform().mapRect(QRect(0, 0, r.width(), r.height()));
        const QImage bitmap = BitmapFor(device.size().expandedTo({1, 1}));
        // A null image draws nothing, and the metafile is not tried.
        if (bitmap.isNull()) return;
        // DrawDIB is used only with a context whose printing state and image print mode are both
        // non-zero. Otherwise the image is stretched.
        if (preview != nullptr && preview->PrintingState() != 0 && preview->ImagePrintMode() != 0)
            DrawDIB(canvas, r, bitmap);
        else
            canvas.stretchDraw(r, bitmap);
    } else if (Metafile) {
        canvas.stretchDraw(r, *Metafile);
    }
}
