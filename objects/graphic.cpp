/*
 * Implements the base label object. It stores its geometry in millimetres (left_, top_, width_,
 * height_, penWidth_), and UpdateBounds derives the pen's pixel width and the pixel bounds from
 * those lengths at the object's zoom, less the host's scroll positions. Pixel-based operations
 * such as drag ends, resizes and keyboard moves convert back through PxToMm and then call
 * UpdateBounds. A drag runs as Begin, then repeated Moving or Resizing calls that keep a feedback
 * outline, then End or Cancel. While the object is visible, every change is repainted through the
 * host's InvalidateRect. The printing helpers place the object relative to the host's label.
 */
#include "objects/graphic.h"

#include "common/langtext.h"
#include "objects/labelclip.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <cmath>
#include <cstdlib>

namespace {

// NaN and infinities become 0, which keeps them out of the lengths that the setters store.
long double finiteOrZero(long double mm) {
    return std::isfinite(mm) ? mm : 0;
}

// The outline is one pixel wide; repaint a pixel around it.
platform::GdiRect outlineArea(const platform::GdiRect& r) {
    // Normalising first lets a drag outline with swapped corners still repaint its area. For
    // example, {10,10,20,20} becomes {9,9,22,22}.
    platform::GdiRect area = r;
    NormalizeRect(area);
    return {area.left - 1, area.top - 1, area.right + 2, area.bottom + 2};
}

} // namespace

TVLGraphic::TVLGraphic(TVLObjectHost* designer) : designer_(designer) {
    const TVLObjectHost& host = Host();
    rulerUnit_ = host.RulerUnit();
    LayerTag = host.LayerTagBase();
    font_.name = GetLangText(1);
    font_.pixelsPerInch = host.Screen().PixelsPerInch();
    font_.setSize(10);
    // The bounds are not derived here, so they keep their default until a geometry setter or
    // UpdateBounds runs.
    pen_.Width = MmToPx(penWidth_);
}

const TVLObjectHost& TVLGraphic::Host() const {
    static const TVLObjectHost noDesigner;
    // Without a designer, every object shares one static default host.
    return designer_ ? *designer_ : noDesigner;
}

void TVLGraphic::Invalidate(const platform::GdiRect& area) {
    // A null designer or an empty area requests no repaint.
    if (designer_ && !area.isEmpty()) designer_->InvalidateRect(area);
}

int TVLGraphic::MmToPx(long double mm) const {
    return ::MmToPx(mm, Screen().PixelsPerInch(), zoom_);
}

long double TVLGraphic::PxToMm(long double px) const {
    return ::PxToMm(px, Screen().PixelsPerInch(), zoom_);
}

// --- Geometry

void TVLGraphic::SetLength(long double& field, long double mm) {
    // The bounds are re-derived even when the value is unchanged.
    field = finiteOrZero(mm);
    UpdateBounds();
}

void TVLGraphic::SetObjectLeft(long double mm) {
    SetLength(left_, mm);
}
void TVLGraphic::SetObjectTop(long double mm) {
    SetLength(top_, mm);
}
void TVLGraphic::SetObjectWidth(long double mm) {
    SetLength(width_, mm);
}
void TVLGraphic::SetObjectHeight(long double mm) {
    SetLength(height_, mm);
}

void TVLGraphic::SetPenWidth(long double mm) {
    const long double value = finiteOrZero(mm);
    // A negative width is clamped to 0. The pixel width then goes through SetPen, which repaints
    // only when the pen actually differs.
    penWidth_ = value < 0 ? 0 : value;
    TVLGraphicPen pen = pen_;
    pen.Width = MmToPx(penWidth_);
    SetPen(pen);
}

void TVLGraphic::SetPixelBounds(const platform::GdiRect& bounds) {
    if (bounds == bounds_) return;
    // The old and new areas are both invalidated, so the vacated pixels and the newly covered ones
    // repaint. Nothing is invalidated while the object is hidden.
    if (visible_) Invalidate(bounds_);
    bounds_ = bounds;
    if (visible_) Invalidate(bounds_);
}

