#pragma once
// Pen, brush and font descriptions of the drawing layer, with the class library's style ordinals
// (design files store these bytes).
#include "platform/gdicolor.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>

namespace platform {

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
// Font style bits (one byte: bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out).
enum TFontStyleBit : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// width is in device pixels; 0 and 1 both draw one pixel (a cosmetic pen). Dashed and dotted pens
// are always one pixel wide. A style byte outside the enumeration draws as solid.
struct GdiPen {
    TColor color = clBlack;
    std::uint8_t style = psSolid;
    int width = 1;
};

struct GdiBrush {
    TColor color = clWhite;
    std::uint8_t style = bsSolid;
};

// A logical font. height follows the Windows rule: negative = character height (the em size in
// pixels), positive = cell height (ascent + descent), 0 = a default size. pixelsPerInch only turns
// point sizes into height (size()/setSize(), as the class library's font does).
// escapement: tenths of a degree, counter-clockwise with y up; text turns about its reference point.
struct GdiFont {
    GdiFont();
    QString name = QStringLiteral("Arial");
    int height = -11;
    int pixelsPerInch = 96; // the screen's at construction
    std::uint8_t style = 0; // TFontStyleBit
    TColor color = clBlack;
    int escapement = 0;

    int size() const;         // points: -MulDiv(height, 72, pixelsPerInch)
    void setSize(int points); // height := -MulDiv(points, pixelsPerInch, 72)
    QFont toQFont() const;    // pixel-sized, so it measures the same on every device
    bool operator==(const GdiFont&) const = default;
};

// Measuring without a device (the font is pixel-sized, so every device measures alike). Fonts,
// their metrics and the widths of short texts are kept in bounded caches (GUI thread only); a font
// is told apart by what toQFont() reads (name, height, style), so its resolution is in its height.
// Unturned extent of the text cell: width of the advances, height ascent + descent.
QSize textExtentOf(const GdiFont& font, const QString& text);
// What the glyphs of the text cover, from the start of its baseline (ink may reach past the cell).
QRectF textInkOf(const GdiFont& font, const QString& text);
// Whole-pixel ascent and descent: the cell is their sum, the baseline ascent pixels below its top.
int fontAscentOf(const GdiFont& font);
int fontDescentOf(const GdiFont& font);
// How many characters from the start fit into maxExtent pixels; a surrogate pair is never split.
int textFitOf(const GdiFont& font, const QString& text, int maxExtent);

// How many characters from the start of piece fit into a line.
using TextFit = std::function<qsizetype(const QString& piece)>;

// The fit of the rest of a text from a position, asked of a window a little longer than the fits
// before it rather than of the whole rest, so that a text broken into lines front to back costs
// measuring in proportion to its length. Its fits are those of the whole rest as long as a longer
// text never fits where a shorter start of it does not.
class WindowedFit {
public:
    WindowedFit(const QString& text, const TextFit& fitOf) : text_(text), fitOf_(fitOf) {}
    // The fit of the text from pos. When only the first deciding characters matter, a fit that
    // reaches past them may stop anywhere after them.
    qsizetype from(qsizetype pos, qsizetype deciding = std::numeric_limits<qsizetype>::max());

private:
    const QString& text_;
    const TextFit& fitOf_;
    qsizetype window_ = 32;
};

// font.toQFont(), kept; with smoothed false, glyph smoothing is off.
QFont keptQFontOf(const GdiFont& font, bool smoothed = true);

} // namespace platform
