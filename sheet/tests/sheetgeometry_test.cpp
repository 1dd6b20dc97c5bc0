// Label sizes, positions and numbers, the placement of a sheet in a control, the information line
// and the landscape turn.
#include "sheet/sheetgeometry.h"
#include "sheet/sheetloader.h"
#include "sheet/sheetnumber.h"

#include <gtest/gtest.h>

namespace {

// 2 x 8 labels of 99 x 34 on A4.
TVLSheetInfo a4Sheet() {
    // SheetWidth and SheetHeight are left at TVLSheetInfo's defaults. The sizes expected below
    // work out only for 210 x 297.
    TVLSheetInfo s;
    s.LabelDescription = "주소 라벨";
    s.LabelRows = 2;
    s.LabelCols = 8;
    s.LeftMargin = s.RightMargin = 5;
    s.TopMargin = s.BottomMargin = 12.5L;
    s.DistRows = 2;
    s.DistCols = 0;
    return s;
}

} // namespace

TEST(SheetGeometry, LabelSizePositionAndNumber) {
    const TVLSheetInfo s = a4Sheet();
    // Width is (210 - 5 - 5 - 2) / 2 = 99, with one gap of 2 between the 2 labels across. Height
    // is (297 - 12.5 - 12.5) / 8 = 34, with no gaps.
    EXPECT_EQ(LabelWidth(s), 99.0L);
    EXPECT_EQ(LabelHeight(s), 34.0L);
    // The label at column 1, row 2 starts at 5 + 1 x (99 + 2) = 106 across and 12.5 + 2 x 34 =
    // 80.5 down.
    EXPECT_EQ(sheet::LabelRectMm(s, 1, 2), (sheet::SheetMmRect{106, 80.5L, 99, 34}));
    // Labels are numbered across first: row 2 x 2 labels + column 1 + 1 = 6.
    EXPECT_EQ(sheet::LabelNumber(s, 1, 2), 6); // second column of the third row
    TVLSheetInfo none = s;
    none.LabelRows = 0;
    none.LabelCols = 0;
    // Zero counts give a size of 0 rather than a division by zero.
    EXPECT_EQ(LabelWidth(none), 0.0L);
    EXPECT_EQ(LabelHeight(none), 0.0L);
    TVLSheetInfo big = s;
    big.LabelRows = 2147483647;
    big.LabelCols = 2;
    // 2147483647 x 2 is counted in 64 bits, so it does not wrap.
    EXPECT_EQ(sheet::SheetLabelCount(big), 4294967294LL);
}

TEST(SheetGeometry, PlacementInAControl) {
    // Tall enough: the paper fills the height and is centred across.
    const sheet::SheetPlacement tall = sheet::PlaceSheet(184, 240, 210, 297);
    // The expected numbers leave 3 pixels on each axis. The height is 240 - 3 = 237, the width is
    // 237 x 210 / 297 = 167 whole pixels, and the left is (184 - 3 - 167) / 2 = 7.
    EXPECT_EQ(tall, (sheet::SheetPlacement{7, 0, 167, 237, 167.0L / 210.0L}));
    // Too narrow: the paper fills the width and is centred down.
    const sheet::SheetPlacement narrow = sheet::PlaceSheet(100, 300, 210, 297);
    // The width is 100 - 3 = 97, the height is 97 x 297 / 210 = 137, and the top is (300 - 3 -
    // 137) / 2 = 80.
    EXPECT_EQ(narrow, (sheet::SheetPlacement{0, 80, 97, 137, 97.0L / 210.0L}));
    EXPECT_EQ(sheet::PlaceSheet(184, 240, 0, 297), sheet::SheetPlacement{});
    // A control too small for any paper gives the empty placement.
    EXPECT_EQ(sheet::PlaceSheet(3, 3, 210, 297), sheet::SheetPlacement{});
}

