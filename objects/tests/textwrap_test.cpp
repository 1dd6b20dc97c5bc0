// Line breaking of the text objects at pinned fonts: the breaking table, the block height rule, and
// texts far too long or too narrow.
#include "objects/textwrap.h"
#include "print/vlpwordwrap.h"
#include "textfixture.h"

#include <gtest/gtest.h>

using namespace objectstest;

namespace {

class TextWrap : public TextTest {};

// Pixels of n characters of the monospaced font.
int monoWidth(int n) {
    return platform::textExtentOf(PinnedFont(), QString(n, QLatin1Char('a'))).width();
}

QStringList wrap(const QString& text, bool byWord, int maxWidth,
                 const platform::GdiFont& font = PinnedFont()) {
    QStringList out;
    WrapLines(print::SplitTextLines(text), out, font, byWord, maxWidth);
    return out;
}

struct WrapCase {
    const char* text;
    bool byWord;
    int chars; // width in characters of the monospaced font; -1: 0 pixels
    QStringList lines;
};

TEST_F(TextWrap, BreakingTable) {
    const WrapCase table[] = {
        {"abc def", true, 5, {"abc", "def"}},
        {"abc def", false, 5, {"abc d", "ef"}},
        {"one two three", true, 10, {"one two", "three"}},
        {"one two three", false, 10, {"one two th", "ree"}},
        // A word ending right at the edge stays on its line; blanks around a break disappear.
        {"abcde   fgh", true, 5, {"abcde", "fgh"}},
        // A word longer than the line is cut where it no longer fits.
        {"abcdefghij", true, 4, {"abcd", "efgh", "ij"}},
        // "|" always breaks and is not drawn.
        {"AB|CD", true, 40, {"AB", "CD"}},
        {"AB |  CD|", true, 40, {"AB", "CD"}},
        // Line breaks of every kind, and an empty line stays an empty line.
        {"a\r\n\r\nb\rc\n", true, 40, {"a", "", "b", "c"}},
        // Hangul syllables stay together unless a word is wider than the line.
        {"가나다 라마", true, 40, {"가나다 라마"}},
        // Narrower than one character: one character per line, and the wrap ends.
        {"ab c", true, -1, {"a", "b", "c"}},
    };
    for (const WrapCase& c : table) {
        const int width = c.chars < 0 ? 0 : monoWidth(c.chars);
        EXPECT_EQ(wrap(QString::fromUtf8(c.text), c.byWord, width), c.lines) << c.text << " / " << c.chars;
    }
}

TEST_F(TextWrap, HangulWiderThanTheLineBreaksBetweenSyllablesNeverInsideOne) {
    const platform::GdiFont font = PinnedFont("NanumGothic", 10);
    const QString text = QStringLiteral("가나다라마바사");
    const int two = platform::textExtentOf(font, QStringLiteral("가나")).width();
    EXPECT_EQ(wrap(text, true, two, font), (QStringList{QStringLiteral("가나"), QStringLiteral("다라"),
                                                        QStringLiteral("마바"), QStringLiteral("사")}));
    // A character outside the basic plane is one surrogate pair: never split, however narrow the line.
    const QString wide = QString::fromUcs4(U"\U0001F600\U0001F600");
    const QStringList lines = wrap(wide, true, -1, font);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QString::fromUcs4(U"\U0001F600"));
}

TEST_F(TextWrap, HundredThousandCharactersWrapInProportionToTheirLength) {
    QString text;
    text.reserve(100000);
    for (int i = 0; i < 100000; ++i) text += (i % 7 == 6) ? QLatin1Char(' ') : QLatin1Char('a' + i % 26);
    // Words of six letters: two words a line at 13 characters.
    const QStringList lines = wrap(text, true, monoWidth(13));
    EXPECT_EQ(lines.size(), 100000 / 14 + 1);
    EXPECT_EQ(lines.front(), text.left(13));
    for (const QString& line : lines) ASSERT_LE(line.size(), 13);
    // Width 0: one character a line, blanks dropped, and it ends.
    const QStringList narrow = wrap(text, false, 0);
    EXPECT_EQ(narrow.size(), 100000 - 100000 / 7);
}

TEST(TextBlock, HeightRule) {
    // Three lines of 16 pixels with 1 mm (4 pixels at 96 ppi) between them.
    EXPECT_EQ(objects::TextBlockHeight(3, 16, 4, 1), 56);
    EXPECT_EQ(objects::TextBlockHeight(3, 16, 4, 2), 24);
    EXPECT_EQ(objects::TextLinePitch(16, 4, 1), 20);
    EXPECT_EQ(objects::TextLinePitch(16, 4, 2), 4);
    // Never negative.
    EXPECT_EQ(objects::TextBlockHeight(0, 16, 4, 1), 0);
    EXPECT_EQ(objects::TextBlockHeight(3, 16, -20, 1), 8);
    EXPECT_EQ(objects::TextBlockHeight(3, 16, -20, 2), 0);
}

} // namespace
