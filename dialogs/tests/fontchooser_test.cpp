// The font chooser of the dialogs' "글꼴.." buttons: it opens on the object's face (the one drawn
// for a missing face), size and style, and OK without a change leaves the font as it was.
#include "dialogs/dialogfont.h"
#include "dialogs/dialogframe.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(FontChooser, OpensOnTheObjectsFontAndOkWithoutAChangeKeepsIt) {
    // Installed faces with and without an italic, and missing ones the system draws with another.
    const char* faces[] = {"Liberation Sans", "NanumGothic", "Arial", "굴림", "No Such Face"};
    const std::uint8_t styles[] = {0, platform::fsBold, platform::fsItalic,
                                   platform::fsBold | platform::fsItalic | platform::fsUnderline};
    dialogs::ScopedDialogAnswers answers;
    for (const char* face : faces) {
        for (const std::uint8_t style : styles) {
            for (const int points : {10, 13}) {
                const QString name = QString::fromUtf8(face);
                SCOPED_TRACE(
                    QStringLiteral("%1 style %2 %3 pt").arg(name).arg(style).arg(points).toStdString());
                platform::GdiFont font;
                font.name = name;
                font.setSize(points);
                font.style = style;
                font.color = 0x123456;
                const platform::GdiFont before = font;
                QFont opened;
                int shown = 0;
                answers.Modal([&](QDialog& dialog) {
                    ++shown;
                    auto* chooser = qobject_cast<QFontDialog*>(&dialog);
                    EXPECT_NE(chooser, nullptr);
                    if (chooser) opened = chooser->currentFont();
                    return int(QDialog::Accepted);
                });
                ASSERT_TRUE(dialogs::ChooseTextFont(font, nullptr));
                EXPECT_EQ(shown, 1);
                EXPECT_EQ(font.name, before.name);
                EXPECT_EQ(font.size(), before.size());
                EXPECT_EQ(font.style, before.style);
                EXPECT_EQ(font.color, before.color);
                // It opened on the drawn face, the size and the weight; on the slant where the
                // face has one.
                const QString drawn = QFontInfo(QFont(name)).family();
                EXPECT_EQ(opened.family(), drawn);
                EXPECT_EQ(opened.pointSize(), points);
                EXPECT_EQ(opened.bold(), (style & platform::fsBold) != 0);
                bool hasItalic = false;
                for (const QString& s : QFontDatabase::styles(drawn))
                    hasItalic |= QFontDatabase::italic(drawn, s);
                if (hasItalic) {
                    EXPECT_EQ(opened.italic(), (style & platform::fsItalic) != 0);
                }
            }
        }
    }
}

TEST(FontChooser, AChosenFontIsTakenAndCancelKeepsTheFont) {
    dialogs::ScopedDialogAnswers answers;
    platform::GdiFont font;
    font.name = QString::fromUtf8("굴림");
    font.setSize(10);
    answers.Modal([](QDialog& dialog) {
        auto& chooser = dynamic_cast<QFontDialog&>(dialog);
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPointSize(18);
        serif.setItalic(true);
        chooser.setCurrentFont(serif);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialogs::ChooseTextFont(font, nullptr));
    EXPECT_EQ(font.name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.size(), 18);
    EXPECT_EQ(font.style, platform::fsItalic);
    answers.Modal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(dialogs::ChooseTextFont(font, nullptr));
    EXPECT_EQ(font.name, QStringLiteral("Liberation Serif"));
}

} // namespace