TEST(SheetGeometry, FindGridLabelIncludesEdgesAndFirstMatchWins) {
    TVLSheetInfo s = a4Sheet();
    s.DistRows = 0; // neighbours share an edge
    s.LeftMargin = s.RightMargin = 6;
    const sheet::SheetPlacement p = sheet::PlaceSheet(213, 300, s.SheetWidth, s.SheetHeight);
    const platform::GdiRect first = sheet::SheetRectPx(p, sheet::LabelRectMm(s, 0, 0));
    const platform::GdiRect second = sheet::SheetRectPx(p, sheet::LabelRectMm(s, 1, 0));
    ASSERT_EQ(first.right, second.left);
    // A point on the shared edge belongs to the first label it is tested against, so the left
    // label wins.
    EXPECT_EQ(sheet::FindGridLabel(p, s, first.right, first.top), QPoint(0, 0));
    EXPECT_EQ(sheet::FindGridLabel(p, s, second.right, second.bottom), QPoint(1, 0));
    EXPECT_EQ(sheet::FindGridLabel(p, s, first.left - 1, first.top), QPoint(-1, -1)); // in the margin
    const platform::GdiRect last = sheet::SheetRectPx(p, sheet::LabelRectMm(s, 1, 7));
    // The bottom edge of a label counts as inside it.
    EXPECT_EQ(sheet::FindGridLabel(p, s, last.left + 1, last.bottom), QPoint(1, 7));
}

TEST(SheetInfoLine, MillimetresForA4AndInchesForLetter) {
    TVLSheetInfo a4 = a4Sheet();
    // The paper size is shown with one decimal and the label size with two. The count is rows x
    // cols = 16. Two blanks stand before the label kind.
    EXPECT_EQ(sheet::SheetInfoLine(a4, "A4"),
              "주소 라벨 (A4 [210.0 x 297.0 mm], Size: 99.00 x 34.00 mm,  Labels: 16)");

    TVLSheetInfo letter;
    letter.LabelDescription = "주소 라벨 20칸";
    letter.LabelGubun = "Cards";
    letter.SheetCode = "Letter";
    letter.SheetWidth = 215.9L;
    letter.SheetHeight = 279.4L;
    letter.LabelRows = 2;
    letter.LabelCols = 10;
    letter.LeftMargin = letter.RightMargin = 4.4L;
    letter.TopMargin = letter.BottomMargin = 12.7L;
    letter.DistRows = 3.9L;
    letter.DistCols = 0;
    EXPECT_EQ(sheet::SheetInfoLine(letter, "Letter"),
              "주소 라벨 20칸 (Letter [8.5 x 11.0 Inch], Size: 4.00 x 1.00 Inch,  Cards: 20)");
    // Only the paper type "Letter" itself shows inches.
    EXPECT_TRUE(sheet::SheetInfoLine(letter, "letter").contains("[215.9 x 279.4 mm]"));

    TVLSheetInfo mixed = a4;
    mixed.MixedLabelCnt = 3;
    // For a mixed sheet, the mixed count replaces rows x cols.
    EXPECT_TRUE(sheet::SheetInfoLine(mixed, "A4").endsWith("Labels: 3)"));
}

TEST(SheetNumbers, ParseWithADotWhateverTheLocale) {
    EXPECT_EQ(sheet::ParseSheetDecimal(" 12.5 "), 12.5L);
    EXPECT_EQ(sheet::ParseSheetDecimal("-0.25"), -0.25L);
    EXPECT_EQ(sheet::ParseSheetDecimal("+3"), 3.0L);
    EXPECT_EQ(sheet::ParseSheetDecimal(".5"), 0.5L);
    EXPECT_EQ(sheet::ParseSheetDecimal("1e2"), 100.0L);
    for (const char* bad : {"12,5", "", " ", "1.2.3", "inf", "nan", "0x10", "5mm", "-", "1e"})
        EXPECT_FALSE(sheet::ParseSheetDecimal(bad)) << bad;
    EXPECT_EQ(sheet::ParseSheetInteger(" 42 "), 42);
    EXPECT_EQ(sheet::ParseSheetInteger("-2147483648"), INT32_MIN);
    // A leading "$" reads hexadecimal. The nine digits of "$123456789" do not fit in 32 bits, so
    // that value is refused.
    EXPECT_EQ(sheet::ParseSheetInteger("$80000018"), static_cast<std::int32_t>(0x80000018u));
    EXPECT_EQ(sheet::ParseSheetInteger("0xFF"), 255);
    // 2147483648 is one past INT32_MAX.
    for (const char* bad : {"2147483648", "1.0", "", "+", "$", "12a", "$123456789"})
        EXPECT_FALSE(sheet::ParseSheetInteger(bad)) << bad;
}

