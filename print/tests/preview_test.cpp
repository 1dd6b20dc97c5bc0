// The preview control: pages, page numbers, zoom, paper size and orientation, placeholders.
#include "platform/gdiscreen.h"
#include "platform/messagebox.h"
#include "print/preview.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PreviewTest : public ::testing::Test {
protected:
    // Every pixel size in these tests assumes 96 pixels per inch: for example, a 2-inch page side
    // becomes 192 px. TearDown sets the value back to 0 so no other test inherits it.
    void SetUp() override { platform::setScreenPixelsPerInch(96); }
    void TearDown() override { platform::setScreenPixelsPerInch(0); }
    // Gives the texts of the message boxes recorded so far, in the order they were shown, so a
    // test can compare a whole run of reports at once.
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : boxes.boxes.shown) texts << box.text;
        return texts;
    }
    // Records message boxes for the life of the fixture instead of showing them. Each box appears
    // in boxes.boxes.shown, with its text, title and flags.
    platform::ScopedRecordingBoxes boxes;
};

// The exact report text that every out-of-range page number produces; the tests below compare
// whole box texts against it.
const QString kPageError = QStringLiteral("TVLPPreview Error...\r\rPage is out of range.");

TEST_F(PreviewTest, StartsWithOneEmptyA4PageAndItsPublishedDefaults) {
    TVLPPreview preview;
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
    EXPECT_EQ(preview.CurrentPage()->PageNumber, 1);
    EXPECT_EQ(preview.PreviewState(), VLPIdle);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::A4);
    // Page sizes are in hundredths of a millimetre (CustomWidth 100.5 becomes 10050 below), so
    // 21000 × 29700 is 210 × 297 mm.
    EXPECT_EQ(preview.PageWidth().Value, 21000);
    EXPECT_EQ(preview.PageHeight().Value, 29700);
    EXPECT_EQ(preview.Zoom(), 20);
    EXPECT_EQ(preview.PrintCopies(), 1);
    EXPECT_TRUE(preview.ClippingEnabled);
    EXPECT_FALSE(preview.ClipInner || preview.ClipOuter || preview.PrintOutlines);
    EXPECT_TRUE(preview.Header().Visible() && preview.Header().ShowLine());
    EXPECT_TRUE(preview.Footer().Visible() && preview.Footer().ShowLine());
    EXPECT_EQ(preview.Header().Font().Size, 12);
    EXPECT_EQ(preview.Margins().Left.Value, 1500);
    EXPECT_EQ(preview.Margins().Bottom.Value, 2500);
    // One call sets the Visible flag of both the header and the footer.
    preview.ShowHeaderAndFooter(false);
    EXPECT_FALSE(preview.Header().Visible() || preview.Footer().Visible());
}

TEST_F(PreviewTest, PageNumbersOutsideThePagesAreReportedAndChangeNothing) {
    TVLPPreview preview;
    // Each NewPage makes the new page current, so two calls give three pages with page 3 current.
    preview.NewPage();
    preview.NewPage();
    EXPECT_EQ(preview.CurrentPageNumber(), 3);
    // Moving to page 2 happens before the spy is attached, so that move's OnPageChange is not
    // counted.
    preview.GoToPage(2);
    QSignalSpy changed(&preview, &TVLPPreview::OnPageChange);
    // Each number is outside 1..3: zero, negative, one past the last page and far past it. Each
    // one gives one error box and moves nothing.
    for (int n : {0, -1, 4, 1000}) {
        preview.GoToPage(n);
        EXPECT_EQ(preview.CurrentPageNumber(), 2) << n;
        EXPECT_EQ(preview.CurrentPage()->PageNumber, 2) << n;
    }
    EXPECT_EQ(changed.size(), 0);
    // Four bad numbers give four boxes with identical text.
    EXPECT_EQ(shownTexts(), QStringList(4, kPageError));

    // An out-of-range number makes PageByNumber return the current page, and it also shows the
    // error box, which is the fifth box.
    EXPECT_EQ(preview.PageByNumber(7), preview.CurrentPage());
    EXPECT_EQ(boxes.boxes.shown.size(), 5u);
    EXPECT_EQ(preview.PageByNumber(3)->PageNumber, 3);

    // A real move from 2 to 3 emits OnPageChange once, with the new page number as its first
    // argument.
    preview.GoToPage(3);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
    preview.FirstPage(); // GoToPage(1) and the event once more
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
    // The count rises by two, from 1 to 3, for a single move from page 3 to page 1.
    EXPECT_EQ(changed.size(), 3);
    preview.FirstPage(); // already there
    // On page 1 already, FirstPage emits no event at all.
    EXPECT_EQ(changed.size(), 3);
}