void TVLGraphic::SetZoom(int zoom) {
    // A zero or negative zoom is ignored, but the bounds are still recomputed, which also picks up
    // a new scroll position.
    if (zoom > 0) zoom_ = zoom;
    UpdateBounds();
}

void TVLGraphic::SetRulerUnit(TRulerUnit unit) {
    if (unit == rulerUnit_) return;
    rulerUnit_ = unit;
    StyleChanged();
}

void TVLGraphic::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // The bounds are invalidated both when the object is shown and when it is hidden.
    Invalidate(bounds_);
}

void TVLGraphic::SetPen(const TVLGraphicPen& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    StyleChanged();
}

void TVLGraphic::SetBrush(const platform::GdiBrush& brush) {
    // Only colour and style decide whether the brush is replaced and repainted.
    if (brush.color == brush_.color && brush.style == brush_.style) return;
    brush_ = brush;
    StyleChanged();
}

void TVLGraphic::SetFont(const platform::GdiFont& font) {
    if (font == font_) return;
    font_ = font;
    StyleChanged();
}

void TVLGraphic::StyleChanged() {
    if (visible_) Invalidate(bounds_);
}

// --- Slots

void TVLGraphic::Paint(platform::GdiCanvas&) {}

bool TVLGraphic::HitTest(int x, int y) const {
    // The test includes both ends of the range. With Left 10 and Width 20, x from 6 to 34 hits.
    return Left() - 4 <= x && x <= Left() + Width() + 4 && Top() - 4 <= y && y <= Top() + Height() + 4;
}

void TVLGraphic::UpdateBounds() {
    // MmToPx of the five lengths with the scale taken once.
    const long double perMm = objects::PixelsPerMm(Screen().PixelsPerInch(), zoom_);
    // Each length is rounded on its own, so the pixel width is the rounded millimetre width
    // wherever the object sits, rather than the rounded far edge minus the rounded near edge.
    const auto toPx = [perMm](long double mm) { return platform::RoundPixel(perMm * mm); };
    TVLGraphicPen pen = pen_;
    pen.Width = toPx(penWidth_);
    // The pen goes through SetPen, so a pen whose pixel width changed with the zoom repaints.
    SetPen(pen);
    const TVLObjectHost& host = Host();
    const int left = toPx(left_) - host.HorzScrollPos();
    const int top = toPx(top_) - host.VertScrollPos();
    SetPixelBounds({left, top, left + toPx(width_), top + toPx(height_)});
}

void TVLGraphic::SetBoundsFromRect(const platform::GdiRect& r) {
    platform::GdiRect n = r;
    NormalizeRect(n);
    const TVLObjectHost& host = Host();
    // The scroll positions are added back to turn client pixels into design pixels. All four
    // lengths snap to the pixel grid, so any sub-pixel millimetres are lost.
    left_ = PxToMm(host.HorzScrollPos() + static_cast<long double>(n.left));
    top_ = PxToMm(host.VertScrollPos() + static_cast<long double>(n.top));
    width_ = PxToMm(n.width());
    height_ = PxToMm(n.height());
    UpdateBounds();
}

