// Pixel checks of the print objects at 254 dpi: one device pixel is 0.1 mm, so 10 hundredths.
#include "print/vlpobjects.h"

#include "drawsupport.h"

#include <set>

using namespace printtest;
using namespace platform;

namespace {

// Clip corners are in millimetres: at the 254 dpi used here, 1 mm is 10 device pixels.
TVLPClipShape ellipseShape(long double l, long double t, long double r, long double b) {
    TVLPClipShape s;
    s.Kind = kClipEllipse;
    s.TopLeft = {l, t};
    s.BottomRight = {r, b};
    return s;
}

TVLPPen solidPen(TColor color = clBlack) {
    return TVLPPen{color, psSolid, 1};
}

} // namespace

// A box from 100 to 500 hundredths across and 200 to 400 down covers device pixels 10..49 by
// 20..39. A zero pen width keeps the frame on those pixels, a solid 0.3 mm pen is 3 px wide and
// spreads one pixel each way, and a dashed pen ignores PenWidth.
TEST(VLPObjects, RectangleAtDeviceResolutionWithPenWidthRule) {
    struct Case {
        std::uint8_t style;
        long double penWidth; // mm
        QRect ink;
    };
    const Case cases[] = {
        {psSolid, 0.0L, QRect(QPoint(10, 20), QPoint(49, 39))},
        {psSolid, 0.3L, QRect(QPoint(9, 19), QPoint(50, 40))}, // 3 px, centred
        {psDash, 1.0L, QRect(QPoint(10, 20), QPoint(49, 39))}, // styled pens stay one pixel
    };
    for (const Case& c : cases) {
        Surface s(80, 80);
        TVLPRectangleShape r;
        place(r, 100, 200, 500, 400);
        r.Pen = TVLPPen{clBlack, c.style, 1};
        r.PenWidth = c.penWidth;
        r.Brush = TVLPBrush{clRed, bsSolid};
        r.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
        EXPECT_EQ(inkBounds(s.done()), c.ink) << int(c.style) << " " << double(c.penWidth);
        // The brush fills the inside whatever the pen does.
        EXPECT_EQ(s.image.pixel(30, 30), kRed);
    }
}

// The ellipse spans 30..70 by 30..50 px; subtracting the origin (20, 10) moves it to 10..50 by
// 20..40.
TEST(VLPObjects, OriginIsSubtracted) {
    Surface s(60, 60);
    TVLPEllipseShape e;
    place(e, 300, 300, 700, 500);
    e.Pen = solidPen();
    e.Brush = TVLPBrush{clRed, bsSolid};
    e.Draw(*s.canvas, kDpi, QPoint(20, 10), nullptr);
    EXPECT_EQ(inkBounds(s.done()), QRect(QPoint(10, 20), QPoint(49, 39)));
}

// The corner size of 200 hundredths becomes a 20 px ellipse. The negative origin moves the 40 px
// square to 10..49.
TEST(VLPObjects, RoundRectCornersAreDeviceSized) {
    Surface s(60, 60);
    TVLPRoundRectShape r;
    place(r, 0, 0, 400, 400);
    r.CornerWidth = 200; // a 20 px corner ellipse
    r.CornerHeight = 200;
    r.Pen = solidPen();
    r.Brush = TVLPBrush{clRed, bsSolid};
    r.Draw(*s.canvas, kDpi, QPoint(-10, -10), nullptr);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(QPoint(10, 10), QPoint(49, 49)));
    // Two pixels in from the corner lies outside the rounded edge, so the pixel stays white.
    EXPECT_EQ(img.pixel(12, 12), kWhite); // cut corner
    // The middle of the top edge is on the pen line.
    EXPECT_EQ(img.pixel(30, 10), kBlack);
}

