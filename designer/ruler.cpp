/*
 * Paints the ruler from the tick list that RulerTicks builds out of the ruler's current scale, and
 * draws a one-pixel blue marker line at the pointer's place. Each setter stores only a changed
 * value and asks for a repaint; turning the ruler also swaps its size and alignment.
 * PlaceWithRulers creates a top and a left ruler in a grid around a designer, sizes them so their
 * scales line up with the surface, and binds them to it.
 */
#include "designer/ruler.h"

#include "designer/designer.h"

#include "platform/gdicanvas.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr platform::TColor kRulerTickColor = 0x8B6B5E;
constexpr int kRulerThickness = 20;
constexpr int kLabelGap = 2;

} // namespace

TVLRuler::TVLRuler(QWidget* parent) : QWidget(parent) {
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    resize(200, kRulerThickness);
}

void TVLRuler::SetZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

void TVLRuler::SetRulerKind(TRulerKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    const QSize s = size();
    if (kind == rkLeft) {
        if (align_ == kAlignTop) align_ = kAlignLeft;
        // Only a ruler wider than 20 pixels is swapped, so 200x20 becomes 20x200 while a ruler
        // that is already narrow keeps its size; the turn back to rkTop swaps unconditionally.
        if (s.width() > kRulerThickness) resize(s.height(), s.width());
    } else {
        if (align_ == kAlignLeft) align_ = kAlignTop;
        resize(s.height(), s.width());
    }
    update();
}

void TVLRuler::SetRulerUnit(TRulerUnit unit) {
    if (unit == unit_) return;
    unit_ = unit;
    update();
}

void TVLRuler::SetIndent(int px) {
    if (px == indent_) return;
    indent_ = px;
    update();
}

void TVLRuler::SetScroll(int px) {
    if (px == scroll_) return;
    scroll_ = px;
    update();
}

void TVLRuler::SetScreen(const TVLScreen* screen) {
    screen_ = screen;
    update();
}

int TVLRuler::PixelsPerInch() const {
    // A null screen means the system screen's resolution is used.
    return (screen_ != nullptr ? *screen_ : objects::SystemScreen()).PixelsPerInch();
}

TRulerScale TVLRuler::Scale() const {
    TRulerScale s;
    s.Kind = kind_;
    s.Unit = unit_;
    s.Zoom = zoom_;
    s.PixelsPerInch = PixelsPerInch();
    s.Indent = indent_;
    s.Scroll = scroll_;
    // The scale's length runs along the ruler: the width for a top ruler, the height for a left
    // one.
    s.Length = kind_ == rkTop ? width() : height();
    return s;
}

QRect TVLRuler::MarkerRect(int px) const {
    // The top ruler's scale starts kTopRulerOffset pixels left of the client area, so designer
    // pixel 10 is the line at x 32, one pixel wide and the ruler's full height.
    if (kind_ == rkTop) return {px + kTopRulerOffset, 0, 1, height()};
    return {0, px, width(), 1};
}

void TVLRuler::SetMarker(int px) {
    if (!painted_ || px == marker_ || px < 0) return;
    // Only the old and new one-pixel lines are repainted, not the whole ruler.
    if (marker_ >= 0) update(MarkerRect(marker_));
    marker_ = px;
    update(MarkerRect(marker_));
}

void TVLRuler::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // painted_ stays false until the ticks are drawn, and SetMarker ignores calls until then.
    painted_ = false;
    platform::GdiCanvas canvas(painter);
    canvas.setPen({kRulerTickColor, platform::psSolid, 1});
    platform::GdiFont f;
    f.name = font().family();
    f.setSize(8);
    canvas.setFont(f);
    canvas.setBkMode(platform::TRANSPARENT);
    const bool top = kind_ == rkTop;
    const int across = top ? height() : width();
    for (const TRulerTick& tick : RulerTicks(Scale())) {
        if (top) {
            canvas.moveTo(tick.Pos, tick.Inset);
            canvas.lineTo(tick.Pos, across);
            if (!tick.Text.isEmpty()) canvas.textOut(tick.Pos + kLabelGap, kLabelGap, tick.Text);
        } else {
            canvas.moveTo(tick.Inset, tick.Pos);
            canvas.lineTo(across, tick.Pos);
            if (!tick.Text.isEmpty()) canvas.textOut(0, tick.Pos + kLabelGap, tick.Text);
        }
    }
    painted_ = true;
    // The marker is drawn after the ticks so it stays on top of them.
    if (marker_ >= 0) painter.fillRect(MarkerRect(marker_), Qt::blue);
}

namespace designer {

TRulerPair PlaceWithRulers(QGridLayout& grid, TVLDesigner& designer, const QString& topName,
                           const QString& leftName) {
    QWidget* owner = grid.parentWidget();
    // Both rulers belong to the grid's parent widget.
    TRulerPair rulers{new TVLRuler(owner), new TVLRuler(owner)};
    rulers.Top->setObjectName(topName);
    rulers.Top->setFixedHeight(kRulerThickness);
    rulers.Top->SetAlign(kAlignTop);
    rulers.Left->setObjectName(leftName);
    rulers.Left->SetRulerKind(rkLeft);
    // The left ruler is kTopRulerOffset wide, and the top ruler spans its column too, so the top
    // ruler's pixel 22 falls on the surface's first pixel.
    rulers.Left->setFixedWidth(kTopRulerOffset);
    rulers.Left->SetAlign(kAlignLeft);
    designer.setFrameShape(QFrame::NoFrame);
    grid.addWidget(rulers.Top, 0, 0, 1, 2);
    grid.addWidget(rulers.Left, 1, 0);
    grid.addWidget(&designer, 1, 1);
    grid.setRowStretch(1, 1);
    grid.setColumnStretch(1, 1);
    // Each ruler is passed twice: once as the widget and once as the link the designer reports
    // zoom, scroll, indent and marker through.
    designer.SetTopRuler(rulers.Top, rulers.Top);
    designer.SetLeftRuler(rulers.Left, rulers.Left);
    return rulers;
}

} // namespace designer
