#include "platform/gdiobjects.h"

#include "platform/gdimath.h"
#include "platform/gdiscreen.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Em sizes beyond this come only from broken values; Qt would render them as huge paths.
constexpr int kMaxEm = 16000;
constexpr int kDefaultEm = 12;

int emForCellHeight(const QFont& base, int cellHeight) {
    QFont probe(base);
    probe.setPixelSize(256);
    const QFontMetricsF m(probe);
    const qreal cell = m.ascent() + m.descent();
    if (cell <= 0) return cellHeight;
    return static_cast<int>(std::lround(cellHeight * 256.0 / cell));
}

} // namespace

GdiFont::GdiFont() : pixelsPerInch(screenPixelsPerInch()) {}

int GdiFont::size() const {
    return -MulDiv(height, 72, pixelsPerInch);
}

void GdiFont::setSize(int points) {
    height = -MulDiv(points, pixelsPerInch, 72);
}

QFont GdiFont::toQFont() const {
    QFont f(name);
    f.setBold((style & fsBold) != 0);
    f.setItalic((style & fsItalic) != 0);
    f.setUnderline((style & fsUnderline) != 0);
    f.setStrikeOut((style & fsStrikeOut) != 0);
    // The Windows text calls place glyphs by their advances without kerning.
    f.setKerning(false);
    int em = kDefaultEm;
    if (height < 0)
        em = height == std::numeric_limits<int>::min() ? kMaxEm : -height;
    else if (height > 0)
        em = emForCellHeight(f, height);
    f.setPixelSize(std::clamp(em, 1, kMaxEm));
    return f;
}

QSize textExtentOf(const GdiFont& font, const QString& text) {
    const QFont f = font.toQFont();
    const QFontMetrics mi(f);
    const QFontMetricsF mf(f);
    return QSize(static_cast<int>(std::lround(mf.horizontalAdvance(text))), mi.ascent() + mi.descent());
}

int textFitOf(const GdiFont& font, const QString& text, int maxExtent) {
    if (text.isEmpty() || maxExtent < 0) return 0;
    const QFont f = font.toQFont();
    const QFontMetricsF m(f);
    const auto fits = [&](qsizetype n) {
        return std::lround(m.horizontalAdvance(text.left(n))) <= maxExtent;
    };
    const auto stepOf = [&](qsizetype i) {
        return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2
                                                                                                        : 1;
    };
    // A first guess from the single advances, then the whole prefix decides (shaping may differ).
    qsizetype n = 0;
    qreal sum = 0;
    while (n < text.size()) {
        const int step = stepOf(n);
        const qreal w = m.horizontalAdvance(text.mid(n, step));
        if (std::lround(sum + w) > maxExtent) break;
        sum += w;
        n += step;
    }
    while (n > 0 && !fits(n)) {
        --n;
        if (n > 0 && text.at(n).isLowSurrogate() && text.at(n - 1).isHighSurrogate()) --n;
    }
    while (n < text.size()) {
        const int step = stepOf(n);
        if (!fits(n + step)) break;
        n += step;
    }
    return static_cast<int>(n);
}

} // namespace platform