// Y of 100 hundredths puts the barcode top at row 10. The background is drawn in BackColor and the
// bars in BarColor, and the checks find only those two colours.
TEST(VLPObjects, PostalBarcodeBarsAndSevenDigitBackground) {
    Surface s(720, 60);
    TVLPZipBarcode z;
    z.X = 0;
    z.Y = 100;
    z.Text = QStringLiteral("12");
    z.BarColor = clBlack;
    z.BackColor = clRed;
    z.Pen = solidPen(clBlue);
    z.Brush = TVLPBrush{clBlue, bsSolid};
    z.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    // Background: Round(10 x (42 x 1.67 - 1.12)) = 690 px wide, 40 high.
    EXPECT_EQ(inkBounds(img), QRect(0, 10, 690, 40));
    // Bars along the middle row: digit 1 (pattern 15) fills places 2..5, digit 2 (23) places 1, 3, 4, 5.
    std::vector<int> lefts;
    // Counts black pixels on one row to get the bars' total width.
    int widthSum = 0;
    for (int x = 0; x < 690; ++x) {
        const bool bar = img.pixel(x, 30) == kBlack;
        if (bar && (x == 0 || img.pixel(x - 1, 30) != kBlack)) lefts.push_back(x);
        if (bar) ++widthSum;
    }
    // For example the second digit's first bar is i = 1, j = 1: 100.2 + 16.7 = 116.9, which rounds
    // to 117.
    const std::vector<int> expected = {33, 50, 67, 84, 117, 150, 167, 184}; // Round(100.2 i + 16.7 j)
    EXPECT_EQ(lefts, expected);
    EXPECT_EQ(widthSum, 8 * 6); // Round(5.5) = 6 px each
    // Bars run from row 10 through row 49, the full height of the background.
    EXPECT_EQ(img.pixel(33, 9), kWhite);
    EXPECT_EQ(img.pixel(33, 10), kBlack);
    EXPECT_EQ(img.pixel(33, 49), kBlack);
    EXPECT_EQ(img.pixel(33, 50), kWhite);
}

// A non-digit draws no bars but still takes up a digit's place, and Transparent leaves the
// background unpainted.
TEST(VLPObjects, PostalBarcodeSkipsNonDigitsAndCanBeTransparent) {
    Surface s(720, 60);
    TVLPZipBarcode z;
    z.Text = QStringLiteral("1-2");
    z.Transparent = true;
    z.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    int bars = 0;
    for (int x = 1; x < 720; ++x)
        if (img.pixel(x, 20) == kBlack && img.pixel(x - 1, 20) != kBlack) ++bars;
    EXPECT_EQ(bars, 8);
    // The hyphen keeps its place: the second digit starts two digits in.
    EXPECT_EQ(img.pixel(217, 20), kBlack); // Round(200.4 + 16.7) = 217
    EXPECT_EQ(img.pixel(0, 20), kWhite);   // no background
}

// GradientFill draws bands of stepped colour from the start colour to the end colour, in the given
// direction.
TEST(VLPObjects, GradientBands) {
    const auto column = [](const QImage& img, int x) { return img.pixel(x, 5); };
    {
        Surface s(100, 10);
        // Asking for 256 bands across 100 px yields 100 distinct colours, one per pixel column,
        // each redder than the last.
        GradientFill(*s.canvas, GdiRect{0, 0, 100, 10}, clBlack, clWhite, gdLeftToRight, 256);
        const QImage& img = s.done();
        std::set<QRgb> colours;
        for (int x = 0; x < 100; ++x) {
            colours.insert(column(img, x));
            if (x > 0) {
                EXPECT_GT(qRed(column(img, x)), qRed(column(img, x - 1)));
            }
        }
        EXPECT_EQ(colours.size(), 100u); // 100 bands, not 256
        EXPECT_EQ(column(img, 0), kBlack);
        EXPECT_EQ(column(img, 99), kWhite);
    }
    {
        Surface s(100, 10);
        // Four bands over 100 px are 25 px each, so columns 0..24 share a colour and column 25
        // starts the next band. Right to left puts the end colour at the left.
        GradientFill(*s.canvas, GdiRect{0, 0, 100, 10}, clRed, clBlue, gdRightToLeft, 4);
        const QImage& img = s.done();
        EXPECT_EQ(column(img, 0), kBlue); // the end colour at the left
        EXPECT_EQ(column(img, 99), kRed);
        EXPECT_EQ(column(img, 24), column(img, 0));
        EXPECT_NE(column(img, 25), column(img, 0));
    }
    {
        Surface s(20, 100);
        // Bottom to top puts the end colour on the top row.
        GradientFill(*s.canvas, GdiRect{0, 0, 20, 100}, clRed, clBlue, gdBottomToTop, 2);
        const QImage& img = s.done();
        EXPECT_EQ(img.pixel(5, 0), kBlue);
        EXPECT_EQ(img.pixel(5, 99), kRed);
    }
    {
        Surface s(50, 10);
        // A single band is the start colour over the whole width.
        GradientFill(*s.canvas, GdiRect{0, 0, 50, 10}, clRed, clBlue, gdLeftToRight, 1);
        const QImage& img = s.done();
        EXPECT_EQ(column(img, 0), kRed);
        EXPECT_EQ(column(img, 49), kRed);
    }
    {
        // A stored direction outside the four with a huge band count: one fill, no endless loop.
        Surface s(50, 10);
        // An unknown direction falls back to one fill in the start colour, so even the largest
        // band count ends at once.
        GradientFill(*s.canvas, GdiRect{0, 0, 50, 10}, clRed, clBlue, 9, std::numeric_limits<int>::max());
        const QImage& img = s.done();
        EXPECT_EQ(column(img, 0), kRed);
        EXPECT_EQ(column(img, 49), kRed);
    }
}