TEST_F(PreviewTest, ClearFreesEveryPageAndStartsAFreshOne) {
    TVLPPreview preview;
    preview.NewPage();
    preview.NewPage();
    // The spies are attached after the pages exist, so they count only what Clear does.
    QSignalSpy canvasChange(&preview, &TVLPPreview::OnCanvasChange);
    QSignalSpy cleared(&preview, &TVLPPreview::OnClear);
    preview.Clear();
    EXPECT_EQ(canvasChange.size(), 3); // once per page freed
    EXPECT_EQ(cleared.size(), 1);
    // Clear leaves one fresh, empty page numbered 1, not zero pages.
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
    EXPECT_TRUE(preview.CurrentPage()->Objects.empty());
}

TEST_F(PreviewTest, TheCanvasRecordsOntoTheCurrentPage) {
    TVLPPreview preview;
    QSignalSpy canvasChange(&preview, &TVLPPreview::OnCanvasChange);
    // The second argument becomes the object's Outline. The millimetre coordinates are stored in
    // hundredths, so x 10 mm is stored as 1000.
    preview.Canvas().Ellipse(kUnitsMillimeters, 1, 10, 10, 30, 20);
    // Drawing after NewPage is recorded on the new current page, not on page 1.
    preview.NewPage();
    preview.Canvas().Line(kUnitsInches, 1, 1, 2, 1);
    ASSERT_EQ(preview.PageByNumber(1)->Objects.size(), 1u);
    ASSERT_EQ(preview.PageByNumber(2)->Objects.size(), 1u);
    const auto& ellipse = *preview.PageByNumber(1)->Objects[0];
    EXPECT_EQ(ellipse.Kind, kPrintEllipse);
    EXPECT_EQ(ellipse.X, 1000);
    EXPECT_EQ(ellipse.Outline, 1);
    EXPECT_EQ(preview.PageByNumber(2)->Objects[0]->Kind, kPrintLine);
    // Two drawing calls give two OnCanvasChange emissions; the NewPage between them adds none.
    ASSERT_EQ(canvasChange.size(), 2);
    // The signal carries the preview's own canvas object as its argument.
    EXPECT_EQ(canvasChange.at(0).at(0).value<TVLPCanvas*>(), &preview.Canvas());
}

TEST_F(PreviewTest, ZoomIsClampedAndFiresOnlyOnChange) {
    TVLPPreview preview;
    QSignalSpy zoomed(&preview, &TVLPPreview::OnZoom);
    // The first entry is clamped up to the minimum 10, and 500 is clamped down to the maximum 100.
    // Setting 100 again changes nothing, so it emits no OnZoom; 55 and 10 are inside the range and
    // kept.
    const std::pair<int, int> cases[] = {{5, 10}, {500, 100}, {100, 100}, {55, 55}, {10, 10}};
    for (const auto& [value, expected] : cases) {
        preview.SetZoom(value);
        EXPECT_EQ(preview.Zoom(), expected) << value;
    }
    ASSERT_EQ(zoomed.size(), 4); // 20->10, 10->100, 100->55, 55->10
    // The zoom signal carries the old value first, then the new one.
    EXPECT_EQ(zoomed.at(0).at(0).toInt(), 20);
    EXPECT_EQ(zoomed.at(0).at(1).toInt(), 10);
    // Starting from the minimum of 10, ZoomIn reaches 20 and ZoomOut comes back to 10.
    preview.ZoomIn();
    EXPECT_EQ(preview.Zoom(), 20);
    preview.ZoomOut();
    EXPECT_EQ(preview.Zoom(), 10);

    // Inside a zoom change (not idle) another change does nothing.
    QObject::connect(&preview, &TVLPPreview::OnZoom, &preview, [&] { preview.SetZoom(70); });
    preview.SetZoom(40);
    // The nested SetZoom(70) inside the OnZoom handler is ignored, so the outer value 40 stays.
    EXPECT_EQ(preview.Zoom(), 40);
}

