#pragma once
// The clip shapes that label objects hand to the canvas: a label's outer shape and its hole, in
// millimetres on the page.
#include <QPainterPath>
#include <QPoint>
#include <cstdint>

namespace platform {
class GdiCanvas;
}

struct TVLPExtPoint {
    long double X = 0;
    long double Y = 0;
    bool operator==(const TVLPExtPoint&) const = default;
};

inline constexpr std::uint8_t kClipRoundRect = 0;
inline constexpr std::uint8_t kClipEllipse = 1;
inline constexpr std::uint8_t kClipNone = 2;

struct TVLPClipShape {
    std::uint8_t Kind = kClipNone; // 0 rounded rectangle, 1 ellipse, 2 none
    TVLPExtPoint TopLeft;
    TVLPExtPoint BottomRight;
    TVLPExtPoint Round; // corner radius of a rounded rectangle, X across and Y down
    bool operator==(const TVLPClipShape&) const = default;
};

namespace print {

// The shape as a path in device pixels at dpi, less origin: coordinates Round(dpi x mm / 25.4) less
// the origin, corner ellipse 2 x Round(dpi x radius / 25.4). Kind 2 (or any unknown kind) gives an
// empty path. Right and bottom edges are outside, as a region's are.
QPainterPath ClipShapePath(const TVLPClipShape& shape, int dpi, QPoint origin);

// The clip of one object: nothing (no clip) when outer.Kind is 2; else the outer shape (or the whole
// device when outerOn is false) less the hole when innerOn and the hole's kind is not 2.
struct TVLPClipResult {
    bool clipped = false;
    QPainterPath path;
};
TVLPClipResult BuildClip(const platform::GdiCanvas& canvas, int dpi, const TVLPClipShape& outer,
                         const TVLPClipShape& inner, QPoint origin, bool innerOn, bool outerOn);

} // namespace print
