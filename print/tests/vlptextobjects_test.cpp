/*
 * Tests line breaking by width (WrapPrintText, WrapPrintLines, SplitTextLines) and text box line
 * layout (LayoutTextBoxLines). The rest covers the drawing of text box, text and word art objects
 * at 254 dpi. monoFont gives a monospace font, so a width of n characters is n times charWidth.
 * PageContext records each page number it is asked to expand. inkRows finds the bands of rows that
 * hold ink, which is how drawn lines are counted.
 */
#include "print/vlptextobjects.h"
#include "print/vlpwordwrap.h"

#include "drawsupport.h"

using namespace printtest;
using namespace platform;

namespace {

GdiFont monoFont() {
    GdiFont f;
    f.name = QStringLiteral("Liberation Mono");
    // A negative height is a pixel size; the box font at 254 dpi gets the same form, -MulDiv(Size,
    // 254, 72).
    f.height = -20;
    return f;
}

int charWidth() {
    return textExtentOf(monoFont(), QStringLiteral("a")).width();
}

// A context that expands only {PAGE} and remembers the page numbers it was asked for.
class PageContext : public TVLPDrawContext {
public:
    int PrintingState() const override { return 0; }
    int ImagePrintMode() const override { return 0; }
    QString ExpandPlaceholders(const QString& text, int pageNo) const override {
        asked.push_back(pageNo);
        QString out = text;
        return out.replace(QStringLiteral("{PAGE}"), QString::number(pageNo));
    }
    // Mutable because ExpandPlaceholders is const but must record its calls.
    mutable std::vector<int> asked;
};

// Rows that hold ink, as runs [first, last].
std::vector<std::pair<int, int>> inkRows(const QImage& img) {
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < img.width() && !ink; ++x) ink = img.pixel(x, y) != kWhite;
        if (ink && !inRun) runs.push_back({y, y});
        if (ink) runs.back().second = y;
        inRun = ink;
    }
    return runs;
}

} // namespace

