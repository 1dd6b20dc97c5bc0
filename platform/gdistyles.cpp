/*
 * Maps stored brush and pen style bytes onto Qt styles through tables indexed by ordinal, with
 * solid for any byte past a table. Dashed pen styles also carry a pattern in pixels at
 * kStylePixelsPerInch, which is scaled for denser devices.
 */
#include "platform/gdistyles.h"

#include <array>

namespace platform {

namespace {

const std::array<Qt::BrushStyle, kBrushStyleCount> kBrushStyles = {
    Qt::SolidPattern, // bsSolid
    Qt::NoBrush,      // bsClear
    Qt::HorPattern,   // bsHorizontal
    Qt::VerPattern,   // bsVertical
    Qt::FDiagPattern, // bsFDiagonal: falling to the right
    Qt::BDiagPattern, // bsBDiagonal: rising to the right
    Qt::CrossPattern, // bsCross
    Qt::DiagCrossPattern,
};

struct PenStyle {
    Qt::PenStyle Qt;
    QList<qreal> Dashes; // pixels at kStylePixelsPerInch; empty: not dashed
};

const std::array<PenStyle, kPenStyleCount>& penStyles() {
    static const std::array<PenStyle, kPenStyleCount> table = {{
        {Qt::SolidLine, {}},                      // psSolid
        {Qt::DashLine, {18, 6}},                  // psDash
        {Qt::DotLine, {3, 3}},                    // psDot
        {Qt::DashDotLine, {9, 6, 3, 6}},          // psDashDot
        {Qt::DashDotDotLine, {9, 3, 3, 3, 3, 3}}, // psDashDotDot
        {Qt::NoPen, {}},                          // psClear
        {Qt::SolidLine, {}},                      // psInsideFrame
    }};
    return table;
}

} // namespace

Qt::BrushStyle QtBrushStyleOf(std::uint8_t style) {
    return style < kBrushStyleCount ? kBrushStyles[style] : Qt::SolidPattern;
}

// True for the six patterned styles, bsHorizontal through bsDiagCross.
bool IsHatchBrushStyle(std::uint8_t style) {
    return style >= bsHorizontal && style < kBrushStyleCount;
}

Qt::PenStyle QtPenStyleOf(std::uint8_t style) {
    return style < kPenStyleCount ? penStyles()[style].Qt : Qt::SolidLine;
}

bool IsDashedPenStyle(std::uint8_t style) {
    // Only the four dash and dot styles have patterns; psSolid, psClear and psInsideFrame do not.
    return style < kPenStyleCount && !penStyles()[style].Dashes.isEmpty();
}

QList<qreal> PenDashPatternOf(std::uint8_t style, int dpi) {
    if (!IsDashedPenStyle(style)) return {};
    QList<qreal> dashes = penStyles()[style].Dashes;
    // Only denser devices scale: at 600 dpi psDash's {18, 6} becomes {112.5, 37.5}, and at 96 dpi
    // or below it stays as stored.
    if (dpi > kStylePixelsPerInch)
        for (qreal& d : dashes) d = d * dpi / kStylePixelsPerInch;
    return dashes;
}

} // namespace platform
