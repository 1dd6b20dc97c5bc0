// The function label: placeholders expanded at a fixed moment over three prints, the counter and
// its reset, bad templates, and the dialog it opens for every action.
#include "objects/dialogregistry.h"
#include "objects/fxlabel.h"
#include "objects/placeholders.h"
#include "print/vlpcanvas.h"
#include "shaperecorder.h"
#include "textfixture.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using namespace objectstest;

namespace {

// Thursday 3 September 2026, 14:07:09, expanded in Korean.
const QDateTime kMoment(QDate(2026, 9, 3), QTime(14, 7, 9));

// The placeholder clock and locale are global settings, so SetUp pins them to kMoment and Korean,
// and TearDown must put them back or later tests would expand with this moment and locale.
class FxLabelTest : public TextTest {
protected:
    FakeTextHost host;
    ShapeRecorder recorder;
    // Print objects made on this canvas reach the recorder, and Prints reads the text boxes from
    // there.
    TVLPCanvas canvas{recorder};

    void SetUp() override {
        TextTest::SetUp();
        At(kMoment);
        objects::SetPlaceholderLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    }
    void TearDown() override {
        // An empty function and nullopt return the clock and locale to their defaults.
        objects::SetPlaceholderClock({});
        objects::SetPlaceholderLocale(std::nullopt);
        TextTest::TearDown();
    }
    // The lambda captures the moment by value, so the clock keeps returning it after the caller's
    // QDateTime is gone.
    static void At(const QDateTime& moment) {
        objects::SetPlaceholderClock([moment] { return moment; });
    }