TEST(WordWrap, Table) {
    const int cw = charWidth();
    ASSERT_GT(cw, 0);
    struct Case {
        const char* what;
        QString text;
        bool breakAtBlanks;
        int chars; // line width in characters
        QStringList lines;
    };
    // A bar always breaks the line. A leading bar gives an empty first line, but a trailing bar
    // adds no empty last line.
    const Case cases[] = {
        {"bar breaks", "AB|CD", false, 40, {"AB", "CD"}},
        {"bar first", "|AB", false, 40, {"", "AB"}},
        {"bar last", "AB|", false, 40, {"AB"}},
        {"at blanks", "one two three", true, 10, {"one two", "three"}},
        {"anywhere", "one two three", false, 10, {"one two th", "ree"}},
        {"word ends at the edge", "one two three", true, 7, {"one two", "three"}},
        {"no blank to go back to", "abcdefghij", true, 4, {"abcd", "efgh", "ij"}},
        {"blanks trimmed", "ab    cd", true, 3, {"ab", "cd"}},
        {"no width: one character a line", "abc", true, 0, {"a", "b", "c"}},
        {"hangul at blanks",
         QString::fromUtf8("가나다 라마바"),
         true,
         5,
         {QString::fromUtf8("가나다"), QString::fromUtf8("라마바")}},
        {"blanks only", "   ", true, 10, {""}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        // Hangul is wider than the monospace Latin cells: measure that case in its own width.
        const int width = QString(c.text).contains(QChar(0xAC00))
                              ? textExtentOf(monoFont(), c.text.left(c.chars)).width()
                              : c.chars * cw;
        WrapPrintText(c.text, lines, monoFont(), c.breakAtBlanks, width);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// A width of 1 px is narrower than any character, yet each character arrives whole, two UTF-16
// units at a time.
TEST(WordWrap, NeverSplitsASurrogatePairAndAlwaysEnds) {
    const QString text = QString::fromUtf8("𝄞𝄞𝄞");
    QStringList lines;
    WrapPrintText(text, lines, monoFont(), false, 1);
    EXPECT_EQ(lines, QStringList({QString::fromUtf8("𝄞"), QString::fromUtf8("𝄞"), QString::fromUtf8("𝄞")}));
    QStringList many;
    // A negative width gives one line per character, so 5000 lines, and the loop ends.
    WrapPrintText(QString(5000, QLatin1Char('x')), many, monoFont(), true, -5);
    EXPECT_EQ(many.size(), 5000);
}

// CRLF and LF both split lines, an empty line between them is kept, and a final line break adds no
// empty line. An empty string gives no lines at all.
TEST(WordWrap, LinesKeepEmptyOnes) {
    QStringList lines;
    WrapPrintLines(print::SplitTextLines(QStringLiteral("ab\r\n\r\ncd\n")), lines, monoFont(), true,
                   100 * charWidth());
    EXPECT_EQ(lines, QStringList({"ab", "", "cd"}));
    EXPECT_TRUE(print::SplitTextLines(QString()).isEmpty());
}

// With base 1 the gap is added between lines, so three lines take 3h + 2 x 4. With base 2 the gap
// is the whole pitch from one line to the next, so three lines take two gaps plus one line height.
TEST(TextBoxLayout, BlockHeights) {
    struct Case {
        int base;
        int gap;
        QString text;
        int lines;
        int block; // in line heights H and gaps G: computed below
    };
    const GdiFont f = monoFont();
    const int h = textExtentOf(f, QStringLiteral("M")).height();
    const Case cases[] = {
        {1, 4, "a|b|c", 3, 3 * h + 2 * 4},
        {2, 30, "a|b|c", 3, 2 * 30 + h},
        {1, 0, "a", 1, h},
        {2, -100, "a|b|c", 3, 0}, // negative: none
    };
    for (const Case& c : cases) {
        const print::TVLPTextBoxLayout layout =
            print::LayoutTextBoxLines(c.text, f, false, 1000, c.base, c.gap);
        EXPECT_EQ(layout.Lines.size(), c.lines);
        EXPECT_EQ(layout.BlockHeight, c.block) << c.base << " " << c.gap;
        EXPECT_EQ(layout.LineHeight, h);
    }
}

TEST(TextBox, VerticalLayoutAndBottomCutOff) {
    const GdiFont f = monoFont();
    // The box font at 254 dpi: Size points give -MulDiv(Size, 254, 72) pixels.
    TVLPTextBoxObject box;
    box.Font.Name = f.name;
    // MulDiv(6, 254, 72) is 21.17, so the font is 21 px.
    box.Font.Size = 6; // 21 px
    box.Brush.Style = bsClear;
    box.X = 0;
    box.Y = 0;
    box.Right = 3000;
    box.WordWrapBase = 1;
    box.Text = QStringLiteral("M|M|M");
    GdiFont drawn = f;
    drawn.height = -21;
    const int h = textExtentOf(drawn, QStringLiteral("M")).height();
    struct Case {
        const char* what;
        std::uint8_t layout;
        int boxHeight;
        int runs;     // lines drawn
        int firstTop; // top of the first line's cell
    };
    // Layout 0 is top, 1 centred and 2 bottom. In a box 10h high, three lines leave 7h, so bottom
    // starts at 7h and centred at 3.5h, rounded down.
    const Case cases[] = {
        {"top", 0, 10 * h, 3, 0},
        {"bottom", 2, 10 * h, 3, 7 * h},
        {"centred", 1, 10 * h, 3, (7 * h) / 2},
        {"bottom, taller than the box, stays top", 2, 2 * h, 2, 0},
        {"last line starts at the bottom minus 5", 0, 2 * h + 5, 2, 0},
        {"last line starts above the bottom minus 5", 0, 2 * h + 6, 3, 0},
    };
    for (const Case& c : cases) {
        Surface s(320, 12 * h);
        box.Layout = c.layout;
        box.Bottom = c.boxHeight * 10; // one pixel is ten hundredths
        box.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
        const auto runs = inkRows(s.done());
        ASSERT_EQ(static_cast<int>(runs.size()), c.runs) << c.what;
        // A capital M starts a little below its cell's top.
        EXPECT_GE(runs.front().first, c.firstTop) << c.what;
        EXPECT_LT(runs.front().first, c.firstTop + h / 3) << c.what;
    }
}

// With a row gap of 10^12 mm, every layout must stop after the first line rather than wrap back
// onto the box.
TEST(TextBox, ALineSpacingAtTheLargestPixelCountDrawsTheFirstLineOnly) {
    // The spacing of a huge RowDist saturates at the largest int; the line pitch adds the line
    // height to it, which must not wrap round.
    TVLPTextBoxObject box;
    box.Font.Name = monoFont().name;
    box.Font.Size = 6;
    box.Brush.Style = bsClear;
    box.Right = 3000;
    box.Bottom = 3000;
    box.WordWrapBase = 1;
    box.RowDist = 1e12L;
    box.Text = QStringLiteral("M|M|M");
    for (const std::uint8_t layout : {0, 1, 2}) {
        Surface s(320, 320);
        box.Layout = layout;
        box.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
        EXPECT_EQ(inkRows(s.done()).size(), 1u) << int(layout);
    }
}

// The box is 200 by 40 px and the brush fills exactly that area. Right alignment puts the text
// near the right edge, and placeholders are expanded for the box's own page, 3.
TEST(TextBox, FillAlignmentAndPlaceholdersOfItsPage) {
    TVLPTextBoxObject box;
    box.Font.Name = QStringLiteral("Liberation Mono");
    box.Font.Size = 6;
    box.Brush = TVLPBrush{clBlue, bsSolid};
    box.Right = 2000;
    box.Bottom = 400;
    box.Alignment = 1; // right
    box.PageNo = 3;
    box.Text = QStringLiteral("p{PAGE}");
    PageContext context;
    Surface s(220, 60);
    box.Draw(*s.canvas, kDpi, QPoint(0, 0), &context);
    const QImage& img = s.done();
    EXPECT_EQ(context.asked, std::vector<int>{3});
    EXPECT_EQ(img.pixel(5, 5), kBlue); // the box is filled
    EXPECT_EQ(img.pixel(199, 39), kBlue);
    EXPECT_EQ(img.pixel(200, 39), kWhite);
    // Right aligned: the text's ink lies in the right part of the box.
    QRect ink;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (img.pixel(x, y) != kBlue) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.left(), 140);
    EXPECT_LE(ink.right(), 199);
}

// With OutlineText the letter is drawn in the font colour: the left edge of the O is red, and the
// middle of its ink box stays unpainted.
TEST(TextBox, OutlinedLetters) {
    TVLPTextBoxObject box;
    box.Font.Size = 20;
    box.Brush.Style = bsClear;
    box.Right = 3000;
    box.Bottom = 1000;
    box.OutlineText = true;
    box.Text = QStringLiteral("O");
    box.Font.Color = clRed;
    Surface s(320, 110);
    box.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    EXPECT_EQ(img.pixel(ink.center()), kWhite);
    EXPECT_EQ(img.pixel(ink.left(), ink.center().y()), kRed);
}

// A plain text object asks for page 1 whatever its PageNo. The text is placed with its cell's
// top-left at (20, 30) px, so no ink lies above or to the left of that point.
TEST(TextObject, PlaceholdersOfPageOneAtTheCellTopLeft) {
    TVLPTextObject t;
    t.X = 200;
    t.Y = 300;
    t.Text = QStringLiteral("{PAGE}");
    t.Brush.Style = bsClear;
    t.PageNo = 4;
    PageContext context;
    Surface s(200, 100);
    t.Draw(*s.canvas, kDpi, QPoint(0, 0), &context);
    EXPECT_EQ(context.asked, std::vector<int>{1});
    const QRect ink = inkBounds(s.done());
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), 30);
    EXPECT_GE(ink.left(), 20);
}

