// Clip shapes of the label being printed, for regular and mixed sheets.
#include "fakehost.h"
#include "objects/labelclip.h"

#include <gtest/gtest.h>

using namespace objectstest;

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
    host.sheet.LabelStyle = stEllipse;
    host.sheet.HoleStyle = hsRectangle;
    // The sizes come from the designer's label, not from the record.
    host.sheet.HoleWidth = 99;
    TVLLabelGeometry& g = host.label;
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
    EXPECT_EQ(outer, shape(kClipEllipse, 9.5L, 14.75L, 90.5L, 75.25L, 3, 2));
    EXPECT_EQ(inner, shape(kClipRoundRect, 40.5L, 35.25L, 59.5L, 44.75L, 1, 1.5L));

    // Adjustments that would turn the hole over drop it; the label still clips.
    GetLabelClipShapes(host, outer, inner, 10, 15, 0, 5);
    EXPECT_EQ(outer.Kind, kClipEllipse);
    EXPECT_EQ(inner.Kind, kClipNone);

    host.sheet.LabelStyle = stImage;
    host.sheet.HoleStyle = hsNone;
    GetLabelClipShapes(host, outer, inner, 0, 0, 0, 0);
    EXPECT_EQ(outer, shape(kClipRoundRect, 0, 0, 80, 60, 3, 2));
    EXPECT_EQ(inner.Kind, kClipNone);
}

TVLSheetInfo mixedSheet() {
    TVLSheetInfo sheet;
    sheet.LabelStyle = stFree;
    sheet.MixedLabelCnt = 3;
    return sheet;
}

// The values of one label, one value per list.
TVLMixLBLInfo mixedLabel() {
    TVLMixLBLInfo m;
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
    return m;
}

// Its entry, as the sheet's mixed-list parser makes it.
std::optional<sheet::MixedLabel> entry(const TVLMixLBLInfo& m) {
    return sheet::ParseMixedLabels(m, 1).front();
}

TEST(LabelClipShapes, MixedLabelFromItsValues) {
    FakeHost host;
    host.sheet = mixedSheet();
    host.printingLabel = entry(mixedLabel());
    TVLPClipShape outer, inner;
    GetLabelClipShapes(host, outer, inner, 100, 200, 1, 1);
    EXPECT_EQ(outer, shape(kClipRoundRect, 99, 199, 141.25L, 231, 2, 2.5L));
    EXPECT_EQ(inner, shape(kClipEllipse, 111, 206, 129, 224, 0, 0));
}

TEST(LabelClipShapes, MixedLabelTypes) {
    const TVLSheetInfo sheet = mixedSheet();
    const TVLLabelGeometry label;
    // One reading for label and hole types: "1" and "2" rounded, "3" an ellipse, anything else none.
    const struct {
        const char* type;
        std::uint8_t kind;
    } cases[] = {{"1", kClipRoundRect}, {"2", kClipRoundRect}, {" 2 ", kClipRoundRect}, {"3", kClipEllipse},
                 {" 3", kClipEllipse},  {"0", kClipNone},      {" 0", kClipNone},       {"", kClipNone},
                 {"4", kClipNone},      {"x", kClipNone},      {"3.0", kClipNone}};
    for (const auto& c : cases) {
        TVLMixLBLInfo m = mixedLabel();
        m.LabelTypes = c.type;
        EXPECT_EQ(objects::LabelClipShapes(sheet, label, entry(m), 0, 0, 0, 0).Outer.Kind, c.kind) << c.type;
        m = mixedLabel();
        m.HoleTypes = c.type;
        const TVLLabelClipShapes shapes = objects::LabelClipShapes(sheet, label, entry(m), 0, 0, 0, 0);
        EXPECT_EQ(shapes.Outer.Kind, kClipRoundRect) << c.type;
        EXPECT_EQ(shapes.Inner.Kind, c.kind) << c.type;
    }
}

TEST(LabelClipShapes, MissingOrBrokenMixedLabelIsNotClipped) {
    const TVLSheetInfo sheet = mixedSheet();
    const TVLLabelGeometry label;
    TVLLabelClipShapes shapes = objects::LabelClipShapes(sheet, label, std::nullopt, 0, 0, 0, 0);
    EXPECT_EQ(shapes.Outer.Kind, kClipNone);
    EXPECT_EQ(shapes.Inner.Kind, kClipNone);
    TVLMixLBLInfo melong = mixedLabel();
    melong.Lefts = "melong";
    shapes = objects::LabelClipShapes(sheet, label, entry(melong), 0, 0, 0, 0);
    EXPECT_EQ(shapes.Outer.Kind, kClipNone);
    EXPECT_EQ(shapes.Inner.Kind, kClipNone);

    for (const char* bad : {"12,5", "abc", "nan", "inf", "1e5000", "4 0"}) {
        TVLMixLBLInfo broken = mixedLabel();
        broken.Widths = bad;
        shapes = objects::LabelClipShapes(sheet, label, entry(broken), 0, 0, 0, 0);
        EXPECT_EQ(shapes.Outer.Kind, kClipNone) << bad;
        EXPECT_EQ(shapes.Inner.Kind, kClipNone) << bad;
        // A broken hole value leaves the hole out, as the design surface does; the label still clips.
        broken = mixedLabel();
        broken.HoleRoundHeights = bad;
        shapes = objects::LabelClipShapes(sheet, label, entry(broken), 0, 0, 0, 0);
        EXPECT_EQ(shapes.Outer.Kind, kClipRoundRect) << bad;
        EXPECT_EQ(shapes.Inner.Kind, kClipNone) << bad;
    }
}

} // namespace
