// Texts from outside shown in the window's own lines are cut before they are measured.
#include "common/chrometext.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(ChromeText, ANormalTextIsShownWhole) {
    const QString line =
        QStringLiteral("CD 라벨 (A4 [210.0 x 297.0 mm], Size: 117.00 x 117.00 mm,  Labels: 2)");
    EXPECT_EQ(common::PreCutText(line), line);
    const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 9));
    EXPECT_EQ(common::FittedText(line, metrics, 4000), line);
}

TEST(ChromeText, AHugeTextIsCutToWhatFits) {
    const QString huge(64 * 1024 * 1024, QLatin1Char('W'));
    const QString cut = common::PreCutText(huge);
    EXPECT_EQ(cut.size(), common::kChromeTextChars + 1);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 9));
    const QString fitted = common::FittedText(huge, metrics, 300);
    EXPECT_LE(metrics.horizontalAdvance(fitted), 300);
    EXPECT_TRUE(fitted.endsWith(QChar(0x2026)));
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("WWW")));
}

TEST(ChromeText, ACutNeverSplitsACharacterOfTwoUnits) {
    // U+1F600 is two UTF-16 units; a cut inside it would leave half a character.
    QString text = QString(9, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("bbb");
    const QString cut = common::PreCutText(text, 10);
    EXPECT_EQ(cut, QString(9, QLatin1Char('a')) + QChar(0x2026));
}

} // namespace