// Text of blanks alone draws nothing for either word art type. On a circle type, a font far taller
// than the 5 px box draws nothing either.
TEST(WordArt, NothingForBlanksAndTooSmallCircles) {
    for (std::uint8_t type : {0, 1}) {
        TVLPWordArtObject w;
        w.Text = QStringLiteral("   ");
        w.WordartType = type;
        w.Right = 1000;
        w.Bottom = 1000;
        Surface s(100, 100);
        w.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
        EXPECT_TRUE(inkBounds(s.done()).isNull());
    }
    TVLPWordArtObject small;
    small.Text = QStringLiteral("ABC");
    small.WordartType = 1;
    small.Font.Size = 30; // far taller than the circle
    small.Right = 50;
    small.Bottom = 50;
    Surface s(100, 100);
    small.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    EXPECT_TRUE(inkBounds(s.done()).isNull());
}

TEST(WordArt, AlongALineCentredAndClippedToItsBox) {
    TVLPWordArtObject w;
    w.Text = QStringLiteral("HHH");
    w.Brush.Style = bsClear;
    place(w, 100, 100, 2100, 1100);
    w.Font.Size = 8;
    w.ShowShadow = true;
    w.Shadow3D = true;
    // A step count of 1 adds no copies, and the check shows the red shadow puts no pixel inside
    // the text's ink box.
    w.Total3DStep = 1; // no 3D copies, only the text
    w.ShadowColor = clRed;
    Surface s(240, 130);
    w.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) ASSERT_NE(img.pixel(x, y), kRed);
    // Centred in the box (10..210, 10..110).
    EXPECT_NEAR(ink.center().x(), 110, 4);
    EXPECT_NEAR(ink.center().y(), 60, 6);
}