// The frame is one pixel wide at the box edge (column 10), and the fill starts on the next column.
TEST(VLPObjects, GradientRectangleWithFrame) {
    Surface s(60, 60);
    TVLPGradRectShape g;
    place(g, 100, 100, 500, 500);
    g.StartColor = clRed;
    g.EndColor = clRed;
    g.Precision = 16;
    g.ShowFrame = true;
    g.Pen = solidPen();
    g.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(QPoint(10, 10), QPoint(49, 49)));
    EXPECT_EQ(img.pixel(10, 30), kBlack);
    EXPECT_EQ(img.pixel(11, 30), kRed);
}

// The two last arguments choose the step; the cases fix both ends, a step past the end and the
// rounding of the middle grey.
TEST(VLPObjects, StepColor) {
    EXPECT_EQ(StepColor(clBlack, clWhite, 1, 5), clBlack);
    EXPECT_EQ(StepColor(clBlack, clWhite, 4, 1), clBlack);
    EXPECT_EQ(StepColor(clBlack, clWhite, 4, 4), clWhite);
    EXPECT_EQ(StepColor(clBlack, clWhite, 4, 2), static_cast<TColor>(RGB(128, 128, 128))); // 510/4 = 127.5
    EXPECT_EQ(StepColor(clRed, clBlue, 2, 3), clBlue);
    // A system colour such as clBtnFace comes back unchanged here.
    EXPECT_EQ(StepColor(clBtnFace, clBlack, 1, 0), clBtnFace);
}

// SetClip can limit drawing to the outer shape, cut the inner shape out as a hole, or both, chosen
// by its two flags.
TEST(VLPObjects, ClipRingHoleAndNone) {
    struct Case {
        const char* what;
        TVLPClipShape outer;
        TVLPClipShape inner;
        bool innerOn;
        bool outerOn;
        QRgb centre, ring, corner;
    };
    // The probes are the centre (50, 50), a point in the ring (20, 50) and a corner (3, 3) outside
    // the disc.
    const TVLPClipShape disc = ellipseShape(1, 1, 9, 9); // 10..90 px
    const TVLPClipShape hole = ellipseShape(4, 4, 6, 6); // 40..60 px
    const Case cases[] = {
        {"ring", disc, hole, true, true, kWhite, kRed, kWhite},
        {"outer only", disc, hole, false, true, kRed, kRed, kWhite},
        {"hole only", disc, hole, true, false, kWhite, kRed, kRed},
        {"no outer shape", TVLPClipShape{}, hole, true, true, kRed, kRed, kRed},
    };
    for (const Case& c : cases) {
        Surface s(100, 100);
        TVLPRectangleShape r;
        r.Right = 1000;
        r.Bottom = 1000;
        r.Pen = TVLPPen{clRed, psClear, 1};
        r.Brush = TVLPBrush{clRed, bsSolid};
        r.OuterClip = c.outer;
        r.InnerClip = c.inner;
        SetClip(*s.canvas, kDpi, r, QPoint(0, 0), c.innerOn, c.outerOn);
        r.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
        const QImage& img = s.done();
        EXPECT_EQ(img.pixel(50, 50), c.centre) << c.what;
        EXPECT_EQ(img.pixel(20, 50), c.ring) << c.what;
        EXPECT_EQ(img.pixel(3, 3), c.corner) << c.what;
    }
}

