// Pixel checks of the drawing layer at 254 dpi (0.1 mm per pixel), antialiasing off.
#include "platform/gdicanvas.h"
#include "platform/gdicolor.h"
#include "platform/gdimath.h"
#include "platform/gdimetafile.h"
#include "platform/gdiobjects.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

// Colours are compared as ARGB32 pixels, so each carries a full alpha of 0xFF.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// Holds an image, a painter active on it and a canvas over that painter. Members are built in
// declaration order and destroyed in reverse, so the canvas, emplaced only after begin(), goes
// before the painter and the painter before the image. Call done() before reading pixels: it ends
// painting on the image.
struct Surface {
    explicit Surface(int w = 120, int h = 120) : image(w, h, QImage::Format_ARGB32) {
        image.fill(kWhite);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        canvas.emplace(painter, 254);
    }
    QImage& done() {
        painter.end();
        return image;
    }
    QImage image;
    QPainter painter;
    std::optional<GdiCanvas> canvas;
};

// Bounding box of every pixel that is not white.
QRect inkBounds(const QImage& img, QRect area = QRect()) {
    // A null area means the whole image. The result starts as a null QRect and grows by union, so
    // an all-white image gives a null rect, which several tests check with isNull().
    if (area.isNull()) area = img.rect();
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != kWhite) r |= QRect(x, y, 1, 1);
    return r;
}

// Builds a pen from colour, style and width in that order; width 0 is tested to draw like width 1.
GdiPen pen(int width, std::uint8_t style = psSolid, TColor color = clBlack) {
    return GdiPen{color, style, width};
}

} // namespace

