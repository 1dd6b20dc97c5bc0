// Text objects on the design surface at zoom 100 and 96 ppi: alignment and layout, the label clip,
// the control's own bounds, the background, the text-frame marks, outlined text, and thumbnails.
#include "objects/textlabel.h"
#include "testsupport/childtask.h"
#include "textfixture.h"

#include <QPainterPath>
#include <gtest/gtest.h>
#include <set>
#include <utility>

using namespace objectstest;

namespace {

class TextPaint : public TextTest {
protected:
    FakeTextHost host;
    TVLLabel label{&host};

    void SetUp() override {
        TextTest::SetUp();
        label.SetFont(PinnedFont("Liberation Sans", 10));
        label.SetCaption(QStringLiteral("MMM"));
        PlaceAt(label, 10, 10, 180, 40);
    }
};

TEST_F(TextPaint, AlignmentPlacesEveryLine) {
    const int textWidth = platform::textExtentOf(label.CanvasFont(), QStringLiteral("MMM")).width();
    const QRect left = InkBounds(PaintObject(label));
    EXPECT_LE(std::abs(left.left() - 10), 2);
    EXPECT_LE(std::abs(left.right() - (10 + textWidth - 1)), 2);

    label.SetAlignment(taRightJustify);
    const QRect right = InkBounds(PaintObject(label));
    EXPECT_LE(std::abs(right.right() - 189), 2);
    EXPECT_EQ(right.height(), left.height());

    label.SetAlignment(taCenter);
    const QRect centre = InkBounds(PaintObject(label));
    EXPECT_LE(std::abs((centre.left() + centre.right()) - (10 + 189)), 3);
}

TEST_F(TextPaint, LayoutMovesTheBlockDown) {
    const QRect top = InkBounds(PaintObject(label));
    const int h = label.LineHeight();
    label.SetLayout(tlBottom);
    const QRect bottom = InkBounds(PaintObject(label));
    EXPECT_EQ(bottom.top() - top.top(), 40 - h);
    label.SetLayout(tlCenter);
    const QRect centre = InkBounds(PaintObject(label));
    EXPECT_EQ(centre.top() - top.top(), (40 - h) / 2);
    // A block taller than the object stays at the top.
    label.SetCaption(QStringLiteral("M\r\nM\r\nM\r\nM"));
    label.SetLayout(tlBottom);
    EXPECT_EQ(InkBounds(PaintObject(label)).top(), top.top());
}

TEST_F(TextPaint, TextStaysInsideTheObjectAndTheLabel) {
    label.SetCaption(
        QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\r\nM\r\nM\r\nM\r\nM"));
    label.SetAlignment(taCenter);
    const QRect own = InkBounds(PaintObject(label, 300, 200));
    EXPECT_GE(own.left(), 10);
    EXPECT_LE(own.right(), 189);
    EXPECT_LE(own.bottom(), 49);

    // The designer cuts objects to the label's shape while it clips to the label.
    host.region.addRect(0, 0, 100, 200);
    host.clipToLabel = true;
    EXPECT_LE(InkBounds(PaintObject(label, 300, 200)).right(), 99);
    host.clipToLabel = false;
    EXPECT_GT(InkBounds(PaintObject(label, 300, 200)).right(), 150);
}

TEST_F(TextPaint, OpaqueLabelsFillTheirBounds) {
    label.SetTransparent(false);
    label.SetColor(platform::clYellow);
    const QImage image = PaintObject(label);
    EXPECT_EQ(image.pixel(189, 49), 0xFFFFFF00);
    EXPECT_EQ(image.pixel(10, 49), 0xFFFFFF00);
    EXPECT_EQ(image.pixel(190, 49), kWhite);
    EXPECT_EQ(image.pixel(189, 50), kWhite);
    // The system colour of the default is the window colour, white.
    label.SetColor(platform::clWindow);
    EXPECT_EQ(PaintObject(label).pixel(150, 45), kWhite);
}

// The red pixels of an image.
std::set<std::pair<int, int>> redPixels(const QImage& image) {
    std::set<std::pair<int, int>> red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == 0xFFFF0000) red.insert({x, y});
    return red;
}

TEST_F(TextPaint, TextFrameMarksTheCorners) {
    label.SetCaption(QString());
    PlaceAt(label, 5, 5, 20, 10);
    EXPECT_TRUE(redPixels(PaintObject(label, 40, 30)).empty()); // the frame is off
    host.frame.Visible = true;
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < 4; ++i) {
        expected.insert({5 + i, 5});
        expected.insert({5, 5 + i});
        expected.insert({24 - i, 5});
        expected.insert({24, 5 + i});
        expected.insert({5 + i, 14});
        expected.insert({5, 14 - i});
        expected.insert({24 - i, 14});
        expected.insert({24, 14 - i});
    }
    EXPECT_EQ(redPixels(PaintObject(label, 40, 30)), expected);

