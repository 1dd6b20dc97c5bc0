// drawText's word break measures each line through a window: its lines are those of the rule
// measured on the whole rest of the line, and a long line costs measuring in proportion to its length.
#include "platform/gdicanvas.h"
#include "platform/gdiobjects.h"
#include "testsupport/wraptexts.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;
using namespace testsupport;

namespace {

// Words joined by runs of one to three blanks.
const QStringList kBlanks = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("   ")};

// The rule as it reads: whether the rest fits, and how much of it does, asked of all the line that
// is left, at every line.
QStringList wholeRestBreak(const QString& line, const std::function<bool(const QString&)>& wholeFits,
                           const TextFit& fitOf) {
    QStringList out;
    QString rest = line;
    while (true) {
        if (wholeFits(rest)) {
            out << rest;
            return out;
        }
        const qsizetype fit = fitOf(rest);
        qsizetype cut = -1;
        for (qsizetype i = std::min<qsizetype>(fit, rest.size() - 1); i > 0; --i) {
            if (rest.at(i) == QLatin1Char(' ')) {
                cut = i;
                break;
            }
        }
        if (cut < 0) {
            cut = rest.indexOf(QLatin1Char(' '), std::max<qsizetype>(fit, 1));
            if (cut < 0) {
                out << rest;
                return out;
            }
        }
        QString piece = rest.left(cut);
        while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
        out << piece;
        qsizetype next = cut;
        while (next < rest.size() && rest.at(next) == QLatin1Char(' ')) ++next;
        rest = rest.mid(next);
        if (rest.isEmpty()) return out;
    }
}

QStringList wholeRestBreak(const QString& line, const GdiFont& font, int width) {
    return wholeRestBreak(
        line, [&](const QString& rest) { return textExtentOf(font, rest).width() <= width; },
        [&](const QString& rest) { return qsizetype{textFitOf(font, rest, width)}; });
}

TEST(WordBreak, LinesAreThoseOfTheWholeRest) {
    const QString texts[] = {
        QString(),
        QStringLiteral("The quick brown fox jumps over the lazy dog"),
        QStringLiteral("  leading blanks and   runs   of blanks  "),
        QStringLiteral(" x averyveryverylongwordthatdoesnotfitanywhereatall y"),
        QStringLiteral("     "),
        QString::fromUtf8("가나다 라마바사 아자차카 타파하 한글 문장입니다"),
        QStringLiteral("pipes|stay|in words and tabs\twere expanded before"),
        QStringLiteral(
            "averyveryverylongwordthatdoesnotfitanywhereatallnotevenonawidelineofsixtychars at all"),
        QString(300, QLatin1Char('x')),
        repeated(QString::fromUcs4(U"\U0001F600") + QLatin1Char(' '), 240),
        mixedText(700, kBlanks, 4321),
    };
    for (const char* face : {"Liberation Sans", "NanumGothic"}) {
        const GdiFont font = fontOf(face);
        for (const QString& text : texts) {
            for (const int width :
                 {-1, 0, 7, 30, 61, 100, 150, 400, 1000, 5000, std::numeric_limits<int>::max()}) {
                const TextFit fitOf = [&](const QString& piece) {
                    return qsizetype{textFitOf(font, piece, width)};
                };
                ASSERT_EQ(joined(wordBreakLines(text, fitOf)), joined(wholeRestBreak(text, font, width)))
                    << face << " / " << text.left(40).toStdString() << " / " << width;
            }
        }
    }
}

TEST(WordBreak, HundredThousandCharactersMeasureInProportionToTheirLength) {
    constexpr qsizetype n = 100000;
    const QString texts[] = {
        repeated(QStringLiteral("abcdef "), n),                            // words
        repeated(QStringLiteral("a ") + QString(30, QLatin1Char('b')), n), // short words before long ones
        repeated(QStringLiteral("x   "), n),                               // runs of blanks
        QString(n, QLatin1Char('x')),                                      // one word
        QString(n, QLatin1Char(' ')),                                      // nothing but blanks
    };
    for (const QString& text : texts) {
        for (const qsizetype cells : {qsizetype{0}, qsizetype{1}, qsizetype{13}, qsizetype{200}, n - 1, n}) {
            CountingFit counter{cells};
            const QStringList lines = wordBreakLines(text, counter.fit());
            ASSERT_FALSE(lines.isEmpty());
            // Measuring the whole rest at every line would hand over about n x lines / 2.
            EXPECT_LE(counter.measured, 8 * n) << text.left(10).toStdString() << " / " << cells;
            // The same lines as the rule on the whole rest, checked on a start of the text (the
            // whole would take the quadratic time the window avoids).
            const QString start = text.left(3000);
            CountingFit shortCounter{cells};
            EXPECT_EQ(joined(wordBreakLines(start, shortCounter.fit())),
                      joined(wholeRestBreak(
                          start, [&](const QString& rest) { return rest.size() <= cells; },
                          [&](const QString& rest) { return std::min(rest.size(), cells); })))
                << text.left(10).toStdString() << " / " << cells;
        }
    }
}

// Drawn on a canvas in a real font: the canvas breaks the line as the measured function does, and
// the font's fit is handed a small multiple of the line's characters.
TEST(WordBreak, LongLineDrawnWithWordBreak) {
    constexpr qsizetype n = 100000;
    const QString text = mixedText(n, kBlanks, 4321);
    const GdiFont font = fontOf("Liberation Sans");
    constexpr int width = 300;
    qsizetype measured = 0;
    const TextFit counting = [&](const QString& piece) {
        measured += piece.size();
        return qsizetype{textFitOf(font, piece, width)};
    };
    const QStringList lines = wordBreakLines(text, counting);
    EXPECT_GT(lines.size(), 100);
    EXPECT_LE(measured, 8 * text.size());

    QImage image(width, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    GdiCanvas canvas(painter, 96);
    canvas.setFont(font);
    GdiRect rect{0, 0, width, 40};
    const int lineHeight = canvas.textMetrics().height;
    EXPECT_EQ(canvas.drawText(text, rect, DT_WORDBREAK | DT_NOPREFIX), lineHeight * lines.size());
    GdiRect calc{0, 0, width, 0};
    EXPECT_EQ(canvas.drawText(text, calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX),
              lineHeight * lines.size());
}

} // namespace
