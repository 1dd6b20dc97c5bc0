#pragma once
// The scale of a ruler as a list of ticks: where they stand, how long they are and what their
// labels say. The ruler paints this list; it depends on nothing but its arguments.
#include "objects/pixelunits.h"

#include <QString>
#include <vector>

enum TRulerKind : std::uint8_t { rkTop, rkLeft };

// The top ruler starts this many pixels left of the designer's client area, over the left ruler.
inline constexpr int kTopRulerOffset = 22;

// Insets of the tick kinds from the ruler's outer edge.
inline constexpr int kLabelledTickInset = 5;
inline constexpr int kMiddleTickInset = 8;
inline constexpr int kShortTickInset = 12;

struct TRulerTick {
    int Pos = 0;   // pixel along the ruler
    int Inset = 0; // where the line starts, from the outer edge
    QString Text;  // the label of a labelled tick, else empty
    bool operator==(const TRulerTick&) const = default;
};

struct TRulerScale {
    TRulerKind Kind = rkTop;
    TRulerUnit Unit = ruMM;
    int Zoom = 100;
    int PixelsPerInch = 96;
    int Indent = 0; // the label's edge in the designer's client area without scrolling
    int Scroll = 0; // the designer's scroll position along the ruler
    int Length = 0; // the ruler's extent along its scale, in pixels
};

// The label edge on the ruler.
int RulerEdge(const TRulerScale& scale);
// Every tick that falls on the ruler, on both sides of the label edge, ordered by position.
// Ticks past the edge lie at the edge plus Round(u x step x k), those before it mirrored at the
// edge less that distance, where they lie beyond the ruler's start (the top ruler's offset).
// Nothing for a zoom or resolution at or below 0.
std::vector<TRulerTick> RulerTicks(const TRulerScale& scale);