TEST(GdiColor, BgrAndSystemColours) {
    EXPECT_EQ(toQColor(clRed).rgb(), kRed);
    EXPECT_EQ(toQColor(clBlue).rgb(), kBlue);
    // TColor keeps blue in the high byte: 0x00123456 is red 0x56, green 0x34, blue 0x12, and
    // fromQColor packs it back the same way.
    EXPECT_EQ(toQColor(0x00123456).rgb(), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(fromQColor(QColor(0x56, 0x34, 0x12)), 0x00123456);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
    EXPECT_EQ(ColorToRGB(clWindowText), 0u);
    EXPECT_EQ(toQColor(clBtnFace).rgb(), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(toQColor(clHighlight).rgb(), qRgb(0x33, 0x99, 0xFF));
    // System colours are flagged with clSystemColor; an index with no entry gives black (0).
    EXPECT_EQ(ColorToRGB(clSystemColor | 200), 0u); // unknown index
}

TEST(GdiMath, MulDivRoundsHalfAwayFromZero) {
    // Traced: 5*1/2 = 2.5 rounds to 3, -2.5 to -3, 21/-2 = -10.5 to -11, 2540/72 = 35.3 to 35. A
    // zero divisor gives -1.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(7, 3, -2), -11);
    EXPECT_EQ(MulDiv(10, 254, 72), 35);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1); // leaves 32 bits
}

TEST(GdiFont, HeightRuleAndPointSizes) {
    GdiFont f;
    f.pixelsPerInch = 254;
    f.setSize(10);
    // 10 pt at 254 ppi is MulDiv(10, 254, 72) = 35 pixels, stored negative to mean character
    // height; size() converts back to 10 and the Qt font gets pixel size 35.
    EXPECT_EQ(f.height, -35);
    EXPECT_EQ(f.size(), 10);
    EXPECT_EQ(f.toQFont().pixelSize(), 35);
    f.height = 40; // cell height
    const QSize cell = textExtentOf(f, QStringLiteral("M"));
    EXPECT_NEAR(cell.height(), 40, 1);
    // A positive height is the whole cell, so the measured cell is about 40 while the pixel size
    // handed to Qt is smaller.
    EXPECT_LT(f.toQFont().pixelSize(), 40);
}

TEST(GdiCanvas, RectangleLeavesOutRightAndBottomEdge) {
    struct Case {
        int penWidth;
        std::uint8_t style;
        QRect ink;      // expected bounds of all ink
        QRect interior; // expected brush-only area
    };
    // rectangle(10, 10, 20, 20) covers pixels 10 to 19. A solid 3-pixel pen is centred on those
    // edges, reaching out to 9 and 20 and in to 11 and 18, leaving 12 to 17 for the brush.
    // psInsideFrame keeps the same 3 pixels inside 10 to 19, leaving 13 to 16; psClear draws no
    // pen and the brush covers all of 10 to 19.
    const Case cases[] = {
        {0, psSolid, QRect(QPoint(10, 10), QPoint(19, 19)), QRect(QPoint(11, 11), QPoint(18, 18))},
        {1, psSolid, QRect(QPoint(10, 10), QPoint(19, 19)), QRect(QPoint(11, 11), QPoint(18, 18))},
        {3, psSolid, QRect(QPoint(9, 9), QPoint(20, 20)), QRect(QPoint(12, 12), QPoint(17, 17))},
        {3, psInsideFrame, QRect(QPoint(10, 10), QPoint(19, 19)), QRect(QPoint(13, 13), QPoint(16, 16))},
        {1, psClear, QRect(QPoint(10, 10), QPoint(19, 19)), QRect(QPoint(10, 10), QPoint(19, 19))},
    };
    for (const Case& c : cases) {
        Surface s(40, 40);
        s.canvas->setPen(pen(c.penWidth, c.style));
        s.canvas->setBrush(GdiBrush{clRed, bsSolid});
        s.canvas->rectangle(10, 10, 20, 20);
        const QImage& img = s.done();
        SCOPED_TRACE(testing::Message() << "width " << c.penWidth << " style " << int(c.style));
        EXPECT_EQ(inkBounds(img), c.ink);
        // Each pixel inside the ink must be pure pen or brush colour, which holds only with
        // antialiasing off.
        for (int y = c.ink.top(); y <= c.ink.bottom(); ++y)
            for (int x = c.ink.left(); x <= c.ink.right(); ++x)
                ASSERT_EQ(img.pixel(x, y), c.interior.contains(x, y) ? kRed : kBlack) << x << "," << y;
    }
}

TEST(GdiCanvas, EllipseAndRoundRectBoundingPixels) {
    for (int width : {1, 3}) {
        Surface s(60, 40);
        s.canvas->setPen(pen(width));
        s.canvas->setBrush(GdiBrush{clRed, bsSolid});
        s.canvas->ellipse(10, 10, 40, 30);
        // Width 1 gives grow 0 and width 3 gives grow 1, the part of the pen that falls outside
        // the box.
        const int grow = (width - 1) / 2;
        const QImage& img = s.done();
        EXPECT_EQ(inkBounds(img), QRect(QPoint(10 - grow, 10 - grow), QPoint(39 + grow, 29 + grow))) << width;
        EXPECT_EQ(img.pixel(25, 20), kRed);
        EXPECT_EQ(img.pixel(10, 10), kWhite); // the corner is outside
    }
    Surface s(60, 40);
    s.canvas->setPen(pen(1));
    s.canvas->setBrush(GdiBrush{clRed, bsSolid});
    s.canvas->roundRect(10, 10, 40, 30, 10, 8);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(QPoint(10, 10), QPoint(39, 29)));
    EXPECT_EQ(img.pixel(10, 10), kWhite);
    // Points on the middle of the top and right sides carry the pen, while the corner (10, 10) is
    // cut away by the rounding.
    EXPECT_EQ(img.pixel(25, 10), kBlack);
    EXPECT_EQ(img.pixel(39, 20), kBlack);
    // Left/right and top/bottom symmetric.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 40; ++x) ASSERT_EQ(img.pixel(x, y), img.pixel(49 - x, y)) << x << "," << y;
    // The box spans rows 10 to 29, so row y mirrors onto 39 - y; columns 10 to 39 likewise mirror
    // onto 49 - x.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 40; ++x) ASSERT_EQ(img.pixel(x, y), img.pixel(x, 39 - y)) << x << "," << y;
}

