// What the text objects record on the print canvas: the text box of a label and of a vertical
// label, nothing for a memo, and boxes that the print engine lays out into the lines the screen
// shows, at the screen's resolution and, for automatically sized labels, at printer resolutions.
#include "objects/memo.h"
#include "objects/textlabel.h"
#include "objects/vlabel.h"
#include "print/vlpcanvas.h"
#include "print/vlpvalue.h"
#include "shaperecorder.h"
#include "textfixture.h"

#include <gtest/gtest.h>

using namespace objectstest;

namespace {

// The canvas is constructed on the recorder, so whatever a PrintTo call draws lands in
// recorder.objects; declaration order puts the recorder before the canvas, so it exists when the
// canvas takes it.
class TextPrint : public TextTest {
protected:
    FakeTextHost host;
    ShapeRecorder recorder;
    TVLPCanvas canvas{recorder};

    // The count and type checks are non-fatal expectations, and the last recorded object is
    // returned as a text box; tests clear recorder.objects before printing again so the count of
    // one refers to that call alone.
    const TVLPTextBoxObject& only() {
        EXPECT_EQ(recorder.objects.size(), 1u);
        const auto* box = dynamic_cast<const TVLPTextBoxObject*>(recorder.objects.back().get());
        EXPECT_NE(box, nullptr);
        return *box;
    }
};

TEST_F(TextPrint, LabelRecordsItsTextBox) {
    host.label.Left = 2;
    host.label.Top = 3;
    TVLLabel label(&host);
    label.SetObjectBounds(12, 15, 40, 10);
    label.Caption = QStringLiteral("abc|def");
    label.Alignment = taCenter;
    label.Layout = tlBottom;
    label.WordWrap = true;
    label.WordWrapGubun = false;
    label.WordWrapBase = 2;
    label.RowDist = 1.5L;
    label.VLFontStyle = vlfsOutLine;
    label.SetFont(PinnedFont("Liberation Sans", 12));
    // The sheet offset is 100, 50 and both adjustments are 0.5, while the designer's label starts
    // at 2, 3.
    label.PrintTo(canvas, 100, 50, 0.5L, 0.5L);

    const TVLPTextBoxObject& box = only();
    EXPECT_EQ(box.Kind, kPrintTextBox);
    EXPECT_EQ(box.Text, QStringLiteral("abc|def"));
    // Box edges are in hundredths: 100 + 12 − 2 = 110 gives 11000, 50 + 15 − 3 = 62 gives 6200,
    // and adding the width 40 and height 10 gives 15000 and 7200; the adjustments do not move the
    // box itself.
    EXPECT_EQ(box.X, 11000);
    EXPECT_EQ(box.Y, 6200);
    EXPECT_EQ(box.Right, 15000);
    EXPECT_EQ(box.Bottom, 7200);
    EXPECT_EQ(box.Alignment, taCenter);
    EXPECT_EQ(box.Layout, tlBottom);
    EXPECT_TRUE(box.WordWrap);
    EXPECT_FALSE(box.WordWrapGubun);
    EXPECT_EQ(box.WordWrapBase, 2);
    EXPECT_EQ(box.RowDist, 1.5L);
    EXPECT_TRUE(box.OutlineText);
    EXPECT_EQ(box.Brush.Style, platform::bsClear);
    EXPECT_EQ(box.Font.Name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(box.Font.Size, 12);
    EXPECT_EQ(box.Pen.Width, 1);
    // Cut to the label (a rounded rectangle of the regular sheet) grown by the adjustment.
    EXPECT_EQ(box.OuterClip.Kind, kClipRoundRect);
    // 99.5 is the offset 100 less the 0.5 adjustment.
    EXPECT_EQ(box.OuterClip.TopLeft.X, 99.5L);
    EXPECT_EQ(box.OuterClip.BottomRight.Y, 50 + host.label.Height + 0.5L);

    // Opaque labels fill their box; a shaded text prints plainly; bytes out of range print as the
    // defaults.
    recorder.objects.clear();
    label.Transparent = false;
    label.Color = platform::clYellow;
    label.VLFontStyle = vlfsShade;
    label.Alignment = 9;
    label.Layout = 9;
    // Zero adjustments here, so only the brush, outline and defaulted bytes are checked.
    label.PrintTo(canvas, 100, 50, 0, 0);
    EXPECT_EQ(only().Brush, (TVLPBrush{platform::clYellow, platform::bsSolid}));
    EXPECT_FALSE(only().OutlineText);
    EXPECT_EQ(only().Alignment, taLeftJustify);
    EXPECT_EQ(only().Layout, tlTop);
}

TEST_F(TextPrint, VerticalLabelPrintsAsALabelAndMemoPrintsNothing) {
    TVLLabel label(&host);
    TVLVLabel vlabel(&host);
    // Both objects go through the same TVLLabel interface with the same bounds and caption, so the
    // vertical label's box must match the plain label's field for field.
    for (TVLLabel* o : {&label, static_cast<TVLLabel*>(&vlabel)}) {
        o->SetObjectBounds(10, 10, 30, 8);
        o->Caption = QStringLiteral("같은 글");
        o->PrintTo(canvas, 0, 0, 0, 0);
    }
    // A fatal assertion, so the two indexed casts below never read past the list.
    ASSERT_EQ(recorder.objects.size(), 2u);
    const auto& a = static_cast<const TVLPTextBoxObject&>(*recorder.objects[0]);
    const auto& b = static_cast<const TVLPTextBoxObject&>(*recorder.objects[1]);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Bottom, b.Bottom);
    EXPECT_EQ(a.Font, b.Font);
    EXPECT_EQ(a.Brush, b.Brush);

    TVLMemo memo(&host);
    memo.SetObjectBounds(10, 10, 30, 8);
    memo.PrintTo(canvas, 0, 0, 0, 0);
    // The memo adds no object, so the count stays at the two boxes from above.
    EXPECT_EQ(recorder.objects.size(), 2u);
}

// The lines the print engine makes of a recorded box at a resolution.
QStringList printedLines(const TVLPTextBoxObject& box, int dpi) {
    // The font is rebuilt at the requested resolution from the name, size and style that the box
    // recorded, as the print engine would see it.
    platform::GdiFont font;
    font.pixelsPerInch = dpi;
    font.name = box.Font.Name;
    font.setSize(box.Font.Size);
    font.style = box.Font.Style;
    // The width is the difference of the two edges each converted to device pixels, so it carries
    // the same rounding as the edges do on paper.
    const int width = print::HundredthsToDevice(box.Right, dpi) - print::HundredthsToDevice(box.X, dpi);
    return print::LayoutTextBoxLines(box.Text, font, box.WordWrapGubun, width, box.WordWrapBase, 0).Lines;
}

// Each text is printed with word breaking on and off and the print engine's lines at 96 ppi must
// equal the screen's wrapped lines; the texts cover plain words, Hangul, "|" breaks, double spaces
// and an empty line between line breaks.
TEST_F(TextPrint, RecordedBoxShowsTheLinesOfTheScreen) {
    TVLLabel label(&host);
    label.SetFont(PinnedFont("NanumGothic", 10));
    PlaceAt(label, 20, 20, 90, 60);
    const char* texts[] = {"The quick brown fox jumps over the lazy dog", "가나다 라마바사 아자차카|타파하",
                           "one|two three  four\r\n\r\nfive"};
    for (const char* text : texts) {
        for (const bool byWord : {true, false}) {
            recorder.objects.clear();
            label.Caption = QString::fromUtf8(text);
            label.WordWrapGubun = byWord;
            label.PrintTo(canvas, 0, 0, 0, 0);
            EXPECT_EQ(printedLines(only(), 96), label.WrappedLines()) << text;
        }
    }
}

// Two faces, five sizes, four texts and four resolutions make 160 comparisons, each checking both
// the printed lines and that the box is tall enough for them.
TEST_F(TextPrint, AutomaticallySizedLabelKeepsItsLinesOnPaper) {
    TVLLabel label(&host);
    PlaceAt(label, 20, 20, 90, 60);
    label.SetAutoSize(true);
    const char* texts[] = {"Automatic size", "abc def|ghi jkl|mno", "한글 라벨 문자열|둘째 줄",
                           "W W W W W W W W W"};
    for (const char* face : {"Liberation Sans", "NanumGothic"}) {
        for (const int points : {7, 9, 10, 11, 13}) {
            label.SetFont(PinnedFont(face, points));
            for (const char* text : texts) {
                label.SetCaption(QString::fromUtf8(text));
                recorder.objects.clear();
                label.PrintTo(canvas, 0, 0, 0, 0);
                const TVLPTextBoxObject& box = only();
                for (const int dpi : {96, 300, 600, 1200}) {
                    EXPECT_EQ(printedLines(box, dpi), label.WrappedLines()) << face << points << text << dpi;
                    // Every line starts above the box's bottom less 5 pixels, so all are drawn.
                    platform::GdiFont font;
                    // This font takes no style, unlike printedLines, and only serves to measure a
                    // line's height at the resolution.
                    font.pixelsPerInch = dpi;
                    font.name = box.Font.Name;
                    font.setSize(box.Font.Size);
                    const int lines = static_cast<int>(label.WrappedLines().size());
                    const int h = platform::textExtentOf(font, QStringLiteral("M")).height();
                    // The box height in device pixels must hold the number of screen lines times
                    // the height of "M" at that resolution.
                    const int height =
                        print::HundredthsToDevice(box.Bottom, dpi) - print::HundredthsToDevice(box.Y, dpi);
                    EXPECT_GE(height, lines * h) << face << points << text << dpi;
                }
            }
        }
    }
}

} // namespace