void TVLGraphic::ApplyResizedRect(const platform::GdiRect& r) {
    const platform::GdiRect& old = bounds_;
    // Dragging an edge past its opposite edge turns the rectangle over. Its lengths then come from
    // the normalised rectangle as a whole.
    const bool turned = r.right < r.left || r.bottom < r.top;
    const bool allMoved =
        r.left != old.left && r.right != old.right && r.top != old.top && r.bottom != old.bottom;
    if (turned || allMoved) {
        SetBoundsFromRect(r);
        return;
    }
    // An unchanged rectangle leaves the millimetres exactly as they were.
    if (r == old) return;
    const TVLObjectHost& host = Host();
    // One axis: the edges at lo and hi (pixels) of the length at pos with size (millimetres).
    auto axis = [&](long double& pos, long double& size, int oldLo, int oldHi, int lo, int hi, int scroll) {
        // An axis whose edges did not move keeps its millimetres untouched.
        if (lo == oldLo && hi == oldHi) return;
        if (lo != oldLo && hi != oldHi) {
            pos = PxToMm(scroll + static_cast<long double>(lo));
            size = PxToMm(hi - lo);
            return;
        }
        // When only one edge moved, the other edge keeps its exact millimetres. For example, with
        // pos 10.3 and size 5.2, a right edge moved to the pixel for 17 mm gives pos 10.3 and size
        // 6.7. A size that would be negative becomes 0.
        const long double loMm = lo == oldLo ? pos : PxToMm(scroll + static_cast<long double>(lo));
        const long double hiMm = hi == oldHi ? pos + size : PxToMm(scroll + static_cast<long double>(hi));
        pos = loMm;
        size = hiMm > loMm ? hiMm - loMm : 0;
    };
    axis(left_, width_, old.left, old.right, r.left, r.right, host.HorzScrollPos());
    axis(top_, height_, old.top, old.bottom, r.top, r.bottom, host.VertScrollPos());
    UpdateBounds();
}

void TVLGraphic::SetObjectBounds(long double left, long double top, long double width, long double height) {
    left = finiteOrZero(left);
    top = finiteOrZero(top);
    width = finiteOrZero(width);
    height = finiteOrZero(height);
    // A negative size is turned over. Left 10 with width -4 becomes left 6 with width 4.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    UpdateBounds();
}

bool TVLGraphic::Execute(int) {
    // The base accepts every action, so a base object that has just been drawn is kept.
    return true;
}

bool TVLGraphic::LoadFromFile(const QString&, TObjectRect&) {
    return true;
}

bool TVLGraphic::ShowDialog() {
    return true;
}

bool TVLGraphic::AssignStyle(const TVLGraphic& source, int flags) {
    platform::GdiBrush brush = brush_;
    if (flags & kStyleBrushColor) brush.color = source.brush_.color;
    if (flags & kStyleBrushStyle) brush.style = source.brush_.style;
    // The brush and pen go through their setters, so the object repaints only when something
    // actually changed.
    SetBrush(brush);
    TVLGraphicPen pen = pen_;
    if (flags & kStylePenColor) pen.Color = source.pen_.Color;
    if (flags & kStylePenMode) pen.Mode = source.pen_.Mode;
    if (flags & kStylePenStyle) pen.Style = source.pen_.Style;
    if (flags & kStylePenWidth) {
        pen.Width = source.pen_.Width;
        // The millimetres are copied along with the source's pixel width.
        penWidth_ = source.penWidth_;
    }
    SetPen(pen);
    return true;
}

void TVLGraphic::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    long double x = left_;
    long double y = top_;
    const TVLObjectHost& host = Host();
    // For design kinds 3 and 5, the position is taken relative to the host label's origin.
    if (host.DesignKind() == 3 || host.DesignKind() == 5) {
        const TVLLabelGeometry label = host.Label();
        x -= label.Left;
        y -= label.Top;
    }
    // All four edges are scaled from millimetres. At scale 2, left 5 and width 10 give x from 10
    // to 30.
    canvas.rectangle(platform::RoundPixel(scale * x), platform::RoundPixel(scale * y),
                     platform::RoundPixel(scale * (x + width_)), platform::RoundPixel(scale * (y + height_)));
}

void TVLGraphic::PrintTo(TVLPCanvas& canvas, long double, long double, long double, long double) {
    canvas.Brush = TVLPBrush{brush_.color, brush_.style};
    // The screen's resolution, whatever the zoom: the print engine scales screen pixels.
    canvas.Pen =
        TVLPPen{pen_.Color, pen_.Style, platform::RoundPixel(Screen().PixelsPerInch() / 25.4L * penWidth_)};
    canvas.PenWidth = penWidth_;
}

