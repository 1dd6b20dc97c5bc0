// Resizing by a grab handle: lone objects over the eight handles with and without Shift, edges
// dragged past the opposite edge, and group members that scale in proportion (rounded half to even).
#include "fakehost.h"
#include "objects/graphic.h"

#include <gtest/gtest.h>

using namespace objectstest;

namespace {

struct ResizeCase {
    THandlePosition handle;
    int dx, dy;
    bool shift;
    platform::GdiRect expected;
};

// A lone object at (100, 100) sized 40 x 20, dragged from (300, 300).
TEST(Resize, LoneObjectOverEveryHandle) {
    const ResizeCase cases[] = {
        {kHandleTopLeft, 10, 6, false, {110, 106, 140, 120}},
        {kHandleTop, 10, 6, false, {100, 106, 140, 120}},
        {kHandleTopRight, 10, 6, false, {100, 106, 150, 120}},
        {kHandleLeft, 10, 6, false, {110, 100, 140, 120}},
        {kHandleRight, 10, 6, false, {100, 100, 150, 120}},
        {kHandleBottomLeft, 10, 6, false, {110, 100, 140, 126}},
        {kHandleBottom, 10, 6, false, {100, 100, 140, 126}},
        {kHandleBottomRight, 10, 6, false, {100, 100, 150, 126}},
        // Shift cuts the larger displacement to the smaller one at the corners: 30 right and 10
        // down moves the corner 10 and 10.
        {kHandleTopLeft, 30, 10, true, {110, 110, 140, 120}},
        {kHandleTopRight, 30, 10, true, {100, 110, 150, 120}},
        {kHandleBottomLeft, 30, 10, true, {110, 100, 140, 130}},
        {kHandleBottomRight, 30, 10, true, {100, 100, 150, 130}},
        {kHandleBottomRight, 5, -20, true, {100, 100, 145, 115}},
        {kHandleBottomRight, -8, 3, true, {100, 100, 137, 123}},
        // Shift leaves the edge handles alone.
        {kHandleBottom, 30, 10, true, {100, 100, 140, 130}},
        {kHandleRight, 30, 10, true, {100, 100, 170, 120}},
        // Past the opposite edge the object turns over.
        {kHandleRight, -60, 0, false, {80, 100, 100, 120}},
        {kHandleBottom, 0, -30, false, {100, 90, 140, 100}},
        {kHandleTopLeft, 50, 30, false, {140, 120, 150, 130}},
        // Handle 0 (and anything past 8) changes nothing.
        {kHandleNone, 10, 10, false, {100, 100, 140, 120}},
        {static_cast<THandlePosition>(9), 10, 10, false, {100, 100, 140, 120}},
    };
    for (const ResizeCase& c : cases) {
        FakeHost host;
        host.screen.SetShiftDown(c.shift);
        TVLGraphic object(&host);
        PlaceAt(object, 100, 100, 40, 20);
        object.BeginResize(300, 300, c.handle);
        object.Resizing(300 + c.dx / 2, 300 + c.dy / 2);
        object.Resizing(300 + c.dx, 300 + c.dy);
        object.EndResize(300 + c.dx, 300 + c.dy);
        EXPECT_EQ(object.BoundsRect(), c.expected)
            << "handle " << int(c.handle) << " by " << c.dx << ", " << c.dy << (c.shift ? " with Shift" : "");
        EXPECT_FALSE(object.FeedbackOutline().has_value());
    }
}

TEST(Resize, FeedbackShowsTheConstrainedRectangle) {
    FakeHost host;
    host.screen.SetShiftDown(true);
    TVLGraphic object(&host);
    PlaceAt(object, 100, 100, 40, 20);
    object.BeginResize(300, 300, kHandleBottomRight);
    // Constrained to (300, 300), the start: still nothing on the screen.
    object.Resizing(301, 300);
    EXPECT_FALSE(object.FeedbackOutline().has_value());
    // Constrained to (302, 302): recorded only, as the first step of every drag.
    object.Resizing(305, 302);
    EXPECT_FALSE(object.FeedbackOutline().has_value());
    object.Resizing(330, 310);
    ASSERT_TRUE(object.FeedbackOutline().has_value());
    EXPECT_EQ(*object.FeedbackOutline(), (platform::GdiRect{100, 100, 150, 130}));
    object.CancelResize();
    EXPECT_FALSE(object.FeedbackOutline().has_value());
    EXPECT_EQ(object.BoundsRect(), (platform::GdiRect{100, 100, 140, 120}));
}

TEST(Resize, EdgesThatDidNotMoveKeepTheirMillimetres) {
    FakeHost host;
    TVLGraphic object(&host);
    object.SetZoom(25);
    object.SetObjectBounds(10.3L, 20.7L, 33.3L, 44.4L);
    const int bottom = object.Top() + object.Height();
    object.BeginResize(0, 0, kHandleBottom);
    object.EndResize(7, 5);
    EXPECT_EQ(object.ObjectLeft(), 10.3L);
    EXPECT_EQ(object.ObjectWidth(), 33.3L);
    EXPECT_EQ(object.ObjectTop(), 20.7L);
    EXPECT_EQ(object.Top() + object.Height(), bottom + 5);
    EXPECT_EQ(object.ObjectTop() + object.ObjectHeight(), object.PxToMm(bottom + 5));

    // Both edges of an axis moved: that axis takes the pixel grid.
    object.GroupId = 1;
    object.GroupLeft = object.Left() - object.Width();
    object.GroupRight = object.Left() + 2 * object.Width();
    object.GroupTop = object.Top();
    object.GroupBottom = object.Top() + object.Height();
    const int left = object.Left();
    object.BeginResize(0, 0, kHandleRight);
    object.EndResize(9, 0);
    EXPECT_EQ(object.Left(), left + 3);
    EXPECT_EQ(object.ObjectLeft(), object.PxToMm(left + 3));
    EXPECT_EQ(object.ObjectWidth(), object.PxToMm(object.Width()));
    EXPECT_EQ(object.ObjectTop(), 20.7L);
}

struct MemberCase {
    int left, width; // member's pixel left and width in a group from 100 to 200
    THandlePosition handle;
    int dx;
    int expectedLeft, expectedRight;
};

// Group members scale about the group's opposite edge. The middle member's factors are exact
// (0.5 for its left edge, 0.25 for its right), so its halves show the rounding: dx 5 moves the left
// edge by Round(2.5) = 2 and dx 7 by Round(3.5) = 4 (half away from zero would give 3 and 4).
TEST(Resize, GroupMembersScaleInProportion) {
    const MemberCase cases[] = {
        // Group's left handle: the member at the right edge keeps it, the one at the left moves along.
        {100, 40, kHandleLeft, 5, 105, 143},
        {150, 25, kHandleLeft, 5, 152, 176},
        {150, 25, kHandleLeft, 7, 154, 177},
        {160, 40, kHandleLeft, 5, 162, 200},
        // Group's right handle: factors turned to 1 - f (0.5 and 0.75 for the middle member).
        {100, 40, kHandleRight, 5, 100, 142},
        {150, 25, kHandleRight, 5, 152, 179},
        {150, 25, kHandleRight, 2, 151, 177},
        {160, 40, kHandleRight, 5, 163, 205},
        {150, 25, kHandleBottomRight, 7, 154, 180},
    };
    for (const MemberCase& c : cases) {
        FakeHost host;
        TVLGraphic object(&host);
        PlaceAt(object, c.left, 100, c.width, 10);
        object.GroupId = 1;
        object.GroupLeft = 100;
        object.GroupRight = 200;
        object.GroupTop = 100;
        object.GroupBottom = 150;
        object.BeginResize(0, 0, c.handle);
        object.EndResize(c.dx, 0);
        EXPECT_EQ(object.Left(), c.expectedLeft) << "member at " << c.left << ", handle " << int(c.handle);
        EXPECT_EQ(object.Left() + object.Width(), c.expectedRight)
            << "member at " << c.left << ", handle " << int(c.handle);
    }
}

TEST(Resize, GroupWithoutWidthResizesLikeALoneObject) {
    FakeHost host;
    TVLGraphic object(&host);
    PlaceAt(object, 100, 100, 0, 20);
    object.GroupId = 3;
    object.GroupLeft = object.GroupRight = 100;
    object.GroupTop = 100;
    object.GroupBottom = 120;
    object.BeginResize(0, 0, kHandleBottomRight);
    object.EndResize(6, 4);
    EXPECT_EQ(object.BoundsRect(), (platform::GdiRect{100, 100, 106, 124}));
}

} // namespace
