// Lines: direction of a drag, the mirroring of a resize across the opposite edges, the margin kept
// apart from the object's own bounds, heads on screen and on paper.
#include "fakehost.h"
#include "objects/line.h"
#include "print/vlpcanvas.h"
#include "shaperecorder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace objectstest;

namespace {

// Five millimetres at 96 ppi is 5 × 96 / 25.4 ≈ 18.9 px, which rounds to 19.
constexpr int M = 19; // px(5 mm) at 96 ppi

// Each rectangle runs from the drag's start corner to its end corner, and the expected direction
// names them in that order: (10, 40)-(50, 10) starts at the left bottom and ends at the right top,
// so it is ldLBRT.
TEST(LineDirection, OfTheDragRectangle) {
    struct Case {
        platform::GdiRect r;
        TLineDirection expected;
    } cases[] = {
        {{10, 10, 50, 40}, ldLTRB}, {{10, 40, 50, 10}, ldLBRT}, {{50, 40, 10, 10}, ldRBLT},
        {{50, 10, 10, 40}, ldRTLB}, {{10, 40, 10, 10}, ldLBRT}, // vertical, drawn upwards
        {{10, 10, 10, 40}, ldLTRB},                             // vertical, drawn downwards
        {{50, 10, 10, 10}, ldRTLB},                             // horizontal, drawn leftwards
        {{10, 10, 10, 10}, ldLTRB},                             // ties go to the earlier entry
    };
    for (const Case& c : cases) EXPECT_EQ(objects::DirectionOfRect(c.r), c.expected) << c.r.left << "," << c.r.top;
}

// The dragged rectangle holds the two end points. The width in millimetres is the 200 px span plus
// 10 mm of margin, while GetObjectRect still reports the bare 200 x 100 px span of the end points.
TEST(LineBounds, DrawingDragAddsTheMarginOnlyOnce) {
    FakeHost host;
    TVLLine line(&host);
    line.SetEndPointRect({100, 200, 300, 100}); // bottom-left to top-right
    EXPECT_EQ(line.LineDirection, ldLBRT);
    EXPECT_NEAR(static_cast<double>(line.ObjectWidth()), static_cast<double>(PxMm(200) + 10), 1e-12);
    EXPECT_EQ(line.EndPoints(), (std::pair<QPoint, QPoint>{{100, 200}, {300, 100}}));
    EXPECT_EQ(line.GetObjectRect(), (TObjectRect{100, 100, 200, 100}));

    // Aligning or resizing hands the line its own bounds: it keeps its size (to the pixel grid)
    // instead of growing by the margin each time.
    const platform::GdiRect bounds = line.BoundsRect();
    // The line is handed its own BoundsRect three times. If the margin were added again on each
    // call, the bounds would already differ after the first pass.
    for (int i = 0; i < 3; ++i) line.SetBoundsFromRect(line.BoundsRect());
    EXPECT_EQ(line.BoundsRect(), bounds);
    EXPECT_NEAR(static_cast<double>(line.ObjectWidth()), static_cast<double>(PxMm(bounds.width())), 1e-12);
    EXPECT_EQ(line.LineDirection, ldLBRT);
}

// Mirroring across the left and right edges swaps the ends' sides (LTRB and RTLB, LBRT and RBLT).
// Mirroring across the top and bottom edges swaps their heights (LTRB and LBRT, RTLB and RBLT).
// Both together reach the opposite corner, so LTRB becomes RTLB and then RBLT.
TLineDirection mirrored(TLineDirection d, bool horizontal, bool vertical) {
    if (horizontal) d = d == ldLTRB ? ldRTLB : d == ldRTLB ? ldLTRB : d == ldLBRT ? ldRBLT : ldLBRT;
    if (vertical) d = d == ldLTRB ? ldLBRT : d == ldLBRT ? ldLTRB : d == ldRTLB ? ldRBLT : ldRTLB;
    return d;
}

// Bounds (100, 100)-(300, 250); a handle dragged by (dx, dy).
TEST(LineResize, CrossingTheOppositeEdgeMirrorsTheDirection) {
    // The sign of towardsX or towardsY is the way the handle must travel to pass the far edge. The
    // top-left handle moves right and down, so it has 1, 1.
    struct Handle {
        THandlePosition handle;
        QPoint at;
        int towardsX; // direction that crosses the opposite edge (0: the handle cannot)
        int towardsY;
    } handles[] = {
        {kHandleTopLeft, {100, 100}, 1, 1},     {kHandleTopRight, {300, 100}, -1, 1},
        {kHandleBottomLeft, {100, 250}, 1, -1}, {kHandleBottomRight, {300, 250}, -1, -1},
        {kHandleLeft, {100, 175}, 1, 0},        {kHandleRight, {300, 175}, -1, 0},
        {kHandleTop, {200, 100}, 0, 1},         {kHandleBottom, {200, 250}, 0, -1},
    };
    for (TLineDirection start : {ldLTRB, ldLBRT, ldRBLT, ldRTLB}) {
        for (const Handle& h : handles) {
            // Bit 0 of crossing crosses horizontally and bit 1 vertically, so 0 to 3 covers
            // neither, one, the other and both. A side handle skips any axis it cannot move.
            for (int crossing = 0; crossing < 4; ++crossing) {
                const bool crossH = crossing & 1;
                const bool crossV = crossing & 2;
                if ((crossH && h.towardsX == 0) || (crossV && h.towardsY == 0)) continue;
                FakeHost host;
                TVLLine line(&host);
                line.LineDirection = start;
                PlaceAt(line, 100, 100, 200, 150);
                // The box is 200 x 150 px. A 300 px or 250 px move carries the handle beyond the
                // opposite edge, for example a left edge at 100 moved to 400, past the right edge
                // at 300. A 20 px move stays inside and must keep the direction.
                const int dx = h.towardsX * (crossH ? 300 : 20);
                const int dy = h.towardsY * (crossV ? 250 : 20);
                line.BeginResize(h.at.x(), h.at.y(), h.handle);
                line.EndResize(h.at.x() + dx, h.at.y() + dy);
                EXPECT_EQ(line.LineDirection, mirrored(start, crossH, crossV))
                    << "start " << int(start) << " handle " << int(h.handle) << " crossing " << crossing;
            }
        }
    }
}

// The box spans (100, 100)-(300, 250). Moving the top-left handle to (450, 120) passes the right
// edge at 300 but stays above the bottom at 250, so only left and right swap. Moving it to (450,
// 400) passes both edges.
TEST(LineResize, TopLeftHandleDraggedPastTheFarEdgesMirrorsTheDirection) {
    FakeHost host;
    TVLLine line(&host);
    line.LineDirection = ldLTRB;
    PlaceAt(line, 100, 100, 200, 150);
    line.BeginResize(100, 100, kHandleTopLeft);
    line.EndResize(450, 120); // past the right edge
    EXPECT_EQ(line.LineDirection, ldRTLB);

    line.LineDirection = ldLTRB;
    PlaceAt(line, 100, 100, 200, 150);
    line.BeginResize(100, 100, kHandleTopLeft);
    line.EndResize(450, 400); // past both
    EXPECT_EQ(line.LineDirection, ldRBLT);
}

TEST(LineResize, UnmovedEdgesKeepTheirMillimetres) {
    FakeHost host;
    TVLLine line(&host);
    line.LineDirection = ldLTRB;
    // These millimetre bounds do not fall on the pixel grid. Only the left and top edges may be
    // recomputed; right and bottom must not drift by a round trip through pixels.
    line.SetObjectBounds(20.3L, 30.7L, 40.1L, 25.9L);
    const long double right = line.ObjectLeft() + line.ObjectWidth();
    const long double bottom = line.ObjectTop() + line.ObjectHeight();
    line.BeginResize(line.Left(), line.Top(), kHandleTopLeft);
    line.EndResize(line.Left() + 10, line.Top() + 7);
    EXPECT_NEAR(static_cast<double>(line.ObjectLeft() + line.ObjectWidth()), static_cast<double>(right),
                1e-12);
    EXPECT_NEAR(static_cast<double>(line.ObjectTop() + line.ObjectHeight()), static_cast<double>(bottom),
                1e-12);
    EXPECT_EQ(line.LineDirection, ldLTRB);
}

// The move starts at (150, 150). With Shift down, the axis with the smaller displacement snaps
// back. (180, 160) has dx 30 and dy 10, so y returns to 150. (155, 190) has dy 40 over dx 5, so x
// returns to 150. In the tie (130, 130), x is kept.
TEST(LineResize, ShiftKeepsTheLargerDisplacementOnly) {
    FakeHost host;
    TVLLine line(&host);
    line.LineDirection = ldLTRB;
    PlaceAt(line, 100, 100, 200, 150);
    line.BeginMove(150, 150);
    host.screen.SetShiftDown(true);
    struct Case {
        int x, y, ex, ey;
    } cases[] = {{180, 160, 180, 150}, {155, 190, 150, 190}, {170, 130, 170, 150}, {130, 130, 130, 150}};
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        line.ConstrainShift(x, y);
        EXPECT_EQ(QPoint(x, y), QPoint(c.ex, c.ey));
    }
    host.screen.SetShiftDown(false);
    int x = 180, y = 160;
    line.ConstrainShift(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(180, 160));
}