TObjectRect TVLGraphic::GetObjectRect() const {
    return {Left(), Top(), Width(), Height()};
}

void TVLGraphic::DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    // This leaves the canvas with the dotted pen and the clear brush.
    canvas.setPen({platform::clBlack, platform::psDot, 1});
    canvas.setBrush({platform::clWhite, platform::bsClear});
    canvas.rectangle(r.left, r.top, r.right, r.bottom);
}

// --- Moving

platform::GdiRect TVLGraphic::MoveRect(int x, int y) const {
    const int dx = x - dragStartX_;
    const int dy = y - dragStartY_;
    // The displacement is measured from the drag start, not from the previous step, and the size
    // stays the same.
    return {Left() + dx, Top() + dy, Left() + Width() + dx, Top() + Height() + dy};
}

void TVLGraphic::ShowOutline(const platform::GdiRect& r) {
    // The previous outline's area is repainted before the new outline is stored, so no stale
    // outline remains on screen.
    if (outline_) Invalidate(outlineArea(*outline_));
    outline_ = r;
    Invalidate(outlineArea(r));
}

void TVLGraphic::HideOutline() {
    if (!outline_) return;
    Invalidate(outlineArea(*outline_));
    outline_.reset();
}

void TVLGraphic::BeginMove(int x, int y) {
    // Any outline left from an earlier drag is cleared. dragFresh_ marks that no step has been
    // taken yet.
    if (Locked) return;
    HideOutline();
    dragFresh_ = true;
    dragStartX_ = dragLastX_ = x;
    dragStartY_ = dragLastY_ = y;
}

void TVLGraphic::Moving(int x, int y) {
    if (Locked) return;
    // The first step after BeginMove only records the position.
    if (dragLastX_ != dragStartX_ || dragLastY_ != dragStartY_ || !dragFresh_) {
        // Once an outline has shown, a false dragFresh_ keeps it updating even if the pointer
        // comes back to the start.
        dragFresh_ = false;
        ShowOutline(MoveRect(x, y));
    }
    dragLastX_ = x;
    dragLastY_ = y;
}

void TVLGraphic::EndMove(int x, int y) {
    if (Locked) return;
    HideOutline();
    dragFresh_ = true;
    const int dx = x - dragStartX_;
    const int dy = y - dragStartY_;
    // An axis without displacement keeps its exact millimetres. For a moved axis, the new pixel
    // edge (Left + dx + scroll) is converted back to millimetres.
    if (dx == 0 && dy == 0) return;
    const TVLObjectHost& host = Host();
    if (dx != 0) left_ = PxToMm(host.HorzScrollPos() + static_cast<long double>(Left()) + dx);
    if (dy != 0) top_ = PxToMm(host.VertScrollPos() + static_cast<long double>(Top()) + dy);
    UpdateBounds();
}

void TVLGraphic::CancelMove() {
    // The geometry is left as it was; only the outline goes.
    if (Locked) return;
    HideOutline();
    dragFresh_ = true;
}

void TVLGraphic::ConstrainShift(int& x, int& y) {
    if (!Screen().ShiftDown()) return;
    const int ax = std::abs(x - dragStartX_);
    const int ay = std::abs(y - dragStartY_);
    // The larger displacement is cut to the smaller. A start of (100,100) and a pointer at
    // (130,110) give ax 30 and ay 10, so x becomes 110. When the two displacements are equal, x is
    // the one adjusted.
    if (ax < ay)
        y = y >= dragStartY_ ? dragStartY_ + ax : dragStartY_ - ax;
    else
        x = x < dragStartX_ ? dragStartX_ - ay : dragStartX_ + ay;
}

// --- Resizing

