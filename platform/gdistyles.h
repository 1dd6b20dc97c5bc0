#pragma once
// How the stored brush and pen style ordinals draw: the one table the drawing layer, the style
// pickers and the file readers share, so a style looks the same in a picker, on the design surface
// and on paper, and a reader keeps only ordinals that have an entry.
#include "platform/gdiobjects.h"

#include <QList>
#include <Qt>
#include <cstdint>

namespace platform {

inline constexpr int kBrushStyleCount = bsDiagCross + 1;
inline constexpr int kPenStyleCount = psInsideFrame + 1;

// The resolution the hatch spacing and dash lengths are given at; other devices scale them, so
// they keep their size on paper.
inline constexpr int kStylePixelsPerInch = 96;

// bsClear is no brush; a byte past bsDiagCross draws solid.
Qt::BrushStyle QtBrushStyleOf(std::uint8_t style);
bool IsHatchBrushStyle(std::uint8_t style);

// psClear is no pen; psInsideFrame and bytes past it draw solid.
Qt::PenStyle QtPenStyleOf(std::uint8_t style);
// Dashed and dotted styles: always one pixel wide, with their own dash pattern.
bool IsDashedPenStyle(std::uint8_t style);
// The dash pattern of a dashed style in pixels at dpi (empty for the other styles).
QList<qreal> PenDashPatternOf(std::uint8_t style, int dpi = kStylePixelsPerInch);

} // namespace platform
