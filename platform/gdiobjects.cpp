#include "platform/gdiobjects.h"

#include "platform/gdimath.h"
#include "platform/gdiobjectscache.h"
#include "platform/gdiscreen.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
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

// Fonts kept ready with their metrics and what was measured with them: building a font and its
// metrics, and shaping a text, cost far more than looking them up. GUI thread only.
constexpr std::size_t kKeptFonts = 16;
// Direct-mapped tables per font (powers of two): a lookup hashes once, a miss overwrites one slot.
constexpr int kCharSlotBits = 9;
constexpr std::size_t kCharSlots = std::size_t{1} << kCharSlotBits;
constexpr std::size_t kTextSlots = 1024;
// Longer texts are measured each time: they are rarely measured twice, and slots stay small.
constexpr qsizetype kMaxKeptTextLength = 128;

struct CharSlot {
    char32_t code = 0;
    bool used = false;
    qreal advance = 0;
};

struct TextSlot {
    std::size_t hash = 0;
    bool used = false;
    QString text;
    qreal advance = 0;
};

struct InkSlot {
    std::size_t hash = 0;
    bool used = false;
    QString text;
    QRectF ink;
};

struct Measure {
    explicit Measure(const GdiFont& f)
        : name(f.name), height(f.height), style(f.style), font(f.toQFont()), unsmoothed(font), metrics(font) {
        unsmoothed.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics whole(font);
        ascent = whole.ascent();
        descent = whole.descent();
    }
    // What toQFont() reads: the escapement, colour and resolution do not change the QFont.
    bool matches(const GdiFont& f) const { return height == f.height && style == f.style && name == f.name; }

    QString name;
    int height;
    std::uint8_t style;
    QFont font;
    QFont unsmoothed;
    QFontMetricsF metrics;
    int ascent = 0;
    int descent = 0;
    std::vector<CharSlot> chars; // kCharSlots once used
    std::vector<TextSlot> texts; // kTextSlots once used
    std::vector<InkSlot> inks;   // kTextSlots once used
};

Measure& measureOf(const GdiFont& font) {
    // Kept for the program's life (never destroyed after the application). Most recent last.
    static auto* const cachePtr = new std::vector<std::unique_ptr<Measure>>;
    std::vector<std::unique_ptr<Measure>>& cache = *cachePtr;
    for (auto it = cache.rbegin(); it != cache.rend(); ++it) {
        if (!(*it)->matches(font)) continue;
        if (it != cache.rbegin()) std::rotate(std::prev(it.base()), it.base(), cache.end());
        return *cache.back();
    }
    if (cache.size() >= kKeptFonts) cache.erase(cache.begin());
    cache.push_back(std::make_unique<Measure>(font));
    return *cache.back();
}

// The advance of the first n characters of text, measured as a text of their own.
qreal prefixAdvance(Measure& m, const QString& text, qsizetype n) {
    if (n > kMaxKeptTextLength) return m.metrics.horizontalAdvance(n == text.size() ? text : text.left(n));
    const QStringView key = QStringView(text).left(n);
    const std::size_t hash = textHash(key);
    if (m.texts.empty()) m.texts.resize(kTextSlots);
    TextSlot& slot = m.texts[hash & (kTextSlots - 1)];
    if (slot.used && slot.hash == hash && QStringView(slot.text) == key) return slot.advance;
    slot.text = n == text.size() ? text : text.left(n);
    slot.advance = m.metrics.horizontalAdvance(slot.text);
    slot.hash = hash;
    slot.used = true;
    return slot.advance;
}

// The advance of the step characters at i (one code point) measured as a text of their own.
qreal codePointAdvance(Measure& m, const QString& text, qsizetype i, int step) {
    const char32_t code =
        step == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
    if (m.chars.empty()) m.chars.resize(kCharSlots);
    CharSlot& slot = m.chars[(std::uint32_t{code} * 2654435761u) >> (32 - kCharSlotBits)];
    if (slot.used && slot.code == code) return slot.advance;
    slot.advance = m.metrics.horizontalAdvance(text.mid(i, step));
    slot.code = code;
    slot.used = true;
    return slot.advance;
}

} // namespace

QSize textExtentOf(const GdiFont& font, const QString& text) {
    Measure& m = measureOf(font);
    return QSize(static_cast<int>(std::lround(prefixAdvance(m, text, text.size()))), m.ascent + m.descent);
}

