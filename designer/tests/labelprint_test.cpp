// Rendering the sheet into the preview: label places upright and turned with printer offsets and
// clip adjustment, the common layer with and without "print on every label", labels from their
// files or the surface, serial numbers across labels, stopping, blocked input and clean-up.
#include "designer/labelprintplace.h"
#include "files/labelfiles.h"
#include "labelprintfixture.h"
#include "objects/image.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>
#include <map>
#include <stdexcept>

namespace {

struct PlaceCase {
    const char* name;
    std::uint8_t landscape;
    bool offsets;
    // Hundredths of a millimetre of the object 1 mm across and 2 mm down from the corners of labels
    // 1, 2, 3 and 16, and the clip outline's left edge on label 1.
    std::array<QPoint, 4> expected;
    long double clipLeft;
};

// Upright: label n lies at ox + 5 + col x 100, oy + 12 + row x 34.25. Landscape: the sheet lies
// turned on the 210 mm high page: x = oy + 12 + row x 34.25, y = 210 - 210 + 7.5 - ox + (1 - col) x 100.
const PlaceCase kPlaceCases[] = {
    {"upright",
     0,
     false,
     {QPoint(600, 1400), QPoint(10600, 1400), QPoint(600, 4825), QPoint(10600, 25375)},
     4.5L},
    {"upright with offsets",
     0,
     true,
     {QPoint(750, 1200), QPoint(10750, 1200), QPoint(750, 4625), QPoint(10750, 25175)},
     6.0L},
    {"landscape",
     1,
     false,
     {QPoint(1300, 10950), QPoint(1300, 950), QPoint(4725, 10950), QPoint(25275, 950)},
     11.75L},
    {"landscape with offsets",
     1,
     true,
     {QPoint(1100, 10800), QPoint(1100, 800), QPoint(4525, 10800), QPoint(25075, 800)},
     9.75L},
};

class LabelPlaceTest : public SheetPrintTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LabelPlaceTest, CommonObjectLandsOnEveryLabelWhereTheSheetPutsIt) {
    const PlaceCase& c = GetParam();
    TVLSheetInfo sheet = Sheet2x8();
    sheet.ClipAdjustX = 0.5L; // grows the clip across (down in landscape)
    sheet.ClipAdjustY = 0.25L;
    UseSheet(sheet, c.landscape);
    designer->PrinterLeftOffset = 1.5L;
    designer->PrinterTopOffset = -2;
    AddOnSurface(otRect, 1, 1, 2);

    const TSheetPrintResult result = Render(false, c.offsets);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(preview.PageHeight().GetMillimeters(), c.landscape ? 210 : 297);
    const auto rects = Recorded(kPrintRectangle);
    ASSERT_EQ(rects.size(), 16u);
    const int labels[] = {1, 2, 3, 16};
    for (int i = 0; i < 4; ++i) {
        const TVLPBaseObject* o = rects[static_cast<std::size_t>(labels[i] - 1)];
        EXPECT_EQ(QPoint(o->X, o->Y), c.expected[static_cast<std::size_t>(i)])
            << c.name << ", label " << labels[i];
    }
    // The clip adjustments are handed over exchanged in landscape.
    EXPECT_DOUBLE_EQ(static_cast<double>(rects[0]->OuterClip.TopLeft.X), static_cast<double>(c.clipLeft));
}