// Ten millimetres is 37.8 px, which rounds to 38. Shrinking the 40 px width by 3 is refused and by
// 2 is allowed. A zero change reports false.
TEST(LineKeyboard, NeverShorterThanNothing) {
    FakeHost host;
    TVLLine line(&host);
    line.LineDirection = ldLTRB;
    PlaceAt(line, 0, 0, 40, 80);
    EXPECT_FALSE(line.ResizeBy(-3, 0)); // 37 < px(10 mm) = 38
    EXPECT_TRUE(line.ResizeBy(-2, 0));
    EXPECT_EQ(line.Width(), 38);
    EXPECT_FALSE(line.ResizeBy(0, 0));
}

// The line is horizontal at y = 100 from x = 100 to 300. Points 3 px above or below hit; points 5
// px off, and points beyond the end at x = 310, do not. A line that was never placed hits nothing.
TEST(LineHitTest, NearTheLineOnly) {
    FakeHost host;
    TVLLine line(&host);
    line.SetEndPointRect({100, 100, 300, 100});
    EXPECT_TRUE(line.HitTest(200, 103));
    EXPECT_TRUE(line.HitTest(200, 97));
    EXPECT_FALSE(line.HitTest(200, 105));
    EXPECT_FALSE(line.HitTest(200, 150));
    EXPECT_FALSE(line.HitTest(310, 100));
    TVLLine unplaced(&host);
    EXPECT_FALSE(unplaced.HitTest(-1, -1));
    // A direction byte from a file past the enumeration counts as not placed.
    line.LineDirection = 9;
    EXPECT_FALSE(line.HitTest(200, 100));
}

