#pragma once
// The eight grab handles of one selected item (an object or a group), painted by the design
// surface: 7 x 7 pixel squares centred on the corners and edge midpoints of the item's pixel
// rectangle.
#include "designer/designeritem.h"
#include "objects/graphic.h"
#include "objects/pxrect.h"

#include <Qt>

namespace platform {
class GdiCanvas;
}

enum TCHShowMode : std::uint8_t { smActive, smInActive, smGrayed, smInvisible };

inline constexpr int kGrabHandleSize = 7;

class TGrabHandles {
public:
    explicit TGrabHandles(TDesignItem item);

    TDesignItem Item() const { return item_; }
    TCHShowMode ShowMode = smActive;
    bool Visible = true;

    // The item's pixel rectangle as last placed.
    const TObjectRect& ItemRect() const { return rect_; }
    // Re-reads the item's rectangle; true when it changed.
    bool Place();
    // The area the handles cover (nothing while they do not show).
    platform::GdiRect Area() const;
    bool Shows() const { return Visible && ShowMode != smInvisible; }
    // Sizing is off in smInActive and smInvisible.
    bool SizingEnabled() const { return ShowMode == smActive || ShowMode == smGrayed; }

    // The point a handle stands on: corners and midpoints (left + width div 2, top + height div 2).
    static QPoint HandlePoint(const TObjectRect& r, THandlePosition position);
    QPoint HandlePoint(THandlePosition position) const { return HandlePoint(rect_, position); }
    // The square of a handle: its top-left corner 3 pixels up and left of its point.
    platform::GdiRect HandleRect(THandlePosition position) const;
    // The handle under the pixel, the one placed last winning; kHandleNone when none shows there.
    THandlePosition HandleAt(int x, int y) const;

    void Paint(platform::GdiCanvas& canvas) const;

private:
    TDesignItem item_;
    TObjectRect rect_;
};

namespace designer {

// The item's pixel rectangle: the object's GetObjectRect, a group's bounds.
TObjectRect ItemRectOf(TDesignItem item);

// The sizing cursor of a handle position.
Qt::CursorShape HandleCursor(THandlePosition position);

} // namespace designer
