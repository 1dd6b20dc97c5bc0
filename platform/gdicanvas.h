#pragma once
// A GDI-like drawing layer on QPainter. Coordinates are device pixels; the painter's world
// transform is expected to be the identity (the layer turns text itself).
//
// The conventions of the Windows calls that our drawing code was written for, exact with
// antialiasing off:
// - rectangle/ellipse/roundRect(l, t, r, b) leave out the right and bottom edge: a 10 x 10
//   rectangle at (0, 0) covers pixels 0..9, outline included. A pen of width w is centred on that
//   one-pixel outline (w = 3 adds one pixel outside and one inside); psInsideFrame keeps it inside.
// - pen width 0 or 1 is one pixel; lineTo does not draw its end point; wider pens have round ends.
// - textOut places the top-left corner of the text cell at the point (with the default alignment);
//   a font with an escapement turns the text about that same point.
// - fillRect and clips leave out the right and bottom edge as well.
// - with an opaque background mode, text cells and the gaps of styled pens are filled with the
//   background colour. setBrush sets the mode as the class library's canvas does: a solid brush
//   makes it opaque with the brush colour, any other brush transparent.
#include "platform/gdicolor.h"
#include "platform/gdiobjects.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

class QPainter;

namespace platform {

class GdiMetafile;

// A Windows rectangle: right and bottom are exclusive.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Held within int: the corners of a hostile file's shape may lie at both ends of the range.
    int width() const { return clampedDifference(right, left); }
    int height() const { return clampedDifference(bottom, top); }
    static int clampedDifference(int a, int b) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) - b, INT_MIN, INT_MAX));
    }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const GdiRect&) const = default;
};

enum GdiBkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// Text alignment (SetTextAlign).
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// DrawText formats.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;

enum class GdiClipMode { kReplace, kIntersect };

struct GdiTextMetric {
    int height = 0; // ascent + descent: the cell
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0; // cell height less the character height
    int externalLeading = 0;
    int aveCharWidth = 0;
};

class GdiCanvas {
public:
    // dpi: the resolution of the device the canvas stands for (what GetDeviceCaps would report);
    // 0 takes the painter device's logical dpi.
    explicit GdiCanvas(QPainter& painter, int dpi = 0);
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    QPainter& painter() { return painter_; }
    int dpi() const { return dpi_; }

    // The device's whole drawable area in device pixels: set explicitly, else the painter device's
    // size; for a recorded picture (no fixed size) a square far larger than any page.
    QRect deviceRect() const;
    void setDeviceRect(const QRect& rect) { deviceRect_ = rect; }

    const GdiPen& pen() const { return pen_; }
    void setPen(const GdiPen& pen) { pen_ = pen; }
    const GdiBrush& brush() const { return brush_; }
    void setBrush(const GdiBrush& brush);
    const GdiFont& font() const { return font_; }
    void setFont(const GdiFont& font) { font_ = font; }
    GdiBkMode bkMode() const { return bkMode_; }
    void setBkMode(GdiBkMode mode) { bkMode_ = mode; }
    TColor bkColor() const { return bkColor_; }
    void setBkColor(TColor color) { bkColor_ = color; }
    unsigned textAlign() const { return textAlign_; }
    void setTextAlign(unsigned align) { textAlign_ = align; }

    // Figures: filled with the brush, outlined with the pen.
    void rectangle(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    // cornerWidth x cornerHeight is the size of the corner ellipse.
    void roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void polygon(const QPolygon& points); // alternate fill
    // Fill only, no outline, with a solid colour or with the current brush.
    void fillRect(const GdiRect& rect, TColor color);
    void fillRect(const GdiRect& rect);

    // Lines with the pen; the end point of each segment is left out.
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    QPoint penPos() const { return penPos_; }
    void polyline(const QPolygon& points);

    // Text in the font's colour at the reference point (text alignment and escapement apply).
    void textOut(int x, int y, const QString& text);
    // The same, clipped to rect (the background fills rect when opaque).
    void textRect(const GdiRect& rect, int x, int y, const QString& text);
    // Unturned size of the text cell: width of the advances, height of the cell.
    QSize textExtent(const QString& text) const;
    int textWidth(const QString& text) const { return textExtent(text).width(); }
    int textHeight(const QString& text) const { return textExtent(text).height(); }
    // How many characters from the start fit into maxExtent pixels (a surrogate pair counts as
    // two and is never split).
    int textFit(const QString& text, int maxExtent) const;
    GdiTextMetric textMetrics() const;
    // DrawText: lines at CR/LF (unless DT_SINGLELINE), DT_WORDBREAK breaks between words at blanks
    // (a word wider than the rectangle stays whole), horizontal alignment, DT_VCENTER/DT_BOTTOM with
    // DT_SINGLELINE, tabs to 8 average characters with DT_EXPANDTABS, clipped to rect unless
    // DT_NOCLIP. DT_CALCRECT draws nothing and sets rect's right and bottom to the text's extent.
    // Returns the height of the text.
    int drawText(const QString& text, GdiRect& rect, unsigned format);

    // Path bracket: between beginPath and endPath, text output adds its outlines to the path
    // instead of painting; strokePath/fillPath then paint it with the pen or the brush and empty it.
    void beginPath();
    void endPath();
    bool inPath() const { return inPath_; }
    const QPainterPath& path() const { return path_; }
    void strokePath();
    void fillPath();

    // Clip regions as paths in device pixels (right and bottom edges of shapes are outside).
    void setClipPath(const QPainterPath& path, GdiClipMode mode = GdiClipMode::kReplace);
    void removeClip();
    bool hasClip() const;

    // Pictures stretched into rect; a null image or an empty rectangle draws nothing.
    void stretchDraw(const GdiRect& rect, const QImage& image);
    void stretchDraw(const GdiRect& rect, const GdiMetafile& metafile);

private:
    void figure(int left, int top, int right, int bottom,
                const std::function<void(QPainterPath&, const QRectF&, qreal)>& addShape);
    void fillShape(const QPainterPath& shape, const QBrush& brush);
    void outlineFigure(const QPainterPath& outer, const QPainterPath& inner, const QPainterPath& styled);
    void strokeStyledPath(const QPainterPath& path);
    void drawLineSegment(QPoint from, QPoint to);
    void drawTextLine(int x, int y, const QString& text, const GdiRect* clip);
    QBrush brushOf(const GdiBrush& brush) const;

    QPainter& painter_;
    int dpi_;
    std::optional<QRect> deviceRect_;
    GdiPen pen_;
    GdiBrush brush_;
    GdiFont font_;
    GdiBkMode bkMode_ = OPAQUE;
    TColor bkColor_ = clWhite;
    unsigned textAlign_ = TA_LEFT | TA_TOP;
    QPoint penPos_;
    bool inPath_ = false;
    QPainterPath path_;
};

// The lines drawText's word break makes of one line, measuring with fitOf: a line that does not fit
// ends at a blank so that it does, the blanks around the break dropped, and a word wider than the
// line stays whole on a line of its own; the last piece keeps its blanks. Each line is measured through a
// window a little longer than it, so a long line costs measuring in proportion to its length.
QStringList wordBreakLines(const QString& line, const TextFit& fitOf);

} // namespace platform