// The pixel colour at p of a 200 x 200 picture of the line.
class HeadPicture {
public:
    // The line is painted at 96 ppi so that its pixel positions match the screen. The const_cast
    // is needed because Paint takes a non-const object.
    explicit HeadPicture(const TVLLine& source) : image_(200, 200, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        QPainter painter(&image_);
        platform::GdiCanvas canvas(painter, 96);
        const_cast<TVLLine&>(source).Paint(canvas);
    }
    bool ink(QPoint p) const { return image_.pixel(p) != qRgb(255, 255, 255); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// An arrow from start to end with a solid end head of 1.5 mm (6 px, barbs 12 px back).
TEST(LineHeads, PointAwayFromTheLineInEveryDirection) {
    struct Case {
        QPoint start, end;
    } cases[] = {
        {{40, 100}, {160, 100}}, {{160, 100}, {40, 100}}, {{100, 160}, {100, 40}}, {{100, 40}, {100, 160}}};
    for (const Case& c : cases) {
        FakeHost host;
        TVLLine line(&host);
        line.SetArrows(asNone, asSolidArrow, 1.0L, 1.5L);
        line.SetEndPointRect({c.start.x(), c.start.y(), c.end.x(), c.end.y()});
        const HeadPicture picture(line);
        // Dividing the 120 px span by 120 gives ±1 on one axis. Swapping its components gives the
        // perpendicular direction, and both signs of it are checked.
        const QPoint along = (c.end - c.start) / 120; // unit vector
        const QPoint across(along.y(), along.x());
        const QPoint back = c.end - along * 8;
        EXPECT_TRUE(picture.ink(back + across)) << c.end.x() << "," << c.end.y();
        EXPECT_TRUE(picture.ink(back - across)) << c.end.x() << "," << c.end.y();
        EXPECT_FALSE(picture.ink(c.end + along * 4));
        // No head at the start.
        EXPECT_FALSE(picture.ink(c.start + along * 8 + across));
        // The first arrow point is the tip, so it must equal the end point.
        EXPECT_EQ(line.ArrowPoints[0], c.end);
    }
}

// Ninety-six pixels at 96 dpi is one inch, or 25.4 mm. The head size 1.5 mm is recorded as 150
// hundredths of a millimetre.
TEST(LinePrinting, UpwardArrowPrintsItsHeadAsTheScreenShowsIt) {
    FakeHost host;
    TVLLine line(&host);
    line.SetArrows(asNone, asSolidArrow, 1.0L, 1.5L);
    line.SetEndPointRect({96, 192, 96, 96}); // straight up, 25.4 mm long
    ASSERT_EQ(line.LineDirection, ldLBRT);
    ShapeRecorder target;
    TVLPCanvas canvas(target);
    line.PrintTo(canvas, 0, 0, 0, 0);
    ASSERT_EQ(target.objects.size(), 1u);
    const auto* arrow = dynamic_cast<const TVLPArrowObject*>(target.objects[0].get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->EndStyle, asSolidArrow);
    EXPECT_EQ(arrow->StartStyle, asNone);
    EXPECT_EQ(arrow->Direction, ldLBRT);
    EXPECT_EQ(arrow->EndSize.Value, 150);
    EXPECT_GT(arrow->Y, arrow->Y2); // from the bottom to the top
    EXPECT_EQ(arrow->X, arrow->X2);

    // Drawn at 96 dpi, the head sits below its tip, pointing up, as on the screen.
    QImage image(200, 260, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::GdiCanvas gdi(painter, 96);
        arrow->Draw(gdi, 96, QPoint(0, 0), nullptr);
    }
    // The tip is converted from hundredths of a millimetre back to pixels at 96 dpi. Ink must lie
    // 8 px below it, on either side of the shaft, and none 4 px above it.
    const QPoint tip(print::HundredthsToDevice(arrow->X2, 96), print::HundredthsToDevice(arrow->Y2, 96));
    EXPECT_NE(image.pixel(tip + QPoint(1, 8)), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(tip + QPoint(-1, 8)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(tip + QPoint(0, -4)), qRgb(255, 255, 255));
}

// An unknown start style and a negative size must still give a plain line. Its offset of (10, 20)
// mm is recorded as (1000, 2000) hundredths, and the 96 px length adds 2540.
TEST(LinePrinting, PlainLineAndBadHeadValues) {
    FakeHost host;
    TVLLine line(&host);
    line.SetEndPointRect({0, 0, 96, 0});
    line.StartArrowStyle = 77; // no such style: no head
    line.EndArrowSize = -3;    // draws as 0
    ShapeRecorder target;
    TVLPCanvas canvas(target);
    line.PrintTo(canvas, 10, 20, 0, 0);
    ASSERT_EQ(target.objects.size(), 1u);
    EXPECT_EQ(target.objects[0]->Kind, kPrintLine);
    const auto& plain = static_cast<const TVLPLineObject&>(*target.objects[0]);
    EXPECT_EQ(plain.X, 1000);
    EXPECT_EQ(plain.X2, 1000 + 2540);
    EXPECT_EQ(plain.Y, 2000);
    const HeadPicture picture(line); // must not fail with the bad values
    (void)picture;
}

// End points are stored in millimetres relative to the object. For ldLTRB, adding ObjectLeft and
// ObjectTop must put the start on the label's top-left corner (10, 20) and the end on its
// bottom-right corner (60, 50). The handles are updated once.
TEST(LineFitToLabel, EndsOnTheLabelCorners) {
    FakeHost host;
    host.label.Left = 10;
    host.label.Top = 20;
    host.label.Width = 50;
    host.label.Height = 30;
    TVLLine line(&host);
    line.LineDirection = ldLTRB;
    line.FitToLabel();
    const auto [start, end] = line.EndPointsMm();
    EXPECT_EQ(line.ObjectLeft() + start.X, 10);
    EXPECT_EQ(line.ObjectTop() + start.Y, 20);
    EXPECT_EQ(line.ObjectLeft() + end.X, 60);
    EXPECT_EQ(line.ObjectTop() + end.Y, 50);
    EXPECT_EQ(host.handleUpdates, 1);
}

} // namespace
