// The ruler: its tick list at 96 ppi for zooms of both units and for label edges on either side
// of the ruler, the painted scale, the marker and the turn between top and left.
#include "designer/designer.h"
#include "designer/ruler.h"
#include "designer/rulerticks.h"
#include "platform/gdicolor.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const TRulerTick& t, std::ostream* os) {
    *os << "{" << t.Pos << ", " << t.Inset << ", \"" << t.Text.toStdString() << "\"}";
}

namespace {

constexpr int L = kLabelledTickInset;
constexpr int M = kMiddleTickInset;
constexpr int S = kShortTickInset;

TRulerScale ScaleOf(TRulerKind kind, TRulerUnit unit, int zoom, int indent, int scroll, int length) {
    TRulerScale s;
    s.Kind = kind;
    s.Unit = unit;
    s.Zoom = zoom;
    s.PixelsPerInch = 96;
    s.Indent = indent;
    s.Scroll = scroll;
    s.Length = length;
    return s;
}

struct TickCase {
    const char* name;
    TRulerScale scale;
    std::vector<TRulerTick> ticks;
};

TEST(RulerTicks, TableAt96Ppi) {
    const std::vector<TickCase> cases = {
        // 2 mm steps at zoom 100, a label at every centimetre; the top ruler's zero at 22.
        {"mm zoom 100, edge at the start",
         ScaleOf(rkTop, ruMM, 100, 0, 0, 100),
         {{22, L, "0"},
          {30, S, ""},
          {37, S, ""},
          {45, S, ""},
          {52, S, ""},
          {60, L, "1"},
          {67, S, ""},
          {75, S, ""},
          {82, S, ""},
          {90, S, ""},
          {98, L, "2"}}},
        // Every millimetre at zoom 150, every fifth longer, mirrored before the edge.
        {"mm zoom 150, left ruler, edge inside",
         ScaleOf(rkLeft, ruMM, 150, 40, 0, 80),
         {{6, S, ""},
          {12, M, ""},
          {17, S, ""},
          {23, S, ""},
          {29, S, ""},
          {34, S, ""},
          {40, L, "0"},
          {46, S, ""},
          {51, S, ""},
          {57, S, ""},
          {63, S, ""},
          {68, M, ""},
          {74, S, ""}}},
        // 5 mm steps at zoom 69; the edge lies beyond the far end, so only mirrored ticks show.
        {"mm zoom 69, edge beyond the far end",
         ScaleOf(rkTop, ruMM, 69, 300, 0, 200),
         {{35, L, "11"},
          {48, S, ""},
          {61, L, "10"},
          {74, S, ""},
          {87, L, "9"},
          {100, S, ""},
          {113, L, "8"},
          {126, S, ""},
          {139, L, "7"},
          {152, S, ""},
          {166, L, "6"},
          {179, S, ""},
          {192, L, "5"}}},
        // Fifths of an inch at zoom 30; scrolled so the edge lies before the start.
        {"inch zoom 30, edge scrolled off",
         ScaleOf(rkTop, ruInch, 30, 0, 40, 100),
         {{22, S, ""},
          {28, S, ""},
          {34, S, ""},
          {40, L, "2"},
          {45, S, ""},
          {51, S, ""},
          {57, S, ""},
          {63, S, ""},
          {68, L, "3"},
          {74, S, ""},
          {80, S, ""},
          {86, S, ""},
          {91, S, ""},
          {97, L, "4"}}},
        // Half inches at zoom 29, a label at every inch.
        {"inch zoom 29",
         ScaleOf(rkLeft, ruInch, 29, 0, 0, 60),
         {{0, L, "0"}, {14, S, ""}, {28, L, "1"}, {42, S, ""}, {56, L, "2"}}},
        // Tenths at zoom 70, the half inch longer; mirrored before the edge.
        {"inch zoom 70",
         ScaleOf(rkTop, ruInch, 70, 30, 0, 110),
         {{25, S, ""},
          {32, S, ""},
          {39, S, ""},
          {45, S, ""},
          {52, L, "0"},
          {59, S, ""},
          {65, S, ""},
          {72, S, ""},
          {79, S, ""},
          {86, M, ""},
          {92, S, ""},
          {99, S, ""},
          {106, S, ""}}},
    };
    for (const TickCase& c : cases) EXPECT_EQ(RulerTicks(c.scale), c.ticks) << c.name;
}

TEST(RulerTicks, InchLabelsCountInches) {
    // Zoom 70: the half inch longer, every inch labelled.
    std::vector<TRulerTick> longer;
    for (const TRulerTick& t : RulerTicks(ScaleOf(rkTop, ruInch, 70, 30, 0, 200)))
        if (t.Inset != S) longer.push_back(t);
    const std::vector<TRulerTick> expected = {
        {52, L, "0"}, {86, M, ""}, {119, L, "1"}, {153, M, ""}, {186, L, "2"}};
    EXPECT_EQ(longer, expected);
}

TEST(RulerTicks, SidesRunIndependently) {
    // The edge near the far end: the side before it still reaches back to the start.
    const std::vector<TRulerTick> ticks = RulerTicks(ScaleOf(rkTop, ruMM, 100, 150, 0, 200));
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().Pos, 172 - 144); // 19 steps of 2 mm before the edge
    EXPECT_EQ(ticks.front().Text, "");
    EXPECT_EQ(ticks.back().Pos, 172 + 23); // 3 steps after it
}