TEST_F(PreviewTest, PaperSizesAndOrientation) {
    struct Case {
        TVLPPaperSize paper;
        TVLPOrientation orientation;
        // The expected page sides, in hundredths of a millimetre.
        std::int32_t width, height;
    } cases[] = {
        {TVLPPaperSize::A4, VLPLandscape, 29700, 21000},
        {TVLPPaperSize::A3, VLPPortrait, 29700, 42000},
        {TVLPPaperSize::B5, VLPPortrait, 17600, 25000},
        {TVLPPaperSize::Letter, VLPPortrait, 21590, 27940},
        {TVLPPaperSize::Legal, VLPLandscape, 35560, 21590},
        {TVLPPaperSize::C5, VLPPortrait, 22900, 16300},
        {TVLPPaperSize::C5, VLPLandscape, 16300, 22900}, // set while landscape: swapped
    };
    // A fresh preview per case, with the orientation set before the paper. The two C5 rows show
    // the stored 229 × 163 mm kept as stored in portrait and swapped in landscape, even though the
    // swap puts the smaller side across.
    for (const Case& c : cases) {
        TVLPPreview preview;
        QSignalSpy sizeChange(&preview, &TVLPPreview::OnPageSizeChange);
        preview.SetOrientation(c.orientation);
        preview.SetPaperSize(c.paper);
        EXPECT_EQ(preview.PaperSize(), c.paper);
        EXPECT_EQ(preview.PageWidth().Value, c.width) << static_cast<int>(c.paper);
        EXPECT_EQ(preview.PageHeight().Value, c.height) << static_cast<int>(c.paper);
        // Each case gives exactly one OnPageSizeChange, whichever orientation was set first.
        EXPECT_EQ(sizeChange.size(), 1);
    }

    // C5 then landscape sorts the sides: the larger across.
    TVLPPreview preview;
    preview.SetPaperSize(TVLPPaperSize::C5);
    // Here the paper comes first: C5 is already wider than high, so landscape leaves 22900 across.
    preview.SetOrientation(VLPLandscape);
    EXPECT_EQ(preview.PageWidth().Value, 22900);
    EXPECT_EQ(preview.PageHeight().Value, 16300);
    preview.SetOrientation(VLPLandscape); // the same value touches nothing
    EXPECT_EQ(preview.PageWidth().Value, 22900);
    // Portrait puts the smaller side across, so the sides swap to 16300 × 22900.
    preview.SetOrientation(VLPPortrait);
    EXPECT_EQ(preview.PageWidth().Value, 16300);
    EXPECT_EQ(preview.PageHeight().Value, 22900);
}

TEST_F(PreviewTest, CustomAndBadSizes) {
    TVLPPreview preview;
    // Custom sides are given in millimetres and stored in hundredths: 100.5 mm becomes 10050.
    preview.CustomWidth = 100.5L;
    preview.CustomHeight = 50.0L;
    preview.SetPaperSize(TVLPPaperSize::Custom);
    EXPECT_EQ(preview.PageWidth().Value, 10050);
    EXPECT_EQ(preview.PageHeight().Value, 5000);

    // Sizes that are not above zero, and paper codes outside the table, set no size.
    preview.SetPageSize(kUnitsMillimeters, 0, 100);
    // A negative side is refused just as a zero side is, and the 10050 × 5000 size stays.
    preview.SetPageSize(kUnitsMillimeters, 100, -5);
    preview.CustomWidth = 0;
    // A Custom paper whose CustomWidth is 0 is refused too.
    preview.SetPaperSize(TVLPPaperSize::Custom);
    preview.SetPaperSize(static_cast<TVLPPaperSize>(42));
    // A code outside the paper table is still reported by PaperSize, but the page keeps its last
    // valid size.
    EXPECT_EQ(static_cast<int>(preview.PaperSize()), 42);
    EXPECT_EQ(preview.PageWidth().Value, 10050);
    EXPECT_EQ(preview.PageHeight().Value, 5000);
    // The size is still 10050 × 5000, so the fit zoom stays positive.
    EXPECT_GT(preview.GetFitZoom(), 0);

    // 2 × 1 inches is 50.8 × 25.4 mm, that is 5080 × 2540, and setting an explicit size switches
    // PaperSize to Custom.
    preview.SetPageSize(kUnitsInches, 2, 1);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::Custom);
    EXPECT_EQ(preview.PageWidth().Value, 5080);
    // At the fixture's 96 ppi, 2 in × 96 = 192 px and 1 in × 96 = 96 px.
    EXPECT_EQ(preview.CurrentPage()->PixelSize(96), QSize(192, 96));
    // The page image draws its picture at the same screen resolution, so it has the same pixel
    // size.
    EXPECT_EQ(preview.PageImage().PagePicture().size(), QSize(192, 96));
}