QRectF textInkOf(const GdiFont& font, const QString& text) {
    Measure& m = measureOf(font);
    if (text.size() > kMaxKeptTextLength) return m.metrics.tightBoundingRect(text);
    const std::size_t hash = textHash(text);
    if (m.inks.empty()) m.inks.resize(kTextSlots);
    InkSlot& slot = m.inks[hash & (kTextSlots - 1)];
    if (slot.used && slot.hash == hash && slot.text == text) return slot.ink;
    slot.text = text;
    slot.ink = m.metrics.tightBoundingRect(text);
    slot.hash = hash;
    slot.used = true;
    return slot.ink;
}

int fontAscentOf(const GdiFont& font) {
    return measureOf(font).ascent;
}
int fontDescentOf(const GdiFont& font) {
    return measureOf(font).descent;
}

QFont keptQFontOf(const GdiFont& font, bool smoothed) {
    const Measure& m = measureOf(font);
    return smoothed ? m.font : m.unsmoothed;
}

int textFitOf(const GdiFont& font, const QString& text, int maxExtent) {
    if (text.isEmpty() || maxExtent < 0) return 0;
    Measure& m = measureOf(font);
    const qsizetype size = text.size();
    const auto fits = [&](qsizetype n) { return std::lround(prefixAdvance(m, text, n)) <= maxExtent; };
    if (fits(size)) return static_cast<int>(size);
    const auto stepOf = [&](qsizetype i) {
        return (text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    };
    const auto insidePair = [&](qsizetype i) {
        return i > 0 && i < size && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate();
    };
    // The last prefix in [lo, hi) that fits, given that lo fits and hi does not, by halves.
    const auto lastFitBetween = [&](qsizetype lo, qsizetype hi) {
        while (lo + stepOf(lo) < hi) {
            qsizetype mid = lo + (hi - lo) / 2;
            if (insidePair(mid)) --mid;
            if (mid <= lo) mid = lo + stepOf(lo);
            (fits(mid) ? lo : hi) = mid;
        }
        return static_cast<int>(lo);
    };
    // A first guess from the single advances, then the whole prefixes decide (shaping and tab stops
    // may differ): a few steps a character at a time, then a search by halves (upwards after steps
    // that double), so that a poor guess costs a few measurements rather than one per character.
    qsizetype n = 0;
    qreal sum = 0;
    while (n < size) {
        const int step = stepOf(n);
        const qreal w = codePointAdvance(m, text, n, step);
        if (std::lround(sum + w) > maxExtent) break;
        sum += w;
        n += step;
    }
    constexpr int singleSteps = 4;
    if (!fits(n)) {
        for (int k = 0; k < singleSteps; ++k) {
            const qsizetype shorter = n - (insidePair(n - 1) ? 2 : 1);
            if (fits(shorter)) return static_cast<int>(shorter);
            n = shorter;
            if (n == 0) return 0;
        }
        return lastFitBetween(0, n);
    }
    for (int k = 0; k < singleSteps; ++k) {
        const qsizetype longer = n + stepOf(n);
        if (!fits(longer)) return static_cast<int>(n);
        n = longer;
    }
    for (qsizetype d = 2 * singleSteps;; d *= 2) {
        qsizetype longer = std::min(size, n + d);
        if (insidePair(longer)) --longer;
        if (longer == size || !fits(longer)) return lastFitBetween(n, longer);
        n = longer;
    }
}

qsizetype WindowedFit::from(qsizetype pos, qsizetype deciding) {
    // A window this much longer than the characters that fit in it fits as the whole rest would:
    // the fit stopped inside it, so nothing past it was looked at (a surrogate pair may straddle
    // its end).
    constexpr qsizetype margin = 2;
    const qsizetype rest = text_.size() - pos;
    const qsizetype cap = deciding < rest - margin ? deciding + margin : rest;
    while (true) {
        const qsizetype length = std::min(window_, cap);
        // A copy of its own: the measuring keeps short texts, and a shared piece would pin the
        // whole text.
        const qsizetype fit =
            std::clamp<qsizetype>(fitOf_(QString(text_.constData() + pos, length)), 0, length);
        // At the cap a fit that reached its margin is past what decides.
        if (length == cap || fit + margin < length) {
            window_ = 2 * (fit + margin);
            return fit;
        }
        window_ *= 2;
    }
}

} // namespace platform
