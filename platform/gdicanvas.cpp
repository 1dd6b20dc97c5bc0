/*
 * Turns GDI-style drawing calls into QPainter calls on device pixels, keeping the pen, brush,
 * font, background mode and colour, text alignment and a path being recorded as state shared by
 * every call. Filled figures go through figure, which builds the same shape three times (fill box,
 * grown outer box, shrunk inner box) and hands them to fillShape and outlineFigure. Thin or dashed
 * lines end in strokeStyledPath, wider ones in a QPainterPathStroker outline. Text goes from
 * drawText through wordBreakLines to drawTextLine, which paints or, between beginPath and endPath,
 * adds glyph outlines to path_ for strokePath or fillPath to paint and empty.
 */
#include "platform/gdicanvas.h"

#include "platform/gdimetafile.h"
#include "platform/gdistyles.h"
#include "platform/pdftext.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace platform {

namespace {

// Half the side of the square standing for a device without a fixed size (a recorded picture).
constexpr int kUnboundedHalf = 1 << 22;

// Pixels around a text's glyphs that smoothing may still touch.
constexpr qreal kInkMargin = 1;

// The side of the tile Qt's hatch patterns repeat in, in pixels.
constexpr int kHatchTile = 8;

// The rectangle of a figure with l..r-1 normalised as the Windows calls do.
void normalise(int& left, int& top, int& right, int& bottom) {
    // Only the order of the corners changes: (10, 0, 0, 5) becomes (0, 0, 10, 5), still with right
    // and bottom exclusive.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

// The pixels of rect as a QRectF: its corners may lie at both ends of the int range, which no QRect
// spans.
QRectF spannedRect(const GdiRect& rect) {
    // The differences are taken in qreal so they cannot overflow: left INT_MIN and right INT_MAX
    // give a width of about 4.29e9.
    return QRectF(rect.left, rect.top, qreal(rect.right) - rect.left, qreal(rect.bottom) - rect.top);
}

QRectF adjustedBy(const QRectF& r, qreal d) {
    // A positive d grows every side by d; a negative d shrinks it.
    return r.adjusted(-d, -d, d, d);
}

// The end of a one-pixel line one pixel short of `to` along the major axis.
QPoint lastDrawnPoint(QPoint from, QPoint to) {
    // In 64 bits: the ends may lie at both ends of the int range.
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    // n is the number of pixel steps along the major axis; each delta is scaled by (n-1)/n, so
    // (0,0) to (10,4) gives n 10 and (9, round(3.6)) = (9,4). With n 0 or 1 there is nothing
    // before `to`, so from is returned.
    const long long n = std::max(std::abs(dx), std::abs(dy));
    if (n <= 1) return from;
    const auto part = [n](long long d) {
        return std::llround(static_cast<double>(d) * static_cast<double>(n - 1) / static_cast<double>(n));
    };
    // Between from and to, so within int.
    return QPoint(static_cast<int>(from.x() + part(dx)), static_cast<int>(from.y() + part(dy)));
}

// Tab stops fall every 8 characters of the output: "ab\tc" becomes "ab", six blanks and "c"; the
// do-while adds at least one blank, so a tab already at column 8 runs to 16.
QString expandTabs(const QString& line) {
    if (!line.contains(QLatin1Char('\t'))) return line;
    QString out;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t')) {
            do out += QLatin1Char(' ');
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Only ' ' counts as a blank here; tabs are words' characters. Leading blanks of the whole line
// are kept, since pos starts at 0 without skipping.
QStringList wordBreakLines(const QString& line, const TextFit& fitOf) {
    const auto isBlank = [&line](qsizetype i) { return line.at(i) == QLatin1Char(' '); };
    QStringList out;
    WindowedFit fit(line, fitOf);
    const qsizetype n = line.size();
    qsizetype pos = 0;
    while (true) {
        // f is how many characters from pos fit; when it reaches the count left, everything from
        // pos fits.
        const qsizetype f = fit.from(pos);
        if (f >= n - pos) {
            // The rest fits as it is, blanks and all.
            out << line.mid(pos);
            return out;
        }
        // The line ends at the last blank at or before the first character that does not fit,
        // though not at the line's first character; failing that, after the word.
        qsizetype cut = -1;
        // The search starts at the first character that does not fit and stops short of pos. With
        // "aaa bbb ccc" and f 5 from pos 0, indices 5 and 4 are letters and 3 is a blank, so cut
        // is 3 and the line is "aaa".
        for (qsizetype i = pos + f; i > pos; --i) {
            if (isBlank(i)) {
                cut = i;
                break;
            }
        }
        if (cut < 0) {
            // No blank inside the fitting part: the word runs to the next blank. Starting at least
            // one past pos keeps cut above pos, so every turn moves forward even when nothing
            // fits.
            cut = line.indexOf(QLatin1Char(' '), pos + std::max<qsizetype>(f, 1));
            if (cut < 0) {
                out << line.mid(pos);
                return out;
            }
        }
        qsizetype end = cut;
        while (end > pos && isBlank(end - 1)) --end;
        out << line.mid(pos, end - pos);
        pos = cut;
        while (pos < n && isBlank(pos)) ++pos;
        // A line that ends in blanks yields no empty last line.
        if (pos == n) return out;
    }
}

GdiCanvas::GdiCanvas(QPainter& painter, int dpi) : painter_(painter), dpi_(dpi) {
    // A dpi of zero or less falls back to the device's logical dpi, and to 96 with no device or a
    // device reporting none.
    if (dpi_ <= 0) {
        const QPaintDevice* device = painter_.device();
        dpi_ = device != nullptr ? device->logicalDpiX() : 96;
        if (dpi_ <= 0) dpi_ = 96;
    }
}

QRect GdiCanvas::deviceRect() const {
    // An explicitly set rectangle wins over whatever the device reports.
    if (deviceRect_) return *deviceRect_;
    const QPaintDevice* device = painter_.device();
    if (device == nullptr || device->devType() == QInternal::Picture || device->width() <= 0 ||
        device->height() <= 0)
        return QRect(-kUnboundedHalf, -kUnboundedHalf, 2 * kUnboundedHalf, 2 * kUnboundedHalf);
    return QRect(0, 0, device->width(), device->height());
}

void GdiCanvas::setBrush(const GdiBrush& brush) {
    // A later setBkMode overrides the mode chosen here, so the order of the two calls matters.
    brush_ = brush;
    if (brush.style == bsSolid) {
        bkMode_ = OPAQUE;
        bkColor_ = brush.color;
    } else {
        bkMode_ = TRANSPARENT;
    }
}

QBrush GdiCanvas::brushOf(const GdiBrush& brush) const {
    const QBrush qbrush(toQColor(brush.color), QtBrushStyleOf(brush.style));
    // Solid and other non-hatch brushes, and devices at or below the style resolution, use Qt's
    // own pattern unchanged.
    if (!IsHatchBrushStyle(brush.style) || dpi_ <= kStylePixelsPerInch) return qbrush;
    // Hatches keep their spacing and weight on paper: the pattern's tile, enlarged.
    const int tile = kHatchTile * dpi_ / kStylePixelsPerInch;
    QImage pattern(kHatchTile, kHatchTile, QImage::Format_ARGB32_Premultiplied);
    pattern.fill(Qt::transparent);
    QPainter(&pattern).fillRect(pattern.rect(), qbrush);
    return QBrush(pattern.scaled(tile, tile, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void GdiCanvas::fillShape(const QPainterPath& shape, const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) return;
    // A patterned brush leaves gaps, so in opaque mode the background colour is laid under it
    // first; a solid brush covers everything and skips this.
    if (brush.style() != Qt::SolidPattern && bkMode_ == OPAQUE) painter_.fillPath(shape, toQColor(bkColor_));
    painter_.fillPath(shape, brush);
}

// outer and inner bound the outline of a solid pen (inner empty: the pen covers all of outer);
// styled is the one-pixel line a dashed pen follows, in pixel positions.
void GdiCanvas::outlineFigure(const QPainterPath& outer, const QPainterPath& inner,
                              const QPainterPath& styled) {
    if (pen_.style == psClear) return;
    if (IsDashedPenStyle(pen_.style)) {
        strokeStyledPath(styled);
        return;
    }
    // With odd-even fill the inner path cuts a hole in outer, leaving only the pen's ring; an
    // empty inner leaves all of outer filled.
    QPainterPath ring = outer;
    ring.setFillRule(Qt::OddEvenFill);
    if (!inner.isEmpty()) ring.addPath(inner);
    painter_.fillPath(ring, toQColor(pen_.color));
}

void GdiCanvas::strokeStyledPath(const QPainterPath& path) {
    // Width 0 is one device pixel; with antialiasing, the half-pixel shift centres it on pixels,
    // otherwise integer coordinates already hit them.
    const qreal shift = painter_.testRenderHint(QPainter::Antialiasing) ? 0.5 : 0.0;
    const QPainterPath shifted = path.translated(shift, shift);
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    // In opaque mode a solid line in the background colour is drawn first, so the dash gaps show
    // that colour under the pen.
    if (bkMode_ == OPAQUE) {
        QPen gap(toQColor(bkColor_), 0);
        gap.setCapStyle(Qt::SquareCap);
        painter_.setPen(gap);
        painter_.drawPath(shifted);
    }
    QPen pen(toQColor(pen_.color), 0);
    pen.setCapStyle(Qt::SquareCap);
    if (IsDashedPenStyle(pen_.style)) pen.setDashPattern(PenDashPatternOf(pen_.style, dpi_));
    painter_.setPen(pen);
    painter_.drawPath(shifted);
    painter_.restore();
}

// A figure over (left, top) to (right, bottom): addShape adds the figure for a box whose corners
// are moved outward by delta (negative: inward), so the pen's ring can be cut out exactly.
void GdiCanvas::figure(int left, int top, int right, int bottom,
                       const std::function<void(QPainterPath&, const QRectF&, qreal)>& addShape) {
    normalise(left, top, right, bottom);
    // A zero-width or zero-height figure draws nothing, neither fill nor outline.
    if (right == left || bottom == top) return;
    const qreal width = qreal(right) - left, height = qreal(bottom) - top;
    const QRectF box(left, top, width, height);
    QPainterPath shape;
    addShape(shape, box, 0);
    fillShape(shape, brushOf(brush_));
    const int w = std::max(1, pen_.width);
    // For a 10 x 10 box at 0 and w 3, out is 1 and in is 2: the outer box spans -1..11 and the
    // inner 2..8, so the ring covers pixels -1..1 and 8..10, centred on outline pixels 0 and 9.
    // For w 1 the ring is exactly pixels 0 and 9.
    const int out = pen_.style == psInsideFrame ? 0 : (w - 1) / 2;
    const int in = w - out;
    QPainterPath outer, inner, styled;
    addShape(outer, adjustedBy(box, out), out);
    const QRectF innerBox = adjustedBy(box, -in);
    // A pen wider than the figure leaves no inner box, and the ring then fills the whole outer
    // shape.
    if (innerBox.width() > 0 && innerBox.height() > 0) addShape(inner, innerBox, -in);
    // One pixel shorter each way, so a dashed outline runs along pixels left..right-1 like the
    // solid one.
    addShape(styled, QRectF(left, top, width - 1, height - 1), 0);
    outlineFigure(outer, inner, styled);
}

void GdiCanvas::rectangle(int left, int top, int right, int bottom) {
    figure(left, top, right, bottom, [](QPainterPath& p, const QRectF& r, qreal) { p.addRect(r); });
}

void GdiCanvas::ellipse(int left, int top, int right, int bottom) {
    figure(left, top, right, bottom, [](QPainterPath& p, const QRectF& r, qreal) { p.addEllipse(r); });
}

void GdiCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    // The corner ellipse's size halves to radii; adding delta keeps the ring the same width around
    // the corners, e.g. cornerWidth 10 gives rx 5, and 3 on the inner box when in is 2.
    const qreal rx = std::max(0, cornerWidth) / 2.0;
    const qreal ry = std::max(0, cornerHeight) / 2.0;
    figure(left, top, right, bottom, [rx, ry](QPainterPath& p, const QRectF& r, qreal delta) {
        p.addRoundedRect(r, std::max<qreal>(0, rx + delta), std::max<qreal>(0, ry + delta));
    });
}

void GdiCanvas::polygon(const QPolygon& points) {
    if (points.size() < 2) return;
    QPainterPath shape;
    shape.setFillRule(Qt::OddEvenFill);
    // The half-pixel shift puts the vertices on pixel centres; the odd-even rule makes
    // self-crossing parts alternate.
    shape.addPolygon(QPolygonF(points).translated(0.5, 0.5));
    shape.closeSubpath();
    fillShape(shape, brushOf(brush_));
    if (pen_.style == psClear) return;
    const int w = std::max(1, pen_.width);
    if (w == 1 || IsDashedPenStyle(pen_.style)) {
        // The modulo adds the closing edge; each edge omits its end point, which is the next
        // edge's start, so every vertex is drawn once.
        for (qsizetype i = 0; i < points.size(); ++i)
            drawLineSegment(points[i], points[(i + 1) % points.size()]);
        return;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    painter_.fillPath(stroker.createStroke(shape), toQColor(pen_.color));
}

void GdiCanvas::fillRect(const GdiRect& rect, TColor color) {
    if (rect.isEmpty()) return;
    painter_.fillRect(spannedRect(rect), toQColor(color));
}

void GdiCanvas::fillRect(const GdiRect& rect) {
    if (rect.isEmpty()) return;
    QPainterPath shape;
    shape.addRect(spannedRect(rect));
    fillShape(shape, brushOf(brush_));
}

void GdiCanvas::drawLineSegment(QPoint from, QPoint to) {
    if (pen_.style == psClear || from == to) return;
    const int w = std::max(1, pen_.width);
    if (w == 1 || IsDashedPenStyle(pen_.style)) {
        const QPoint last = lastDrawnPoint(from, to);
        QPainterPath line;
        line.moveTo(from);
        line.lineTo(last);
        // A segment of one step leaves only its start pixel, which strokeStyledPath would not
        // mark, so it is drawn as a point.
        if (last == from) {
            const qreal shift = painter_.testRenderHint(QPainter::Antialiasing) ? 0.5 : 0.0;
            painter_.save();
            painter_.setPen(QPen(toQColor(pen_.color), 0));
            painter_.drawPoint(QPointF(from) + QPointF(shift, shift));
            painter_.restore();
            return;
        }
        strokeStyledPath(line);
        return;
    }
    QPainterPath line;
    // Wide lines run the full length to `to` with round caps, centred on pixel centres.
    line.moveTo(QPointF(from) + QPointF(0.5, 0.5));
    line.lineTo(QPointF(to) + QPointF(0.5, 0.5));
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter_.fillPath(stroker.createStroke(line), toQColor(pen_.color));
}

void GdiCanvas::lineTo(int x, int y) {
    drawLineSegment(penPos_, QPoint(x, y));
    // The pen position moves even when nothing was drawn, e.g. with psClear.
    penPos_ = QPoint(x, y);
}

void GdiCanvas::polyline(const QPolygon& points) {
    if (points.size() < 2 || pen_.style == psClear) return;
    const int w = std::max(1, pen_.width);
    if (w == 1 || IsDashedPenStyle(pen_.style)) {
        // Each segment omits its end, so the polyline's last point stays undrawn while inner
        // points are drawn as the start of the next segment.
        for (qsizetype i = 0; i + 1 < points.size(); ++i) drawLineSegment(points[i], points[i + 1]);
        return;
    }
    QPainterPath line;
    line.addPolygon(QPolygonF(points).translated(0.5, 0.5));
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter_.fillPath(stroker.createStroke(line), toQColor(pen_.color));
}

void GdiCanvas::drawTextLine(int x, int y, const QString& text, const GdiRect* clip) {
    // The painter's hint alone does not turn glyph smoothing off.
    const QFont qf = keptQFontOf(font_, painter_.testRenderHint(QPainter::TextAntialiasing));
    const int width = textExtentOf(font_, text).width();
    const int ascent = fontAscentOf(font_);
    const int height = ascent + fontDescentOf(font_);
    int ox = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so it is tested first with its full mask; a
    // 40-pixel text centred gets ox -20. TA_BASELINE (24) likewise contains TA_BOTTOM (8).
    if ((textAlign_ & TA_CENTER) == TA_CENTER)
        ox = -width / 2;
    else if (textAlign_ & TA_RIGHT)
        ox = -width;
    int oy = 0;
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
        oy = -ascent;
    else if (textAlign_ & TA_BOTTOM)
        oy = -height;

    QTransform turn;
    turn.translate(x, y);
    // Escapement is in tenths of a degree; 900 turns by -90 degrees, which with y pointing down is
    // counter-clockwise on the page.
    if (font_.escapement != 0) turn.rotate(-font_.escapement / 10.0);

    if (inPath_) {
        QPainterPath glyphs;
        // Outlines are placed at the baseline, turned about (x, y), cut to the clip and appended;
        // nothing is painted.
        glyphs.addText(QPointF(ox, oy + ascent), qf, text);
        QPainterPath placed = turn.map(glyphs);
        if (clip != nullptr) {
            QPainterPath box;
            box.addRect(QRectF(clip->left, clip->top, clip->width(), clip->height()));
            placed = placed.intersected(box);
        }
        path_.addPath(placed);
        return;
    }
    // Upright text whose glyphs lie inside its clip draws without a clip or a transform of its own:
    // a PDF page would otherwise repeat the whole clip path and graphics state for every line.
    const QRect cell(x + ox, y + oy, width, height);
    const auto inside = [&](const GdiRect& c) {
        // The ink box sits relative to the baseline, hence the ascent in the translation; in
        // opaque mode the background cell must lie inside the clip as well.
        QRectF covered = textInkOf(font_, text)
                             .translated(x + ox, y + oy + ascent)
                             .adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
        if (bkMode_ == OPAQUE) covered |= QRectF(cell);
        return QRectF(c.left, c.top, c.width(), c.height()).contains(covered);
    };
    if (font_.escapement == 0 && (clip == nullptr || inside(*clip))) {
        if (bkMode_ == OPAQUE) painter_.fillRect(cell, toQColor(bkColor_));
        // Only the pen is swapped back, so the painter's clip and transform are left as they were.
        const QPen pen = painter_.pen();
        painter_.setPen(toQColor(font_.color));
        drawReadableText(painter_, QPointF(x + ox, y + oy + ascent), qf, text);
        painter_.setPen(pen);
        return;
    }
    painter_.save();
    // The clip is set before the transform, so it stays upright in device pixels while the text
    // turns.
    if (clip != nullptr)
        painter_.setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()), Qt::IntersectClip);
    painter_.setTransform(turn, true);
    // Drawn relative to the turned origin, so the background cell turns with the text.
    if (bkMode_ == OPAQUE) painter_.fillRect(QRect(ox, oy, width, height), toQColor(bkColor_));
    painter_.setPen(toQColor(font_.color));
    drawReadableText(painter_, QPointF(ox, oy + ascent), qf, text);
    painter_.restore();
}

void GdiCanvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    drawTextLine(x, y, text, nullptr);
}

void GdiCanvas::textRect(const GdiRect& rect, int x, int y, const QString& text) {
    if (rect.isEmpty()) return;
    // The whole rectangle is filled even for empty text, but not while a path is being recorded.
    if (bkMode_ == OPAQUE && !inPath_) fillRect(rect, bkColor_);
    if (text.isEmpty()) return;
    drawTextLine(x, y, text, &rect);
}

QSize GdiCanvas::textExtent(const QString& text) const {
    return textExtentOf(font_, text);
}

int GdiCanvas::textFit(const QString& text, int maxExtent) const {
    return textFitOf(font_, text, maxExtent);
}

GdiTextMetric GdiCanvas::textMetrics() const {
    const QFont qf = keptQFontOf(font_);
    const QFontMetrics m(qf);
    GdiTextMetric tm;
    tm.ascent = fontAscentOf(font_);
    tm.descent = fontDescentOf(font_);
    tm.height = tm.ascent + tm.descent;
    // The cell height less the font's pixel size, never negative: ascent 13 and descent 3 with
    // pixel size 13 give 3.
    tm.internalLeading = std::max(0, tm.height - qf.pixelSize());
    tm.externalLeading = std::max(0, m.leading());
    tm.aveCharWidth = m.averageCharWidth();
    return tm;
}

int GdiCanvas::drawText(const QString& text, GdiRect& rect, unsigned format) {
    QStringList lines;
    if (format & DT_SINGLELINE) {
        QString one = text;
        // CR/LF pairs are replaced first so a pair becomes one blank, not two.
        one.replace(QLatin1String("\r\n"), QLatin1String(" "));
        one.replace(QLatin1Char('\n'), QLatin1Char(' '));
        one.replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines << one;
    } else {
        QString normalised = text;
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // A trailing newline leaves an empty last line, which still counts in the returned height.
        lines = normalised.split(QLatin1Char('\n'));
    }
    if (format & DT_EXPANDTABS)
        for (QString& line : lines) line = expandTabs(line);
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        QStringList broken;
        const int width = rect.width();
        const TextFit fitOf = [&](const QString& piece) { return qsizetype{textFitOf(font_, piece, width)}; };
        for (const QString& line : lines) broken << wordBreakLines(line, fitOf);
        lines = broken;
    }
    // Lines follow one another by the cell height, without external leading.
    const int lineHeight = fontAscentOf(font_) + fontDescentOf(font_);
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, textExtent(line).width());
        // Only right and bottom change; word breaking has already used the incoming width.
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }
    int y = rect.top;
    // Vertical placement applies only to a single line; several lines always start at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = rect.bottom - lineHeight;
        else if (format & DT_VCENTER)
            y = rect.top + (rect.height() - lineHeight) / 2;
    }
    const unsigned savedAlign = textAlign_;
    // Alignment is forced to top-left so each computed (x, y) is the cell's corner; it is put back
    // after the loop.
    textAlign_ = TA_LEFT | TA_TOP;
    const GdiRect clip = rect;
    for (const QString& line : lines) {
        const int w = textExtent(line).width();
        int x = rect.left;
        if (format & DT_RIGHT)
            x = rect.right - w;
        else if (format & DT_CENTER)
            x = rect.left + (rect.width() - w) / 2;
        // Empty lines are not drawn but still advance y.
        if (!line.isEmpty()) drawTextLine(x, y, line, (format & DT_NOCLIP) ? nullptr : &clip);
        y += lineHeight;
    }
    textAlign_ = savedAlign;
    return total;
}

