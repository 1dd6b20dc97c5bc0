/*
 * Draws one preview page and turns mouse input on it into zooming, panning and page-coordinate
 * events. TVLPShadow and TVLPMargins hold display settings and repaint their page when changed.
 * TVLPCustomPage renders the page into an image at a whole multiple of the screen resolution,
 * caches it with a stretched copy, and paints frame, picture, margin frame, shadow and overlay in
 * that order. TVLPPageImage adds the mouse: after most events it reads the modifier keys and mouse
 * state to pick a mode and cursor, and its press, move and release handlers act on that mode
 * through the preview's zoom and scroll bars.
 */
#include "print/pageimage.h"

#include "platform/gdicanvas.h"
#include "platform/gdiscreen.h"
#include "platform/rounding.h"
#include "print/preview.h"
#include "print/previewpage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

// ---- shadow and margins ----

void TVLPShadow::SetColor(TColor color) {
    // An unchanged value returns early so no repaint is scheduled; Assign below repaints every
    // time.
    if (color == color_) return;
    color_ = color;
    changed();
}

void TVLPShadow::SetWidth(int width) {
    if (width == width_) return;
    width_ = width;
    changed();
}

void TVLPShadow::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

void TVLPShadow::Assign(const TVLPShadow& other) {
    color_ = other.color_;
    width_ = other.width_;
    visible_ = other.visible_;
    changed();
}

void TVLPShadow::changed() {
    // Without a page set the change is kept but nothing repaints.
    if (page_) page_->update();
}

TVLPMargins::TVLPMargins() {
    // Defaults: a silver dotted frame 15 mm in from left and right, 20 mm from the top and 25 mm
    // from the bottom.
    pen_.color = platform::clSilver;
    pen_.style = platform::psDot;
    Bottom.SetMillimeters(25.0L);
    Left.SetMillimeters(15.0L);
    Right.SetMillimeters(15.0L);
    Top.SetMillimeters(20.0L);
}

void TVLPMargins::SetPen(const platform::GdiPen& pen) {
    pen_ = pen;
    changed();
}

void TVLPMargins::SetVisible(bool visible) {
    visible_ = visible;
    changed();
}

void TVLPMargins::changed() {
    if (Page) Page->update();
}

// ---- the page paint box ----

TVLPCustomPage::TVLPCustomPage(TVLPPreview* preview, TVLPMargins* margins, QWidget* parent)
    : QWidget(parent), preview_(preview), shadow_(this), margins_(margins) {
    // The margins hold only one page, so the page built last is the one their changes repaint.
    if (margins_) margins_->Page = this;
}

void TVLPCustomPage::SetPage(const TVLPPage* page) {
    page_ = page;
    InvalidatePicture();
}

void TVLPCustomPage::InvalidatePicture() {
    // Marks the cached render for redrawing and drops its scaled copy; the render itself happens
    // lazily in PagePicture during the next paint.
    stale_ = true;
    stretched_ = QImage();
    update();
}

