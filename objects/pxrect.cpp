/*
 * Puts rectangle corners in order and intersects rectangles of the drawing layer's GdiRect.
 */
#include "objects/pxrect.h"

#include <algorithm>
#include <utility>

void NormalizeRect(platform::GdiRect& r) {
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    if (r.right < r.left) std::swap(r.left, r.right);
}

platform::GdiRect IntersectRect(const platform::GdiRect& a, const platform::GdiRect& b) {
    // Near sides take the maximum and far sides the minimum: (0,0,10,10) and (5,5,20,20) overlap
    // in (5,5,10,10).
    const platform::GdiRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                              std::min(a.bottom, b.bottom)};
    if (r.isEmpty()) return {};
    return r;
}
