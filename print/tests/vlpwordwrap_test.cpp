// The word wrap measures each line through a window: its lines are those of the rule measured on the
// whole rest of the text, and a long paragraph costs measuring in proportion to its length.
#include "print/vlpwordwrap.h"

#include "testsupport/wraptexts.h"

#include <gtest/gtest.h>
#include <limits>

using namespace platform;
using namespace testsupport;

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

// The rule as it reads: the fit is asked of all the text that is left, at every line.
QStringList wholeRestWrap(const QString& text, const GdiFont& font, bool breakAtBlanks, int maxWidth) {
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        qsizetype f = textFitOf(font, rest, maxWidth);
        if (f == 0) {
            f = (rest.size() > 1 && rest.at(0).isHighSurrogate() && rest.at(1).isLowSurrogate()) ? 2 : 1;
        } else if (breakAtBlanks && f < rest.size() && !isBlank(rest.at(f))) {
            for (qsizetype q = f - 1; q >= 0; --q) {
                if (isBlank(rest.at(q))) {
                    f = q + 1;
                    break;
                }
            }
        }
        QString piece = rest.left(f);
        const qsizetype bar = piece.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            piece.truncate(bar);
            f = bar + 1;
        }
        while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
        lines << piece;
        while (f < rest.size() && isBlank(rest.at(f))) ++f;
        rest = rest.mid(f);
    }
    return lines;
}

TEST(WordWrapWindow, LinesAreThoseOfTheWholeRest) {
    const QString texts[] = {
        QStringLiteral("The quick brown fox jumps over the lazy dog"),
        QStringLiteral("  leading blanks and   runs   of blanks  "),
        QStringLiteral("pipe|in the|middle||and at the end|"),
        // A blank before the "|" and a long word after it: the line may go back before the "|".
        QStringLiteral("aa bb|cccccccccccccccccccccccccccccc dd|ee ff gg"),
        QString::fromUtf8("가나다 라마바사 아자차카 타파하 한글 문장입니다"),
        QStringLiteral("mixed and Latin, with punctuation: yes; no! tab\tand more\ttabs"),
        QStringLiteral(
            "averyveryverylongwordthatdoesnotfitanywhereatallnotevenonawidelineofsixtychars at all"),
        QString(300, QLatin1Char('x')),
        repeated(QString::fromUcs4(U"\U0001F600"), 240),
        // Some words joined by "|" with and without blanks around it.
        mixedText(700,
                  {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("|"), QStringLiteral(" | "),
                   QStringLiteral("||"), QStringLiteral(" |")},
                  12345),
    };
    for (const char* face : {"Liberation Sans", "NanumGothic"}) {
        const GdiFont font = fontOf(face);
        for (const QString& text : texts) {
            for (const int width :
                 {-1, 0, 7, 30, 61, 100, 150, 400, 1000, 5000, std::numeric_limits<int>::max()}) {
                for (const bool breakAtBlanks : {true, false}) {
                    QStringList lines;
                    WrapPrintText(text, lines, font, breakAtBlanks, width);
                    ASSERT_EQ(joined(lines), joined(wholeRestWrap(text, font, breakAtBlanks, width)))
                        << face << " / " << text.left(40).toStdString() << " / " << width << " / "
                        << breakAtBlanks;
                }
            }
        }
    }
}

TEST(WordWrapWindow, HundredThousandCharactersMeasureInProportionToTheirLength) {
    constexpr qsizetype n = 100000;
    const QString texts[] = {
        repeated(QStringLiteral("abcdef "), n),   // words
        repeated(QStringLiteral("line|"), n),     // a "|" after every word: short lines however wide the box
        repeated(QStringLiteral("ab |cd ef"), n), // a blank before every "|"
        repeated(QStringLiteral("|x"), n),        // nothing but one-letter lines
        QString(n, QLatin1Char('x')),             // one word
    };
    for (const QString& text : texts) {
        for (const qsizetype cells : {qsizetype{0}, qsizetype{1}, qsizetype{13}, qsizetype{200}, n}) {
            for (const bool breakAtBlanks : {true, false}) {
                CountingFit counter{cells};
                QStringList lines;
                print::WrapPrintTextBy(text, lines, counter.fit(), breakAtBlanks);
                ASSERT_FALSE(lines.isEmpty());
                // Measuring the whole rest at every line would hand over about n x lines / 2.
                EXPECT_LE(counter.measured, 8 * n)
                    << text.left(10).toStdString() << " / " << cells << " / " << breakAtBlanks;
                EXPECT_LE(counter.calls, 2 * lines.size() + 20);
            }
        }
    }
    // The same bound with a real font, and the lines it makes.
    const GdiFont font = fontOf("Liberation Sans");
    const int width = 200;
    qsizetype measured = 0;
    const print::TextFit fit = [&](const QString& piece) {
        measured += piece.size();
        return qsizetype{textFitOf(font, piece, width)};
    };
    QStringList lines;
    print::WrapPrintTextBy(texts[1], lines, fit, true);
    EXPECT_EQ(lines.size(), n / 5);
    EXPECT_EQ(lines.front(), QStringLiteral("line"));
    EXPECT_LE(measured, 8 * n);
}

} // namespace