TEST(GdiCanvas, LinesLeaveOutTheirEndPoint) {
    Surface s(60, 60);
    s.canvas->setPen(pen(0));
    s.canvas->moveTo(2, 5);
    s.canvas->lineTo(12, 5); // right
    s.canvas->moveTo(20, 15);
    s.canvas->lineTo(20, 5); // up
    s.canvas->moveTo(40, 20);
    s.canvas->lineTo(30, 20); // left
    s.canvas->moveTo(30, 30);
    s.canvas->lineTo(40, 40); // diagonal down
    // The pen position is the last lineTo target even though that pixel is not drawn.
    EXPECT_EQ(s.canvas->penPos(), QPoint(40, 40));
    const QImage& img = s.done();
    // Each line stops one pixel short of its end: the rightward line inks 2 to 11, the upward one
    // 15 down to 6, the leftward one 40 down to 31, and the diagonal ends at (39, 39). Each window
    // passed to inkBounds holds one line only.
    EXPECT_EQ(inkBounds(img, QRect(0, 0, 15, 10)), QRect(QPoint(2, 5), QPoint(11, 5)));
    EXPECT_EQ(inkBounds(img, QRect(16, 0, 8, 18)), QRect(QPoint(20, 6), QPoint(20, 15)));
    EXPECT_EQ(inkBounds(img, QRect(25, 18, 20, 5)), QRect(QPoint(31, 20), QPoint(40, 20)));
    EXPECT_EQ(img.pixel(30, 30), kBlack);
    EXPECT_EQ(img.pixel(39, 39), kBlack);
    EXPECT_EQ(img.pixel(40, 40), kWhite);
}

TEST(GdiCanvas, CoordinatesAtBothEndsOfTheIntRange) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Width and height saturate rather than wrap: kMax - kMin would overflow, so width gives kMax,
    // and kMin - kMax gives kMin.
    EXPECT_EQ((GdiRect{kMin, kMin, kMax, kMax}.width()), kMax);
    EXPECT_EQ((GdiRect{kMax, kMax, kMin, kMin}.height()), kMin);
    EXPECT_EQ((GdiRect{-5, 2, 5, 12}.width()), 10);

    Surface s(40, 40);
    s.canvas->setPen(pen(0));
    s.canvas->setBrush(GdiBrush{clRed, bsSolid});
    // Lines, fills and rectangles with coordinates at the ends of int still land on the 40-pixel
    // surface at the expected rows and columns.
    s.canvas->moveTo(kMin, 5);
    s.canvas->lineTo(kMax, 5); // across the whole surface
    s.canvas->moveTo(20, kMax);
    s.canvas->lineTo(20, kMin);
    s.canvas->fillRect(GdiRect{kMin, 30, kMax, 32}, clBlue);
    s.canvas->rectangle(kMin, 35, kMax, kMax);
    const QImage& img = s.done();
    for (int x : {0, 19, 39}) EXPECT_EQ(img.pixel(x, 5), kBlack) << x;
    for (int y : {0, 20, 29}) EXPECT_EQ(img.pixel(20, y), kBlack) << y;
    EXPECT_EQ(img.pixel(0, 31), kBlue);
    EXPECT_EQ(img.pixel(39, 30), kBlue);
    EXPECT_EQ(img.pixel(10, 35), kBlack); // the rectangle's top edge
    EXPECT_EQ(img.pixel(10, 38), kRed);
}

TEST(GdiCanvas, WidePenLinesAreCentred) {
    Surface s(40, 20);
    s.canvas->setPen(pen(3));
    s.canvas->moveTo(10, 10);
    s.canvas->lineTo(30, 10);
    const QImage& img = s.done();
    // The ends are skipped; along the middle a 3-pixel pen on row 10 covers rows 9 to 11 and
    // nothing more.
    for (int x = 12; x <= 28; ++x) {
        EXPECT_EQ(img.pixel(x, 8), kWhite);
        EXPECT_EQ(img.pixel(x, 9), kBlack);
        EXPECT_EQ(img.pixel(x, 10), kBlack);
        EXPECT_EQ(img.pixel(x, 11), kBlack);
        EXPECT_EQ(img.pixel(x, 12), kWhite);
    }
}

