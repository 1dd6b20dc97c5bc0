// Clip shapes of the label being printed, for regular and mixed sheets.
#include "fakehost.h"
#include "objects/labelclip.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TVLPClipShape shape(std::uint8_t kind, long double l, long double t, long double r, long double b,
                    long double rx, long double ry) {
    TVLPClipShape s;
    s.Kind = kind;
    s.TopLeft = {l, t};
    s.BottomRight = {r, b};
    s.Round = {rx, ry};
    return s;
}

TEST(LabelClipShapes, EllipseLabelWithRectangularHole) {
    FakeHost host;
    host.clipSource.LabelKind = ckEllipse;
    host.clipSource.HoleKind = ckRoundRect;
    TVLLabelGeometry& g = host.clipSource.Label;
    g.Width = 80;
    g.Height = 60;
    g.RoundWidth = 3;
    g.RoundHeight = 2;
    g.HoleLeft = 30;
    g.HoleTop = 20;
    g.HoleWidth = 20;
    g.HoleHeight = 10;
    g.HoleRoundWidth = 1;
    g.HoleRoundHeight = 1.5L;

    TVLPClipShape outer, inner;
    GetLabelClipShapes(host, outer, inner, 10, 15, 0.5L, 0.25L);
    // The label grows by the adjustments, the hole shrinks by them.
    EXPECT_EQ(outer, shape(ckEllipse, 9.5L, 14.75L, 90.5L, 75.25L, 3, 2));
    EXPECT_EQ(inner, shape(ckRoundRect, 40.5L, 35.25L, 59.5L, 44.75L, 1, 1.5L));

    // Adjustments that would turn the hole over drop it; the label still clips.
    GetLabelClipShapes(host, outer, inner, 10, 15, 0, 5);
    EXPECT_EQ(outer.Kind, ckEllipse);
    EXPECT_EQ(inner.Kind, ckNone);

    host.clipSource.LabelKind = ckRoundRect;
    host.clipSource.HoleKind = ckNone;
    GetLabelClipShapes(host, outer, inner, 0, 0, 0, 0);
    EXPECT_EQ(outer, shape(ckRoundRect, 0, 0, 80, 60, 3, 2));
    EXPECT_EQ(inner.Kind, ckNone);
}

TVLLabelClipSource mixedLabel() {
    TVLLabelClipSource source;
    source.Mixed = true;
    TVLMixedLabelValues& m = source.MixedLabel;
    m.Lefts = "12.5";
    m.LabelTypes = "1";
    m.Widths = "40.25";
    m.Heights = "30";
    m.RoundWidths = "2";
    m.RoundHeights = " 2.5 ";
    m.HoleTypes = "3";
    m.HoleLefts = "10";
    m.HoleTops = "5";
    m.HoleWidths = "20";
    m.HoleHeights = "20";
    m.HoleRoundWidths = "0";
    m.HoleRoundHeights = "0";
    return source;
}

TEST(LabelClipShapes, MixedLabelFromItsValues) {
    const TVLLabelClipShapes shapes = LabelClipShapes(mixedLabel(), 100, 200, 1, 1);
    EXPECT_EQ(shapes.Outer, shape(ckRoundRect, 99, 199, 141.25L, 231, 2, 2.5L));
    EXPECT_EQ(shapes.Inner, shape(ckEllipse, 111, 206, 129, 224, 0, 0));

    TVLLabelClipSource ellipse = mixedLabel();
    ellipse.MixedLabel.LabelTypes = "3";
    ellipse.MixedLabel.HoleTypes = "0";
    const TVLLabelClipShapes e = LabelClipShapes(ellipse, 0, 0, 0, 0);
    EXPECT_EQ(e.Outer.Kind, ckEllipse);
    EXPECT_EQ(e.Inner.Kind, ckNone);

    TVLLabelClipSource none = mixedLabel();
    none.MixedLabel.LabelTypes = "0";
    EXPECT_EQ(LabelClipShapes(none, 0, 0, 0, 0).Outer.Kind, ckNone);
}

TEST(LabelClipShapes, MissingOrBrokenMixedLabelIsNotClipped) {
    TVLLabelClipSource melong = mixedLabel();
    melong.MixedLabel.Lefts = "melong";
    TVLLabelClipShapes shapes = LabelClipShapes(melong, 0, 0, 0, 0);
    EXPECT_EQ(shapes.Outer.Kind, ckNone);
    EXPECT_EQ(shapes.Inner.Kind, ckNone);

    for (const char* bad : {"12,5", "abc", "nan", "inf", "1e5000", "4 0"}) {
        TVLLabelClipSource broken = mixedLabel();
        broken.MixedLabel.Widths = bad;
        shapes = LabelClipShapes(broken, 0, 0, 0, 0);
        EXPECT_EQ(shapes.Outer.Kind, ckNone) << bad;
        EXPECT_EQ(shapes.Inner.Kind, ckNone) << bad;
        broken = mixedLabel();
        broken.MixedLabel.HoleRoundHeights = bad;
        EXPECT_EQ(LabelClipShapes(broken, 0, 0, 0, 0).Outer.Kind, ckNone) << bad;
    }
}

TEST(LabelClipShapes, NumbersReadTheSameInEveryLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    const std::optional<long double> value = ParseLabelNumber(" 40.25 ");
    QLocale::setDefault(previous);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 40.25L);
    EXPECT_EQ(ParseLabelNumber(""), 0.0L);
    EXPECT_EQ(ParseLabelNumber("-1.5"), -1.5L);
    EXPECT_FALSE(ParseLabelNumber("1.5mm").has_value());
}

} // namespace
