// Millimetres and pixels on the design surface: the one conversion rule at several zooms and in
// both ruler units, object bounds under scrolling, the zoom, and the centring of the label.
#include "designerfixture.h"

#include <QScrollBar>
#include <cmath>
#include <limits>

namespace {

struct Conversion {
    long double mm;
    int zoom;
    int px;
};

TEST_F(DesignerTest, MillimetresToPixelsAt96PixelsPerInch) {
    const Conversion table[] = {
        {10, 100, 38},
        {10, 150, 57},
        {10, 50, 19},
        {10, 400, 151},
        {25.4L, 100, 96},
        {25.4L, 150, 144},
        {25.4L, 50, 48},
        {25.4L, 400, 384},
        {0, 100, 0},
        {-1, 100, -4},
        // Exact halves go to the even neighbour: 4.5 -> 4 and 7.5 -> 8.
        {7.9375L, 15, 4},
        {7.9375L, 25, 8},
    };
    for (const Conversion& c : table) {
        ASSERT_TRUE(designer->SetZoom(c.zoom));
        EXPECT_EQ(designer->MmToPx(c.mm), c.px) << c.mm << " mm at " << c.zoom << "%";
        // The ruler-unit view in millimetres is the same rule, with nothing below 0.
        EXPECT_EQ(designer->RulerUnitsToPixels(c.mm), std::max(0, c.px))
            << c.mm << " mm at " << c.zoom << "%";
    }
    ASSERT_TRUE(designer->SetZoom(100));
    EXPECT_NEAR(static_cast<double>(designer->PxToMm(96)), 25.4, 1e-15);
    EXPECT_NEAR(static_cast<double>(designer->PixelsToRulerUnits(38)), 38 * 25.4 / 96, 1e-14);
    EXPECT_EQ(designer->PixelsToRulerUnits(0), 0);
    EXPECT_EQ(designer->PixelsToRulerUnits(-5), 0);
    EXPECT_EQ(designer->RulerUnitsToPixels(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST_F(DesignerTest, RulerUnitViewsReadAndWriteInches) {
    designer->SetRulerUnit(ruInch);
    EXPECT_EQ(designer->RulerUnitsToPixels(1.0L), 96);
    EXPECT_EQ(designer->RulerUnitsToPixels(0.5L), 48);
    EXPECT_NEAR(static_cast<double>(designer->PixelsToRulerUnits(96)), 1.0, 1e-15);
    ASSERT_TRUE(designer->SetZoom(150));
    EXPECT_EQ(designer->RulerUnitsToPixels(1.0L), 144);

    // The sheet's published lengths follow the unit; what is stored stays millimetres.
    designer->Sheet().SetRoundWidthInUnit(0.5L);
    EXPECT_NEAR(static_cast<double>(designer->Sheet().RoundWidth()), 12.7, 1e-15);
    EXPECT_NEAR(static_cast<double>(designer->Sheet().RoundWidthInUnit()), 0.5, 1e-15);
    // A new object takes the designer's unit; its pen stays 0.2 mm.
    std::unique_ptr<TVLGraphic> o = designer->CreateObject(otRect);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->RulerUnit(), ruInch);
    EXPECT_EQ(o->PenWidth(), 0.2L);
}

TEST_F(DesignerTest, ObjectBoundsFollowZoomAndScrolling) {
    TVLGraphic* o = addRectMm(10, 20, 30, 5);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->BoundsRect(), (platform::GdiRect{38, 76, 38 + 113, 76 + 19}));

    // An object far out makes room to scroll.
    addRectMm(400, 300, 10, 10);
    designer->FlushUpdates();
    designer->horizontalScrollBar()->setValue(50);
    designer->verticalScrollBar()->setValue(30);
    ASSERT_EQ(designer->HorzScrollPos(), 50);
    ASSERT_EQ(designer->VertScrollPos(), 30);
    EXPECT_EQ(o->BoundsRect(), (platform::GdiRect{38 - 50, 76 - 30, 38 - 50 + 113, 76 - 30 + 19}));

    // Pixels read back from the scrolled surface are millimetres of the design area.
    TVLGraphic* p = addRect(10, 10, 38, 38);
    EXPECT_EQ(p->ObjectLeft(), designer->PxToMm(60));
    EXPECT_EQ(p->ObjectTop(), designer->PxToMm(40));
    long double rx = -1, ry = -1;
    designer->SetRulerPosition = [&](TVLDesigner&, long double x, long double y) {
        rx = x;
        ry = y;
    };
    designer->UpdateRulerMarkers(46, 66);
    EXPECT_EQ(rx, designer->PxToMm(96));
    EXPECT_EQ(ry, designer->PxToMm(96));

    // Zoom 150 re-derives every object from its millimetres.
    designer->horizontalScrollBar()->setValue(0);
    designer->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(designer->SetZoom(150));
    EXPECT_EQ(o->Zoom(), 150);
    EXPECT_EQ(o->BoundsRect(), (platform::GdiRect{57, 113, 57 + 170, 113 + 28}));
}

TEST_F(DesignerTest, ZoomAtOrBelowZeroIsRefusedAndTheSameZoomChangesNothing) {
    TVLGraphic* o = addRectMm(10, 10, 10, 10);
    EXPECT_FALSE(designer->SetZoom(0));
    EXPECT_FALSE(designer->SetZoom(-50));
    EXPECT_EQ(designer->Zoom(), 100);
    EXPECT_EQ(o->Zoom(), 100);
    // Writing the current zoom does not touch the objects.
    o->SetZoom(200);
    EXPECT_TRUE(designer->SetZoom(100));
    EXPECT_EQ(o->Zoom(), 200);
}

TEST_F(DesignerTest, LabelIsCentredInMillimetresAndObjectsFollowItsShift) {
    const int clientWidth = canvas()->width();
    ASSERT_EQ(clientWidth, 640);
    TVLSheet& sheet = designer->Sheet();
    sheet.SetWidth(100);
    const long double centred = (designer->PxToMm(640) - 100) / 2;
    EXPECT_EQ(sheet.Left(), centred);
    EXPECT_EQ(sheet.HorzShift(), -centred);

    TVLGraphic* o = addRectMm(50, 20, 10, 10);
    // A label wider than the client area starts at 0, and the shift still records the move.
    sheet.SetWidth(300);
    EXPECT_EQ(sheet.Left(), 0);
    EXPECT_EQ(sheet.HorzShift(), centred);
    designer->ApplySheetOffset();
    EXPECT_EQ(o->ObjectLeft(), 50 - centred);
    EXPECT_EQ(o->ObjectTop(), 20);

    // Taking another sheet's size centres it the same way, in one unit.
    TVLSheet other;
    other.SetWidth(80);
    other.SetHeight(50);
    designer->SetSheet(other);
    EXPECT_EQ(sheet.Width(), 80);
    EXPECT_EQ(sheet.Height(), 50);
    EXPECT_EQ(sheet.Left(), (designer->PxToMm(640) - 80) / 2);
    EXPECT_EQ(sheet.Top(), (designer->PxToMm(canvas()->height()) - 50) / 2);
}

TEST_F(DesignerTest, BadSheetLengthsAreClamped) {
    TVLSheet& sheet = designer->Sheet();
    sheet.SetWidth(-20);
    EXPECT_EQ(sheet.Width(), 0);
    sheet.SetHeight(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_EQ(sheet.Height(), 0);
    sheet.SetRoundWidth(-1);
    EXPECT_EQ(sheet.RoundWidth(), 0);
    sheet.SetLeft(std::numeric_limits<long double>::infinity());
    EXPECT_EQ(sheet.Left(), 0);
    sheet.SetHole(1, 2, -3, std::numeric_limits<long double>::quiet_NaN());
    EXPECT_EQ(sheet.HoleWidth(), 0);
    EXPECT_EQ(sheet.HoleHeight(), 0);
    sheet.SetVisible(true);
    // Nothing to paint, and painting does not fail.
    EXPECT_FALSE(designer->LabelRegion().has_value());
    designer->RenderSurface();
}

TEST_F(DesignerTest, LabelArraysHoldAtMost500Labels) {
    TVLSheetInfo info;
    info.LabelRows = 30;
    info.LabelCols = 30;
    designer->SetSheetInfo(info);
    EXPECT_EQ(designer->LabelCount(), 500);
    for (const int label : {500, 700, -1}) designer->LabelDesigns().PutStream(label, QByteArray("x"));
    EXPECT_TRUE(designer->LabelHasContent(500));
    EXPECT_FALSE(designer->LabelHasContent(700));
    EXPECT_FALSE(designer->LabelHasContent(-1));
    designer->SetLabelThumbnail(900, QImage(4, 4, QImage::Format_RGB32));
    EXPECT_TRUE(designer->LabelThumbnail(900).isNull());
}

TEST_F(DesignerTest, EveryDesignerHasItsOwnLabelFiles) {
    TVLDesigner second;
    EXPECT_NE(designer->LabelFilePrefix(), second.LabelFilePrefix());
    EXPECT_FALSE(designer->TempFolder.isEmpty());
    EXPECT_NE(designer->TempFolder, second.TempFolder);
    second.TempFolder = designer->TempFolder;
    EXPECT_NE(designer->LabelFileName(0), second.LabelFileName(0));
    EXPECT_TRUE(
        designer->LabelFileName(0).endsWith(designer->LabelFilePrefix() + QStringLiteral("_000.$$$")));
    EXPECT_TRUE(designer->LabelFileName(12).endsWith(QStringLiteral("_012.$$$")));
}

TEST_F(DesignerTest, ModifiedFiresOnEveryCall) {
    int fired = 0;
    designer->ChangeModified = [&](TVLDesigner&) { ++fired; };
    designer->SetModified(false);
    designer->SetModified(false);
    designer->SetModified(true);
    EXPECT_EQ(fired, 3);
    // Told of a change that changed nothing, the design is what was saved.
    EXPECT_FALSE(designer->Modified());
    designer->AddObject(otRect, {10, 10, 40, 30});
    EXPECT_EQ(fired, 4);
    EXPECT_TRUE(designer->Modified());
}

} // namespace
