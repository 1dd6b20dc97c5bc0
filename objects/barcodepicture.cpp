#include "objects/barcodepicture.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Blank space around the symbol inside the frame, in pixels.
constexpr qreal kFrameMargin = 4;
// Space between the bars and the text below them.
constexpr qreal kTextGap = 2;

} // namespace

namespace objects {

TBarcodeLook NewBarcodeLook() {
    TBarcodeLook look;
    look.Type = kEan13Type;
    look.Text = QString::fromUtf16(kBarcodeSample);
    look.ShowLabels = true;
    look.BackgroundColor = platform::clWhite;
    look.LinesColor = platform::clBlack;
    look.Font.name = QStringLiteral("Arial");
    look.Font.height = -21;
    look.StartStopLines = false;
    return look;
}

bool IsBarcodeAngle(int angle) {
    return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

TBarcodeDrawing LayOutBarcode(const TBarcodeLook& look) {
    TBarcodeDrawing d;
    d.FrameWidth = BarcodePreviewWidth(BarcodeTypeName(look.Type), look.Text);
    d.Angle = IsBarcodeAngle(look.Angle) ? look.Angle : 0;
    d.Transparent = look.Transparent;
    d.BackgroundColor = look.BackgroundColor;
    d.LinesColor = look.LinesColor;
    d.Font = look.Font;
    d.Font.escapement = 0;
    const TBarcodeEncoding code = EncodeBarcode(look.Type, look.Text, look.StartStopLines);
    if (!code.ok() || code.Width <= 0 || code.Height <= 0) {
        d.Error = code.ok() ? QStringLiteral("empty symbol") : code.Error;
        return d;
    }
    const qreal textHeight =
        look.ShowLabels
            ? std::min<qreal>(platform::textExtentOf(d.Font, code.HumanText).height(), d.FrameHeight / 2.0)
            : 0;
    const qreal barsWidth = d.FrameWidth - 2 * kFrameMargin;
    const qreal barsHeight = d.FrameHeight - 2 * kFrameMargin - (textHeight > 0 ? textHeight + kTextGap : 0);
    const qreal sx = barsWidth / code.Width;
    const qreal sy = barsHeight / code.Height;
    d.Bars.reserve(code.Bars.size());
    for (const QRectF& b : code.Bars)
        d.Bars.emplace_back(kFrameMargin + b.x() * sx, kFrameMargin + b.y() * sy, b.width() * sx,
                            b.height() * sy);
    if (textHeight > 0) {
        d.Text = code.HumanText;
        d.TextBox = QRectF(0, d.FrameHeight - kFrameMargin - textHeight, d.FrameWidth, textHeight);
    }
    return d;
}

QTransform BarcodeTurn(const TBarcodeDrawing& d) {
    // Counter-clockwise about the frame's centre.
    QTransform t;
    t.translate(d.Width() / 2.0, d.Height() / 2.0);
    t.rotate(-d.Angle);
    t.translate(-d.FrameWidth / 2.0, -d.FrameHeight / 2.0);
    return t;
}

void PaintBarcode(QPainter& painter, const TBarcodeDrawing& d, platform::GdiPaintAs as) {
    // The turn is applied to the coordinates rather than set on the painter: pictures recorded
    // with a painter transform of their own play back wrongly once nested in a print page.
    const QTransform turn = BarcodeTurn(d);
    const bool playedBack = as == platform::GdiPaintAs::PlayedBack;
    painter.save();
    // Played back into a PDF, a recording's rectangles become paths in device coordinates: where
    // the transform keeps rectangles upright (a page turned by quarters included) they are given so
    // here too, or an edge could land a hair off a pixel edge.
    const QTransform world = painter.worldTransform();
    const bool upright = world.type() <= QTransform::TxScale ||
                         (world.type() == QTransform::TxRotate && world.m11() == 0 && world.m22() == 0);
    const bool onDevice = playedBack && painter.paintEngine() &&
                          painter.paintEngine()->type() == QPaintEngine::Pdf && !world.isIdentity() &&
                          upright;
    const QTransform place = onDevice ? world : QTransform();
    if (onDevice) painter.setWorldTransform(QTransform());
    const QRectF frame(0, 0, d.Width(), d.Height());
    // Rectangles go as corner and size, a third of the bytes of a path; an edge on a half unit of
    // the device may fall exactly on a pixel's middle for whoever renders the page, and there the
    // sum rounds otherwise than the corner a played-back path gives, so such a rectangle is a path.
    const auto asPath = [onDevice](const QRectF& r) {
        const auto onHalfUnit = [](qreal v) { return std::abs(2 * v - std::round(2 * v)) < 1e-4; };
        return onDevice && (onHalfUnit(r.right()) || onHalfUnit(r.bottom()));
    };
    const auto pathOf = [](const QRectF& r) {
        QPainterPath path;
        path.addRect(r);
        return path;
    };
    if (!d.Transparent) {
        const QRectF back = place.mapRect(frame);
        if (asPath(back))
            painter.fillPath(pathOf(back), platform::toQColor(d.BackgroundColor));
        else
            painter.fillRect(back, platform::toQColor(d.BackgroundColor));
    }
    if (!d.Error.isEmpty()) {
        // A crossed-out frame: never a blank or a wrong barcode.
        if (onDevice) painter.setWorldTransform(world);
        painter.setPen(QPen(QColor(Qt::red), 2));
        painter.setBrush(Qt::NoBrush);
        const QRectF box = frame.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin, -kFrameMargin);
        painter.drawRect(box);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        painter.restore();
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::toQColor(d.LinesColor));
    // One fill a bar: viewers snap a lone rectangle to whole pixels, never a path of many.
    for (const QRectF& bar : d.Bars) {
        const QRectF placed = place.mapRect(turn.mapRect(bar));
        if (asPath(placed))
            painter.drawPath(pathOf(placed));
        else
            painter.drawRect(placed);
    }
    if (!d.Text.isEmpty()) {
        if (onDevice) painter.setWorldTransform(world);
        const QFont font = platform::keptQFontOf(d.Font);
        painter.setFont(font);
        painter.setPen(platform::toQColor(d.Font.color));
        QRectF box = d.TextBox;
        // Playing back puts the text's top at its baseline less the ascent in whole pixels.
        if (playedBack) box.translate(0, QFontMetricsF(font).ascent() - platform::fontAscentOf(d.Font));
        if (d.Angle != 0) painter.setTransform(turn, true);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, d.Text);
    }
    painter.restore();
}

std::shared_ptr<const platform::GdiMetafile> RecordBarcode(const TBarcodeDrawing& drawing) {
    return std::make_shared<platform::GdiMetafile>(
        drawing.Width(), drawing.Height(),
        [drawing](QPainter& painter, platform::GdiPaintAs as) { PaintBarcode(painter, drawing, as); });
}

} // namespace objects