bool TVLGraphic::CornerHandle() const {
    // Only the four corner handles take the Shift constraint.
    return resizeHandle_ == kHandleTopLeft || resizeHandle_ == kHandleTopRight ||
           resizeHandle_ == kHandleBottomLeft || resizeHandle_ == kHandleBottomRight;
}

void TVLGraphic::BeginResize(int x, int y, THandlePosition handle) {
    if (Locked) return;
    HideOutline();
    dragFresh_ = true;
    resizeHandle_ = handle;
    dragStartX_ = dragLastX_ = x;
    dragStartY_ = dragLastY_ = y;

    // A lone object moves only the dragged edges; a group member moves and stretches with its
    // place in the group. A group without width or height scales nothing along that axis.
    resizeLeftFactor_ = resizeTopFactor_ = 1;
    // By default, a near handle (left or top) moves only the near edge (factors 1 and 0), and a
    // far handle moves only the far edge (factors 0 and 1).
    resizeRightFactor_ = resizeBottomFactor_ = 0;
    if (GroupId != 0) {
        const long double groupWidth = static_cast<long double>(GroupRight) - GroupLeft;
        const long double groupHeight = static_cast<long double>(GroupBottom) - GroupTop;
        if (groupWidth != 0) {
            // Each factor is the share of the group's width from the object's edge to the group's
            // right. For a group 0..100 and an object 20..50, the factors are 0.8 and 0.5.
            // Dragging the group's left handle by 10 moves the object's left edge by 8 and its
            // right edge by 5.
            resizeLeftFactor_ = (GroupRight - static_cast<long double>(Left())) / groupWidth;
            resizeRightFactor_ = (GroupRight - static_cast<long double>(Left()) - Width()) / groupWidth;
        }
        if (groupHeight != 0) {
            resizeTopFactor_ = (GroupBottom - static_cast<long double>(Top())) / groupHeight;
            resizeBottomFactor_ = (GroupBottom - static_cast<long double>(Top()) - Height()) / groupHeight;
        }
    }
    const bool farHorizontal =
        handle == kHandleTopRight || handle == kHandleRight || handle == kHandleBottomRight;
    const bool farVertical =
        handle == kHandleBottomLeft || handle == kHandleBottom || handle == kHandleBottomRight;
    if (farHorizontal) {
        // A far handle measures from the other side of the group. In the example above the factors
        // become 0.2 and 0.5, so a right drag of 10 gives 22..55, which is the object stretched by
        // 1.1 with the group.
        resizeLeftFactor_ = 1 - resizeLeftFactor_;
        resizeRightFactor_ = 1 - resizeRightFactor_;
    }
    if (farVertical) {
        resizeTopFactor_ = 1 - resizeTopFactor_;
        resizeBottomFactor_ = 1 - resizeBottomFactor_;
    }
}

platform::GdiRect TVLGraphic::ResizeRect(int x, int y) const {
    long double dx = x - dragStartX_;
    long double dy = y - dragStartY_;
    // Edge handles ignore the displacement across their axis.
    if (resizeHandle_ == kHandleTop || resizeHandle_ == kHandleBottom) dx = 0;
    if (resizeHandle_ == kHandleLeft || resizeHandle_ == kHandleRight) dy = 0;
    return {Left() + platform::RoundPixel(dx * resizeLeftFactor_),
            Top() + platform::RoundPixel(dy * resizeTopFactor_),
            Left() + Width() + platform::RoundPixel(dx * resizeRightFactor_),
            Top() + Height() + platform::RoundPixel(dy * resizeBottomFactor_)};
}

void TVLGraphic::Resizing(int x, int y) {
    // A missing or unknown handle is ignored. The outline follows the same first-step rule as
    // Moving.
    if (Locked || !ValidResizeHandle()) return;
    if (CornerHandle()) ConstrainShift(x, y);
    if (dragLastX_ != dragStartX_ || dragLastY_ != dragStartY_ || !dragFresh_) {
        dragFresh_ = false;
        ShowOutline(ResizeRect(x, y));
    }
    dragLastX_ = x;
    dragLastY_ = y;
}