void GdiCanvas::beginPath() {
    inPath_ = true;
    // Any path left from an earlier bracket is discarded.
    path_ = QPainterPath();
}

void GdiCanvas::endPath() {
    // path_ is kept so strokePath or fillPath can paint it afterwards.
    inPath_ = false;
}

void GdiCanvas::strokePath() {
    if (pen_.style != psClear && !path_.isEmpty()) {
        const int w = std::max(1, pen_.width);
        if (w == 1 || IsDashedPenStyle(pen_.style)) {
            strokeStyledPath(path_);
        } else {
            QPainterPathStroker stroker;
            stroker.setWidth(w);
            stroker.setJoinStyle(Qt::RoundJoin);
            stroker.setCapStyle(Qt::RoundCap);
            painter_.fillPath(stroker.createStroke(path_), toQColor(pen_.color));
        }
    }
    // The path is emptied even when the pen is clear or nothing was drawn.
    path_ = QPainterPath();
}

void GdiCanvas::fillPath() {
    if (!path_.isEmpty()) fillShape(path_, brushOf(brush_));
    path_ = QPainterPath();
}

void GdiCanvas::setClipPath(const QPainterPath& path, GdiClipMode mode) {
    // With no clip yet there is nothing to intersect, so the path simply becomes the clip.
    if (mode == GdiClipMode::kIntersect && painter_.hasClipping())
        painter_.setClipPath(path, Qt::IntersectClip);
    else
        painter_.setClipPath(path, Qt::ReplaceClip);
}

void GdiCanvas::removeClip() {
    // Clipping is switched off; hasClip reports the painter's own state, so clips set on it
    // directly count too.
    painter_.setClipping(false);
}

bool GdiCanvas::hasClip() const {
    return painter_.hasClipping();
}

void GdiCanvas::stretchDraw(const GdiRect& rect, const QImage& image) {
    if (image.isNull() || rect.isEmpty()) return;
    // Qt scales the image to the rectangle's size.
    painter_.drawImage(QRect(rect.left, rect.top, rect.width(), rect.height()), image);
}

void GdiCanvas::stretchDraw(const GdiRect& rect, const GdiMetafile& metafile) {
    if (rect.isEmpty()) return;
    // The metafile plays itself into the painter at the rectangle's position and size.
    metafile.stretchDraw(painter_, rect.left, rect.top, rect.width(), rect.height());
}

} // namespace platform
