/*
 * Breaking and measuring helpers for the text objects: wrapping goes through the print engine's
 * wrapper, and the rest turn line counts, heights, spacing and line widths into pixels.
 */
#include "objects/textwrap.h"

#include "print/vlpwordwrap.h"

#include <algorithm>
#include <limits>

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

} // namespace

void WrapLines(const QStringList& lines, QStringList& out, const platform::GdiFont& font, bool byWord,
               int maxWidth) {
    WrapPrintLines(lines, out, font, byWord, maxWidth);
}

int objects::TextBlockHeight(qsizetype n, int h, int p, int wordWrapBase) {
    const long long lines = n;
    // Base 1 with three lines, h 14 and p 2 gives 3x14+2x2 = 46; another base gives 2x2+14 = 18.
    // Counting in long long keeps a large product from overflowing before the clamp to int.
    const long long height = wordWrapBase == 1 ? lines * h + (lines - 1) * p : (lines - 1) * p + h;
    return static_cast<int>(std::clamp<long long>(height, 0, std::numeric_limits<int>::max()));
}

int objects::TextLinePitch(int h, int p, int wordWrapBase) {
    return wordWrapBase == 1 ? h + p : p;
}

int objects::WidestTextLine(const QStringList& lines, const platform::GdiFont& font) {
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, platform::textExtentOf(font, line).width());
    return widest;
}

int objects::UnbrokenWidth(const QString& paragraph, const platform::GdiFont& font, bool byWord) {
    const qsizetype n = paragraph.size();
    int widest = 0;
    qsizetype start = 0;
    while (start < n) {
        // Each piece ends just after a '|', which stays with the text before it. Trailing blanks
        // of the last piece are dropped. When breaking by word, a piece with a blank before its
        // bar runs on to the end of the word that follows the bar.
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
