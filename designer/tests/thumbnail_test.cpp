// Label thumbnails: the quarter turn, the scale of the thumbnail box, and labels designed in
// landscape shown upright.
#include "designer/thumbnail.h"
#include "designer/undorecorder.h"
#include "labelprintfixture.h"
#include "objects/textcustomlabel.h"
#include "platform/gdicanvas.h"
#include "platform/rounding.h"

#include <QPainter>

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
    designer->SetThumbnailScale(4); // labels 32.25 x 97.5 on the surface, 129 x 390 pixels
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

// The rows from the first to the last that hold a dark pixel; 0 for none.
int InkHeight(const QImage& image) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 224) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The sheets of the catalogue's codes 7404 (eight labels of 99 x 67.5 mm) and 7405 (one of
// 200 x 287 mm), both on A4.
TVLSheetInfo CatalogueSheet(bool whole) {
    TVLSheetInfo s;
    s.SheetWidth = 210;
    s.SheetHeight = 297;
    s.SheetColor = platform::clWhite;
    s.LabelRows = whole ? 1 : 2;
    s.LabelCols = whole ? 1 : 4;
    s.LeftMargin = s.RightMargin = 5;
    s.TopMargin = s.BottomMargin = whole ? 5 : 13.5L;
    s.DistRows = whole ? 0 : 2;
    s.DistCols = 0;
    return s;
}

TEST_F(SheetPrintTest, TextsAreDrawnAtTheThumbnailsScaleOnEverySheet) {
    // Boxes of about 1.4 and 4 pixels per mm: on neither does a text keep its screen size.
    const std::pair<bool, QSize> cases[] = {
        {false, {300, 424}}, {true, {300, 424}}, {false, {840, 1188}}, {true, {840, 1188}}};
    for (const auto& [whole, box] : cases) {
        UseSheet(CatalogueSheet(whole));
        designer->MultiLabel = true;
        designer->SetDesignKind(5);
        SetThumbnailBox(*designer, box.width(), box.height());
        designer->SetTextFrameOptions(false, 4, 0x808080);
        const long double scale = designer->ThumbnailScale();
        ASSERT_GT(scale, 0);
        for (const int points : {10, 16, 24}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 pt, box %3")
                             .arg(whole ? "7405" : "7404")
                             .arg(points)
                             .arg(box.width())
                             .toStdString());
            designer->ClearObjects();
            auto* text = static_cast<TVLCustomLabel*>(AddOnSurface(otLabel, 10001, 10, 10, 60, 30));
            text->SetCaption(QStringLiteral("MMM"));
            text->SetTransparent(true);
            platform::GdiFont font = text->Font();
            font.setSize(points);
            font.color = platform::clBlack;
            text->SetLabelFont(font);
            ASSERT_TRUE(designer->LabelDesigns().CommitSurface());
            UpdateLabelThumbnail(*designer);
            const QImage thumb = designer->LabelThumbnail(1);
            ASSERT_FALSE(thumb.isNull());
            // The face at the height the points measure in the thumbnail: P / 72 inch = P x 25.4 / 72 mm.
            platform::GdiFont scaled = font;
            scaled.pixelsPerInch = 96;
            scaled.height = -platform::RoundPixel(points * 25.4L / 72.0L * scale);
            QImage reference(400, 200, QImage::Format_RGB32);
            reference.fill(Qt::white);
            {
                QPainter painter(&reference);
                platform::GdiCanvas canvas(painter);
                canvas.setFont(scaled);
                canvas.textOut(10, 10, text->Caption);
            }
            const int expected = InkHeight(reference);
            ASSERT_GT(expected, 2);
            EXPECT_NEAR(InkHeight(thumb), expected, 1.0);
        }
    }
}

} // namespace