// ClipShapePath builds the device-pixel path of a clip shape, less the origin.
TEST(VLPObjects, ClipShapeEdgesAndOrigin) {
    TVLPClipShape s = ellipseShape(1, 2, 5, 4);
    const QRectF box = print::ClipShapePath(s, kDpi, QPoint(5, 5)).boundingRect();
    // The ellipse spans 10..50 by 20..40 px; the origin (5, 5) shifts it to start at (5, 15).
    EXPECT_EQ(box, QRectF(5, 15, 40, 20));
    s.Kind = kClipRoundRect;
    s.Round = {0.5L, 0.5L};
    EXPECT_EQ(print::ClipShapePath(s, kDpi, QPoint(0, 0)).boundingRect(), QRectF(10, 20, 40, 20));
    s.Kind = kClipNone;
    // A shape of kind none gives an empty path.
    EXPECT_TRUE(print::ClipShapePath(s, kDpi, QPoint(0, 0)).isEmpty());
}

// With only the hole on, the area outside the hole must still reach the far end of a page 12000 px
// wide.
TEST(VLPObjects, HoleOnlyClipCoversPagesBeyondTenThousandPixels) {
    Surface s(12000, 20);
    TVLPRectangleShape r;
    r.Right = 120000;
    r.Bottom = 200;
    r.Pen = TVLPPen{clRed, psClear, 1};
    r.Brush = TVLPBrush{clRed, bsSolid};
    r.OuterClip = ellipseShape(0, 0, 2, 2);
    r.InnerClip = ellipseShape(0.5L, 0.2L, 1.5L, 1.8L);
    SetClip(*s.canvas, kDpi, r, QPoint(0, 0), true, false);
    r.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    // The hole spans 5..15 by 2..18 px, so (10, 10) is left unpainted.
    EXPECT_EQ(img.pixel(10, 10), kWhite); // the hole
    EXPECT_EQ(img.pixel(2, 10), kRed);
    EXPECT_EQ(img.pixel(11000, 10), kRed);
    EXPECT_EQ(img.pixel(11999, 19), kRed);
}

// TableLineLayout shares what the fixed lines leave of the available size equally among the
// automatic lines. AutoSize is each one's share and Total the sum of all lines.
TEST(VLPObjects, TableLayoutTable) {
    const auto line = [](bool fixed, long double size) {
        TVLPTableLine l;
        l.Fixed = fixed;
        l.Size = size;
        return l;
    };
    struct Case {
        const char* what;
        std::vector<TVLPTableLine> lines;
        long double available;
        long double autoSize, total;
    };
    // For example, in the mixed case 25 - 5 leaves 20 for two automatic lines, so each gets 10.
    const Case cases[] = {
        {"no lines", {}, 30, 0, 0},
        {"all automatic", {line(false, 0), line(false, 0), line(false, 0)}, 30, 10, 30},
        {"mixed", {line(true, 5), line(false, 0), line(false, 0)}, 25, 10, 25},
        {"fixed fill the height", {line(true, 20), line(true, 10), line(false, 0)}, 30, 0, 30},
        {"fixed overflow", {line(true, 25), line(true, 10), line(false, 0)}, 30, 0, 35},
        {"only fixed ignore the height", {line(true, 3), line(true, 4)}, 100, 0, 7},
    };
    for (const Case& c : cases) {
        std::vector<const TVLPTableLine*> ptrs;
        for (const TVLPTableLine& l : c.lines) ptrs.push_back(&l);
        const print::TVLPTableLayout layout = print::TableLineLayout(ptrs, c.available);
        EXPECT_EQ(layout.AutoSize, c.autoSize) << c.what;
        EXPECT_EQ(layout.Total, c.total) << c.what;
    }
}

// TableList edits must stay in range: deleting past the end removes the last row, and a negative
// count empties the list.
TEST(VLPObjects, TableListEditing) {
    TVLPTableList list;
    list.DeleteRow(0); // nothing on an empty list
    // AddRow returns the index of the new row.
    EXPECT_EQ(list.AddRow(), 0);
    EXPECT_EQ(list.AddRow(), 1);
    list.Rows(0).Fixed = true;
    list.Rows(1).Color = clRed;
    // Row 1 is removed, so the surviving row 0 keeps its Fixed flag.
    list.DeleteRow(99); // past the end: the last
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_TRUE(list.Rows(0).Fixed);
    list.SetRowCount(3);
    EXPECT_EQ(list.AutoRowCount(), 2);
    EXPECT_FALSE(list.AllRowsFixed());
    // With no columns at all, every column counts as fixed.
    EXPECT_TRUE(list.AllColumnsFixed());
    const TVLPTableLine fresh = list.Rows(2);
    // Rows added by SetRowCount start transparent and white.
    EXPECT_TRUE(fresh.Transparent);
    EXPECT_EQ(fresh.Color, clWhite);
    list.SetRowCount(-4);
    EXPECT_EQ(list.RowCount(), 0);
}