TEST(RulerTicks, NothingWithoutAScale) {
    for (int zoom : {0, -1, -100})
        EXPECT_TRUE(RulerTicks(ScaleOf(rkTop, ruMM, zoom, 0, 0, 200)).empty()) << zoom;
    EXPECT_TRUE(RulerTicks(ScaleOf(rkTop, ruMM, 100, 0, 0, 0)).empty());
}

TEST(RulerTicks, TinyZoomKeepsOneTickAPixel) {
    // At zoom 1 a 5 mm step is a fifth of a pixel: one tick per pixel, the labels kept.
    const std::vector<TRulerTick> ticks = RulerTicks(ScaleOf(rkLeft, ruMM, 1, 0, 0, 50));
    ASSERT_EQ(ticks.size(), 50u);
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].Pos, static_cast<int>(i));
    EXPECT_EQ(ticks.front().Text, "0");
}

TEST(RulerTicks, FarScrollStaysBounded) {
    // An edge scrolled a million pixels away still yields only the ticks on the ruler.
    for (int indent : {-1000000, 1000000}) {
        const std::vector<TRulerTick> ticks = RulerTicks(ScaleOf(rkTop, ruMM, 150, indent, 0, 300));
        EXPECT_FALSE(ticks.empty()) << indent;
        EXPECT_LE(ticks.size(), 300u) << indent;
        for (const TRulerTick& t : ticks) {
            EXPECT_GT(t.Pos, kTopRulerOffset - 1);
            EXPECT_LT(t.Pos, 300);
        }
    }
}

class RulerWidgetTest : public ::testing::Test {
protected:
    TVLFixedScreen screen{96, false};
};

TEST_F(RulerWidgetTest, PaintsTicksAndMarker) {
    TVLRuler ruler;
    ruler.SetScreen(&screen);
    EXPECT_EQ(ruler.size(), QSize(200, 20));
    // Before the first paint the marker is ignored.
    ruler.SetMarker(10);
    EXPECT_EQ(ruler.Marker(), -1);
    QImage image = ruler.grab().toImage();
    EXPECT_TRUE(ruler.Painted());
    const QRgb tick = platform::toQColor(0x8B6B5E).rgb();
    // The zero tick at 22 runs from inset 5 to the bottom; the 2 mm tick at 30 from 12.
    EXPECT_EQ(image.pixel(22, 19), tick);
    EXPECT_EQ(image.pixel(22, 5), tick);
    EXPECT_NE(image.pixel(30, 11), tick);
    EXPECT_EQ(image.pixel(30, 12), tick);

    ruler.SetMarker(10);
    EXPECT_EQ(ruler.Marker(), 10);
    image = ruler.grab().toImage();
    EXPECT_EQ(image.pixel(32, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(32, 19), QColor(Qt::blue).rgb());
    ruler.SetMarker(-1);
    EXPECT_EQ(ruler.Marker(), 10);
}

TEST_F(RulerWidgetTest, TurnsBetweenTopAndLeft) {
    TVLRuler ruler;
    ruler.SetAlign(kAlignTop);
    ruler.SetRulerKind(rkLeft);
    EXPECT_EQ(ruler.Align(), kAlignLeft);
    EXPECT_EQ(ruler.size(), QSize(20, 200));
    ruler.SetRulerKind(rkTop);
    EXPECT_EQ(ruler.Align(), kAlignTop);
    EXPECT_EQ(ruler.size(), QSize(200, 20));
}

TEST_F(RulerWidgetTest, FollowsItsDesigner) {
    TVLDesigner designer;
    designer.SetScreen(&screen);
    TVLRuler top;
    TVLRuler left;
    left.SetRulerKind(rkLeft);
    designer.SetZoom(150);
    designer.SetRulerUnit(ruInch);
    designer.SetTopRuler(&top, &top);
    designer.SetLeftRuler(&left, &left);
    EXPECT_EQ(top.Zoom(), 150);
    EXPECT_EQ(left.RulerUnit(), ruInch);
    designer.SetZoom(200);
    EXPECT_EQ(top.Zoom(), 200);
    EXPECT_EQ(left.Zoom(), 200);
    // The label's edge moves the top ruler's zero.
    designer.Sheet().SetVisible(true);
    designer.Sheet().SetLeft(10);
    EXPECT_EQ(top.Indent(), designer.MmToPx(10));
}

} // namespace