const QImage& TVLPCustomPage::PagePicture() {
    const int ppi = platform::screenPixelsPerInch();
    const int zoom = preview_ ? preview_->Zoom() : 100;
    // The render resolution is the screen's times the zoom rounded up to whole hundreds, at least
    // 1: at 96 ppi, zoom 150 gives 249 / 100 = 2, so 192 dpi, while zoom 50 or 100 give 96 dpi.
    const int dpi = ppi * std::max(1, (zoom + 99) / 100);
    if (!page_) {
        picture_ = QImage();
    } else if (stale_ || pictureDpi_ != dpi) {
        picture_ = QImage(page_->PixelSize(dpi), QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        pictureDpi_ = dpi;
        if (!picture_.isNull()) {
            QPainter painter(&picture_);
            platform::GdiCanvas canvas(painter, dpi);
            canvas.setDeviceRect(picture_.rect());
            page_->RenderOn(canvas, dpi, QPoint(0, 0));
        }
        // A new render drops the stretched copy so paintEvent scales the new one.
        stretched_ = QImage();
    }
    stale_ = false;
    return picture_;
}

void TVLPCustomPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::GdiCanvas canvas(painter, platform::screenPixelsPerInch());
    const int sw = shadow_.Width();
    const int b = Border;
    const int w = width();
    const int h = height();

    // The white page with its frame; the shadow's width stays free at the right and bottom.
    platform::GdiRect r{0, 0, w - sw, h - sw};
    canvas.setPen(platform::GdiPen{BorderColor, platform::psSolid, 1});
    canvas.setBrush(platform::GdiBrush{platform::clWhite, platform::bsSolid});
    // The frame is inset by Border, its far corner one pixel short of Border inside the shadow's
    // edge.
    canvas.rectangle(b, b, r.right - b - 1, r.bottom - b - 1);

    // The picture area lies one pixel inside the frame line on every side.
    r = platform::GdiRect{r.left + b + 1, r.top + b + 1, r.right - b - 1, r.bottom - b - 1};
    const QImage& picture = PagePicture();
    if (!picture.isNull() && !r.isEmpty()) {
        // The smooth rescale runs only when the area's size changes, not on every paint.
        if (stretched_.size() != QSize(r.width(), r.height()))
            stretched_ =
                picture.scaled(r.width(), r.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(r.left, r.top, stretched_);
    }

    if (margins_ && margins_->Visible() && preview_) {
        const long double z = preview_->Zoom() / 100.0L;
        // Margin lengths in pixels grow with the zoom: a margin of 57 pixels at zoom 200 is drawn
        // 114 pixels in, plus the 20.
        auto m = [z](const TVLPValue& v) { return platform::Round(v.GetPixels() * z); };
        canvas.setBrush(platform::GdiBrush{platform::clWhite, platform::bsClear});
        canvas.setPen(margins_->Pen());
        // The 20 is a fixed number of pixels, not the border.
        canvas.rectangle(m(margins_->Left) + 20, m(margins_->Top) + 20, w - m(margins_->Right) - sw - 20,
                         h - m(margins_->Bottom) - sw - 20);
    }

    if (shadow_.Visible()) {
        canvas.setBrush(platform::GdiBrush{shadow_.Color(), platform::bsSolid});
        canvas.setPen(platform::GdiPen{shadow_.Color(), platform::psSolid, 1});
        // The shadow is two bands sw wide along the right and bottom of the picture area, shifted
        // down and right by sw so the top-right and bottom-left corners stay uncovered.
        canvas.rectangle(r.right, r.top + sw, r.right + sw, r.bottom + sw);
        canvas.rectangle(r.left + sw, r.bottom, r.right, r.bottom + sw);
    }
    // The overlay comes last so the zoom band lies over page, margins and shadow.
    paintOverlay(painter);
}

// ---- mouse ----

TVLPUnits print::UnitsFromHundredths(std::int32_t hundredths) {
    TVLPUnits u;
    u.Hundredths = hundredths;
    // The input counts hundredths of a millimetre: 2540 gives 25.4 mm, 2.54 cm and 1 inch.
    u.Millimeters = hundredths / 100.0L;
    u.Centimeters = hundredths / 1000.0L;
    u.Inches = hundredths / 100.0L / 25.4L;
    return u;
}

TVLPPageImage::TVLPPageImage(TVLPPreview* preview, TVLPMargins* margins, QWidget* parent)
    : TVLPCustomPage(preview, margins, parent) {
    // Mouse tracking delivers move events with no button held, so cursor and mode follow the
    // pointer.
    setMouseTracking(true);
    move(0, 0);
}

TVLPUnits TVLPPageImage::PixelsToPage(int pixels) const {
    const int zoom = Preview() ? Preview()->Zoom() : 100;
    const int ppi = platform::screenPixelsPerInch();
    // A zero zoom or resolution would divide by zero, so it reads as 0.
    if (zoom <= 0 || ppi <= 0) return print::UnitsFromHundredths(0);
    // Pixels to hundredths of a millimetre at the current zoom: at 96 ppi and zoom 200, 96 pixels
    // are one inch on screen and half an inch on the page, 1270 hundredths.
    const long double h = static_cast<long double>(pixels) / ppi * 25.4L * 100.0L / (zoom / 100.0L);
    return print::UnitsFromHundredths(platform::Round(h));
}

bool TVLPPageImage::inPageArea(QPoint p) const {
    const int b = Border;
    // Strict comparisons leave the Border band itself outside the page area.
    return b < p.x() && p.x() < width() - b && b < p.y() && p.y() < height() - b;
}

void TVLPPageImage::takeKeys(Qt::KeyboardModifiers mods) {
    // Stored inverted, as whether each key is released.
    shiftUp_ = !(mods & Qt::ShiftModifier);
    ctrlUp_ = !(mods & Qt::ControlModifier);
}

void TVLPPageImage::hideBand() {
    if (!bandShown_) return;
    bandShown_ = false;
    update();
}

bool TVLPPageImage::event(QEvent* event) {
    const bool result = TVLPCustomPage::event(event);
    // The base handles the event first. Paint, cursor and update events then return at once:
    // setCursor in updateCursor sends CursorChange and update in hideBand leads to paint events,
    // so handling them here would feed back into this method.
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::CursorChange:
    case QEvent::UpdateRequest:
        return result;
    default:
        break;
    }
    // The modifier keys as the last input had them.
    Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    // Input events carry their own modifiers; for other events the application-wide state is used.
    if (event->isInputEvent()) mods = static_cast<QInputEvent*>(event)->modifiers();
    takeKeys(mods);
    updateCursor();
    return result;
}

