// The style pickers: what their value writers accept and select, and the pictures of their items.
#include "dialogs/drawcombobox.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(ArrowStylePicker, OffersOnlyItsSetAndFallsBackToTheFirstStyle) {
    TArrowStyleComboBox picker;
    EXPECT_EQ(picker.count(), 6);
    picker.SetArrowStyles(dialogs::ArrowStyleSet({asNone, asArrow, asSolidArrow, asEllipse}));
    EXPECT_EQ(picker.count(), 4);
    picker.SetArrowStyle(asDiamond); // not offered: nothing changes
    EXPECT_EQ(picker.ArrowStyle(), asNone);
    EXPECT_EQ(picker.currentIndex(), 0);
    picker.SetArrowStyle(asEllipse);
    EXPECT_EQ(picker.ArrowStyle(), asEllipse);
    EXPECT_EQ(picker.currentIndex(), 3);
    picker.SetArrowStyle(9); // a byte from a file past the styles
    EXPECT_EQ(picker.ArrowStyle(), asEllipse);

    // A set that keeps the current style keeps it selected; one without it takes its first style.
    picker.SetArrowStyles(dialogs::ArrowStyleSet({asArrow, asEllipse}));
    EXPECT_EQ(picker.ArrowStyle(), asEllipse);
    EXPECT_EQ(picker.currentIndex(), 1);
    picker.SetArrowStyles(dialogs::ArrowStyleSet({asSolidArrow2, asDiamond}));
    EXPECT_EQ(picker.ArrowStyle(), asSolidArrow2);
    EXPECT_EQ(picker.currentIndex(), 0);

    // An empty set offers nothing and keeps the style.
    picker.SetArrowStyles({});
    EXPECT_EQ(picker.count(), 0);
    EXPECT_EQ(picker.currentIndex(), -1);
    EXPECT_EQ(picker.ArrowStyle(), asSolidArrow2);

    // A pick takes the style from the item's text.
    picker.SetArrowStyles(dialogs::ArrowStyleSet({asNone, asDiamond}));
    int clicks = 0;
    QObject::connect(&picker, &TArrowStyleComboBox::Click, [&] { ++clicks; });
    emit picker.activated(1);
    EXPECT_EQ(picker.ArrowStyle(), asDiamond);
    EXPECT_EQ(clicks, 1);
}

TEST(StylePickers, ValuesOutsideTheirLimitsAreRefusedOrSelectNothing) {
    TFillStyleComboBox fill;
    EXPECT_EQ(fill.count(), 8);
    EXPECT_EQ(fill.FillStyle(), platform::bsSolid);
    fill.SetFillStyle(platform::bsCross);
    EXPECT_EQ(fill.currentIndex(), platform::bsCross);
    fill.SetMaxFillStyle(platform::bsVertical);
    fill.SetFillStyle(platform::bsDiagCross); // above the limit: ignored
    EXPECT_EQ(fill.FillStyle(), platform::bsCross);
    fill.SetFillStyle(platform::bsClear);
    EXPECT_EQ(fill.currentIndex(), 1);

    TLineStyleComboBox line;
    EXPECT_EQ(line.count(), 5);
    EXPECT_EQ(line.LineStyle(), platform::psDot);
    line.SetLineStyle(platform::psClear); // past psDashDotDot
    EXPECT_EQ(line.LineStyle(), platform::psDot);
    line.SetMaxLineStyle(platform::psDash);
    EXPECT_EQ(line.count(), 2);

    TLineWidthComboBox width;
    EXPECT_EQ(width.count(), 8);
    width.SetLineWidth(4);
    EXPECT_EQ(width.currentIndex(), 3);
    EXPECT_NEAR(static_cast<double>(width.LineWidthMM()), 4 / (96 / 25.4), 1e-12);
    for (const int outside : {0, 9}) {
        width.SetLineWidth(outside);
        EXPECT_EQ(width.LineWidth(), outside);
        EXPECT_EQ(width.currentIndex(), -1) << outside;
    }
    emit width.activated(2);
    EXPECT_EQ(width.LineWidth(), 3);
}

// An item's picture on a white 100 x 14 image.
QImage itemPicture(const dialogs::StyleComboBox& picker, int index) {
    QImage image(100, 14, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    picker.DrawItem(canvas, {0, 0, 100, 14}, index);
    return image;
}

bool ink(const QImage& image, int x, int y) {
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

TEST(ArrowStylePicker, HeadsPointAtTheirEndOfTheSampleLine) {
    TArrowStyleComboBox picker;
    picker.SetDrawColor(platform::clBlack);
    const int y = 7;
    const QImage end = itemPicture(picker, asSolidArrow);
    EXPECT_TRUE(ink(end, 93, y));     // the tip, Rt - 7
    EXPECT_TRUE(ink(end, 83, y - 5)); // the barbs, 10 back
    EXPECT_TRUE(ink(end, 83, y + 5));
    for (int x = 94; x < 100; ++x) EXPECT_FALSE(ink(end, x, y)) << x;
    EXPECT_TRUE(ink(end, 7, y)); // the line starts at L + 7

    picker.SetArrowPosition(apStart);
    const QImage start = itemPicture(picker, asSolidArrow);
    EXPECT_TRUE(ink(start, 7, y));
    EXPECT_TRUE(ink(start, 17, y - 5));
    EXPECT_TRUE(ink(start, 17, y + 5));
    for (int x = 0; x < 7; ++x) EXPECT_FALSE(ink(start, x, y)) << x;
    EXPECT_FALSE(ink(start, 83, y - 5)); // no head at the other end

    // A list without items draws the line alone.
    picker.SetArrowStyles({});
    const QImage none = itemPicture(picker, -1);
    EXPECT_TRUE(ink(none, 50, y));
    EXPECT_FALSE(ink(none, 17, y - 5));
}

TEST(FillStylePicker, HorizontalItemShowsTwoRulesAndCrossAddsTheVerticalHatch) {
    TFillStyleComboBox picker;
    picker.SetDrawColor(platform::clBlack);
    // Inside the sample frame (rows 1..12) the band of b = 4 outlines rows 5 and 9.
    const auto inkedIn = [](const QImage& image, int y) {
        int n = 0;
        for (int x = 3; x < 97; ++x) n += ink(image, x, y) ? 1 : 0;
        return n;
    };
    const QImage horizontal = itemPicture(picker, platform::bsHorizontal);
    for (int y = 2; y < 12; ++y) EXPECT_EQ(inkedIn(horizontal, y), y == 5 || y == 9 ? 94 : 0) << y;
    const QImage cross = itemPicture(picker, platform::bsCross);
    EXPECT_EQ(inkedIn(cross, 5), 94);
    EXPECT_EQ(inkedIn(cross, 9), 94);
    EXPECT_GT(inkedIn(cross, 3), 5); // the vertical hatch
    EXPECT_LT(inkedIn(cross, 3), 94 / 2);
    EXPECT_EQ(inkedIn(cross, 3), inkedIn(cross, 7));
    const QImage solid = itemPicture(picker, platform::bsSolid);
    EXPECT_TRUE(ink(solid, 50, 6));
}

} // namespace
