#include "objects/textwrap.h"

#include <algorithm>
#include <limits>

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

// A window this much longer than the characters that fit decides the fit as the whole rest would:
// the fit stops inside it, so nothing past it was looked at (a surrogate pair may straddle its end).
constexpr qsizetype kWindowMargin = 2;
constexpr qsizetype kFirstWindow = 32;

// How many characters of text from pos fit into maxWidth, as the whole rest would measure them.
// window carries the window length over from one line to the next.
qsizetype fitFrom(const QString& text, qsizetype pos, const platform::GdiFont& font, int maxWidth,
                  qsizetype& window) {
    const qsizetype rest = text.size() - pos;
    while (true) {
        const qsizetype length = std::min(window, rest);
        // A copy of its own: the measuring keeps short texts, and a shared piece would pin the whole text.
        const QString piece(text.constData() + pos, length);
        const qsizetype fit = platform::textFitOf(font, piece, maxWidth);
        if (length == rest || fit + kWindowMargin < length) {
            window = std::max(kFirstWindow, 2 * fit + 2 * kWindowMargin);
            return fit;
        }
        window *= 2;
    }
}

} // namespace

void WrapParagraph(const QString& text, QStringList& out, const platform::GdiFont& font, bool byWord,
                   int maxWidth) {
    const qsizetype n = text.size();
    qsizetype pos = 0;
    qsizetype window = kFirstWindow;
    while (pos < n) {
        qsizetype f = fitFrom(text, pos, font, maxWidth, window);
        if (f == 0) {
            // Every line takes at least one character, a surrogate pair whole.
            f = (pos + 1 < n && text.at(pos).isHighSurrogate() && text.at(pos + 1).isLowSurrogate()) ? 2 : 1;
        } else if (byWord && pos + f < n && !isBlank(text.at(pos + f))) {
            // Back to the last blank that fits (it stays on the line); a word ending right at the
            // edge stays whole.
            for (qsizetype q = pos + f - 1; q >= pos; --q) {
                if (isBlank(text.at(q))) {
                    f = q - pos + 1;
                    break;
                }
            }
        }
        qsizetype end = pos + f;
        for (qsizetype i = pos; i < end; ++i) {
            if (text.at(i) == QLatin1Char('|')) {
                // "|" always ends the line and is consumed.
                end = i;
                f = i - pos + 1;
                break;
            }
        }
        while (end > pos && isBlank(text.at(end - 1))) --end;
        out << QString(text.constData() + pos, end - pos);
        pos += f;
        while (pos < n && isBlank(text.at(pos))) ++pos;
    }
}

void WrapLines(const QStringList& lines, QStringList& out, const platform::GdiFont& font, bool byWord,
               int maxWidth) {
    for (const QString& line : lines) {
        if (line.isEmpty())
            out << QString();
        else
            WrapParagraph(line, out, font, byWord, maxWidth);
    }
}

int TextBlockHeight(qsizetype n, int h, int p, int wordWrapBase) {
    const long long lines = n;
    const long long height = wordWrapBase == 1 ? lines * h + (lines - 1) * p : (lines - 1) * p + h;
    return static_cast<int>(std::clamp<long long>(height, 0, std::numeric_limits<int>::max()));
}

int TextLinePitch(int h, int p, int wordWrapBase) {
    return wordWrapBase == 1 ? h + p : p;
}

int WidestTextLine(const QStringList& lines, const platform::GdiFont& font) {
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, platform::textExtentOf(font, line).width());
    return widest;
}

int UnbrokenWidth(const QString& paragraph, const platform::GdiFont& font, bool byWord) {
    const qsizetype n = paragraph.size();
    int widest = 0;
    qsizetype start = 0;
    while (start < n) {
        const qsizetype bar = paragraph.indexOf(QLatin1Char('|'), start);
        qsizetype end = bar < 0 ? n : bar + 1;
        if (bar < 0) {
            while (end > start && isBlank(paragraph.at(end - 1))) --end;
        } else if (byWord) {
            bool blankBefore = false;
            for (qsizetype i = start; i < bar && !blankBefore; ++i) blankBefore = isBlank(paragraph.at(i));
            if (blankBefore)
                while (end < n && !isBlank(paragraph.at(end))) ++end;
        }
        const QString piece(paragraph.constData() + start, end - start);
        widest = std::max(widest, platform::textExtentOf(font, piece).width());
        if (bar < 0) break;
        start = bar + 1;
        while (start < n && isBlank(paragraph.at(start))) ++start;
    }
    return widest;
}