// A step count of a billion must be clamped for the draw to end. The copies run from the text out
// to the shadow 20 px to the right.
TEST(WordArt, ThreeDShadowStepsAreBoundedAndCoarsestFirst) {
    TVLPWordArtObject w;
    w.Text = QStringLiteral("H");
    w.Brush.Style = bsClear;
    w.Right = 2000;
    w.Bottom = 1200;
    w.Font.Size = 10;
    w.ShowShadow = true;
    w.Shadow3D = true;
    w.Total3DStep = 1000000000; // from a broken file: clamped
    w.ShadowDistance = 2;       // 20 px
    w.ShadowAngle = 0;          // to the right
    w.ShadowColor = clRed;
    w.Shadow3DColor = clBlue;
    Surface s(220, 130);
    w.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    // The farthest copy is red at the right end, the text itself black at the left.
    int y = ink.center().y();
    QRgb rightmost = kWhite, leftmost = kWhite;
    for (int x = ink.right(); x >= ink.left() && rightmost == kWhite; --x) rightmost = img.pixel(x, y);
    for (int x = ink.left(); x <= ink.right() && leftmost == kWhite; ++x) leftmost = img.pixel(x, y);
    EXPECT_EQ(rightmost, kRed);
    EXPECT_EQ(leftmost, kBlack);
}

// A circle type lays the text around a circle in the box's left square, with radius half the
// smaller side: 30 px here. Either arc direction keeps the text centred at the circle's top.
TEST(WordArt, AroundACircleInTheBoxLeftSquare) {
    TVLPWordArtObject w;
    w.Text = QStringLiteral("ABCDEFGH");
    w.Brush.Style = bsClear;
    w.WordartType = 1;
    w.X = 0;
    w.Y = 0;
    w.Right = 1000; // 100 px wide
    w.Bottom = 600; // 60 px high: radius 30 about (30, 30)
    w.Font.Size = 2;
    for (std::uint8_t direction : {0, 1}) {
        w.ArcDirection = direction;
        Surface s(140, 100);
        // The origin (-20, -20) moves the square to 20..80 so that ink a pixel or two outside it
        // still falls on the surface.
        w.Draw(*s.canvas, kDpi, QPoint(-20, -20), nullptr); // the square spans 20..80
        const QImage& img = s.done();
        const QRect ink = inkBounds(img);
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), 18) << int(direction);
        EXPECT_LE(ink.right(), 82) << int(direction); // never in the box's right part
        // Centred on the top of the circle: the ink reaches up to it.
        EXPECT_GE(ink.top(), 18) << int(direction);
        EXPECT_LE(ink.top(), 23) << int(direction);
        EXPECT_LE(ink.bottom(), 60) << int(direction);
    }
}

// A face name that matches no font still draws and measures, through whatever font the system
// falls back to.
TEST(TextBox, AFaceThatDoesNotExistStillDrawsAndMeasures) {
    TVLPTextBoxObject box;
    box.Font.Name = QStringLiteral("No Such Face 12345");
    box.Font.Size = 10;
    box.Brush.Style = bsClear;
    box.Right = 3000;
    box.Bottom = 1000;
    box.Text = QStringLiteral("Hello");
    Surface s(320, 110);
    box.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    EXPECT_FALSE(inkBounds(s.done()).isNull());
    GdiFont f;
    f.name = box.Font.Name;
    f.height = -20;
    EXPECT_GT(textExtentOf(f, QStringLiteral("Hello")).width(), 0);
}

// Each case is laid out twice, so the second pass reads any layout kept from the first. A kept
// layout is right only if it was made for the same font, width and break rule.
TEST(TextBoxLayout, KeptLayoutsFollowFontWidthAndBreaks) {
    // The same text laid out in turn with another font size (as another resolution gives), width
    // or break rule: a layout kept for one must never answer for another.
    const GdiFont small = monoFont();
    GdiFont large = monoFont();
    large.height = 2 * small.height;
    // The large font's cells are twice as wide, so this width holds five of its characters, and
    // "one two" no longer fits on one line.
    const int ten = 10 * charWidth(); // ten characters of the small font, five of the large one
    struct Case {
        const GdiFont& font;
        int width;
        bool breakAtBlanks;
        QStringList lines;
    };
    const Case cases[] = {
        {small, ten, true, {"one two", "three"}},
        {large, ten, true, {"one", "two", "three"}},
        {small, ten, false, {"one two th", "ree"}},
        {small, 2 * ten, true, {"one two three"}},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            const print::TVLPTextBoxLayout layout = print::LayoutTextBoxLines(
                QStringLiteral("one two three"), c.font, c.breakAtBlanks, c.width, 1, 0);
            EXPECT_EQ(layout.Lines, c.lines) << c.font.height << " " << c.width << " " << c.breakAtBlanks;
            const int h = textExtentOf(c.font, QStringLiteral("M")).height();
            EXPECT_EQ(layout.LineHeight, h);
            // With base 1 and no gap, the block is one line height for each line.
            EXPECT_EQ(layout.BlockHeight, h * c.lines.size());
        }
    }
}