TEST_F(PreviewTest, PlaceholdersExpandForThePageAndCount) {
    TVLPPreview preview;
    preview.NewPage();
    preview.NewPage();
    // A fixed clock makes the TIME and DATE expansions reproducible.
    preview.Clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(7, 9, 30)); };
    const TVLPPage& first = *preview.PageByNumber(1);
    // PAGE takes the number of the page passed in (1), and NUMPAGES takes the page count (3).
    EXPECT_EQ(preview.ReplacePlaceholders(QStringLiteral("Page {PAGE} of {NUMPAGES}"), first),
              QStringLiteral("Page 1 of 3"));
    // Each occurrence is replaced. The time shows zero-padded hours and minutes with the seconds
    // dropped: 7:09:30 becomes 07:09.
    EXPECT_EQ(preview.ReplacePlaceholders(QStringLiteral("{TIME}|{TIME}"), first),
              QStringLiteral("07:09|07:09"));
    // DATE uses the Korean long date format.
    EXPECT_EQ(preview.ReplacePlaceholders(QStringLiteral("{DATE}"), first),
              QLocale(QLocale::Korean, QLocale::SouthKorea).toString(QDate(2024, 3, 5), QLocale::LongFormat));
    // Tokens are case-sensitive and must be closed: lower case and unclosed tokens stay as
    // written.
    EXPECT_EQ(preview.ReplacePlaceholders(QStringLiteral("{page} {PAGE"), first),
              QStringLiteral("{page} {PAGE"));
    // For drawing: a page number outside the pages takes the current page, with no message.
    EXPECT_EQ(preview.ExpandPlaceholders(QStringLiteral("{PAGE}"), 2), QStringLiteral("2"));
    // 9 is beyond the three pages, so the current page (3, after the two NewPage calls) is used
    // instead.
    EXPECT_EQ(preview.ExpandPlaceholders(QStringLiteral("{PAGE}"), 9), QStringLiteral("3"));
    // Unlike GoToPage and PageByNumber, the drawing path shows no error box.
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

// Ink in the page picture (at 96 ppi) within rows top to bottom.
int inkIn(TVLPPreview& preview, int top, int bottom) {
    // A pixel counts as ink when its alpha is above zero, so the unpainted background must be
    // fully transparent. Rows run from top (included) to bottom (excluded) across the whole width.
    const QImage& picture = preview.PageImage().PagePicture();
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width(); ++x) ink += qAlpha(picture.pixel(x, y)) > 0;
    return ink;
}

TEST_F(PreviewTest, ThePagePictureFollowsRecordingHeaderAndFooter) {
    TVLPPreview preview;
    // Top margin 20 mm = 76 px, bottom margin 25 mm: 1028 px at 96 ppi.
    const int headerInk = inkIn(preview, 70, 110);
    // The rule spans the page between the 15 mm margins: about 794 − 2 × 57 ≈ 680 px at 96 ppi,
    // which is well above 500.
    EXPECT_GT(headerInk, 500) << "the header's rule";
    preview.Header().SetCaption(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    // The caption adds its glyphs to the same rows as the rule, so the count must grow by more
    // than 20.
    EXPECT_GT(inkIn(preview, 70, 110), headerInk + 20) << "the caption";
    EXPECT_GT(inkIn(preview, 1000, 1040), 500) << "the footer's rule";

    preview.ShowHeaderAndFooter(false);
    // With both bands hidden and nothing recorded, no pixel of the picture has any ink.
    EXPECT_EQ(inkIn(preview, 0, preview.PageImage().PagePicture().height()), 0);

    preview.Canvas().Brush = TVLPBrush{platform::clBlack, platform::bsSolid};
    preview.Canvas().Rectangle(kUnitsMillimeters, TVLPClipShape{}, 50, 50, 60, 60, TVLPClipShape{});
    // 50 mm × 96 / 25.4 ≈ 189 px and 60 mm ≈ 227 px, so the filled square is 38 × 38 px, all
    // within rows 189 to 226.
    EXPECT_EQ(inkIn(preview, 189, 227), 38 * 38);
}

TEST_F(PreviewTest, ThePageImageGoesWhileItsPreviewIsWhole) {
    auto preview = std::make_unique<TVLPPreview>();
    preview->resize(400, 300);
    preview->show();
    preview->activateWindow();
    // Focus on the page image, so that the events sent while the widget is destroyed are delivered
    // to it.
    preview->PageImage().setFocus();
    QApplication::processEvents();
    // The events a widget gets while it is destroyed reach the page image, which reads its preview:
    // at that moment the preview must still be one (not a bare widget half way through its end).
    bool previewWhole = false;
    bool pageImageGone = false;
    // The raw pointer is captured because the unique_ptr is already null once reset starts.
    // qobject_cast succeeds only while the object's dynamic type is still TVLPPreview, that is,
    // before the preview's own destructor has finished.
    QObject::connect(&preview->PageImage(), &QObject::destroyed, [&, p = preview.get()] {
        pageImageGone = true;
        previewWhole = qobject_cast<TVLPPreview*>(static_cast<QObject*>(p)) != nullptr;
    });
    // Destroys the preview; the page image, as its child, must go during the preview's destructor.
    preview.reset();
    EXPECT_TRUE(pageImageGone);
    EXPECT_TRUE(previewWhole);
}

} // namespace