TEST(GdiCanvas, DashedPenLeavesGapsFilledWhenOpaque) {
    for (GdiBkMode mode : {TRANSPARENT, OPAQUE}) {
        Surface s(100, 10);
        s.canvas->setPen(pen(1, psDash));
        s.canvas->setBkMode(mode);
        s.canvas->setBkColor(clRed);
        s.canvas->moveTo(0, 5);
        // The line runs past the surface's last column, so all 100 pixels of row 5 are either dash
        // or gap, which the sum below checks. Gaps show the background colour only in OPAQUE mode.
        s.canvas->lineTo(100, 5);
        const QImage& img = s.done();
        int black = 0, gaps = 0;
        for (int x = 0; x < 100; ++x) {
            if (img.pixel(x, 5) == kBlack)
                ++black;
            else if (img.pixel(x, 5) == (mode == OPAQUE ? kRed : kWhite))
                ++gaps;
        }
        EXPECT_GT(black, 60);
        EXPECT_GT(gaps, 10);
        EXPECT_EQ(black + gaps, 100);
    }
}

TEST(GdiCanvas, TextCellTopLeftIsTheReferencePoint) {
    Surface s(200, 120);
    GdiFont f;
    f.height = -30;
    s.canvas->setFont(f);
    s.canvas->setBkMode(TRANSPARENT);
    s.canvas->textOut(20, 40, QStringLiteral("Hg"));
    const QSize cell = s.canvas->textExtent(QStringLiteral("Hg"));
    const int ascent = s.canvas->textMetrics().ascent;
    const QImage& img = s.done();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    // With no alignment set, the point (20, 40) is the cell's top-left, so ink lies between that
    // top and the cell bottom, with the descender of g below the baseline at 40 + ascent.
    EXPECT_GE(ink.top(), 40);              // never above the cell top
    EXPECT_LE(ink.top(), 40 + ascent / 2); // capital H starts near the top
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.left(), 24);
    EXPECT_LT(ink.bottom(), 40 + cell.height()); // the descender stays in the cell
    EXPECT_GT(ink.bottom(), 40 + ascent);        // and goes below the baseline
    EXPECT_LE(ink.right(), 20 + cell.width());
}

TEST(GdiCanvas, OpaqueTextFillsItsCell) {
    Surface s(200, 80);
    GdiFont f;
    f.height = -30;
    s.canvas->setFont(f);
    s.canvas->setBrush(GdiBrush{clBlue, bsSolid}); // opaque background in the brush colour
    s.canvas->textOut(10, 10, QStringLiteral("ab"));
    const QSize cell = s.canvas->textExtent(QStringLiteral("ab"));
    const QImage& img = s.done();
    // The text background is painted over exactly the extent textExtent reports, so the ink box
    // equals that cell and its corner is blue.
    EXPECT_EQ(inkBounds(img), QRect(10, 10, cell.width(), cell.height()));
    EXPECT_EQ(img.pixel(10, 10), kBlue);
}

TEST(GdiCanvas, RotatedTextPivotsOnTheCellCorner) {
    Surface s(120, 200);
    GdiFont f;
    f.height = -30;
    f.escapement = 900; // a quarter turn counter-clockwise: the text runs upward
    s.canvas->setFont(f);
    s.canvas->setBkMode(TRANSPARENT);
    s.canvas->textOut(40, 150, QStringLiteral("HHHH"));
    const QSize cell = s.canvas->textExtent(QStringLiteral("HHHH"));
    const QImage& img = s.done();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    // The cell's top edge lies on x = 40 and its left edge on y = 150.
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.left(), 40 + cell.height() / 2);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GE(ink.bottom(), 150 - 5);
    // The text starts at y = 150 and ends about cell.width() above it; the tolerances of 5 and 6
    // pixels allow for the space around the H glyphs.
    EXPECT_LE(ink.top(), 150 - cell.width() + 6);
    EXPECT_GE(ink.top(), 150 - cell.width() - 1);
    EXPECT_LT(ink.right(), 40 + cell.height());
}