// A table of two columns and two rows at (1, 1) mm, 4 mm wide and 3 mm high, drawn with brush.
void SetTwoByTwoTable(TVLPTableShape& t, TVLPBrush brush) {
    // The box spans 10..50 by 10..40 device pixels at 254 dpi.
    t.X = 100;
    t.Y = 100;
    t.Right = 500;
    t.Bottom = 400;
    t.Pen = solidPen();
    t.Brush = brush;
    t.SetColumnCount(2);
    t.SetRowCount(2);
}

// The fixed 1 mm row takes 10 px and leaves 20 px for the automatic row; the two automatic columns
// are 20 px each.
TEST(VLPObjects, TableFillsAndGrid) {
    Surface s(80, 60);
    TVLPTableShape t;
    // Two automatic columns of 2 mm; a fixed row of 1 mm and an automatic one of 2 mm.
    SetTwoByTwoTable(t, TVLPBrush{clWhite, bsClear});
    t.TableList.Rows(0).Fixed = true;
    t.TableList.Rows(0).Size = 1;
    t.TableList.Columns(1).Transparent = false;
    t.TableList.Columns(1).Color = clBlue;
    t.TableList.Rows(1).Transparent = false;
    t.TableList.Rows(1).Color = clRed;
    t.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(QPoint(10, 10), QPoint(49, 39)));
    EXPECT_EQ(img.pixel(20, 15), kWhite); // transparent column, fixed row
    EXPECT_EQ(img.pixel(40, 15), kBlue);  // blue column
    // A coloured row is painted after the columns, so red wins where the two meet.
    EXPECT_EQ(img.pixel(40, 30), kRed);   // rows paint over columns
    EXPECT_EQ(img.pixel(30, 15), kBlack); // column line at 10 + 20
    EXPECT_EQ(img.pixel(20, 20), kBlack); // row line at 10 + 10
    EXPECT_EQ(img.pixel(30, 39), kBlack);
}

// Fixed lines of 10^12 mm each push every inner line and the far edges off the surface. The ink
// therefore runs to the surface edge, while the left and top edges stay in place.
TEST(VLPObjects, TableOfHugeSizesEndsAtTheEdgeOfTheIntRange) {
    // A file's table whose fixed lines are far longer than any device: the edges stay at the far
    // end instead of wrapping round to the other side.
    Surface s(80, 60);
    TVLPTableShape t;
    SetTwoByTwoTable(t, TVLPBrush{clRed, bsSolid});
    for (int i = 0; i < 2; ++i) {
        t.TableList.Columns(i).Fixed = true;
        t.TableList.Columns(i).Size = 1e12L;
        t.TableList.Rows(i).Fixed = true;
        t.TableList.Rows(i).Size = 1e12L;
    }
    t.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(QPoint(10, 10), QPoint(79, 59)));
    EXPECT_EQ(img.pixel(10, 30), kBlack); // the left edge
    EXPECT_EQ(img.pixel(30, 10), kBlack); // the top edge
    EXPECT_EQ(img.pixel(60, 40), kRed);
}

