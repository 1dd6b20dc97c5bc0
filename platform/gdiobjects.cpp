#include "platform/gdiobjects.h"

#include "platform/gdimath.h"
#include "platform/gdiscreen.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

namespace {

// The few fonts a drawing uses, kept ready: building a font and its metrics costs more than
// measuring with them.
struct Measure {
    QString name;
    int height = 0;
    std::uint8_t style = 0;
    QFont font;
    QFontMetricsF metrics{QFont()};
    int ascent = 0;
    int descent = 0;
};

const Measure& measureOf(const GdiFont& font) {
    // Kept for the program's life (never destroyed after the application). GUI thread only.
    static auto* const cachePtr = new std::vector<Measure>; // newest last
    std::vector<Measure>& cache = *cachePtr;
    for (auto it = cache.rbegin(); it != cache.rend(); ++it)
        if (it->height == font.height && it->style == font.style && it->name == font.name) return *it;
    if (cache.size() >= 8) cache.erase(cache.begin());
    Measure m;
    m.name = font.name;
    m.height = font.height;
    m.style = font.style;
    GdiFont plain = font;
    plain.escapement = 0;
    m.font = plain.toQFont();
    m.metrics = QFontMetricsF(m.font);
    const QFontMetrics whole(m.font);
    m.ascent = whole.ascent();
    m.descent = whole.descent();
    cache.push_back(std::move(m));
    return cache.back();
}

} // namespace

QSize textExtentOf(const GdiFont& font, const QString& text) {
    const Measure& m = measureOf(font);
    return QSize(static_cast<int>(std::lround(m.metrics.horizontalAdvance(text))), m.ascent + m.descent);
}

int fontAscentOf(const GdiFont& font) {
    return measureOf(font).ascent;
}
int fontDescentOf(const GdiFont& font) {
    return measureOf(font).descent;
}

int textFitOf(const GdiFont& font, const QString& text, int maxExtent) {
    if (text.isEmpty() || maxExtent < 0) return 0;
    const QFontMetricsF& m = measureOf(font).metrics;
    const auto fits = [&](qsizetype n) {
        return std::lround(m.horizontalAdvance(text.left(n))) <= maxExtent;
    };
    if (fits(text.size())) return static_cast<int>(text.size());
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