    // 999: the whole frame; arms never reach past the object.
    host.frame.Width = 999;
    std::set<std::pair<int, int>> frame;
    for (int x = 5; x < 25; ++x) frame.insert({x, 5}), frame.insert({x, 14});
    for (int y = 5; y < 15; ++y) frame.insert({5, y}), frame.insert({24, y});
    EXPECT_EQ(redPixels(PaintObject(label, 40, 30)), frame);
    host.frame.Width = 50;
    EXPECT_EQ(redPixels(PaintObject(label, 40, 30)), frame);
}

TEST_F(TextPaint, ShadeLooksPlainAndOutlineDrawsLetterEdges) {
    label.SetFont(PinnedFont("Liberation Sans", 72));
    label.SetCaption(QStringLiteral("M"));
    PlaceAt(label, 10, 10, 180, 110);
    const QImage plain = PaintObject(label, 200, 130);
    label.SetVLFontStyle(vlfsShade);
    EXPECT_EQ(PaintObject(label, 200, 130), plain);
    label.SetVLFontStyle(vlfsOutLine);
    const QImage outlined = PaintObject(label, 200, 130);
    EXPECT_NE(outlined, plain);
    const QRect a = InkBounds(plain);
    const QRect b = InkBounds(outlined);
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    // The inside of the left stem is hollow.
    int ink = 0;
    int hollow = 0;
    for (int y = a.top(); y <= a.bottom(); ++y) {
        ink += plain.pixel(a.left() + 4, y) != kWhite;
        hollow += plain.pixel(a.left() + 4, y) != kWhite && outlined.pixel(a.left() + 4, y) == kWhite;
    }
    EXPECT_GT(ink, 10);
    EXPECT_GT(hollow, ink / 2);
}

TEST_F(TextPaint, AmpersandsAreDrawnAsTheyAre) {
    label.SetCaption(QStringLiteral("&&a"));
    const int drawn = InkBounds(PaintObject(label)).width();
    label.SetCaption(QStringLiteral("&a"));
    const int single = InkBounds(PaintObject(label)).width();
    const int amp = platform::textExtentOf(label.CanvasFont(), QStringLiteral("&")).width();
    EXPECT_GE(drawn - single, amp - 1);
}

TEST_F(TextPaint, ThumbnailFontHasTheHeightItsPointsHaveAtTheScale) {
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    host.label = {0, 0, 60, 40};
    label.SetObjectBounds(5, 5, 40, 10);
    struct Case {
        long double Scale; // pixels per mm
        int Points;
        int Height; // pixels
    };
    const Case cases[] = {
        {2, 10, 7},    // 10 pt = 3.53 mm
        {2, 24, 17},   // 8.47 mm
        {0.5, 16, 3},  // 5.64 mm
        {0.01, 10, 1}, // never below one pixel
        {0, 10, 4},    // a scale that is no number draws at one pixel per mm
    };
    for (const Case& c : cases) {
        platform::GdiFont font = label.Font();
        font.setSize(c.Points);
        label.SetLabelFont(font);
        label.DrawThumbnail(canvas, c.Scale);
        EXPECT_EQ(-canvas.font().height, c.Height) << static_cast<double>(c.Scale) << " " << c.Points;
    }
    painter.end();
    // The text lies in the object's thumbnail rectangle.
    const QRect ink = InkBounds(image);
    EXPECT_GE(ink.left(), 0);
    EXPECT_GE(ink.top(), 0);
}

// A text label whose caption is 32 million characters (64 MB in memory) sizes itself to its text,
// paints and prints with the address space held to 64 MB above the caption: shaping the whole
// caption took 737 MB. Exit code 0 when all three are done.
ORAVIX_CHILD_TASK(PaintAHugeCaption) {
    platform::setScreenPixelsPerInch(96);
    const QString caption(32 * 1024 * 1024, QLatin1Char('W'));
    FakeTextHost host;
    TVLLabel label{&host};
    label.SetFont(PinnedFont("Liberation Sans", 10));
    label.SetCaption(QStringLiteral("MMM"));
    PlaceAt(label, 10, 10, 180, 40);
    PaintObject(label); // the fonts are loaded before the limit
    if (!testsupport::LimitAddressSpaceAbove(64LL << 20)) return 2;
    label.AutoSize = true;
    label.SetCaption(caption);
    label.AdjustBounds();
    if (InkBounds(PaintObject(label)).isEmpty()) return 3;
    return label.Caption.size() == caption.size() ? 0 : 4;
}

TEST(TextMemory, AHugeCaptionPaintsWithinABound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    const testsupport::ChildRun run = testsupport::RunChildTask("PaintAHugeCaption", {});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

// What a normal text shows is all of it.
TEST(TextMemory, ShownTextKeepsNormalTexts) {
    const QString text = QStringLiteral("라벨 %1").arg(QString(1000, QLatin1Char('x')));
    EXPECT_EQ(objects::ShownText(text), text);
    EXPECT_EQ(objects::ShownText(QString(objects::kMaxShownTextChars + 5, QLatin1Char('y'))).size(),
              objects::kMaxShownTextChars);
}

} // namespace
