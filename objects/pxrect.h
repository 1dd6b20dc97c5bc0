#pragma once
// Rectangles in designer client pixels. platform::GdiRect is the drawing layer's rectangle, whose
// right and bottom lie just outside.
#include "platform/gdicanvas.h"

// What GetObjectRect gives: the control's place and size. Its own type, so no caller can read
// the last two members as right and bottom.
struct TObjectRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    platform::GdiRect ToGdiRect() const { return {Left, Top, Left + Width, Top + Height}; }
    friend bool operator==(const TObjectRect&, const TObjectRect&) = default;
};

// Swaps top and bottom when bottom < top, then left and right when right < left.
void NormalizeRect(platform::GdiRect& r);

// The overlap of a and b; all 0 when they do not overlap.
platform::GdiRect IntersectRect(const platform::GdiRect& a, const platform::GdiRect& b);

// Whether the pixel (x, y) lies in r (right and bottom outside).
inline bool PtInRect(const platform::GdiRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
