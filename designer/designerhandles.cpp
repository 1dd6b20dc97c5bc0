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
    if (r == rect_) return false;
    rect_ = r;
    return true;
}

QPoint TGrabHandles::HandlePoint(const TObjectRect& r, THandlePosition position) {
    const int left = r.Left;
    const int middleX = r.Left + r.Width / 2;
    const int right = r.Left + r.Width;
    const int top = r.Top;
    const int middleY = r.Top + r.Height / 2;
    const int bottom = r.Top + r.Height;
    switch (position) {
    case hpTopLeft:
        return {left, top};
    case hpTop:
        return {middleX, top};
    case hpTopRight:
        return {right, top};
    case hpLeft:
        return {left, middleY};
    case hpRight:
        return {right, middleY};
    case hpBottomLeft:
        return {left, bottom};
    case hpBottom:
        return {middleX, bottom};
    case hpBottomRight:
        return {right, bottom};
    case hpNone:
        break;
    }
    return {};
}

platform::GdiRect TGrabHandles::HandleRect(THandlePosition position) const {
    const QPoint p = HandlePoint(position);
    return {p.x() - 3, p.y() - 3, p.x() - 3 + kGrabHandleSize, p.y() - 3 + kGrabHandleSize};
}

platform::GdiRect TGrabHandles::Area() const {
    if (!Shows()) return {};
    return {rect_.Left - 3, rect_.Top - 3, rect_.Left + rect_.Width + 4, rect_.Top + rect_.Height + 4};
}

THandlePosition TGrabHandles::HandleAt(int x, int y) const {
    if (!Shows()) return hpNone;
    for (int p = hpBottomRight; p >= hpTopLeft; --p) {
        const auto position = static_cast<THandlePosition>(p);
        if (PtInRect(HandleRect(position), x, y)) return position;
    }
    return hpNone;
}

void TGrabHandles::Paint(platform::GdiCanvas& canvas) const {
    if (!Shows()) return;
    const platform::TColor grey = platform::clGray;
    for (int p = hpTopLeft; p <= hpBottomRight; ++p) {
        const platform::GdiRect r = HandleRect(static_cast<THandlePosition>(p));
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
    case hpTopLeft:
    case hpBottomRight:
        return Qt::SizeFDiagCursor;
    case hpTop:
    case hpBottom:
        return Qt::SizeVerCursor;
    case hpTopRight:
    case hpBottomLeft:
        return Qt::SizeBDiagCursor;
    case hpLeft:
    case hpRight:
        return Qt::SizeHorCursor;
    case hpNone:
        break;
    }
    return Qt::ArrowCursor;
}