    // The texts of n prints after a reset, as the sheet printer does it.
    std::vector<QString> Prints(TVLFxLabel& label, int n) {
        // Clearing first keeps earlier prints out of the result, and ResetSequence restarts the
        // counter at StartNo, so three prints show StartNo, StartNo + StepNo and StartNo + 2
        // StepNo.
        recorder.objects.clear();
        label.ResetSequence();
        for (int i = 0; i < n; ++i) label.PrintTo(canvas, 0, 0, 0, 0);
        std::vector<QString> texts;
        // Only text boxes are kept; any other recorded print object is skipped.
        for (const auto& o : recorder.objects)
            if (const auto* box = dynamic_cast<const TVLPTextBoxObject*>(o.get())) texts.push_back(box->Text);
        return texts;
    }
};

TEST_F(FxLabelTest, CreatedCentredWithAnEmptyCaption) {
    TVLFxLabel label(&host);
    EXPECT_EQ(label.ObjectType(), otFxLabel);
    EXPECT_EQ(label.DisplayName, QStringLiteral("사용자정의 문자열"));
    EXPECT_TRUE(label.Caption.isEmpty());
    EXPECT_EQ(label.Alignment, taCenter);
    EXPECT_EQ(label.StartNo, 1);
    EXPECT_EQ(label.EndNo, 0);
    EXPECT_EQ(label.StepNo, 1);
    EXPECT_EQ(label.Digits, 1);
    EXPECT_TRUE(label.AutoIncrement);
    EXPECT_EQ(label.CurrentNo, 0);
}

TEST_F(FxLabelTest, ThreePrintsExpandTheTemplateWithTheRunningCounter) {
    const struct {
        const char* tokens;
        int start, step, digits;
        std::vector<const char*> printed;
    } cases[] = {
        {"No. {SERIALNO}", 1, 1, 3, {"No. 001", "No. 002", "No. 003"}},
        {"{SERIALNO}", 10, 5, 3, {"010", "015", "020"}},
        {"{HEX-SERIALNO}", 255, 1, 4, {"00FF", "0100", "0101"}},
        {"{SERIALNO}-{SERIALNO}", 7, 1, 1, {"7-7", "8-8", "9-9"}},
        {"{SERIALNO}", -2, 1, 3, {"-002", "-001", "000"}},
        {"{HEX-SERIALNO}", -1, 1, 1, {"FFFFFFFF", "0", "1"}},
        {"{SERIALNO}", INT_MAX - 1, 1, 1, {"2147483646", "2147483647", "-2147483648"}},
        {"{SERIALNO}", 5, -2, 2, {"05", "03", "01"}},
        {"{SERIALNO}", 1, 1, 0, {"1", "2", "3"}},      // Digits out of range count as 1
        {"{SERIALNO}", 1, 1, 100000, {"1", "2", "3"}}, // no absurd padding
        {"plain text", 1, 1, 1, {"plain text", "plain text", "plain text"}},
        {"{DATE:1} {DATE:2}", 1, 1, 1, {"26-09-03 2026-09-03", "26-09-03 2026-09-03", "26-09-03 2026-09-03"}},
        {"{DATE:3}", 1, 1, 1, {"2026년 9월 3일 목요일", "2026년 9월 3일 목요일", "2026년 9월 3일 목요일"}},
        {"{DATE:4}",
         1,
         1,
         1,
         {"Thu, Septamber 3rd, 2026", "Thu, Septamber 3rd, 2026", "Thu, Septamber 3rd, 2026"}},
        {"{TIME:1}|{TIME:2}|{TIME:3}",
         1,
         1,
         1,
         {"14:07|PM 02:07|14:07:09", "14:07|PM 02:07|14:07:09", "14:07|PM 02:07|14:07:09"}},
        // Unknown and unterminated placeholders stay as they are.
        {"{SERIALNO {serialno} {DATE:5} {SERIALNO}}",
         4,
         1,
         2,
         {"{SERIALNO {serialno} {DATE:5} 04}", "{SERIALNO {serialno} {DATE:5} 05}",
          "{SERIALNO {serialno} {DATE:5} 06}"}},
        // A serial that completes a later placeholder makes it one, as replacing leftmost first does.
        {"{DATE:{SERIALNO}}", 1, 1, 1, {"26-09-03", "2026-09-03", "2026년 9월 3일 목요일"}},
    };
    // Each case builds its own label, so counters never carry over from one case to the next.
    for (const auto& c : cases) {
        TVLFxLabel label(&host);
        label.TokenStr = QString::fromUtf8(c.tokens);
        label.StartNo = c.start;
        label.StepNo = c.step;
        label.Digits = c.digits;
        std::vector<QString> expected;
        for (const char* p : c.printed) expected.push_back(QString::fromUtf8(p));
        EXPECT_EQ(Prints(label, 3), expected) << c.tokens;
        // CurrentNo ends one step past the last printed number, and it wraps like a 32-bit int:
        // for INT_MAX - 1 with step 1, 2147483646 + 3 comes out as -2147483647, and for -1 the
        // result is 2.
        EXPECT_EQ(label.CurrentNo,
                  static_cast<int>(static_cast<unsigned>(c.start) + 3u * static_cast<unsigned>(c.step)))
            << c.tokens;
    }
}

// The cases cover each ordinal suffix, including 11th to 13th, which take th, against 21st, 22nd,
// 23rd and 31st.
TEST_F(FxLabelTest, EnglishDateSpellsMonthsAndDaySuffixesAsLabelsPrintThem) {
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2026, 1, 1), "Thu, January 1st, 2026"},     {QDate(2026, 2, 2), "Mon, Fabruary 2nd, 2026"},
        {QDate(2026, 3, 3), "Tue, March 3rd, 2026"},       {QDate(2026, 4, 11), "Sat, April 11th, 2026"},
        {QDate(2026, 5, 12), "Tue, May 12th, 2026"},       {QDate(2026, 6, 13), "Sat, June 13th, 2026"},
        {QDate(2026, 7, 21), "Tue, July 21st, 2026"},      {QDate(2026, 8, 22), "Sat, August 22nd, 2026"},
        {QDate(2026, 9, 23), "Wed, Septamber 23rd, 2026"}, {QDate(2026, 10, 4), "Sun, October 4th, 2026"},
        {QDate(2026, 11, 30), "Mon, November 30th, 2026"}, {QDate(2026, 12, 31), "Thu, December 31st, 2026"},
    };
    for (const auto& c : cases) {
        // The clock is pinned before the label is built and printed, so each case expands its own
        // date.
        At(QDateTime(c.date, QTime(9, 0)));
        TVLFxLabel label(&host);
        label.TokenStr = QStringLiteral("{DATE:4}");
        EXPECT_EQ(Prints(label, 1).at(0), QString::fromLatin1(c.text));
    }
}