TEST(SheetNumbers, FormatWithThousandsAndRoundHalfAway) {
    EXPECT_EQ(sheet::FormatSheetNumber(1234.5L, 1), "1,234.5");
    EXPECT_EQ(sheet::FormatSheetNumber(1234567.891L, 2), "1,234,567.89");
    // Halves round away from zero, so 0.125 gives 0.13, and 999.96 carries over into the thousands
    // group.
    EXPECT_EQ(sheet::FormatSheetNumber(0.125L, 2), "0.13");
    EXPECT_EQ(sheet::FormatSheetNumber(2.5L, 0), "3");
    EXPECT_EQ(sheet::FormatSheetNumber(999.96L, 1), "1,000.0");
    // A value that rounds to zero is shown without a minus sign.
    EXPECT_EQ(sheet::FormatSheetNumber(-0.001L, 1), "0.0");
    EXPECT_EQ(sheet::FormatSheetNumber(-12.345L, 2), "-12.35");
    EXPECT_EQ(sheet::FormatSheetNumber(0.0L, 2), "0.00");
}

TEST(SheetTurn, LandscapeTurnsLeftAndBackRestoresEveryField) {
    TVLSheetInfo s = a4Sheet();
    s.TopMargin = 11;
    s.BottomMargin = 14; // label height 34 stays
    s.RoundWidth = 1.5L;
    s.RoundHeight = 2.5L;
    s.HoleStyle = hsRectangle;
    s.HoleLeft = 10;
    s.HoleTop = 4;
    s.HoleWidth = 20;
    s.HoleHeight = 6;
    s.HoleRoundWidth = 1;
    s.HoleRoundHeight = 2;
    s.ClipAdjustX = 0.5L;
    s.ClipAdjustY = -1;
    // Margins turn a quarter to the left, and the row and column counts and gaps swap. The hole
    // moves with its label: the new left is the old top, 4, and the new top is 99 - 10 - 20 = 69.
    // The rounding and clip adjustments swap their axes too.
    const TVLSheetInfo l = sheet::TurnSheetLeft(s);
    EXPECT_EQ(l.SheetWidth, 297.0L);
    EXPECT_EQ(l.SheetHeight, 210.0L);
    EXPECT_EQ(l.LabelRows, 8);
    EXPECT_EQ(l.LabelCols, 2);
    EXPECT_EQ(l.LeftMargin, 11.0L);  // the old top
    EXPECT_EQ(l.TopMargin, 5.0L);    // the old right
    EXPECT_EQ(l.RightMargin, 14.0L); // the old bottom
    EXPECT_EQ(l.BottomMargin, 5.0L); // the old left
    EXPECT_EQ(l.DistRows, 0.0L);
    EXPECT_EQ(l.DistCols, 2.0L);
    EXPECT_EQ(LabelWidth(l), 34.0L);
    EXPECT_EQ(LabelHeight(l), 99.0L);
    // The hole keeps its place on the turned label.
    EXPECT_EQ(l.HoleLeft, 4.0L);
    EXPECT_EQ(l.HoleTop, 99.0L - 10 - 20);
    EXPECT_EQ(l.HoleWidth, 6.0L);
    EXPECT_EQ(l.HoleHeight, 20.0L);
    EXPECT_EQ(l.RoundWidth, 2.5L);
    EXPECT_EQ(l.ClipAdjustX, -1.0L);
    // Turning right undoes a left turn field for field.
    EXPECT_EQ(sheet::TurnSheetRight(l), s);

    TVLSheetInfo back = l;
    // Takes back from the unturned sheet the values the turn changed, giving the original sheet
    // again.
    sheet::RestoreTurnedValues(back, s);
    EXPECT_EQ(back, s);
}
