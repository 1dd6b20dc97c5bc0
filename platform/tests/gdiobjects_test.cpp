// Measuring keeps fonts and the widths of texts: whatever it keeps, it must answer what Qt measures
// for that very font and text.
#include "platform/gdiobjects.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Measured afresh, with nothing kept.
int freshWidth(const GdiFont& f, const QString& text) {
    return static_cast<int>(std::lround(QFontMetricsF(f.toQFont()).horizontalAdvance(text)));
}

GdiFont fontOf(const char* name, int points, int ppi, std::uint8_t style = 0) {
    GdiFont f;
    f.name = QString::fromLatin1(name);
    f.pixelsPerInch = ppi;
    f.setSize(points);
    f.style = style;
    return f;
}

} // namespace

TEST(TextMeasure, KeptWidthsFollowTheFont) {
    // The same texts with fonts that differ in size, resolution, style or face, in turn: nothing
    // measured with one may answer for another.
    const GdiFont fonts[] = {
        fontOf("Liberation Sans", 10, 96),  fontOf("Liberation Sans", 20, 96),
        fontOf("Liberation Sans", 10, 192), fontOf("Liberation Sans", 10, 96, fsBold),
        fontOf("Liberation Serif", 10, 96), fontOf("Liberation Sans", 10, 96, fsItalic),
    };
    const QString texts[] = {QStringLiteral("Hello World"), QStringLiteral("W"),
                             QString::fromUtf8("라벨 12 Label"), QString::fromUtf8("𝄞 clef")};
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& text : texts) {
            for (const GdiFont& f : fonts) {
                const int width = freshWidth(f, text);
                EXPECT_EQ(textExtentOf(f, text).width(), width) << text.toStdString() << " " << f.height;
                // The fit is decided by the widths of whole prefixes.
                for (const int max : {width / 3, width / 2, width - 1}) {
                    const int n = textFitOf(f, text, max);
                    EXPECT_LE(freshWidth(f, text.left(n)), max);
                    const int next = n + (text.at(n).isHighSurrogate() ? 2 : 1);
                    EXPECT_GT(freshWidth(f, text.left(next)), max) << n << " of " << text.size();
                }
            }
        }
    }
    EXPECT_NE(textExtentOf(fonts[0], texts[0]).width(), textExtentOf(fonts[3], texts[0]).width());
}

TEST(TextMeasure, MoreTextsThanAreKeptStayRight) {
    // Far more texts than one font keeps: evicted and colliding entries are measured again, never
    // answered with another text's width.
    const GdiFont f = fontOf("Liberation Sans", 9, 96);
    std::vector<QString> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back(QString::number(i * 7919) +
                        (i % 3 == 0 ? QStringLiteral(" WW") : QStringLiteral(" i")));
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& text : texts)
            ASSERT_EQ(textExtentOf(f, text).width(), freshWidth(f, text)) << text.toStdString();
}

TEST(TextMeasure, AFitFarFromItsFirstGuessIsTheLongestPrefixThatFits) {
    // Tabs and conjoining Hangul letters measure wider alone than inside a text, so the guess from
    // single advances misses by many characters; the fit is still decided by whole prefixes.
    const GdiFont f = fontOf("Liberation Sans", 9, 96);
    QString tabs, jamo;
    for (int i = 0; i < 60; ++i) {
        tabs += QStringLiteral("ab\tc ") + (i % 7 == 0 ? QString::fromUcs4(U"\U0001F600") : QString());
        jamo += QString::fromUtf8("\u1100\u1161\u11A8 ");
    }
    for (const QString& text : {tabs, jamo}) {
        const int whole = freshWidth(f, text);
        for (const int max : {0, 3, 17, whole / 10, whole / 3, whole / 2, whole - 1}) {
            // The longest prefix that fits, by measuring every one.
            int longest = 0;
            for (int n = 1; n <= text.size(); ++n)
                if (!text.at(n - 1).isHighSurrogate() && freshWidth(f, text.left(n)) <= max) longest = n;
            EXPECT_EQ(textFitOf(f, text, max), longest) << max << " of " << whole;
        }
    }
}