INSTANTIATE_TEST_SUITE_P(Sheet2x8, LabelPlaceTest, ::testing::ValuesIn(kPlaceCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

TEST_F(SheetPrintTest, TwoLabelDesignWithAndWithoutCommonLayerOnEveryLabel) {
    UseSheet(Sheet2x8());
    AddOnSurface(otRect, 1, 1, 1);         // common layer, tag 1
    AddOnSurface(otRect, 7, 1, 10);        // common layer, another tag
    AddOnSurface(otEllipse, 10001, 20, 1); // label 1's own, on the surface
    WriteLabel(2, otEllipse, 30, 1);

    ASSERT_TRUE(Render().Ok);
    std::map<int, int> rects = CountPerLabel(Recorded(kPrintRectangle), Sheet2x8());
    EXPECT_EQ(rects.size(), 16u);
    for (const auto& [label, count] : rects) EXPECT_EQ(count, 2) << "label " << label;
    // Label 1 comes from its file, since the common layer shares the surface: printed once.
    EXPECT_EQ(CountPerLabel(Recorded(kPrintEllipse), Sheet2x8()), (std::map<int, int>{{1, 1}, {2, 1}}));

    designer->PrintAllLabels = false;
    const TSheetPrintResult result = Render();
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(result.Done, 3);
    // Only the labels with a design, and without the objects of tag 1.
    EXPECT_EQ(CountPerLabel(Recorded(kPrintRectangle), Sheet2x8()), (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(CountPerLabel(Recorded(kPrintEllipse), Sheet2x8()), (std::map<int, int>{{1, 1}, {2, 1}}));
}

// The label on the surface prints as the document holds it, the surface itself untouched.
TEST_F(SheetPrintTest, CurrentLabelAloneIsPrintedAsTheDocumentHoldsIt) {
    UseSheet(Sheet2x8());
    TVLFxLabel* live = AddSerial(10001, 1, 1);
    live->StartNo = 5;
    const auto counter = live->CurrentNo;
    ASSERT_TRUE(Render().Ok);
    EXPECT_EQ(RecordedTexts(), std::vector<QString>{QStringLiteral("5")});
    EXPECT_EQ(live->CurrentNo, counter);
}

// The function labels start again before every print and count on from label to label, with the
// digits they were saved with; a label's own serial starts again on its label.
TEST_F(SheetPrintTest, SerialNumbersOfTheCommonLayerCountOnAcrossLabels) {
    UseSheet(Sheet2x8());
    AddSerial(1, 1, 1)->Digits = 2;
    WriteLabel(3, otFxLabel, 1, 10);

    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Render().Ok);
        const std::vector<QString> texts = RecordedTexts();
        ASSERT_EQ(texts.size(), 17u);
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(texts[static_cast<std::size_t>(n)], QString::number(n + 1).rightJustified(2, u'0'));
        EXPECT_EQ(texts[16], QStringLiteral("1"));
    }
}

// Before a print every function label starts at its start number and counts, even one whose
// counting was switched off.
TEST_F(SheetPrintTest, PrepareForPrintRestartsAndSwitchesOnCounting) {
    TVLFxLabel* fx = AddSerial(10001, 1, 1);
    fx->StartNo = 40;
    fx->CurrentNo = 3;
    fx->AutoIncrement = false;
    TVLGraphic* rect = AddOnSurface(otRect, 10001, 1, 1);
    PrepareForPrint({fx, rect});
    EXPECT_EQ(fx->CurrentNo, 40);
    EXPECT_TRUE(fx->AutoIncrement);
}

TEST_F(SheetPrintTest, StopButtonEndsAfterTheLabelInProgressAndOutlinesStillFollow) {
    UseSheet(Sheet2x8());
    for (int label = 2; label <= 6; ++label) WriteLabel(label, otEllipse, 1, 1);
    TSheetPrintOptions options;
    options.DrawOutlines = true;
    bool closed = true;
    options.OnProgress = [&](TfrmPrintProg& window) {
        if (window.pbProgress->value() != 2) return;
        closed = window.close();
        QTest::mouseClick(window.btAbort, Qt::LeftButton);
    };
    const TSheetPrintResult result = PrintToPreview(*designer, preview, options);
    ASSERT_TRUE(result.Ok);
    EXPECT_FALSE(closed); // the window refuses to close
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Done, 2);
    EXPECT_EQ(result.Total, 5);
    EXPECT_EQ(CountPerLabel(Recorded(kPrintEllipse), Sheet2x8()), (std::map<int, int>{{2, 1}, {3, 1}}));
    std::size_t outlines = 0;
    for (const auto& o : preview.CurrentPage()->Objects) outlines += o->Outline == 1 ? 1 : 0;
    EXPECT_EQ(outlines, 16u);
    EXPECT_EQ(TfrmPrintProg::Active(), nullptr);
}

void PostClick(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST_F(SheetPrintTest, WhileRenderingOnlyTheStopButtonTakesInput) {
    UseSheet(Sheet2x8());
    TVLGraphic* own = AddOnSurface(otRect, 10001, 1, 1, 30, 20);
    for (int label = 2; label <= 8; ++label) WriteLabel(label, otEllipse, 1, 1);
    designer->ClearSelection();
    TSheetPrintOptions options;
    int calls = 0;
    options.OnProgress = [&](TfrmPrintProg& window) {
        if (++calls != 2) return;
        // A click on the object and Delete on the surface, then a click on the stop button: all
        // wait for the pass after this label.
        PostClick(canvas(), QPoint(own->Left() + 5, own->Top() + 5));
        QCoreApplication::postEvent(canvas(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
        QCoreApplication::postEvent(designer.get(), new QCloseEvent);
        PostClick(window.btAbort, QPoint(5, 5));
    };
    const TSheetPrintResult result = PrintToPreview(*designer, preview, options);
    ASSERT_TRUE(result.Ok);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Done, 2);
    EXPECT_TRUE(designer->Selection().empty());
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_EQ(designer->MouseMode(), designer::kMouseIdle);
    EXPECT_TRUE(designer->isVisible());
}

TEST_F(SheetPrintTest, CleanUpOnEveryWayOut) {
    UseSheet(MixedPair(QStringLiteral("1")));
    AddOnSurface(otEllipse, 10001, 1, 1);
    WriteLabel(2, otEllipse, 1, 1);

    TSheetPrintOptions options;
    TSheetPrintResult nested;
    int printingLabel = -1;
    options.OnProgress = [&](TfrmPrintProg&) {
        printingLabel = designer->PrintingLabel();
        nested = PrintToPreview(*designer, preview, TSheetPrintOptions{});
        throw std::runtime_error("failed inside the loop");
    };
    EXPECT_THROW(PrintToPreview(*designer, preview, options), std::runtime_error);
    EXPECT_EQ(printingLabel, 1);
    EXPECT_FALSE(nested.Ok); // a second rendering cannot start inside the first
    EXPECT_EQ(TfrmPrintProg::Active(), nullptr);
    EXPECT_EQ(designer->PrintingLabel(), 0);

    // The next rendering runs as usual.
    const TSheetPrintResult again = PrintToPreview(*designer, preview, TSheetPrintOptions{});
    EXPECT_TRUE(again.Ok);
    EXPECT_EQ(again.Done, 2);
}

TEST_F(SheetPrintTest, SheetsThatCannotPrintRenderNothing) {
    UseSheet(Sheet2x8());
    AddOnSurface(otRect, 1, 1, 1);
    ASSERT_TRUE(Render().Ok);
    const std::size_t before = preview.CurrentPage()->Objects.size();

    TVLSheetInfo tooMany = Sheet2x8();
    tooMany.LabelRows = 25;
    tooMany.LabelCols = 21; // 525 labels
    TVLSheetInfo noSize = Sheet2x8();
    noSize.LeftMargin = 150;
    noSize.RightMargin = 150;
    for (const TVLSheetInfo& sheet : {tooMany, noSize}) {
        designer->SetSheetInfo(sheet);
        const TSheetPrintResult result = Render(true);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Error.isEmpty());
        EXPECT_EQ(preview.CurrentPage()->Objects.size(), before);
        EXPECT_TRUE(PrintedLabelRects(sheet, {}).empty());
        EXPECT_TRUE(LabelOutlines(sheet, {}).empty());
    }
}

TEST_F(SheetPrintTest, OnePictureInManyLabelFilesIsHeldOnce) {
    UseSheet(Sheet2x8());
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && logo.save(&buffer, "PNG"));
    for (int label = 2; label <= 4; ++label) {
        std::unique_ptr<TVLGraphic> o = designer->CreateObject(otImage);
        static_cast<TVLImage&>(*o).SetPicture(*TVLPicture::FromData(png));
        o->SetObjectBounds(designer->Sheet().Left() + 1, designer->Sheet().Top() + 1, 8, 8);
        o->LayerTag = 10001;
        ASSERT_TRUE(designer->LabelDesigns().PutObjects(label, {o.get()}));
    }
    ASSERT_TRUE(Render().Ok);
    const auto pictures = Recorded(kPrintGraphic);
    ASSERT_EQ(pictures.size(), 3u);
    const QImage& first = static_cast<const TVLPGraphicObject*>(pictures[0])->Bitmap;
    for (const TVLPBaseObject* p : pictures) {
        EXPECT_EQ(static_cast<const TVLPGraphicObject*>(p)->Bitmap.cacheKey(), first.cacheKey());
        EXPECT_EQ(static_cast<const TVLPGraphicObject*>(p)->Bitmap.constBits(), first.constBits());
    }
}

// The label files are written from the document and never read: a damaged or missing one prints
// nothing less.
TEST_F(SheetPrintTest, ALabelFileDamagedOrGoneOnTheDiskStillPrints) {
    UseSheet(Sheet2x8());
    WriteLabel(2, otEllipse, 1, 1);
    WriteLabel(3, otEllipse, 1, 1);
    QFile broken(designer->LabelFileName(2));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x2f\x01\x63", 3); // a version word and a record that ends at once
    broken.close();
    ASSERT_TRUE(QFile::remove(designer->LabelFileName(3)));
    ASSERT_TRUE(QDir().mkdir(designer->LabelFileName(3))); // a folder where the file was
    const TSheetPrintResult result = Render();
    QDir(designer->LabelFileName(3)).removeRecursively();
    ASSERT_TRUE(result.Ok);
    EXPECT_TRUE(result.Warnings.isEmpty()) << result.Warnings.join(u'\n').toStdString();
    EXPECT_EQ(CountPerLabel(Recorded(kPrintEllipse), Sheet2x8()), (std::map<int, int>{{2, 1}, {3, 1}}));
}

} // namespace