void TVLGraphic::EndResize(int x, int y) {
    if (Locked) return;
    HideOutline();
    if (ValidResizeHandle()) {
        // The Shift constraint is applied again, so the final rectangle matches the last outline
        // that was shown.
        if (CornerHandle()) ConstrainShift(x, y);
        ApplyResizedRect(ResizeRect(x, y));
    }
    dragFresh_ = true;
}

void TVLGraphic::CancelResize() {
    // This runs even when the object is Locked; hiding an absent outline does nothing.
    HideOutline();
    dragFresh_ = true;
}

bool TVLGraphic::IntersectsRect(const platform::GdiRect& r, bool partial) const {
    // The own rectangle is widened by one pixel on the right and bottom, so an object of zero
    // width or height still has an area to overlap. Full containment means the overlap equals that
    // widened rectangle.
    const platform::GdiRect own{Left(), Top(), Left() + Width() + 1, Top() + Height() + 1};
    const platform::GdiRect overlap = IntersectRect(own, r);
    if (overlap.isEmpty()) return false;
    return partial || overlap == own;
}

bool TVLGraphic::ResizeBy(int dw, int dh) {
    if (Locked || (dw == 0 && dh == 0)) return false;
    // The check uses the pixel sizes. An axis with no change keeps its exact millimetres.
    if (Width() + dw < 0 || Height() + dh < 0) return false;
    if (dw != 0) width_ = PxToMm(Width() + dw);
    if (dh != 0) height_ = PxToMm(Height() + dh);
    UpdateBounds();
    return true;
}

void TVLGraphic::MoveBy(int dx, int dy) {
    if (Locked || (dx == 0 && dy == 0)) return;
    const TVLObjectHost& host = Host();
    // As in EndMove, only a moved axis is converted back from pixels.
    if (dx != 0) left_ = PxToMm(static_cast<long double>(Left()) + dx + host.HorzScrollPos());
    if (dy != 0) top_ = PxToMm(static_cast<long double>(Top()) + dy + host.VertScrollPos());
    UpdateBounds();
}

void TVLGraphic::ResetSequence() {}

void TVLGraphic::FitToLabel() {
    const TVLLabelGeometry label = Host().Label();
    // The object takes the label's millimetre geometry. The designer then moves the selection
    // handles to the new bounds.
    SetObjectBounds(label.Left, label.Top, label.Width, label.Height);
    if (designer_) designer_->UpdateHandlesOf(*this);
}

void TVLGraphic::CenterOnLabel() {
    const TVLLabelGeometry label = Host().Label();
    // The size is kept and the object is centred on the label. A label at left 0 with width 100
    // puts a 30 mm object at 35.
    SetObjectBounds(label.Left + (label.Width - width_) / 2, label.Top + (label.Height - height_) / 2, width_,
                    height_);
    if (designer_) designer_->UpdateHandlesOf(*this);
}

// --- Printing helpers

sheet::SheetMmRect TVLGraphic::PrintPlace(long double labelLeft, long double labelTop) const {
    const TVLLabelGeometry label = Host().Label();
    // The object's offset from the host label's origin is added to the printed label's position.
    // With label.Left 5, left_ 12 and labelLeft 40, the object prints at 47.
    return {labelLeft + (left_ - label.Left), labelTop + (top_ - label.Top), width_, height_};
}

void TVLGraphic::LabelClipShapes(TVLPClipShape& outer, TVLPClipShape& inner, long double labelLeft,
                                 long double labelTop, long double clipAdjustX,
                                 long double clipAdjustY) const {
    GetLabelClipShapes(Host(), outer, inner, labelLeft, labelTop, clipAdjustX, clipAdjustY);
}