// Hour 0 shows as AM 12 and hour 12 as PM 12, while the other hours are taken modulo 12 and padded
// to two digits.
TEST_F(FxLabelTest, TwelveHourClockAroundMidnightAndNoon) {
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(0, 5), "AM 12:05"},   {QTime(1, 0), "AM 01:00"},   {QTime(11, 59), "AM 11:59"},
        {QTime(12, 30), "PM 12:30"}, {QTime(13, 15), "PM 01:15"}, {QTime(23, 59), "PM 11:59"},
    };
    for (const auto& c : cases) {
        At(QDateTime(QDate(2026, 9, 3), c.time));
        TVLFxLabel label(&host);
        label.TokenStr = QStringLiteral("{TIME:2}");
        EXPECT_EQ(Prints(label, 1).at(0), QString::fromLatin1(c.text));
    }
}

// With AutoIncrement off the counter never advances, so CurrentNo stays at StartNo instead of 4 +
// 3 steps.
TEST_F(FxLabelTest, WithoutAutoIncrementEveryPrintShowsTheSameNumber) {
    TVLFxLabel label(&host);
    label.TokenStr = QStringLiteral("#{SERIALNO}");
    label.StartNo = 4;
    label.AutoIncrement = false;
    EXPECT_EQ(Prints(label, 3), (std::vector<QString>{"#4", "#4", "#4"}));
    EXPECT_EQ(label.CurrentNo, 4);
}

// ExpandPlaceholders is called directly with the number 42, so StartNo plays no part; Digits 4
// pads it to 0042 in each of the 10000 repeats.
TEST_F(FxLabelTest, TenThousandPlaceholdersExpandInOnePass) {
    QString tokens;
    QString expected;
    for (int i = 0; i < 10000; ++i) {
        tokens += QStringLiteral("{SERIALNO}{TIME:1} ");
        expected += QStringLiteral("0042"
                                   "14:07 ");
    }
    TVLFxLabel label(&host);
    label.TokenStr = tokens;
    label.Digits = 4;
    EXPECT_EQ(label.ExpandPlaceholders(tokens, 42), expected);
}

// The caption is expanded with StartNo, not CurrentNo, so the 99 never shows: 12 padded to 3
// digits gives No. 012.
TEST_F(FxLabelTest, CaptionIsTheTemplateExpandedWithTheStartNumber) {
    TVLFxLabel label(&host);
    label.TokenStr = QStringLiteral("No. {SERIALNO}");
    label.StartNo = 12;
    label.Digits = 3;
    label.CurrentNo = 99;
    label.UpdateCaption();
    EXPECT_EQ(label.Caption, QStringLiteral("No. 012"));
    EXPECT_EQ(label.GetDisplayText(), QStringLiteral("No. 012"));
}

// Execute returns the dialog's answer; with no dialog registered it returns false.
TEST_F(FxLabelTest, EveryActionOpensTheDialogAndReportsItsAnswer) {
    TVLFxLabel label(&host);
    EXPECT_FALSE(label.Execute(kExecuteDrawn)); // no dialog: a new label is discarded

    bool confirm = false;
    int opened = 0;
    objects::RegisterPropertyDialog(otFxLabel, [&](TVLGraphic&) {
        ++opened;
        return confirm;
    });
    // Each of the four actions opens the dialog, which declines every time, so the host sees no
    // modification and no thumbnail update.
    for (int action : {kExecuteDrawn, kExecuteProperties, kExecuteStartEdit, kExecuteEndEdit})
        EXPECT_FALSE(label.Execute(action)) << action;
    EXPECT_EQ(host.modifiedCalls, 0);
    EXPECT_EQ(host.thumbnailUpdates, 0);
    confirm = true;
    // The fifth opening confirms, and only that one leads to a single modified call and a single
    // thumbnail update on the host.
    EXPECT_TRUE(label.Execute(kExecuteStartEdit));
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(host.modifiedCalls, 1);
    EXPECT_EQ(host.thumbnailUpdates, 1);
    // Clearing the entry keeps this global registration from reaching other tests.
    objects::RegisterPropertyDialog(otFxLabel, {});
}

} // namespace
