// The label background sampled from offscreen renders: a rounded rectangle with an elliptic hole
// and its shadow, disc and free labels, mixed-sheet labels, and objects cut to the label.
#include "designerfixture.h"

#include <QTemporaryDir>

namespace {

constexpr platform::TColor Face = 0x40C0F0;   // the label's brush
constexpr platform::TColor Shadow = 0x803000; // its shadow
constexpr QRgb Background = 0x999999;

class DesignerRegionTest : public DesignerTest {
protected:
    // A 50 x 30 mm label at (5, 5) mm with 3 mm corners: pixels (19, 19) to (208, 132), corner
    // ellipse 23 px. The hole is 20 x 20 mm at (15, 5) from the corner: pixels (76, 38) to
    // (152, 114), centre (114, 76), radius 38.
    void SetUp() override {
        DesignerTest::SetUp();
        TVLSheet& sheet = designer->Sheet();
        sheet.SetWidth(50);
        sheet.SetHeight(30);
        sheet.SetLeft(5);
        sheet.SetTop(5);
        sheet.SetRoundWidth(3);
        sheet.SetRoundHeight(3);
        sheet.SetHole(15, 5, 20, 20);
        sheet.SetBrush({Face, platform::bsSolid});
        sheet.SetShadowColor(Shadow);
        sheet.SetVisible(true);
        TVLSheetInfo info;
        info.HoleStyle = hsEllipse;
        designer->SetSheetInfo(info);
    }
};

TEST_F(DesignerRegionTest, RoundedLabelWithAnEllipticHoleAndItsShadow) {
    const QImage image = designer->RenderSurface();
    struct Sample {
        int x, y;
        QRgb colour;
    };
    const Sample samples[] = {
        {40, 60, rgb(Face)},    // the face
        {207, 60, rgb(Face)},   // its last column
        {208, 60, rgb(Shadow)}, // the 3-pixel shadow to the right
        {210, 60, rgb(Shadow)},  {211, 60, Background}, {100, 131, rgb(Face)}, // the last row
        {100, 132, rgb(Shadow)},                                               // and the shadow below
        {100, 135, Background},  {19, 19, Background},                         // outside the rounded corner
        {31, 20, rgb(Face)},   // along the top edge, past the corner
        {114, 76, Background}, // the hole's centre
        {150, 76, Background}, // inside the hole near its right side
        {88, 52, rgb(Shadow)}, // the shadow seen through the hole's upper left
        {70, 76, rgb(Face)},   // just left of the hole
    };
    for (const Sample& s : samples) EXPECT_EQ(pixel(image, s.x, s.y), s.colour) << s.x << "," << s.y;

    // The region the objects are cut to is the same shape.
    const std::optional<QPainterPath> region = designer->LabelRegion();
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->contains(QPointF(40.5, 60.5)));
    EXPECT_FALSE(region->contains(QPointF(114.5, 76.5)));
    EXPECT_FALSE(region->contains(QPointF(19.5, 19.5)));
}

TEST_F(DesignerRegionTest, ObjectsAreCutToTheLabel) {
    TVLGraphic* o = addRect(0, 0, 300, 200);
    o->SetBrush({platform::clRed, platform::bsSolid});
    designer->ClearSelection();
    QImage image = designer->RenderSurface();
    EXPECT_EQ(pixel(image, 40, 60), rgb(platform::clRed));
    EXPECT_EQ(pixel(image, 114, 76), Background); // the hole
    EXPECT_EQ(pixel(image, 250, 150), Background);
    designer->ClipObjectsToLabel = false;
    image = designer->RenderSurface();
    EXPECT_EQ(pixel(image, 114, 76), rgb(platform::clRed));
    EXPECT_EQ(pixel(image, 250, 150), rgb(platform::clRed));
}

