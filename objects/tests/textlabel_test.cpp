// Text labels, vertical labels and memos on a fake designer at 96 ppi: what they start with, the
// wrapped lines and their cache, measuring, automatic sizing, the style copy and values from files.
#include "objects/factory.h"
#include "objects/memo.h"
#include "objects/rect.h"
#include "objects/textlabel.h"
#include "objects/textwrap.h"
#include "objects/vlabel.h"
#include "platform/rounding.h"
#include "textfixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace objectstest;

namespace {

class TextLabel : public TextTest {
protected:
    FakeTextHost host;
    TVLLabel label{&host};

    void SetUp() override {
        TextTest::SetUp();
        label.SetFont(PinnedFont());
        PlaceAt(label, 10, 10, 150, 40);
    }
    int width(const QString& text) const { return platform::textExtentOf(label.CanvasFont(), text).width(); }
};

TEST_F(TextLabel, StartsAsTheTextToolMakesIt) {
    TVLLabel fresh(&host);
    EXPECT_EQ(fresh.ObjectType(), otLabel);
    EXPECT_EQ(fresh.DisplayName, QStringLiteral("문자열"));
    EXPECT_EQ(fresh.Caption, QStringLiteral("내용을 입력하세요"));
    EXPECT_EQ(fresh.Font().name, QStringLiteral("굴림"));
    EXPECT_EQ(fresh.Font().size(), 10);
    EXPECT_EQ(fresh.Color, platform::clWindow);
    EXPECT_TRUE(fresh.Transparent);
    EXPECT_EQ(fresh.Brush().style, platform::bsClear);
    EXPECT_FALSE(fresh.AutoSize);
    EXPECT_FALSE(fresh.WordWrap);
    EXPECT_FALSE(fresh.ShowAccelChar);
    EXPECT_TRUE(fresh.WordWrapGubun);
    EXPECT_EQ(fresh.WordWrapBase, 1);
    EXPECT_EQ(fresh.RowDist, 0);
    EXPECT_EQ(fresh.Alignment, taLeftJustify);
    EXPECT_EQ(fresh.Layout, tlTop);
    EXPECT_EQ(fresh.VLFontStyle, vlfsNone);
    EXPECT_EQ(fresh.Width(), 70);
    EXPECT_EQ(fresh.Height(), 17);

    // The factory makes all three text kinds; the vertical label is a text label of its own kind.
    auto vlabel = objects::CreateGraphic(otVLabel, &host);
    ASSERT_NE(dynamic_cast<TVLVLabel*>(vlabel.get()), nullptr);
    EXPECT_EQ(vlabel->ObjectType(), otVLabel);
    EXPECT_EQ(vlabel->DisplayName, QStringLiteral("문자열"));
    auto memo = objects::CreateGraphic(otMemo, &host);
    ASSERT_NE(dynamic_cast<TVLMemo*>(memo.get()), nullptr);
    EXPECT_EQ(memo->DisplayName, QStringLiteral("메모"));
    EXPECT_EQ(static_cast<TVLMemo&>(*memo).Caption, QStringLiteral("내용을 입력하세요"));
    EXPECT_NE(dynamic_cast<TVLLabel*>(objects::CreateGraphic(otLabel, &host).get()), nullptr);
}

TEST_F(TextLabel, WrappedLinesFollowTextWidthAndZoom) {
    label.SetCaption(QStringLiteral("abc def"));
    PlaceAt(label, 10, 10, width(QStringLiteral("abc d")), 40);
    EXPECT_EQ(label.WrappedLines(), (QStringList{"abc", "def"}));
    label.SetWordWrapGubun(false);
    EXPECT_EQ(label.WrappedLines(), (QStringList{"abc d", "ef"}));

    // A reader writes the field directly; the next look sees the new text.
    label.Caption = QStringLiteral("abc|def ghi");
    EXPECT_EQ(label.WrappedLines(), (QStringList{"abc", "def g", "hi"}));

    // The font grows with the zoom (10 points at 200 % are 20), the width with it, and the lines
    // are wrapped again for both.
    const int narrow = label.Width();
    label.SetZoom(200);
    EXPECT_EQ(label.CanvasFont().size(), 20);
    EXPECT_EQ(label.Width(), 2 * narrow);
    QStringList expected;
    WrapLines(label.Lines(), expected, label.CanvasFont(), false, label.Width());
    EXPECT_EQ(label.WrappedLines(), expected);
    label.SetObjectWidth(label.ObjectWidth() / 2);
    expected.clear();
    WrapLines(label.Lines(), expected, label.CanvasFont(), false, label.Width());
    EXPECT_EQ(label.WrappedLines(), expected);
    EXPECT_EQ(expected.size(), 6);
}

TEST_F(TextLabel, MeasuresLinesAsTheBlockRuleSays) {
    label.SetCaption(QStringLiteral("one\r\ntwo\r\nthree"));
    label.SetRowDist(1); // 4 pixels at 96 ppi
    const int h = label.LineHeight();
    EXPECT_EQ(h, platform::textExtentOf(label.CanvasFont(), QStringLiteral("M")).height());
    EXPECT_EQ(label.LineSpacing(), 4);
    EXPECT_EQ(label.MeasureText(), QSize(width(QStringLiteral("three")), 3 * h + 2 * 4));
    label.SetWordWrapBase(2);
    EXPECT_EQ(label.MeasureText().height(), 2 * 4 + h);
    // An empty text measures as one blank.
    label.SetCaption(QString());
    EXPECT_EQ(label.MeasureText(), QSize(width(QStringLiteral(" ")), h));
}

TEST_F(TextLabel, AutoSizeGrowsWiderAndKeepsTheEdgeItShould) {
    label.SetCaption(QStringLiteral("abc"));
    label.SetAutoSize(true);
    const int h = label.LineHeight();
    EXPECT_GE(label.Width(), width(QStringLiteral("abc")));
    EXPECT_LE(label.Width(), width(QStringLiteral("abc")) + 3);
    EXPECT_GE(label.Height(), h);
    EXPECT_EQ(label.Left(), 10);
    EXPECT_EQ(label.WrappedLines(), QStringList{"abc"});

    // Growing text widens the label on one line; the left edge stays (also when centred).
    label.SetAlignment(taCenter);
    label.SetCaption(QStringLiteral("abc def ghi"));
    EXPECT_EQ(label.Left(), 10);
    EXPECT_GE(label.Width(), width(QStringLiteral("abc def ghi")));
    EXPECT_EQ(label.WrappedLines(), QStringList{"abc def ghi"});

    // Right aligned, the right edge stays.
    label.SetAlignment(taRightJustify);
    const int right = label.Left() + label.Width();
    label.SetCaption(QStringLiteral("abc def ghi jkl mno"));
    EXPECT_EQ(label.Left() + label.Width(), right);
    EXPECT_LT(label.Left(), 10);
    EXPECT_EQ(label.WrappedLines().size(), 1);

    // "|" and line breaks still break, and only they: a line per piece.
    label.SetCaption(QStringLiteral("abc|def\r\nghi"));
    EXPECT_EQ(label.WrappedLines(), (QStringList{"abc", "def", "ghi"}));
    EXPECT_GE(label.Height(), 3 * h);
    label.SetCaption(QStringLiteral("abc def|ghi jkl mno|  pq"));
    EXPECT_EQ(label.WrappedLines(), (QStringList{"abc def", "ghi jkl mno", "pq"}));

    // The keyboard cannot size an automatically sized label.
    EXPECT_FALSE(label.ResizeBy(5, 5));
    label.SetAutoSize(false);
    EXPECT_TRUE(label.ResizeBy(5, 5));
}

TEST_F(TextLabel, AutoSizeWithWordWrapKeepsTheWidthForTheWrappedLines) {
    label.SetCaption(QStringLiteral("abc def ghi"));
    PlaceAt(label, 10, 10, width(QStringLiteral("abc def")) + 2, 10);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    EXPECT_EQ(label.WrappedLines(), (QStringList{"abc def", "ghi"}));
    EXPECT_GE(label.Height(), 2 * label.LineHeight());
}

TEST_F(TextLabel, VeryLongTextsAndNoWidth) {
    QString text;
    text.reserve(100000);
    for (int i = 0; i < 100000; ++i) text += (i % 9 == 8) ? QLatin1Char(' ') : QLatin1Char('a' + i % 26);
    label.SetCaption(text);
    // Words of eight letters, two a line.
    EXPECT_EQ(label.WrappedLines().size(), (100000 + 17) / 18);
    (void)PaintObject(label);
    // Sized to the text: one line as wide as all of it.
    label.SetAutoSize(true);
    EXPECT_EQ(label.WrappedLines().size(), 1);
    EXPECT_GE(label.Width(), width(text));
    label.SetAutoSize(false);
    // No width: one character a line, and painting draws nothing outside the object.
    label.SetObjectWidth(0);
    EXPECT_EQ(label.WrappedLines().size(), 100000 - 100000 / 9);
    EXPECT_EQ(InkBounds(PaintObject(label)), QRect());
}

TEST_F(TextLabel, AHeightSaturatedByItsLineSpacingSizesPaintsAndThumbnailsWithoutOverflow) {
    // Lines far apart: the block of lines is taller than any int, at the screen and at every
    // printer resolution, and the sizing, the layouts and the thumbnail add to it.
    QString text;
    for (int i = 0; i < 300; ++i) text += QStringLiteral("a\r\n");
    label.SetCaption(text);
    label.SetRowDist(1e9L);
    ASSERT_EQ(label.MeasureText().height(), std::numeric_limits<int>::max());
    label.SetAutoSize(true);
    EXPECT_EQ(label.Height(), platform::kMaxPixel);
    EXPECT_EQ(label.Top(), 10);
    for (const std::uint8_t layout : {tlTop, tlCenter, tlBottom}) {
        label.SetLayout(layout);
        (void)PaintObject(label);
        QImage thumbnail(64, 64, QImage::Format_RGB32);
        QPainter painter(&thumbnail);
        platform::GdiCanvas canvas(painter, 96);
        label.DrawThumbnail(canvas, 0.5L);
    }
}

TEST_F(TextLabel, ValuesFromFilesTakeTheirDefaults) {
    label.Alignment = 7;
    label.Layout = 200;
    label.VLFontStyle = 3;
    label.RowDist = std::numeric_limits<long double>::quiet_NaN();
    // Painting before Loaded must not misbehave either.
    EXPECT_EQ(label.EffectiveAlignment(), taLeftJustify);
    EXPECT_EQ(label.EffectiveLayout(), tlTop);
    EXPECT_EQ(label.LineSpacing(), 0);
    (void)PaintObject(label);
    label.Loaded();
    EXPECT_EQ(label.Alignment, taLeftJustify);
    EXPECT_EQ(label.Layout, tlTop);
    EXPECT_EQ(label.VLFontStyle, vlfsNone);
    EXPECT_EQ(label.RowDist, 0);
    // A font size that is not there still draws (the zoomed size never becomes 0).
    platform::GdiFont tiny = label.Font();
    tiny.setSize(1);
    label.SetFont(tiny);
    label.SetZoom(10);
    EXPECT_EQ(label.CanvasFont().size(), 1);
}

TEST_F(TextLabel, WritersMarkTheDesignModified) {
    host.modifiedCalls = 0;
    label.SetCaption(QStringLiteral("x"));
    label.SetAlignment(taCenter);
    label.SetLayout(tlBottom);
    label.SetWordWrap(true);
    label.SetRowDist(2);
    label.SetFontSize(12);
    EXPECT_EQ(host.modifiedCalls, 6);
    // Unchanged values change nothing.
    label.SetCaption(QStringLiteral("x"));
    label.SetAlignment(taCenter);
    label.SetShowAccelChar(true);
    EXPECT_EQ(host.modifiedCalls, 6);
}

TEST_F(TextLabel, StyleCopyTakesTheTextFlagsFromTextObjectsOnly) {
    TVLLabel source(&host);
    source.Color = platform::clRed;
    platform::GdiFont font = PinnedFont("Liberation Sans", 14);
    font.style = platform::fsBold;
    font.color = platform::clBlue;
    source.SetFont(font);
    source.Alignment = taRightJustify;
    source.Layout = tlCenter;
    source.Transparent = false;
    source.RowDist = 3;

    EXPECT_TRUE(
        label.AssignStyle(source, kStyleTextColor | kStyleFontSize | kStyleAlignment | kStyleRowDist));
    EXPECT_EQ(label.Color, platform::clRed);
    EXPECT_EQ(label.Font().size(), 14);
    EXPECT_EQ(label.Font().name, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(label.Font().style, 0);
    EXPECT_EQ(label.Alignment, taRightJustify);
    EXPECT_EQ(label.Layout, tlTop);
    EXPECT_TRUE(label.Transparent);
    EXPECT_EQ(label.RowDist, 3);

    EXPECT_TRUE(label.AssignStyle(source, kStyleFontName | kStyleFontStyle | kStyleFontColor | kStyleLayout |
                                              kStyleTransparent));
    EXPECT_EQ(label.Font().name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(label.Font().style, platform::fsBold);
    EXPECT_EQ(label.Font().color, platform::clBlue);
    EXPECT_EQ(label.Layout, tlCenter);
    EXPECT_FALSE(label.Transparent);

    // Any other object copies nothing and still reports success.
    TVLRect rect(&host);
    rect.SetBrush({platform::clLime, platform::bsSolid});
    EXPECT_TRUE(label.AssignStyle(rect, 0xFFFF));
    EXPECT_EQ(label.Color, platform::clRed);
}

TEST_F(TextLabel, FitToLabelTurnsAutoSizeOff) {
    label.SetAutoSize(true);
    host.label = {5, 6, 40, 30};
    label.FitToLabel();
    EXPECT_FALSE(label.AutoSize);
    EXPECT_EQ(label.ObjectWidth(), 40);
    EXPECT_EQ(label.ObjectHeight(), 30);
    EXPECT_EQ(label.Width(), 151);
}

} // namespace
