/*
 * Places and paints the grab handles around a selected object or group and finds the handle under
 * a point. A TGrabHandles caches the item's pixel rectangle, which Place refreshes, and derives
 * each handle square from it. Paint, HandleAt and Area do nothing when Shows() is false.
 * HandleCursor maps each handle to the resize cursor for its direction.
 */
#include "designer/designerhandles.h"

#include "designer/designergroups.h"
#include "platform/gdicanvas.h"

TObjectRect designer::ItemRectOf(TDesignItem item) {
    if (item.Group != nullptr) return item.Group->GetBounds();
    if (item.Object != nullptr) return item.Object->GetObjectRect();
    return {};
}

TGrabHandles::TGrabHandles(TDesignItem item) : item_(item) {
    Place();
}

bool TGrabHandles::Place() {
    const TObjectRect r = designer::ItemRectOf(item_);
    // Returns whether the rectangle changed.
    if (r == rect_) return false;
    rect_ = r;
    return true;
}

QPoint TGrabHandles::HandlePoint(const TObjectRect& r, THandlePosition position) {
    const int left = r.Left;
    // Middles use integer halves; for example, Left 10 and Width 7 give 13.
    const int middleX = r.Left + r.Width / 2;
    const int right = r.Left + r.Width;
    const int top = r.Top;
    const int middleY = r.Top + r.Height / 2;
    const int bottom = r.Top + r.Height;
    switch (position) {
    case kHandleTopLeft:
        return {left, top};
    case kHandleTop:
        return {middleX, top};
    case kHandleTopRight:
        return {right, top};
    case kHandleLeft:
        return {left, middleY};
    case kHandleRight:
        return {right, middleY};
    case kHandleBottomLeft:
        return {left, bottom};
    case kHandleBottom:
        return {middleX, bottom};
    case kHandleBottomRight:
        return {right, bottom};
    case kHandleNone:
        break;
    }
    return {};
}

platform::GdiRect TGrabHandles::HandleRect(THandlePosition position) const {
    const QPoint p = HandlePoint(position);
    // The square's corner lies 3 px up and to the left of the handle point.
    return {p.x() - 3, p.y() - 3, p.x() - 3 + kGrabHandleSize, p.y() - 3 + kGrabHandleSize};
}

platform::GdiRect TGrabHandles::Area() const {
    if (!Shows()) return {};
    // Covers 3 px beyond the left and top edges and 4 px beyond the right and bottom edges.
    return {rect_.Left - 3, rect_.Top - 3, rect_.Left + rect_.Width + 4, rect_.Top + rect_.Height + 4};
}

THandlePosition TGrabHandles::HandleAt(int x, int y) const {
    if (!Shows()) return kHandleNone;
    // Tests from the last position in the enumeration back to the first, so where squares overlap
    // on a small item, the later handle wins.
    for (int p = kHandleBottomRight; p >= kHandleTopLeft; --p) {
        const auto position = static_cast<THandlePosition>(p);
        if (PtInRect(HandleRect(position), x, y)) return position;
    }
    return kHandleNone;
}

void TGrabHandles::Paint(platform::GdiCanvas& canvas) const {
    if (!Shows()) return;
    const platform::TColor grey = platform::clGray;
    for (int p = kHandleTopLeft; p <= kHandleBottomRight; ++p) {
        const platform::GdiRect r = HandleRect(static_cast<THandlePosition>(p));
        // Active handles have a white centre, inactive ones a grey centre, grayed ones are solid
        // grey, and invisible ones are not painted.
        switch (ShowMode) {
        case smActive:
            canvas.fillRect(r, platform::clBlack);
            canvas.fillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, platform::clWhite);
            break;
        case smInActive:
            canvas.fillRect(r, platform::clBlack);
            canvas.fillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, grey);
            break;
        case smGrayed:
            canvas.fillRect(r, grey);
            break;
        case smInvisible:
            break;
        }
    }
}

Qt::CursorShape designer::HandleCursor(THandlePosition position) {
    switch (position) {
    case kHandleTopLeft:
    case kHandleBottomRight:
        return Qt::SizeFDiagCursor;
    case kHandleTop:
    case kHandleBottom:
        return Qt::SizeVerCursor;
    case kHandleTopRight:
    case kHandleBottomLeft:
        return Qt::SizeBDiagCursor;
    case kHandleLeft:
    case kHandleRight:
        return Qt::SizeHorCursor;
    case kHandleNone:
        break;
    }
    return Qt::ArrowCursor;
}