TEST_F(DesignerRegionTest, DiscAndFreeLabelsHaveShapes) {
    designer->Sheet().SetStyle(stCDDisc);
    QImage image = designer->RenderSurface();
    // The ellipse of the label's box: its corners stay empty, its middle is the face.
    EXPECT_EQ(pixel(image, 24, 24), Background);
    EXPECT_EQ(pixel(image, 40, 76), rgb(Face));
    EXPECT_EQ(pixel(image, 114, 76), Background);

    designer->Sheet().SetStyle(stFree);
    image = designer->RenderSurface();
    EXPECT_EQ(pixel(image, 24, 24), rgb(Face));
    EXPECT_EQ(pixel(image, 19, 19), Background);

    // A picture label: the picture stretched over the box, no shadow.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QTemporaryDir dir;
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("green.png"))));
    designer->Sheet().SetStyle(stImage);
    designer->Sheet().SetPicture(objects::TSheetPicture::Read(dir.filePath(QStringLiteral("green.png"))));
    image = designer->RenderSurface();
    EXPECT_EQ(pixel(image, 20, 20), 0x00FF00u);
    EXPECT_EQ(pixel(image, 40, 60), 0x00FF00u);
    EXPECT_EQ(pixel(image, 114, 76), Background);
    EXPECT_EQ(pixel(image, 209, 60), Background);
}

TEST_F(DesignerRegionTest, MixedLabelsTakeTheirShapeFromTheirOwnValues) {
    TVLSheetInfo info;
    info.MixedLabelCnt = 3;
    info.MixedLabelInfo.LabelTypes = QStringLiteral("1/3/x/");
    info.MixedLabelInfo.HoleTypes = QStringLiteral("0/3/0/");
    info.MixedLabelInfo.HoleLefts = QStringLiteral("0/15/0/");
    info.MixedLabelInfo.HoleTops = QStringLiteral("0/5/0/");
    info.MixedLabelInfo.HoleWidths = QStringLiteral("0/20/0/");
    info.MixedLabelInfo.HoleHeights = QStringLiteral("0/20/0/");
    // Each label at the fixture's size: the sheet takes the values of the label shown.
    info.MixedLabelInfo.Widths = QStringLiteral("50/50/50/");
    info.MixedLabelInfo.Heights = QStringLiteral("30/30/30/");
    info.MixedLabelInfo.RoundWidths = info.MixedLabelInfo.RoundHeights = QStringLiteral("3/3/3/");
    designer->SetSheetInfo(info);
    const auto show = [&](int label) {
        ASSERT_TRUE(designer->LabelDesigns().ShowLabel(label).Ok);
        ASSERT_EQ(designer->MixLabelIndex(), label);
        // Back at the fixture's place: the label shown comes centred.
        designer->Sheet().SetLeft(5);
        designer->Sheet().SetTop(5);
    };

    show(1);
    QImage image = designer->RenderSurface();
    EXPECT_EQ(designer->MixShapeCode, 2);
    EXPECT_EQ(pixel(image, 114, 76), rgb(Face)); // no hole
    EXPECT_EQ(pixel(image, 19, 19), Background);

    show(2);
    image = designer->RenderSurface();
    EXPECT_EQ(designer->MixShapeCode, 1);
    EXPECT_EQ(pixel(image, 24, 24), Background);
    EXPECT_EQ(pixel(image, 114, 76), Background); // elliptic hole
    EXPECT_EQ(pixel(image, 40, 76), rgb(Face));

    // An unknown type has no shape: no background and nothing to cut objects to.
    show(3);
    image = designer->RenderSurface();
    EXPECT_EQ(designer->MixShapeCode, 0);
    EXPECT_FALSE(designer->LabelRegion().has_value());
    EXPECT_EQ(pixel(image, 40, 60), Background);

    // Hole values that are not numbers leave the hole out; a label past the count is missing.
    info.MixedLabelInfo.HoleLefts = QStringLiteral("0/abc/0/");
    designer->SetSheetInfo(info);
    show(2);
    image = designer->RenderSurface();
    EXPECT_EQ(pixel(image, 114, 76), rgb(Face));
    EXPECT_EQ(designer->GetMixLabelInfo(4).Lefts, QStringLiteral("melong"));
    EXPECT_EQ(designer->GetMixLabelInfo(0).Lefts, QStringLiteral("melong"));
    show(9);
    EXPECT_FALSE(designer->LabelRegion().has_value());
}

TEST_F(DesignerRegionTest, HiddenSheetPaintsNothing) {
    designer->Sheet().SetVisible(false);
    const QImage image = designer->RenderSurface();
    EXPECT_EQ(pixel(image, 40, 60), Background);
    EXPECT_FALSE(designer->LabelRegion().has_value());
}

} // namespace