// Heads are drawn at both ends facing away from the line whichever way it runs. The last case
// stores a direction that does not match the points, and the heads still follow the points.
TEST(VLPObjects, ArrowHeadsPointOutwardInAllFourDirections) {
    struct Case {
        const char* what;
        QPoint p1, p2; // device pixels
        std::uint8_t direction;
    };
    const Case cases[] = {
        {"left to right", {20, 50}, {80, 50}, ldLTRB},
        {"right to left", {80, 50}, {20, 50}, ldRBLT},
        {"top to bottom", {50, 20}, {50, 80}, ldLTRB},
        {"bottom to top", {50, 80}, {50, 20}, ldLBRT},
        {"bottom to top, stored as top to bottom", {50, 80}, {50, 20}, ldLTRB},
    };
    for (const Case& c : cases) {
        Surface s(100, 100);
        TVLPArrowObject a;
        a.X = c.p1.x() * 10;
        a.Y = c.p1.y() * 10;
        a.X2 = c.p2.x() * 10;
        a.Y2 = c.p2.y() * 10;
        a.Pen = solidPen();
        a.StartStyle = asSolidArrow;
        // Size values are hundredths of a millimetre, so 40 is 4 px at 254 dpi.
        a.StartSize.Value = 40; // 4 px: heads 8 px long, 2 px to each side
        a.EndStyle = asSolidArrow;
        a.EndSize.Value = 40;
        a.Direction = c.direction;
        a.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
        const QImage& img = s.done();
        // Ink never goes beyond either tip.
        const bool vertical = c.p1.x() == c.p2.x();
        // The ink box is the span between the tips, widened by the 2 px a head reaches to each
        // side.
        const QRect expected(QPoint(std::min(c.p1.x(), c.p2.x()) - (vertical ? 2 : 0),
                                    std::min(c.p1.y(), c.p2.y()) - (vertical ? 0 : 2)),
                             QPoint(std::max(c.p1.x(), c.p2.x()) + (vertical ? 2 : 0),
                                    std::max(c.p1.y(), c.p2.y()) + (vertical ? 0 : 2)));
        EXPECT_EQ(inkBounds(img), expected) << c.what;
        // Each line is 60 px long, so dividing by 60 gives a one-pixel step along it.
        const QPoint along = (c.p2 - c.p1) / 60; // unit step from p1 to p2
        // Swapping the coordinates gives a step across the line, since each line is either
        // horizontal or vertical.
        const QPoint across(along.y(), along.x());
        for (int side : {-1, 1}) {
            EXPECT_EQ(img.pixel(c.p1 + along * 7 + across * side), kBlack) << c.what; // start head's back
            EXPECT_EQ(img.pixel(c.p2 - along * 7 + across * side), kBlack) << c.what; // end head's back
            EXPECT_EQ(img.pixel(c.p1 + along * 12 + across * side), kWhite) << c.what;
            EXPECT_EQ(img.pixel(c.p2 - along * 12 + across * side), kWhite) << c.what;
        }
    }
}

// The ellipse head is centred on the start point (20, 50). The diamond style at the end draws
// nothing.
TEST(VLPObjects, EllipseArrowHeadAndPlainLine) {
    Surface s(100, 100);
    TVLPArrowObject a;
    a.X = 200;
    a.Y = 500;
    a.X2 = 800;
    a.Y2 = 500;
    a.Pen = solidPen();
    a.StartStyle = asEllipse;
    a.StartSize.Value = 100; // 10 px: ellipse 15..25
    a.EndStyle = asDiamond;  // never drawn
    a.EndSize.Value = 100;
    a.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    // The ellipse covers 15..25 across and 45..54 down, and the line stops at column 79.
    EXPECT_EQ(inkBounds(img), QRect(QPoint(15, 45), QPoint(79, 54)));
    EXPECT_EQ(img.pixel(20, 50), kBlack);
    // The line leaves out its last point, at column 80.
    EXPECT_EQ(img.pixel(80, 50), kWhite); // the end point of the line
}

// A 2 by 2 bitmap is scaled to the 40 by 40 px box, so each source pixel covers a 20 px quadrant.
TEST(VLPObjects, GraphicStretchesItsBitmap) {
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(kRed);
    picture.setPixel(1, 1, kBlue);
    Surface s(60, 60);
    TVLPGraphicObject g;
    place(g, 100, 100, 500, 500);
    g.Bitmap = picture;
    g.Draw(*s.canvas, kDpi, QPoint(0, 0), nullptr);
    const QImage& img = s.done();
    EXPECT_EQ(inkBounds(img), QRect(10, 10, 40, 40));
    EXPECT_EQ(img.pixel(15, 15), kRed);
    EXPECT_EQ(img.pixel(45, 45), kBlue);

    TVLPGraphicObject empty; // neither bitmap nor metafile
    Surface t(10, 10);
    empty.Right = 100;
    empty.Bottom = 100;
    empty.Draw(*t.canvas, kDpi, QPoint(0, 0), nullptr);
    // An object with neither a bitmap nor a metafile draws nothing.
    EXPECT_TRUE(inkBounds(t.done()).isNull());
}
