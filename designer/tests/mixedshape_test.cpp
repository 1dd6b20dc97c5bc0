// The design surface and the print cut a mixed label to the same shape: the surface's label region
// and the print clip read the same entry of the mixed lists, with the same reading of the type codes.
#include "designer/designer.h"
#include "objects/labelclip.h"
#include "objects/screen.h"
#include "print/vlpclipshape.h"

#include <QPainterPath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Shape = sheet::MixedShape;

struct Case {
    const char* labelType;
    const char* holeType;
    Shape label; // what both must show
    Shape hole;
};

// Millimetres from the label's corner as pixels at 96 ppi and zoom 100, the scale of both paths.
QPointF px(long double x, long double y) {
    return {static_cast<qreal>(x * 96 / 25.4L), static_cast<qreal>(y * 96 / 25.4L)};
}

// A 50 x 30 mm label with 3 mm corners and a 20 x 20 mm hole 15 mm across, 5 mm down.
// Four points tell the shapes apart: the middle left of the label (inside any label), a point
// 4 mm in from the label's corner (inside a rounded rectangle, outside the ellipse), the hole's
// centre, and a point 2 mm in from the hole's corner (inside a rectangular hole, outside a round one).
const QPointF kLabelMiddle = px(5, 15);
const QPointF kLabelCorner = px(4, 4);
const QPointF kHoleCentre = px(25, 15);
const QPointF kHoleCorner = px(15 + 2, 5 + 2);

// The label region, moved so that the label's corner is at 0, 0.
std::optional<QPainterPath> surfaceRegion(const TVLDesigner& designer) {
    std::optional<QPainterPath> region = designer.LabelRegion();
    if (region)
        region->translate(designer.HorzScrollPos() - designer.MmToPx(designer.Sheet().Left()),
                          designer.VertScrollPos() - designer.MmToPx(designer.Sheet().Top()));
    return region;
}

// The print clip of the label printed with its corner at 0, 0.
std::optional<QPainterPath> printClip(const TVLDesigner& designer) {
    TVLPClipShape outer, inner;
    GetLabelClipShapes(designer.Model(), outer, inner, 0, 0, 0, 0);
    if (outer.Kind == kClipNone) return std::nullopt;
    QPainterPath path = print::ClipShapePath(outer, 96, {0, 0});
    if (inner.Kind != kClipNone) path = path.subtracted(print::ClipShapePath(inner, 96, {0, 0}));
    return path;
}

TEST(MixedLabelShape, SurfaceAndPrintAgreeForEveryTypeCode) {
    TVLFixedScreen screen{96, false};
    auto designer = std::make_unique<TVLDesigner>();
    designer->SetScreen(&screen);
    designer->resize(640, 480);
    TVLSheet& label = designer->Sheet();
    label.SetLeft(5);
    label.SetTop(5);
    label.SetWidth(50);
    label.SetHeight(30);
    label.SetRoundWidth(3);
    label.SetRoundHeight(3);
    label.SetVisible(true);

    const Case cases[] = {
        {"1", "0", Shape::kRoundRect, Shape::kNone},
        {"2", "0", Shape::kRoundRect, Shape::kNone},
        {"3", "0", Shape::kEllipse, Shape::kNone},
        {" 3 ", "0", Shape::kEllipse, Shape::kNone},
        {"1", "1", Shape::kRoundRect, Shape::kRoundRect},
        {"1", "2", Shape::kRoundRect, Shape::kRoundRect},
        {"1", "3", Shape::kRoundRect, Shape::kEllipse},
        {"3", "3", Shape::kEllipse, Shape::kEllipse},
        // Codes outside 1 .. 3: no label, or no hole.
        {"0", "0", Shape::kNone, Shape::kNone},
        {"", "0", Shape::kNone, Shape::kNone},
        {"4", "1", Shape::kNone, Shape::kNone},
        {"x", "3", Shape::kNone, Shape::kNone},
        {"3.0", "0", Shape::kNone, Shape::kNone},
        {"1", "", Shape::kRoundRect, Shape::kNone},
        {"1", "4", Shape::kRoundRect, Shape::kNone},
        {"2", "x", Shape::kRoundRect, Shape::kNone},
        {"3", "-1", Shape::kEllipse, Shape::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "label \"" << c.labelType << "\", hole \"" << c.holeType << "\"");
        TVLSheetInfo info;
        info.LabelStyle = stFree;
        info.MixedLabelCnt = 1;
        TVLMixLBLInfo& m = info.MixedLabelInfo;
        m.LabelTypes = QString::fromLatin1(c.labelType) + u'/';
        m.Lefts = "5/";
        m.Tops = "5/";
        m.Widths = "50/";
        m.Heights = "30/";
        m.RoundWidths = "3/";
        m.RoundHeights = "3/";
        m.HoleTypes = QString::fromLatin1(c.holeType) + u'/';
        m.HoleLefts = "15/";
        m.HoleTops = "5/";
        m.HoleWidths = "20/";
        m.HoleHeights = "20/";
        m.HoleRoundWidths = "0/";
        m.HoleRoundHeights = "0/";
        designer->SetSheetInfo(info);
        ASSERT_EQ(designer->MixLabelIndex(), 1);
        const designer::DesignModel::PrintingLabelScope printing(designer->Model(), 1);

        const std::optional<QPainterPath> surface = surfaceRegion(*designer);
        const std::optional<QPainterPath> print = printClip(*designer);
        EXPECT_EQ(surface.has_value(), c.label != Shape::kNone);
        EXPECT_EQ(print.has_value(), c.label != Shape::kNone);
        if (!surface || !print) continue;
        for (const QPainterPath* path : {&*surface, &*print}) {
            EXPECT_TRUE(path->contains(kLabelMiddle));
            EXPECT_EQ(path->contains(kLabelCorner), c.label == Shape::kRoundRect);
            EXPECT_EQ(path->contains(kHoleCentre), c.hole == Shape::kNone);
            EXPECT_EQ(path->contains(kHoleCorner), c.hole != Shape::kRoundRect);
        }
    }
}

} // namespace
