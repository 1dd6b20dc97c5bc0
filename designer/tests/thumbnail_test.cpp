// Label thumbnails: the quarter turn, the scale of the thumbnail box, and labels designed in
// landscape shown upright.
#include "designer/thumbnail.h"
#include "designer/undorecorder.h"
#include "labelprintfixture.h"
#include "platform/rounding.h"

namespace {

TEST(ThumbnailTurn, QuarterTurnClockwiseMapsEveryPixel) {
    // 3 x 2 pixels, each of its own colour.
    QImage source(3, 2, QImage::Format_RGB32);
    const QRgb a = qRgb(255, 0, 0), b = qRgb(0, 255, 0), c = qRgb(0, 0, 255);
    const QRgb d = qRgb(255, 255, 0), e = qRgb(0, 255, 255), f = qRgb(255, 0, 255);
    source.setPixel(0, 0, a);
    source.setPixel(1, 0, b);
    source.setPixel(2, 0, c);
    source.setPixel(0, 1, d);
    source.setPixel(1, 1, e);
    source.setPixel(2, 1, f);
    const QImage turned = designer::TurnQuarterClockwise(source);
    ASSERT_EQ(turned.size(), QSize(2, 3));
    EXPECT_EQ(turned.format(), QImage::Format_RGB888);
    // Rows of the result: the source's columns read bottom to top.
    const QRgb expected[3][2] = {{d, a}, {e, b}, {f, c}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(turned.pixel(x, y), expected[y][x]) << x << ", " << y;
    EXPECT_TRUE(designer::TurnQuarterClockwise(QImage()).isNull());
}

TEST_F(SheetPrintTest, ThumbnailScaleFitsThePaperIntoTheBox) {
    UseSheet(Sheet2x8());
    // 297 high: the paper is Round(297 x 210 / 297) = 210 wide, 1 px per mm.
    EXPECT_EQ(GetThumbnailScale(*designer), 1.0L);
    designer->ThumbnailBoxWidth = 100;
    EXPECT_EQ(GetThumbnailScale(*designer), 100 / 210.0L);
    designer->Sheet().SetVisible(false);
    EXPECT_EQ(GetThumbnailScale(*designer), -1);
}

TEST_F(SheetPrintTest, SameThumbnailBoxRebuildsNothing) {
    UseSheet(Sheet2x8());
    designer->MultiLabel = true;
    designer->SetDesignKind(5);
    AddOnSurface(otRect, 10001, 1, 1);
    SetThumbnailBox(*designer, 210, 297);
    EXPECT_TRUE(designer->LabelThumbnail(1).isNull());
    SetThumbnailBox(*designer, 105, 297);
    EXPECT_EQ(designer->LabelThumbnail(1).size(),
              QSize(platform::RoundPixel(97.5L / 2), platform::RoundPixel(32.25L / 2)));
}

TEST_F(SheetPrintTest, LandscapeLabelThumbnailIsTurnedUpright) {
    TVLSheetInfo s = Sheet2x8();
    s.SheetColor = platform::clWhite;
    UseSheet(s, 1);
    designer->MultiLabel = true;
    designer->SetDesignKind(3);
    designer->ThumbnailScale = 4; // labels 32.25 x 97.5 on the surface, 129 x 390 pixels
    // A filled rectangle in the top-left corner of the turned label.
    TVLGraphic* corner = AddOnSurface(otRect, 10001, 0, 0, 10, 5);
    corner->SetBrush({platform::clBlack, platform::bsSolid});
    UpdateLabelThumbnail(*designer);
    ASSERT_TRUE(designer->LabelHasContent(1));
    const QImage thumb = designer->LabelThumbnail(1);
    ASSERT_EQ(thumb.size(), QSize(390, 129));
    // Turned clockwise: the corner is now at the top right, 20 pixels wide and 40 high.
    EXPECT_EQ(thumb.pixel(380, 20) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(thumb.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(thumb.pixel(380, 60) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(thumb.pixel(360, 20) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SheetPrintTest, EditingStepsKeepTheThumbnailUpToDate) {
    auto undo = std::make_unique<designer::TVLUndoRecorder>(*designer);
    undo->SetNext(std::make_unique<designer::TLabelThumbnailRecorder>(*designer));
    designer->SetRecorder(std::move(undo));
    UseSheet(Sheet2x8());
    designer->MultiLabel = true;
    designer->SetDesignKind(3);
    TVLGraphic* o = AddOnSurface(otRect, 10001, 0, 0, 20, 10);
    o->SetBrush({platform::clBlack, platform::bsSolid});
    designer->AddToSelection(o);
    designer->MoveSelection(0, 0); // an editing step: the thumbnail follows
    const QImage thumb = designer->LabelThumbnail(1);
    ASSERT_EQ(thumb.size(), QSize(platform::RoundPixel(97.5L), platform::RoundPixel(32.25L)));
    EXPECT_EQ(thumb.pixel(10, 5) & 0xFFFFFF, 0x000000u);
    EXPECT_TRUE(designer->LabelHasContent(1));
}

} // namespace