void TVLPPageImage::updateCursor() {
    TVLPPreview* preview = Preview();
    // While the preview is busy, cursor and mode are left as they are.
    if (!preview || preview->PreviewState() != VLPIdle) return;
    const TVLPPreviewOptions& options = preview->Options();
    Qt::CursorShape shape = Qt::ArrowCursor;
    TMode mode = kModeNone;
    // Checked in priority order: a held right button pans, then Ctrl drags a zoom band, then Shift
    // zooms out, otherwise a click zooms in, each only when its option allows it.
    if (mouseInside_) {
        // There are no zoom cursors: the zoom modes show the default one.
        if (rightButton_ && options.AllowPanning) {
            shape = Qt::PointingHandCursor;
            mode = kModePan;
        } else if (!ctrlUp_ && options.AllowDragZoom) {
            mode = kModeZoomRect;
        } else if (!shiftUp_ && options.AllowMouseZoom) {
            mode = kModeZoomOut;
        } else if (options.AllowMouseZoom) {
            mode = kModeZoomIn;
        } else {
            mode = kModeNone; // nothing allowed: no mode left over from before the options changed
        }
    } else {
        mode = kModeNone;
    }
    // Leaving band mode, for example by releasing Ctrl mid-drag, removes the band from the screen.
    if (mode != kModeZoomRect) hideBand();
    mode_ = mode;
    if (cursor().shape() != shape) setCursor(shape);
}

void TVLPPageImage::enterEvent(QEnterEvent*) {
    mouseInside_ = true;
    updateCursor();
}

void TVLPPageImage::leaveEvent(QEvent*) {
    mouseInside_ = false;
    mode_ = kModeNone;
    hideBand();
    if (cursor().shape() != Qt::ArrowCursor) setCursor(Qt::ArrowCursor);
}

void TVLPPageImage::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Presses on the border are ignored entirely, with no events and no mode change.
    if (!inPageArea(p)) return;
    TVLPPreview* preview = Preview();
    const int b = Border;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Coordinates are given relative to the page area's corner inside the border, once in pixels
    // and once in page units.
    emit preview->OnMouseDown(event->button(), mods, p.x() - b, p.y() - b);
    emit preview->OnPageMouseDown(event->button(), mods, PixelsToPage(p.x() - b), PixelsToPage(p.y() - b));
    // Both anchors are set on every press whatever the mode, and firstBand_ stays true until a
    // drag moves the band.
    panAnchor_ = p;
    bandStart_ = p;
    firstBand_ = true;
    // buttons() holds every button down at this moment, so a left press while the right is held
    // still counts as panning.
    rightButton_ = event->buttons() & Qt::RightButton;
    takeKeys(mods);
    updateCursor();
    // Only a left click in zoom-in or zoom-out mode zooms; a right press only starts panning and a
    // Ctrl press only starts a band.
    if (event->button() != Qt::LeftButton || (mode_ != kModeZoomIn && mode_ != kModeZoomOut)) return;
    if (preview->Options().CenterOnMouseZoom) {
        // Scrolls so the clicked point sits mid-viewport before zooming: a click at x 700 in an
        // 800-wide viewport sets the horizontal value to 300.
        preview->horizontalScrollBar()->setValue(p.x() - preview->viewport()->width() / 2);
        preview->verticalScrollBar()->setValue(p.y() - preview->viewport()->height() / 2);
    }
    if (mode_ == kModeZoomIn)
        preview->ZoomIn();
    else
        preview->ZoomOut();
}

void TVLPPageImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!inPageArea(p)) {
        // With mouseInside_ false, the updateCursor call in event(), which runs after this
        // handler, switches back to no mode and the arrow.
        mouseInside_ = false;
        hideBand(); // the band goes when the mouse leaves the page
        return;
    }
    TVLPPreview* preview = Preview();
    const int b = Border;
    const Qt::KeyboardModifiers mods = event->modifiers();
    emit preview->OnMouseMove(mods, p.x() - b, p.y() - b);
    emit preview->OnPageMouseMove(mods, PixelsToPage(p.x() - b), PixelsToPage(p.y() - b));
    mouseInside_ = true;
    rightButton_ = event->buttons() & Qt::RightButton;
    takeKeys(mods);
    updateCursor();
    // Panning scrolls against the mouse by its offset from the press point, which is not moved: 30
    // pixels right of it lowers the horizontal value by 30.
    if (mode_ == kModePan) {
        QScrollBar* h = preview->horizontalScrollBar();
        QScrollBar* v = preview->verticalScrollBar();
        h->setValue(h->value() - (p.x() - panAnchor_.x()));
        v->setValue(v->value() - (p.y() - panAnchor_.y()));
    } else if (mode_ == kModeZoomRect && (event->buttons() & Qt::LeftButton)) {
        // A move with the left button held marks that a real band exists, so a release without one
        // does not zoom.
        firstBand_ = false;
        bandEnd_ = p;
        bandShown_ = true;
        update();
    }
}

void TVLPPageImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!inPageArea(p)) return;
    TVLPPreview* preview = Preview();
    const int b = Border;
    const Qt::KeyboardModifiers mods = event->modifiers();
    emit preview->OnMouseUp(event->button(), mods, p.x() - b, p.y() - b);
    emit preview->OnPageMouseUp(event->button(), mods, PixelsToPage(p.x() - b), PixelsToPage(p.y() - b));
    // The band is applied before the mode is reset below.
    if (mode_ == kModeZoomRect) zoomToBand();
    rightButton_ = false;
    mode_ = kModeNone;
    hideBand();
    updateCursor();
}

void TVLPPageImage::zoomToBand() {
    // A Ctrl click without a drag has no band; a band dragged up or to the left counts by its size.
    if (firstBand_) return;
    const int w = std::abs(bandEnd_.x() - bandStart_.x());
    const int h = std::abs(bandEnd_.y() - bandStart_.y());
    // A band of zero width or height would give an endless factor, so it does nothing.
    if (w == 0 || h == 0) return;
    TVLPPreview* preview = Preview();
    auto ratio = [](int corner, int extent) {
        return extent > 0 ? static_cast<long double>(corner) / extent : 0.0L;
    };
    // The band's upper-left corner as a fraction of the widget less 20 pixels on each side: a
    // corner 220 pixels down a 440-pixel-high widget gives 200 / 400 = 0.5.
    const long double ry = ratio(std::min(bandStart_.y() - 20, bandEnd_.y() - 20), height() - 40);
    const long double rx = ratio(std::min(bandStart_.x() - 20, bandEnd_.x() - 20), width() - 40);
    // The factor fits the band to the viewport by its tighter side: an 800 by 600 viewport and a
    // 200 by 100 band give min(4, 6) = 4, so zoom 100 becomes 400.
    const long double f = std::min(static_cast<long double>(preview->viewport()->width()) / w,
                                   static_cast<long double>(preview->viewport()->height()) / h);
    preview->SetZoom(platform::Round(preview->Zoom() * f));
    // The ranges are read after SetZoom, so the same fraction of the new range, plus 20 pixels,
    // becomes the scroll position.
    preview->horizontalScrollBar()->setValue(platform::Round(preview->horizontalRange() * rx) + 20);
    preview->verticalScrollBar()->setValue(platform::Round(preview->verticalRange() * ry) + 20);
}

void TVLPPageImage::paintOverlay(QPainter& painter) {
    if (!bandShown_) return;
    // The band inverts what it covers.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's transform.
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // normalized() lets a band dragged up or to the left draw the same as one dragged down and
    // right.
    painter.drawRect(QRect(bandStart_, bandEnd_).normalized());
    painter.restore();
}
