// Draw of single texts and text boxes.
#include "print/vlptextobjects.h"

#include "platform/gdiobjectscache.h"
#include "platform/gdiscreen.h"
#include "platform/rounding.h"
#include "print/vlpwordwrap.h"

#include <QHashFunctions>
#include <algorithm>
#include <limits>
#include <optional>

using namespace platform;

namespace {

// A line whose top is not this many pixels above the box's bottom is left out.
constexpr int kBottomMargin = 5;

QString expanded(const TVLPDrawContext* preview, const QString& text, int pageNo) {
    return preview != nullptr ? preview->ExpandPlaceholders(text, pageNo) : text;
}

// Everything the wrapped lines depend on: the font as it measures (its resolution is in its height).
struct WrapKey {
    QString text;
    QString fontName;
    int fontHeight = 0;
    std::uint8_t fontStyle = 0;
    bool breakAtBlanks = false;
    int maxWidth = 0;
    bool operator==(const WrapKey&) const = default;
};

size_t qHash(const WrapKey& k, size_t seed = 0) {
    return qHashMulti(seed, textHash(k.text), textHash(k.fontName), k.fontHeight, k.fontStyle,
                      k.breakAtBlanks, k.maxWidth);
}

// The labels of a sheet repeat their texts, and each is measured when recorded and again whenever
// it is drawn at the same size: wrapped lines are kept (GUI thread only).
constexpr qsizetype kKeptWraps = 2048;
// Longer texts are wrapped each time, so that the cache stays small (a few megabytes at most).
constexpr qsizetype kMaxKeptWrapLength = 512;

QStringList wrappedLines(const QString& text, const GdiFont& font, bool breakAtBlanks, int maxWidth) {
    static auto* const kept = new BoundedCache<WrapKey, QStringList>(kKeptWraps); // lives with the program
    const bool keep = text.size() <= kMaxKeptWrapLength;
    WrapKey key;
    if (keep) {
        key = WrapKey{text, font.name, font.height, font.style, breakAtBlanks, maxWidth};
        if (std::optional<QStringList> lines = kept->find(key)) return *std::move(lines);
    }
    QStringList lines;
    WrapPrintLines(print::SplitTextLines(text), lines, font, breakAtBlanks, maxWidth);
    if (keep) kept->insert(key, lines);
    return lines;
}

} // namespace

print::TVLPTextBoxLayout print::LayoutTextBoxLines(const QString& text, const GdiFont& font,
                                                   bool breakAtBlanks, int maxWidth, int wordWrapBase,
                                                   int gapPixels) {
    print::TVLPTextBoxLayout layout;
    // The height of "M": the font's cell.
    layout.LineHeight = fontAscentOf(font) + fontDescentOf(font);
    layout.Gap = gapPixels;
    layout.Lines = wrappedLines(text, font, breakAtBlanks, maxWidth);
    const long long n = layout.Lines.size();
    const long long h = layout.LineHeight;
    const long long g = layout.Gap;
    const long long block = wordWrapBase == 1 ? g * (n - 1) + n * h : g * (n - 1) + h;
    layout.BlockHeight = static_cast<int>(std::clamp<long long>(block, 0, std::numeric_limits<int>::max()));
    return layout;
}

void TVLPTextObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext* preview) const {
    const QString text = expanded(preview, Text, 1);
    ApplyBrush(canvas, Brush);
    ApplyFont(canvas, Font, dpi);
    canvas.textOut(print::HundredthsToDevice(X, dpi, origin.x()),
                   print::HundredthsToDevice(Y, dpi, origin.y()), text);
}

void TVLPTextBoxObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin,
                             const TVLPDrawContext* preview) const {
    ApplyBrush(canvas, Brush);
    ApplyFont(canvas, Font, dpi);
    ApplyPen(canvas, Pen);
    const int l = print::HundredthsToDevice(X, dpi, origin.x());
    int t = print::HundredthsToDevice(Y, dpi, origin.y());
    const int r = print::HundredthsToDevice(Right, dpi, origin.x());
    const int b = print::HundredthsToDevice(Bottom, dpi, origin.y());
    if (Brush.Style != bsClear) {
        canvas.setPen(GdiPen{Brush.Color, psSolid, canvas.pen().width});
        canvas.rectangle(l, t, r, b);
        canvas.setBrush(GdiBrush{Brush.Color, bsClear});
    }
    const QString text = expanded(preview, Text, PageNo);
    const print::TVLPTextBoxLayout layout = print::LayoutTextBoxLines(
        text, canvas.font(), WordWrapGubun, r - l, WordWrapBase, MillimetersToDevicePixels(canvas, RowDist));
    const long long height = static_cast<long long>(b) - t;
    if (Layout == 2) {
        if (height > layout.BlockHeight) t = b - layout.BlockHeight;
    } else if (Layout == 1) {
        const long long free = (height - layout.BlockHeight) / 2;
        if (free > 0) t += static_cast<int>(free);
    }
    unsigned format = DT_NOPREFIX | DT_EXPANDTABS;
    if (Alignment == 1)
        format |= DT_RIGHT;
    else if (Alignment == 2)
        format |= DT_CENTER;
    if (WordWrap) format |= DT_WORDBREAK;
    if (OutlineText) {
        canvas.setBrush(GdiBrush{canvas.brush().color, bsClear});
        // The recorded pen width is in screen pixels: keep the outline as thick on every device.
        const int screenPpi = std::max(1, screenPixelsPerInch());
        const int width = std::max(1, platform::Round(static_cast<long double>(Pen.Width) * dpi / screenPpi));
        canvas.setPen(GdiPen{canvas.font().color, canvas.pen().style, std::min(width, 32767)});
    }
    const int lines = static_cast<int>(layout.Lines.size());
    long long top = t;
    for (int i = 0; i < lines; ++i) {
        const long long lineTop = top;
        top += WordWrapBase == 1 ? static_cast<long long>(layout.LineHeight) + layout.Gap : layout.Gap;
        if (lineTop >= static_cast<long long>(b) - kBottomMargin ||
            lineTop < std::numeric_limits<int>::min() / 2)
            continue;
        const bool last = i == lines - 1;
        const int y = static_cast<int>(lineTop);
        GdiRect rect{l, y, r, (lines > 1 && !last) ? y + layout.LineHeight : b};
        if (OutlineText) {
            canvas.beginPath();
            canvas.drawText(layout.Lines.at(i), rect, format);
            canvas.endPath();
            canvas.strokePath();
        } else {
            canvas.drawText(layout.Lines.at(i), rect, format);
        }
    }
}
