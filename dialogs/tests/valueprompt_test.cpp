// The value prompt: what the edit takes, when OK may be pressed, and the edit and bar following each other.
#include "dialogs/valueprompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

TEST(ValuePrompt, ParsingAndOkTable) {
    struct Case {
        const char* Text;
        std::optional<int> Value;
        bool Ok;
    };
    // Only empty text and a lone minus disable OK. Every other text enables it, even text that
    // does not parse, such as an overflow or a misplaced minus.
    const Case cases[] = {
        {"", 10, false},
        {"-", std::nullopt, false},
        {"0", 0, true},
        {"250", 250, true},
        {"-17", -17, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", std::nullopt, true},
        {"99999999999", std::nullopt, true},
        {"12a", std::nullopt, true},
        {"--1", std::nullopt, true},
        {"1-", std::nullopt, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogs::ParsePromptValue(QString::fromLatin1(c.Text)), c.Value) << c.Text;
        EXPECT_EQ(dialogs::PromptOkEnabled(QString::fromLatin1(c.Text)), c.Ok) << c.Text;
    }
}

TEST(ValuePrompt, KeyFilterTable) {
    struct Case {
        const char* Before;
        char Key;
        bool Taken;
    };
    // A minus is taken only into empty text. Digits and backspace are taken; letters and spaces
    // are refused.
    for (const Case& c :
         {Case{"", '-', true}, Case{"", '5', true}, Case{"", 'a', false}, Case{"1", '-', false},
          Case{"1", '9', true}, Case{"12", '\b', true}, Case{"", ' ', false}})
        EXPECT_EQ(dialogs::PromptKeyAccepted(QString::fromLatin1(c.Before), QLatin1Char(c.Key)), c.Taken)
            << c.Before << " + " << c.Key;
}

TEST(ValuePrompt, OutOfRangeValueIsNotAccepted) {
    TfmLeadGetValue prompt;
    prompt.SetRange(0, 100);
    prompt.GetValueBar->setValue(40);
    prompt.GetValueBox->setText(QStringLiteral("250"));
    // 250 parses, so OK is enabled, but it lies outside 0 to 100: the bar stays at 40 and a click
    // on OK does not accept.
    EXPECT_TRUE(prompt.OKBtn->isEnabled());
    EXPECT_EQ(prompt.GetValueBar->value(), 40);
    prompt.OKBtnClick();
    EXPECT_FALSE(prompt.ValueAccepted);

    prompt.GetValueBox->setText(QStringLiteral("-"));
    EXPECT_FALSE(prompt.OKBtn->isEnabled());

    prompt.GetValueBox->setText(QStringLiteral("60"));
    // An in-range value moves the bar, and moving the bar rewrites the text.
    EXPECT_EQ(prompt.GetValueBar->value(), 60);
    prompt.GetValueBar->setValue(75);
    EXPECT_EQ(prompt.GetValueBox->text(), QStringLiteral("75"));
    prompt.OKBtnClick();
    // Accepting stores the value and ends the dialog with Accepted.
    EXPECT_TRUE(prompt.ValueAccepted);
    EXPECT_EQ(prompt.PromptValue, 75);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
}

} // namespace
