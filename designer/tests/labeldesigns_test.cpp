// The label on the surface turned for landscape use, mixed sheets' short lists read one way by
// every user, and the label outlines.
#include "designer/labelprintplace.h"
#include "designer/thumbnail.h"
#include "labelprintfixture.h"
#include "platform/rounding.h"

#include "designer/pvlabel.h"
#include "designer/pvsheet.h"
#include "objects/picture.h"
#include "testsupport/childtask.h"

#include <QPainter>
#include <QTemporaryDir>
#include <optional>

namespace {

TEST_F(SheetPrintTest, LandscapeTurnsTheLabelAndKeepsTheHoleInItsPlace) {
    TVLSheetInfo s = Sheet2x8WithHole(hsEllipse);
    s.HoleRoundWidth = 3;
    s.HoleRoundHeight = 2;
    UseSheet(s, 1);
    const TVLSheet& sheet = designer->Sheet();
    EXPECT_EQ(sheet.Width(), 32.25L);
    EXPECT_EQ(sheet.Height(), 97.5L);
    EXPECT_EQ(sheet.RoundWidth(), 1);
    EXPECT_EQ(sheet.RoundHeight(), 2);
    EXPECT_EQ(sheet.HoleLeft(), 4);
    EXPECT_EQ(sheet.HoleTop(), 97.5L - 10 - 20);
    EXPECT_EQ(sheet.HoleWidth(), 8);
    EXPECT_EQ(sheet.HoleHeight(), 20);
    EXPECT_EQ(sheet.HoleRoundWidth(), 2);
    EXPECT_EQ(sheet.HoleRoundHeight(), 3);

    SetOrientation(*designer, 0);
    EXPECT_EQ(sheet.Width(), 97.5L);
    EXPECT_EQ(sheet.Height(), 32.25L);
    EXPECT_EQ(sheet.HoleLeft(), 10);
    EXPECT_EQ(sheet.HoleTop(), 4);
}

// An 8000 x 8000 PNG as a picture-shaped sheet's picture, written to path.
QString WriteHugeSheetPicture(const QString& path) {
    QImage picture(8000, 8000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(Qt::red);
    painter.drawEllipse(100, 100, 7800, 7800);
    painter.end();
    return picture.save(path) ? path : QString();
}

// Applies a picture-shaped sheet whose picture is args[0] to a designer, the sheet chooser and
// the label-sheet preview, paints the three, with the address space held to 128 MB above what the
// child uses (one decode of the whole picture takes 256 MB). Exit code 0 when the picture was
// drawn from pixels the pictures' one bound counts, and at about the size drawn.
ORAVIX_CHILD_TASK(ApplyAHugeSheetPictureInLittleMemory) {
    if (args.size() != 1) return 2;
    TVLSheetInfo s;
    s.LabelRows = 2;
    s.LabelCols = 4;
    s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 10;
    s.LabelStyle = stImage;
    s.ImagePath = args[0];
    TVLFixedScreen screen{96, false};
    TVLDesigner designer;
    designer.SetScreen(&screen);
    designer.resize(900, 700);
    TVLPvSheet chooser;
    TVLPvLabel preview;
    preview.resize(213, 300);
    if (!testsupport::LimitAddressSpaceAbove(128LL << 20)) return 2;
    designer.SetSheetInfo(s);
    designer.Sheet().SetVisible(true);
    SetOrientation(designer, 0);
    chooser.SetSheetInfo(s);
    preview.SetDesigner(&designer);
    preview.SyncWithDesigner();
    if (designer.Sheet().Picture().IsEmpty() || chooser.Picture().IsEmpty() || preview.Picture().IsEmpty())
        return 3;
    for (QWidget* widget : {static_cast<QWidget*>(&designer), static_cast<QWidget*>(&chooser),
                            static_cast<QWidget*>(&preview)}) {
        QImage shot(widget->size(), QImage::Format_RGB32);
        widget->render(&shot);
    }
    const long long held = objects::DecodedPicturePixels();
    return held > 0 && held <= 4LL * 1024 * 1024 ? 0 : 4;
}

TEST(SheetPicture, AHugeSheetPictureDecodesAtTheSizeDrawnWithinTheBound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    QTemporaryDir dir;
    const QString path = WriteHugeSheetPicture(dir.filePath(QStringLiteral("shape.png")));
    ASSERT_FALSE(path.isEmpty());
    const testsupport::ChildRun run =
        testsupport::RunChildTask("ApplyAHugeSheetPictureInLittleMemory", {path});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

// A page decodes the sheet's picture at the resolution it prints at: every pixel of a detailed
// picture reaches a page that prints it larger than it is.
TEST_F(SheetPrintTest, APictureOutlinePrintsAtFullQuality) {
    QTemporaryDir dir;
    QImage photo(300, 120, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y * 2));
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(path));
    TVLSheetInfo s = Sheet2x8();
    s.LabelStyle = stImage;
    s.ImagePath = path;
    UseSheet(s, 0);
    preview.Clear();
    DrawLabelOutlines(*designer, preview, 0, 0);
    const auto graphics = Recorded(kPrintGraphic);
    ASSERT_EQ(graphics.size(), 16u);
    const auto* graphic = static_cast<const TVLPGraphicObject*>(graphics[0]);
    ASSERT_TRUE(graphic->Source);
    // 97.5 mm at 600 dpi are 2303 pixels across: the page asks for more than the picture holds.
    const QImage printed = graphic->Source->ImageFor({2303, 762});
    EXPECT_EQ(printed.convertToFormat(QImage::Format_RGB32), photo);
}

TEST_F(SheetPrintTest, LandscapePictureIsTheFileWithAnUnderscoreWhenItExists) {
    QTemporaryDir dir;
    const QString upright = dir.filePath(QStringLiteral("a.bmp"));
    const QString turned = dir.filePath(QStringLiteral("a_.bmp"));
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(2, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(red.save(upright));
    ASSERT_TRUE(blue.save(turned));
    TVLSheetInfo s = Sheet2x8();
    s.LabelStyle = stImage;
    s.ImagePath = QStringLiteral(" %1 ").arg(upright);
    const auto colour = [this] {
        return designer->Sheet().Picture().ImageFor({4, 4}).pixel(0, 0) & 0xFFFFFF;
    };

    UseSheet(s, 1);
    EXPECT_EQ(colour(), 0x0000FFu);
    UseSheet(s, 0);
    EXPECT_EQ(colour(), 0xFF0000u);
    ASSERT_TRUE(QFile::remove(turned));
    UseSheet(s, 1);
    EXPECT_EQ(colour(), 0xFF0000u);

    s.LabelStyle = stRectangle; // only picture-shaped labels show a picture
    UseSheet(s, 1);
    EXPECT_TRUE(designer->Sheet().Picture().IsEmpty());
}

// Short lists repeat their last value for every user: print places, outlines, the label on the
// surface and thumbnails.
struct MixedCase {
    int label;
    std::optional<sheet::SheetMmRect> rect; // on the paper; nothing for a label without size
    TOutlineShape shape;
};

TEST_F(SheetPrintTest, ShortMixedListsRepeatTheirLastValueEverywhere) {
    TVLSheetInfo s;
    s.MixedLabelCnt = 4;
    TVLMixLBLInfo& m = s.MixedLabelInfo;
    m.LabelTypes = QStringLiteral("1/3/");
    m.Lefts = QStringLiteral("10/120/");
    m.Tops = QStringLiteral("5");            // a value without its "/" still counts
    m.Widths = QStringLiteral("80/90/0/x/"); // label 3 has no width, label 4 none that reads
    m.Heights = QStringLiteral("30/");
    designer->MultiLabel = true;
    designer->SetDesignKind(3);
    UseSheet(s);
    const MixedCase cases[] = {
        {1, sheet::SheetMmRect{10, 5, 80, 30}, TOutlineShape::kRoundRect},
        {2, sheet::SheetMmRect{120, 5, 90, 30}, TOutlineShape::kEllipse},
        {3, std::nullopt, TOutlineShape::kEllipse},
        {4, std::nullopt, TOutlineShape::kEllipse},
    };
    const auto places = PrintedLabelRects(s, {});
    ASSERT_EQ(places.size(), 4u);
    const auto outlines = LabelOutlines(s, {});
    ASSERT_EQ(outlines.size(), 2u);
    for (const MixedCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(places[static_cast<std::size_t>(c.label - 1)], c.rect);
        if (!c.rect) continue;
        EXPECT_EQ(outlines[static_cast<std::size_t>(c.label - 1)], (TLabelOutline{c.shape, *c.rect, 0, 0}));
        SetMixLabelIndex(*designer, c.label);
        EXPECT_EQ(designer->Sheet().Width(), c.rect->Width);
        EXPECT_EQ(designer->Sheet().Height(), c.rect->Height);
        WriteLabel(c.label, otRect, 1, 1);
        {
            // The fixture's file is the design: the empty surface is not written over it.
            const designer::TLabelDesigns::THold hold(designer->LabelDesigns());
            RenderLabelThumbnail(*designer, designer->LabelDesigns().Read(), c.label, false);
        }
        const long double scale = designer->ThumbnailScale();
        EXPECT_EQ(
            designer->LabelThumbnail(c.label).size(),
            QSize(platform::RoundPixel(c.rect->Width * scale), platform::RoundPixel(c.rect->Height * scale)));
    }
}

TEST_F(SheetPrintTest, OutlinesInMillimetresWhateverTheRulerUnit) {
    TVLSheetInfo s = Sheet2x8WithHole(hsRectangle);
    s.HoleRoundWidth = 0.5L;
    s.HoleRoundHeight = 0.25L;
    designer->SetRulerUnit(ruInch);
    designer->OutlineWidth = 0.5L;
    designer->OutlineColor = platform::clRed;
    for (std::uint8_t landscape : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(landscape));
        UseSheet(s, landscape);
        preview.Clear();
        DrawLabelOutlines(*designer, preview, 1.5L, -2);
        const auto figures = Recorded(kPrintRoundRect);
        ASSERT_EQ(figures.size(), 32u); // 16 labels and their holes
        const auto* label = static_cast<const TVLPRoundRectShape*>(figures[0]);
        const auto* hole = static_cast<const TVLPRoundRectShape*>(figures[1]);
        EXPECT_EQ(label->Outline, 1);
        EXPECT_EQ(label->Pen.Color, platform::clRed);
        EXPECT_EQ(label->PenWidth, 0.5L);
        if (landscape == 0) {
            EXPECT_EQ(QRect(QPoint(label->X, label->Y), QPoint(label->Right, label->Bottom)),
                      QRect(QPoint(650, 1000), QPoint(10400, 4225)));
            EXPECT_EQ(QSize(label->CornerWidth, label->CornerHeight), QSize(400, 200));
            EXPECT_EQ(QRect(QPoint(hole->X, hole->Y), QPoint(hole->Right, hole->Bottom)),
                      QRect(QPoint(1650, 1400), QPoint(3650, 2200)));
            EXPECT_EQ(QSize(hole->CornerWidth, hole->CornerHeight), QSize(100, 50));
        } else {
            // Label 1 lies at (oy + 12, 210 - ox - 102.5), 32.25 across and 97.5 down.
            EXPECT_EQ(QRect(QPoint(label->X, label->Y), QPoint(label->Right, label->Bottom)),
                      QRect(QPoint(1000, 10600), QPoint(4225, 20350)));
            EXPECT_EQ(QSize(label->CornerWidth, label->CornerHeight), QSize(200, 400));
            // The hole 4 mm across and 97.5 - 10 - 20 down from the turned label's corner.
            EXPECT_EQ(QRect(QPoint(hole->X, hole->Y), QPoint(hole->Right, hole->Bottom)),
                      QRect(QPoint(1400, 17350), QPoint(2200, 19350)));
            EXPECT_EQ(QSize(hole->CornerWidth, hole->CornerHeight), QSize(50, 100));
        }
    }
}

TEST_F(SheetPrintTest, MixedSheetOutlinesComeFirstAndEveryObjectIsClippedToItsLabel) {
    const TVLSheetInfo s = MixedPair(QStringLiteral("3"));
    UseSheet(s);
    AddOnSurface(otRect, 1, 1, 1); // the common layer on both labels
    WriteLabel(2, otRect, 1, 10);
    ASSERT_TRUE(Render(false).Ok);
    const auto& objects = preview.CurrentPage()->Objects;
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]->Kind, kPrintEllipse); // outlines, although none were asked for
    EXPECT_EQ(objects[1]->Kind, kPrintEllipse);
    const QPoint corners[] = {{1100, 1100}, {11100, 1100}, {11100, 2000}};
    const long double clipLeft[] = {10, 110, 110};
    for (std::size_t i = 0; i < 3; ++i) {
        const TVLPBaseObject& o = *objects[i + 2];
        EXPECT_EQ(o.Kind, kPrintRectangle);
        EXPECT_EQ(QPoint(o.X, o.Y), corners[i]);
        // Each clipped to the ellipse of the label it prints on, the common layer's as well.
        EXPECT_EQ(o.OuterClip.Kind, kClipEllipse);
        EXPECT_EQ(o.OuterClip.TopLeft.X, clipLeft[i]) << i;
    }
}

} // namespace
