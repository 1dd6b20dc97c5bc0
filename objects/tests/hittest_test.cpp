// The shared hit tests, in designer pixels.
#include "objects/hittest.h"
#include "objects/pxrect.h"
#include "objects/textpad.h"

#include <gtest/gtest.h>

namespace {

struct PointCase {
    QPoint p;
    bool hit;
};

TEST(HitTestLine, DistanceAndWidenedBox) {
    // A diagonal from (0, 0) to (100, 100): the distance of (x, y) is |x - y| / sqrt 2.
    const PointCase diagonal[] = {
        {{50, 50}, true}, {{52, 50}, true},  {{53, 50}, false},
        {{-1, -1}, true}, {{-2, -2}, false}, {{101, 101}, true},
    };
    for (const PointCase& c : diagonal)
        EXPECT_EQ(HitTestLine({0, 0}, {100, 100}, c.p, 2), c.hit) << c.p.x() << ", " << c.p.y();
    // A horizontal line: the box is strict, so a point exactly tolerance away misses.
    EXPECT_TRUE(HitTestLine({10, 20}, {90, 20}, {50, 23}, 4));
    EXPECT_FALSE(HitTestLine({10, 20}, {90, 20}, {50, 24}, 4));
    EXPECT_FALSE(HitTestLine({10, 20}, {90, 20}, {95, 20}, 4));
}

TEST(HitTestLine, ZeroLengthLineIsHitAtItsPoint) {
    EXPECT_TRUE(HitTestLine({100, 200}, {100, 200}, {100, 200}, 4));
    EXPECT_TRUE(HitTestLine({100, 200}, {100, 200}, {102, 202}, 4));
    EXPECT_FALSE(HitTestLine({100, 200}, {100, 200}, {100, 205}, 4));
    // Far away near the top of the surface, where the formula would put it.
    EXPECT_FALSE(HitTestLine({100, 200}, {100, 200}, {100, 2}, 4));
}

TEST(HitTestEllipse, FilledAndHollow) {
    // The ellipse of (0, 0)-(100, 50), tolerance 4.
    const PointCase filled[] = {{{50, 25}, true},  {{-4, 25}, true},   {{-5, 25}, false},
                                {{103, 25}, true}, {{104, 25}, false}, {{2, 2}, false}};
    for (const PointCase& c : filled)
        EXPECT_EQ(HitTestEllipse({0, 0}, {100, 50}, c.p, false, 4), c.hit) << c.p.x() << ", " << c.p.y();
    EXPECT_FALSE(HitTestEllipse({0, 0}, {100, 50}, {50, 25}, true, 4));
    EXPECT_TRUE(HitTestEllipse({0, 0}, {100, 50}, {1, 25}, true, 4));
    EXPECT_FALSE(HitTestEllipse({0, 0}, {100, 50}, {5, 25}, true, 4));
    // Corners given the wrong way round, and a ring too thin to have an inside.
    EXPECT_TRUE(HitTestEllipse({100, 50}, {0, 0}, {50, 25}, false, 4));
    EXPECT_TRUE(HitTestEllipse({0, 0}, {6, 6}, {3, 3}, true, 4));
}

TEST(HitTestRoundRect, CornersAreCut) {
    // (0, 0)-(100, 60) with a 40 x 40 corner ellipse.
    EXPECT_TRUE(HitTestRoundRect({0, 0}, {100, 60}, 40, 40, false, 0, {50, 30}));
    EXPECT_TRUE(HitTestRoundRect({0, 0}, {100, 60}, 40, 40, false, 0, {0, 30}));
    EXPECT_FALSE(HitTestRoundRect({0, 0}, {100, 60}, 40, 40, false, 0, {1, 1}));
    EXPECT_TRUE(HitTestRoundRect({0, 0}, {100, 60}, 0, 0, false, 0, {0, 0}));
    EXPECT_FALSE(HitTestRoundRect({0, 0}, {100, 60}, 0, 0, false, 0, {100, 30}));
    EXPECT_TRUE(HitTestRoundRect({0, 0}, {100, 60}, 0, 0, false, 4, {103, 30}));
    // Hollow: the frame band only.
    EXPECT_FALSE(HitTestRoundRect({0, 0}, {100, 60}, 10, 10, true, 4, {50, 30}));
    EXPECT_TRUE(HitTestRoundRect({0, 0}, {100, 60}, 10, 10, true, 4, {50, 2}));
}

TEST(HitTestRotatedRect, CentredAndTurned) {
    const platform::GdiRect r{0, 0, 100, 100};
    // Angle 0: the centred 60 x 20 box from (20, 40) to (80, 60).
    EXPECT_TRUE(HitTestRotatedRect(r, 60, 20, {20, 40}, 0));
    EXPECT_TRUE(HitTestRotatedRect(r, 60, 20, {79, 59}, 0));
    EXPECT_FALSE(HitTestRotatedRect(r, 60, 20, {19, 50}, 0));
    EXPECT_FALSE(HitTestRotatedRect(r, 60, 20, {50, 60}, 0));
    // Angle 90: the centred 20 x 60 box from (40, 20) to (60, 80).
    EXPECT_TRUE(HitTestRotatedRect(r, 60, 20, {40, 20}, 90));
    EXPECT_TRUE(HitTestRotatedRect(r, 60, 20, {59, 79}, 90));
    EXPECT_FALSE(HitTestRotatedRect(r, 60, 20, {20, 50}, 90));
    EXPECT_FALSE(HitTestRotatedRect(r, 60, 20, {60, 50}, 90));
    // Angle 45: the centre is in, the box's corner region is not.
    EXPECT_TRUE(HitTestRotatedRect(r, 60, 20, {50, 50}, 45));
    EXPECT_FALSE(HitTestRotatedRect(r, 60, 20, {22, 42}, 45));
    // Never outside r, and with no width the whole of r.
    EXPECT_FALSE(HitTestRotatedRect({0, 0, 50, 100}, 80, 20, {55, 50}, 0));
    EXPECT_TRUE(HitTestRotatedRect(r, 0, 20, {1, 1}, 30));
    EXPECT_FALSE(HitTestRotatedRect(r, 0, 20, {100, 1}, 30));
}

TEST(HitTestRotatedRect, CornersTruncate) {
    const objects::TRotatedCorners k = objects::RotatedRectCorners({0, 0, 100, 100}, 60, 20, 30);
    // cos 30 = 0.866, sin 30 = 0.5: A = (Trunc((100 - 51.96 - 10) / 2), Trunc((100 - 17.32 + 30) / 2)).
    EXPECT_EQ(k.A, QPoint(19, 56));
    EXPECT_EQ(k.B, k.A + QPoint(51, -30));
    EXPECT_EQ(k.C, k.B + QPoint(10, 17));
    EXPECT_EQ(k.D, k.A + QPoint(10, 17));
}

TEST(HitTestArcBand, RingAndTextSector) {
    // A square of 100: circle of radius 50 centred at (50, 50), band 10 thick.
    const platform::GdiRect r{0, 0, 100, 120};
    EXPECT_TRUE(HitTestArcBand(r, 0, {50, 3}, 0, 10));
    EXPECT_FALSE(HitTestArcBand(r, 0, {50, 50}, 0, 10));
    EXPECT_FALSE(HitTestArcBand(r, 0, {50, 110}, 0, 10));
    EXPECT_TRUE(HitTestArcBand(r, 0, {50, 96}, 0, 10));
    // Text of length 70 on the middle circumference 2 pi 45 = 282.7: a sector of 2 x 45 degrees
    // around angle + 90, the top for angle 0.
    EXPECT_TRUE(HitTestArcBand(r, 70, {50, 3}, 0, 10));
    EXPECT_FALSE(HitTestArcBand(r, 70, {50, 96}, 0, 10));
    EXPECT_FALSE(HitTestArcBand(r, 70, {3, 50}, 0, 10));
    // Angle 90 turns it to the left side; an angle far out of range works the same.
    EXPECT_TRUE(HitTestArcBand(r, 70, {3, 50}, 90, 10));
    EXPECT_TRUE(HitTestArcBand(r, 70, {3, 50}, 90 + 720, 10));
    EXPECT_FALSE(HitTestArcBand(r, 70, {50, 3}, 90, 10));
    // A thickness past the radius leaves the whole disc; text longer than the ring the whole ring.
    EXPECT_TRUE(HitTestArcBand(r, 0, {50, 50}, 0, 80));
    EXPECT_TRUE(HitTestArcBand(r, 1000, {50, 96}, 0, 10));
    EXPECT_FALSE(HitTestArcBand({0, 0, 1, 1}, 0, {0, 0}, 0, 10));
}

TEST(Rects, NormaliseAndIntersect) {
    platform::GdiRect r{30, 40, 10, 20};
    NormalizeRect(r);
    EXPECT_EQ(r, (platform::GdiRect{10, 20, 30, 40}));
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {5, 5, 20, 20}), (platform::GdiRect{5, 5, 10, 10}));
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {10, 0, 20, 20}), (platform::GdiRect{}));
}

TEST(PadLeft, PadsAndCuts) {
    EXPECT_EQ(PadLeft("7", 3, '0'), QStringLiteral("007"));
    EXPECT_EQ(PadLeft("12345", 3, '0'), QStringLiteral("123"));
    EXPECT_EQ(PadLeft("abc", 3, ' '), QStringLiteral("abc"));
    EXPECT_EQ(PadLeft("abc", 0, ' '), QString());
    EXPECT_EQ(PadLeft(QStringLiteral("가"), 2, QChar(u'나')), QStringLiteral("나가"));
}

} // namespace