TEST(GdiCanvas, TextAlignmentMovesTheReferencePoint) {
    GdiFont f;
    f.height = -30;
    const QSize cell = textExtentOf(f, QStringLiteral("HH"));
    struct Case {
        unsigned align;
        QPoint cellTopLeft;
    };
    // The ascent needs a canvas, so it is read once from a throwaway surface with the same font.
    const int ascent = [&] {
        Surface s;
        s.canvas->setFont(f);
        return s.canvas->textMetrics().ascent;
    }();
    // Each flag moves which point of the cell sits at (100, 60): TA_RIGHT puts the right edge
    // there, TA_CENTER the middle, TA_BOTTOM the bottom and TA_BASELINE the baseline, which lies
    // ascent below the top.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, QPoint(100, 60)},
        {TA_RIGHT | TA_TOP, QPoint(100 - cell.width(), 60)},
        {TA_CENTER | TA_TOP, QPoint(100 - cell.width() / 2, 60)},
        {TA_LEFT | TA_BOTTOM, QPoint(100, 60 - cell.height())},
        {TA_LEFT | TA_BASELINE, QPoint(100, 60 - ascent)},
    };
    for (const Case& c : cases) {
        Surface s(220, 140);
        s.canvas->setFont(f);
        // The blue background fills the whole cell, so the ink box is the cell itself.
        s.canvas->setBrush(GdiBrush{clBlue, bsSolid});
        s.canvas->setTextAlign(c.align);
        s.canvas->textOut(100, 60, QStringLiteral("HH"));
        EXPECT_EQ(inkBounds(s.done()), QRect(c.cellTopLeft, cell)) << c.align;
    }
}

TEST(GdiCanvas, TextFitAndWordBreak) {
    GdiFont f;
    f.height = -20;
    const QString text = QStringLiteral("aaa bbb ccc");
    const int w7 = textExtentOf(f, text.left(7)).width();
    // w7 is the width of "aaa bbb", so 7 characters fit in it and 6 in one pixel less; a width of
    // 0 fits none.
    EXPECT_EQ(textFitOf(f, text, w7), 7);
    EXPECT_EQ(textFitOf(f, text, w7 - 1), 6);
    EXPECT_EQ(textFitOf(f, text, 0), 0);
    EXPECT_EQ(textFitOf(f, QString::fromUtf8("한글"), 100000), 2);

    Surface s;
    s.canvas->setFont(f);
    const int lh = s.canvas->textMetrics().height;
    GdiRect r{0, 0, w7 + 2, 0};
    // A line of w7 + 2 holds "aaa bbb" but not the third word, so two lines; DT_CALCRECT returns
    // their height, sets bottom to it and narrows right to the widest line, w7.
    EXPECT_EQ(s.canvas->drawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX), 2 * lh);
    EXPECT_EQ(r.bottom, 2 * lh);
    EXPECT_EQ(r.right, w7);
    // A word wider than the line stays whole.
    GdiRect narrow{0, 0, 3, 0};
    EXPECT_EQ(s.canvas->drawText(text, narrow, DT_CALCRECT | DT_WORDBREAK), 3 * lh);
    GdiRect lines{0, 0, 1000, 0};
    // CR LF and a lone LF each end one line, so three lines come back.
    EXPECT_EQ(s.canvas->drawText(QStringLiteral("a\r\nb\nc"), lines, DT_CALCRECT), 3 * lh);
}

TEST(GdiCanvas, ClipPathsReplaceAndIntersect) {
    Surface s(40, 40);
    QPainterPath left, top;
    left.addRect(0, 0, 20, 40);
    top.addRect(0, 0, 40, 10);
    s.canvas->setClipPath(left);
    // kIntersect keeps only where both paths overlap, the top 10 rows of the left 20 columns;
    // removing the clip afterwards leaves drawn pixels as they are.
    s.canvas->setClipPath(top, GdiClipMode::kIntersect);
    s.canvas->fillRect(GdiRect{0, 0, 40, 40}, clRed);
    EXPECT_TRUE(s.canvas->hasClip());
    s.canvas->removeClip();
    EXPECT_FALSE(s.canvas->hasClip());
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(0, 0, 20, 10));
}

TEST(GdiCanvas, HatchBrushLeavesGapsWhenTransparent) {
    Surface s(40, 40);
    s.canvas->setPen(pen(1, psClear));
    s.canvas->setBrush(GdiBrush{clBlue, bsHorizontal});
    s.canvas->rectangle(0, 0, 40, 40);
    const QImage& img = s.done();
    int blue = 0, white = 0;
    // Down one column the horizontal hatch gives a few blue rows between many white ones, the
    // background showing through its gaps.
    for (int y = 0; y < 40; ++y) (img.pixel(20, y) == kBlue ? blue : white)++;
    EXPECT_GT(blue, 2);
    EXPECT_GT(white, 20);
}

TEST(GdiCanvas, OutlinedTextThroughAPath) {
    Surface s(200, 80);
    GdiFont f;
    f.height = -40;
    s.canvas->setFont(f);
    s.canvas->setPen(pen(1, psSolid, clRed));
    // Between beginPath and endPath, textOut adds the glyph outline to the path instead of
    // painting it; strokePath draws that outline with the red pen and empties the path.
    s.canvas->beginPath();
    s.canvas->textOut(10, 10, QStringLiteral("O"));
    s.canvas->endPath();
    EXPECT_FALSE(s.canvas->path().isEmpty());
    s.canvas->strokePath();
    EXPECT_TRUE(s.canvas->path().isEmpty());
    const QImage& img = s.done();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), 10);
    // Only the outline is stroked, so the hollow middle of O stays white.
    EXPECT_EQ(img.pixel(ink.center()), kWhite); // the letter's middle stays empty
}

TEST(GdiMetafile, StretchedReplay) {
    GdiMetafile mf(10, 10);
    {
        QPainter p(&mf.picture());
        p.fillRect(QRect(0, 0, 5, 10), Qt::red);
    }
    Surface s(40, 40);
    // The 10 by 10 frame has its left half red; stretched onto 20 by 20 at (10, 10), that half
    // becomes columns 10 to 19 and rows 10 to 29.
    s.canvas->stretchDraw(GdiRect{10, 10, 30, 30}, mf);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(10, 10, 10, 20));
    // On a device of another resolution (a printer, or an image of 1200 dpi) the frame still maps
    // onto the rectangle: QPicture's own enlargement by the resolutions is taken out.
    QImage fine(40, 40, QImage::Format_ARGB32);
    fine.fill(kWhite);
    // 1200 dots per inch expressed as dots per metre, with 0.0254 metres to the inch, set on the
    // image and passed to the canvas alike.
    fine.setDotsPerMeterX(qRound(1200 / 0.0254));
    fine.setDotsPerMeterY(qRound(1200 / 0.0254));
    {
        QPainter p(&fine);
        GdiCanvas canvas(p, 1200);
        canvas.stretchDraw(GdiRect{10, 10, 30, 30}, mf);
    }
    EXPECT_EQ(inkBounds(fine), QRect(10, 10, 10, 20));
    GdiMetafile empty;
    Surface t(10, 10);
    // An empty metafile draws nothing at all.
    t.canvas->stretchDraw(GdiRect{0, 0, 10, 10}, empty);
    EXPECT_TRUE(inkBounds(t.done()).isNull());
}

TEST(GdiCanvas, AntialiasedLinesStayOnTheirPixels) {
    Surface s(40, 20);
    s.painter.setRenderHint(QPainter::Antialiasing, true);
    s.canvas->setPen(pen(1));
    s.canvas->moveTo(5, 10);
    s.canvas->lineTo(30, 10);
    s.canvas->rectangle(2, 2, 8, 8);
    const QImage& img = s.done();
    // Even with antialiasing on, a 1-pixel line on row 10 stays on that row, and the rectangle's
    // edges land on columns 2 and 7 with column 8 left white.
    EXPECT_EQ(img.pixel(15, 10), kBlack);
    EXPECT_EQ(img.pixel(15, 9), kWhite);
    EXPECT_EQ(img.pixel(15, 11), kWhite);
    EXPECT_EQ(img.pixel(2, 5), kBlack);
    EXPECT_EQ(img.pixel(7, 5), kBlack);
    EXPECT_EQ(img.pixel(8, 5), kWhite);
}
