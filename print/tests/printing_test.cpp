// Printing the preview's pages: into PDF files through QPrinter, and onto an image at 254 dpi
// (0.1 mm per pixel) for the printer's offsets and the label clip.
#include "platform/gdiscreen.h"
#include "platform/messagebox.h"
#include "print/preview.h"
#include "print/printing.h"
#include "testsupport/printscheduler.h"
#include "testsupport/smallfilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// What readPdf learns from the raw PDF text: the number of page objects and the size of each
// page's media box.
struct PdfFacts {
    int pages = 0;
    QList<QSizeF> mediaBoxes; // points
};

// Gives zero pages and no boxes when the file cannot be opened. A missing file and an empty file
// both read as 0 pages.
PdfFacts readPdf(const QString& path) {
    QFile file(path);
    PdfFacts facts;
    if (!file.open(QIODevice::ReadOnly)) return facts;
    // Latin-1 turns each byte into one character, so binary streams cannot break the regular
    // expressions, which look only at ASCII keywords.
    const QString text = QString::fromLatin1(file.readAll());
    // The \b after Page keeps "/Type /Pages" (the page tree) from being counted, so only real
    // pages count.
    facts.pages = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    // Only media boxes that start at 0 0 are read, in the order they appear, one per page as this
    // writer emits them.
    QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        facts.mediaBoxes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return facts;
}

class PrintingTest : public ::testing::Test {
protected:
    // Fixes 96 ppi as PreviewTest does. The failed ASSERT stops the test when no temporary folder
    // could be made, because every PDF path lives in it.
    void SetUp() override {
        platform::setScreenPixelsPerInch(96);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { platform::setScreenPixelsPerInch(0); }

    // The current printer made a PDF printer writing to name.
    QString printToPdf(const QString& name) {
        // The file goes into the fixture's temporary folder. Its path is returned for readPdf and
        // existence checks.
        const QString path = dir.filePath(name);
        print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        print::CurrentPrinter().setOutputFileName(path);
        return path;
    }

    // Adds a filled black rectangle to the preview. Coordinates are in hundredths of a millimetre;
    // outline 0 makes an ordinary object, and 1 makes an outline object (see the outline test
    // below).
    static void addRectangle(TVLPPreview& preview, int x, int y, int right, int bottom, int outline = 0) {
        auto rect = std::make_unique<TVLPRectangleShape>();
        rect->X = x;
        rect->Y = y;
        rect->Right = right;
        rect->Bottom = bottom;
        rect->Brush = TVLPBrush{platform::clBlack, platform::bsSolid};
        rect->Pen = TVLPPen{platform::clBlack, platform::psSolid, 1};
        rect->Outline = outline;
        // Ownership of the shape passes to the preview with the unique_ptr.
        preview.AddPrintObject(std::move(rect));
    }

    // An empty printer list for the fixture's lifetime. GetPrinters and EnumeratePrinters see no
    // printer unless a test installs its own list.
    print::ScopedPrinterList noPrinters{std::vector<TVLPPrinterInfo>{}};
    platform::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
};

TEST_F(PrintingTest, CopiesBecomePagesOfOneJobWithThePreviewsPaper) {
    TVLPPreview preview;
    addRectangle(preview, 1000, 1000, 5000, 3000);
    ASSERT_TRUE(preview.SetPrintCopies(3));
    QSignalSpy progress(&preview, &TVLPPreview::OnPrintProgress);
    const QString path = printToPdf(QStringLiteral("copies.pdf"));

    // Page 1 to page 1 with three copies gives three PDF pages in one file.
    ASSERT_TRUE(preview.Print(1, 1));

    const PdfFacts pdf = readPdf(path);
    EXPECT_EQ(pdf.pages, 3);
    ASSERT_EQ(pdf.mediaBoxes.size(), 3);
    // A4 is 210 / 25.4 × 72 ≈ 595.3 by 297 / 25.4 × 72 ≈ 841.9 points.
    for (const QSizeF& box : pdf.mediaBoxes) { // A4 portrait
        EXPECT_NEAR(box.width(), 595.0, 1.0);
        EXPECT_NEAR(box.height(), 842.0, 1.0);
    }
    // One progress signal per sheet sent. The first argument counts the sheets so far (3 on the
    // last one). The second stays fixed through the job: 1 here, 3 in the range test below.
    ASSERT_EQ(progress.size(), 3);
    EXPECT_EQ(progress.at(2).at(0).toInt(), 3);
    EXPECT_EQ(progress.at(2).at(1).toInt(), 1);
    // PrintingState is back to 0 once Print returns.
    EXPECT_EQ(preview.PrintingState(), 0);
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

TEST_F(PrintingTest, ThePrinterTakesThePageSizeAndOrientation) {
    struct Case {
        TVLPOrientation orientation;
        long double widthMm, heightMm; // custom size, portrait
        double pointsWide, pointsHigh;
    } cases[] = {
        {VLPLandscape, 210.0L, 297.0L, 842.0, 595.0},
        {VLPPortrait, 100.0L, 50.0L, 283.5, 141.7},
        {VLPLandscape, 229.0L, 163.0L, 462.0, 649.1}, // landscape swaps whatever the shape
    };
    // Gives each case its own file name. After the post-increment, the trace shows the case index
    // plus one.
    int n = 0;
    for (const Case& c : cases) {
        TVLPPreview preview;
        preview.SetOrientation(c.orientation);
        // The orientation is set first, so the custom size is taken in under it.
        preview.SetPageSize(kUnitsMillimeters, c.widthMm, c.heightMm);
        const QString path = printToPdf(QStringLiteral("size%1.pdf").arg(n++));
        ASSERT_TRUE(preview.PrintAll());
        const PdfFacts pdf = readPdf(path);
        ASSERT_EQ(pdf.mediaBoxes.size(), 1);
        // 100 mm is 283.5 points and 50 mm is 141.7 points. The landscape 229 × 163 mm case comes
        // out as 462.0 × 649.1 points, which puts the smaller side across.
        EXPECT_NEAR(pdf.mediaBoxes[0].width(), c.pointsWide, 1.0) << n;
        EXPECT_NEAR(pdf.mediaBoxes[0].height(), c.pointsHigh, 1.0) << n;
    }
}

TEST_F(PrintingTest, PagesAndCopiesRunInOrderWithProgressPerPage) {
    TVLPPreview preview;
    preview.NewPage();
    preview.NewPage();
    ASSERT_TRUE(preview.SetPrintCopies(2));
    QSignalSpy progress(&preview, &TVLPPreview::OnPrintProgress);
    QSignalSpy before(&preview, &TVLPPreview::BeforePrint);
    QSignalSpy after(&preview, &TVLPPreview::AfterPrint);
    const QString path = printToPdf(QStringLiteral("range.pdf"));

    // Pages 2 and 3, each printed twice, give four PDF pages.
    ASSERT_TRUE(preview.Print(2, 3));

    EXPECT_EQ(readPdf(path).pages, 4);
    ASSERT_EQ(progress.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The counter runs 1 to 4 over both copies, while the second argument stays at 3.
        EXPECT_EQ(progress.at(i).at(0).toInt(), i + 1);
        EXPECT_EQ(progress.at(i).at(1).toInt(), 3);
    }
    // BeforePrint and AfterPrint fire once per job, not once per page or copy.
    EXPECT_EQ(before.size(), 1);
    EXPECT_EQ(after.size(), 1);
}

TEST_F(PrintingTest, BadRangesAndCopiesAreReportedAndChangeNothing) {
    TVLPPreview preview;
    preview.NewPage(); // two pages
    QSignalSpy before(&preview, &TVLPPreview::BeforePrint);
    const QString path = printToPdf(QStringLiteral("never.pdf"));
    // With two pages: a start below 1, an end past the last page, a start after the end, negative
    // numbers, and a range wholly past the end.
    const std::pair<int, int> ranges[] = {{0, 1}, {1, 3}, {2, 1}, {-1, -1}, {3, 3}};
    for (const auto& [start, end] : ranges) {
        boxes.boxes.shown.clear();
        // Each bad range returns false and shows exactly one box with the page error text.
        EXPECT_FALSE(preview.Print(start, end)) << start << " " << end;
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("TVLPPreview Error...\r\rPage is out of range."));
    }
    // Zero and negative copy counts are refused with one box each, and the count stays at 1.
    for (int copies : {0, -3}) {
        boxes.boxes.shown.clear();
        EXPECT_FALSE(preview.SetPrintCopies(copies));
        EXPECT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(preview.PrintCopies(), 1);
    }
    // Nothing was started: no BeforePrint, no file created, and the printing state is still 0.
    EXPECT_EQ(before.size(), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(preview.PrintingState(), 0);
}

TEST_F(PrintingTest, WithoutAnyPrinterTheListIsEmptyAndPrintingIsReported) {
    TVLPPreview preview;
    // Under the fixture's empty list, both the preview's list and the platform enumeration are
    // empty.
    EXPECT_TRUE(preview.GetPrinters().isEmpty());
    std::vector<TVLPPrinterInfo> list;
    EnumeratePrinters(list);
    EXPECT_TRUE(list.empty());

    // Index 0 is already out of range for an empty list.
    preview.SetPrinterIndex(0);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text,
              QStringLiteral("TVLPPreview Error...\r\rPrinter index is out of range."));

    // The printer object of a machine without printers writes PDF, but to no file: said in Korean,
    // as the printer list says it.
    boxes.boxes.shown.clear();
    QSignalSpy before(&preview, &TVLPPreview::BeforePrint);
    // printToPdf was not called here, so the current printer has no output file. PrintAll refuses
    // before BeforePrint.
    EXPECT_FALSE(preview.PrintAll());
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("설치된 프린터가 없습니다."));
    EXPECT_EQ(boxes.boxes.shown[0].title, QStringLiteral("알림"));
    EXPECT_EQ(before.size(), 0);
}

TEST_F(PrintingTest, PrinterIndexPicksFromTheMachinesList) {
    // Only the names are filled; every other field is empty or zero.
    print::ScopedPrinterList two({TVLPPrinterInfo{QStringLiteral("Office"), {}, {}, {}, {}, 0, 0, 0},
                                  TVLPPrinterInfo{QStringLiteral("Labels"), {}, {}, {}, {}, 0, 0, 0}});
    TVLPPreview preview;
    EXPECT_EQ(preview.GetPrinters(), QStringList({QStringLiteral("Office"), QStringLiteral("Labels")}));
    QSignalSpy changed(&preview, &TVLPPreview::OnChangePrinter);
    // Remembers the current printer object, to show that refused indices do not replace it.
    QPrinter* before = &print::CurrentPrinter();
    // 2 is one past the last index and −1 is negative: each shows a box and emits no
    // OnChangePrinter.
    preview.SetPrinterIndex(2);
    preview.SetPrinterIndex(-1);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(boxes.boxes.shown.size(), 2u);
    EXPECT_EQ(&print::CurrentPrinter(), before);
    // Indices are zero-based, so 1 selects "Labels".
    preview.SetPrinterIndex(1);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(print::CurrentPrinterName(), QStringLiteral("Labels"));
    // A printer of a replaced list is no printer of the machine: nothing is sent anywhere.
    boxes.boxes.shown.clear();
    QSignalSpy started(&preview, &TVLPPreview::BeforePrint);
    EXPECT_FALSE(preview.PrintAll());
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("설치된 프린터가 없습니다."));
    EXPECT_EQ(started.size(), 0);
    // Nor does a PDF printer whose file name is cleared (Qt makes it the machine's default printer).
    print::CurrentPrinter().setOutputFileName(dir.filePath(QStringLiteral("x.pdf")));
    // Sets a file name and then clears it, leaving the printer in PDF format with no file.
    print::CurrentPrinter().setOutputFileName(QString());
    EXPECT_FALSE(print::PrinterCanPrint(print::CurrentPrinter()));
}

// Without a list of the test's making, the test program's own user has no printer at all: the
// machine's printers are not reached.
TEST(TestProgramsPrinters, NoneOfTheMachinesPrintersIsSeen) {
    // No ScopedPrinterList is in effect here, so this checks the test program's own environment.
    std::vector<TVLPPrinterInfo> list;
    EnumeratePrinters(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(QPrinterInfo::defaultPrinter().isNull());
    // A freshly made printer is not one that PrinterCanPrint accepts.
    QPrinter fresh(QPrinter::HighResolution);
    EXPECT_FALSE(print::PrinterCanPrint(fresh));
}

// A disc label 40 mm across with a 15 mm hole at (20 mm, 30 mm), fully covered by a black rectangle,
// printed at 254 dpi by a printer whose printable area begins 3 mm right and 5 mm down.
class PrintedPageTest : public PrintingTest {
protected:
    // 2100 × 2970 px is A4 at 254 dpi (0.1 mm per pixel). The offset (30, 50) is the 3 mm and 5 mm
    // printable-area start, taken off every page coordinate.
    QImage print(TVLPPreview& preview) {
        QImage image(2100, 2970, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 254);
        preview.CurrentPage()->PrintOnPrinter(canvas, 254, QPoint(30, 50));
        return image;
    }
    // The rectangle spans 15–65 mm by 25–75 mm. The outer ellipse (20, 30)–(60, 70) mm is a 40 mm
    // circle centred at (40, 50) mm. The inner ellipse (32.5, 42.5)–(47.5, 57.5) mm is a 15 mm
    // hole with the same centre.
    void addDisc(TVLPPreview& preview) {
        auto rect = std::make_unique<TVLPRectangleShape>();
        rect->X = 1500;
        rect->Y = 2500;
        rect->Right = 6500;
        rect->Bottom = 7500;
        rect->Brush = TVLPBrush{platform::clBlack, platform::bsSolid};
        rect->OuterClip = TVLPClipShape{kClipEllipse, {20.0L, 30.0L}, {60.0L, 70.0L}, {}};
        rect->InnerClip = TVLPClipShape{kClipEllipse, {32.5L, 42.5L}, {47.5L, 57.5L}, {}};
        preview.AddPrintObject(std::move(rect));
    }
    // A pixel counts as black when its grey level is below half.
    static bool black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
};

TEST_F(PrintedPageTest, OffsetsMovePageCoordinatesToThePapersEdgeAndTheClipCutsRingAndHole) {
    TVLPPreview preview;
    preview.ShowHeaderAndFooter(false);
    preview.ClipOuter = true;
    preview.ClipInner = true;
    addDisc(preview);
    const QImage image = print(preview);
    // Device x = mm x 10 - 30, y = mm x 10 - 50: the label's centre (40 mm, 50 mm) is at (370, 450).
    EXPECT_TRUE(black(image, 170 + 2, 450)) << "left edge of the ring";
    EXPECT_FALSE(black(image, 170 - 2, 450)) << "left of the label";
    // The disc's top at 30 mm is 300 − 50 = 250 px.
    EXPECT_TRUE(black(image, 370, 250 + 2)) << "top of the ring";
    EXPECT_FALSE(black(image, 370, 250 - 2)) << "above the label";
    EXPECT_FALSE(black(image, 370, 450)) << "centre of the hole";
    // The hole's radius of 7.5 mm is 75 px: 80 px from the centre is on the ring, and 70 px is
    // inside the hole.
    EXPECT_TRUE(black(image, 370 + 80, 450)) << "just outside the hole";
    EXPECT_FALSE(black(image, 370 + 70, 450)) << "just inside the hole";
    // The rectangle's corner at (15, 25) mm is (120, 200) px. The point (125, 205) is inside the
    // rectangle but outside the circle, so the outer clip removes it.
    EXPECT_FALSE(black(image, 125, 205)) << "rectangle corner, outside the disc";

    // Without the clip flags the rectangle prints whole.
    preview.ClipOuter = false;
    preview.ClipInner = false;
    const QImage plain = print(preview);
    EXPECT_TRUE(black(plain, 370, 450));
    EXPECT_TRUE(black(plain, 125, 205));
    // 2 px left of the rectangle's left edge at 120 is still white.
    EXPECT_FALSE(black(plain, 120 - 2, 205));
}

TEST_F(PrintedPageTest, OutlinesPrintOnlyWhenAskedButAlwaysShowOnScreen) {
    TVLPPreview preview;
    preview.ShowHeaderAndFooter(false);
    addRectangle(preview, 1000, 1000, 2000, 2000, /*outline*/ 1);
    // A rectangle 10–20 mm square has its centre at (150, 150) in 0.1 mm, that is (120, 100) after
    // the offset. An outline object leaves even its filled inside off the paper.
    EXPECT_FALSE(black(print(preview), 150 - 30, 150 - 50));
    preview.PrintOutlines = true;
    EXPECT_TRUE(black(print(preview), 150 - 30, 150 - 50));

    // The screen form draws it in any case.
    preview.PrintOutlines = false;
    QImage screen(2100, 2970, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    platform::GdiCanvas canvas(painter, 254);
    // RenderOn, the screen path, with no offset, so the centre stays at (150, 150).
    preview.CurrentPage()->RenderOn(canvas, 254, QPoint(0, 0));
    painter.end();
    EXPECT_TRUE(black(screen, 150, 150));
}

TEST_F(PrintedPageTest, HeaderAndFooterRulesSitOnTheMarginsUnlessTurnedOff) {
    TVLPPreview preview;
    QImage image = print(preview);
    // Left margin 15 mm, right margin 15 mm: the rules run from x 150 to 1950 less the offset.
    auto inkInRow = [](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    int headerRule = -1;
    // Searches rows 150 to 349, which is 20–40 mm down less the 5 mm offset. It takes the first
    // row with more than 1000 dark pixels, whereas the full rule is about 1800 px long.
    for (int y = 200 - 50; y < 400 - 50 && headerRule < 0; ++y)
        if (inkInRow(image, y) > 1000) headerRule = y;
    ASSERT_GE(headerRule, 0) << "the header's rule below the top margin";
    // The rule's ends sit on the 15 mm margins: 150 − 30 = 120 and 1950 − 30 − 1 = 1919.
    EXPECT_TRUE(black(image, 150 - 30, headerRule));
    EXPECT_TRUE(black(image, 1950 - 30 - 1, headerRule));
    // The pen is 3 pixels wide at this resolution (1 screen pixel), with round ends.
    EXPECT_FALSE(black(image, 150 - 30 - 4, headerRule));
    EXPECT_FALSE(black(image, 1950 - 30 + 3, headerRule));
    int footerRule = -1;
    // Searches upward from 272 mm (297 mm less the 25 mm bottom margin) to 250 mm, both less the
    // offset.
    for (int y = 2720 - 50; y > 2500 - 50 && footerRule < 0; --y)
        if (inkInRow(image, y) > 1000) footerRule = y;
    EXPECT_GE(footerRule, 0) << "the footer's rule above the bottom margin";

    preview.ShowHeaderAndFooter(false);
    image = print(preview);
    // With both bands hidden, the rows where the rules were found carry no ink.
    EXPECT_EQ(inkInRow(image, headerRule), 0);
    EXPECT_EQ(inkInRow(image, footerRule), 0);
}

// A PDF printer onto a full or a read-only disk: the print fails, says once which file and why,
// and leaves no file behind; the same print with room writes the file without a word. Both ways in
// (the printer and the engine's own PDF output) behave alike.
TEST_F(PrintingTest, APdfThatWasNotWrittenIsToldAndLeavesNoFile) {
    enum class TDisk { kFull, kReadOnly, kRoom };
    // A null cause marks the case with room, where success is expected.
    const struct {
        TDisk Disk;
        const char* Cause;
    } cases[] = {{TDisk::kFull, "디스크 공간이 부족합니다."},
                 {TDisk::kReadOnly, "읽기 전용 디스크에는 쓸 수 없습니다."},
                 {TDisk::kRoom, nullptr}};
    for (const auto& c : cases) {
        // Each disk state is tried both through the printer path and through PrintAllToPdf.
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(c.Disk) << (printer ? " printer" : " engine"));
            // A fresh 256 KB filesystem with 64 inodes for each pass, so a filled or read-only
            // state never carries over into the next pass.
            const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
            if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
            if (c.Disk == TDisk::kFull) {
                ASSERT_TRUE(disk.FillBlocks());
            }
            if (c.Disk == TDisk::kReadOnly) {
                ASSERT_TRUE(disk.RemountReadOnly());
            }
            // The listing before printing, hidden files included. It is compared at the end to
            // show that no file, partial or temporary, was left.
            const QStringList before = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
            const QString path = QDir(disk.Path()).filePath(QStringLiteral("labels.pdf"));
            TVLPPreview preview;
            addRectangle(preview, 100, 100, 2000, 1000);
            boxes.boxes.shown.clear();
            QString error;
            bool printed = false;
            if (printer) {
                print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
                print::CurrentPrinter().setOutputFileName(path);
                printed = preview.PrintAll();
            } else {
                // The engine path reports through the error argument and shows no box.
                printed = preview.PrintAllToPdf(path, &error);
            }
            if (!c.Cause) {
                EXPECT_TRUE(printed);
                EXPECT_TRUE(boxes.boxes.shown.empty());
                // With room, the file holds exactly the one recorded page.
                EXPECT_TRUE(readPdf(path).pages == 1);
                continue;
            }
            EXPECT_FALSE(printed);
            // The report names the file, then gives the cause on the next line.
            const QString expected =
                QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n%2").arg(path, QString::fromUtf8(c.Cause));
            if (printer) {
                ASSERT_EQ(boxes.boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.boxes.shown[0].text, expected);
            } else {
                EXPECT_TRUE(boxes.boxes.shown.empty());
                EXPECT_EQ(error, expected);
            }
            // The folder lists the same files as before the print.
            EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), before);
        }
    }
}

// A file printed into once is not written over by the next print without the question; the answer
// decides, and a new name is written without one.
TEST_F(PrintingTest, PrintingAgainIntoTheSameFileAsksFirst) {
    TVLPPreview preview;
    addRectangle(preview, 100, 100, 2000, 1000);
    const QString path = printToPdf(QStringLiteral("chosen.pdf"));
    // The first print into a new name asks nothing.
    ASSERT_TRUE(preview.PrintAll());
    EXPECT_TRUE(boxes.boxes.shown.empty());
    ASSERT_TRUE(QFile::remove(path));
    // Replaces the printed file with an empty one at the same path. readPdf then reads 0 pages
    // until the file is written again.
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    const struct {
        int Answer;
        bool Replaced;
    } answers[] = {{platform::IDNO, false}, {platform::IDYES, true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.Answer);
        boxes.boxes.shown.clear();
        // The recorded box returns this answer to the next question.
        boxes.boxes.answers = {a.Answer};
        // IDNO keeps the empty file and PrintAll returns false; IDYES writes it, giving one page.
        EXPECT_EQ(preview.PrintAll(), a.Replaced);
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.boxes.shown[0].text.startsWith(path)) << boxes.boxes.shown[0].text.toStdString();
        // The question offers Yes and No buttons, and its text starts with the path.
        EXPECT_TRUE(boxes.boxes.shown[0].flags & platform::MB_YESNO);
        EXPECT_EQ(readPdf(path).pages, a.Replaced ? 1 : 0);
    }
}

// A PDF goes only onto a file or a new name: a pipe, a folder or a link to a pipe in its place is
// refused with the cause and stays; no question is asked about what cannot be replaced.
TEST_F(PrintingTest, APdfIsNeverWrittenOverAPipeOrAFolder) {
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    // Makes a named pipe. A PDF must not be written into it and no question must be asked.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    // A symbolic link whose target is the pipe; it is refused like the pipe itself.
    ASSERT_TRUE(QFile::link(pipe, link));
    const std::pair<QString, const char*> cases[] = {
        {pipe, "일반 파일이 아닙니다"}, {folder, "파일이 아니라 폴더입니다"}, {link, "일반 파일이 아닙니다"}};
    for (const auto& [path, cause] : cases) {
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(testing::Message() << path.toStdString() << (printer ? " printer" : " engine"));
            TVLPPreview preview;
            addRectangle(preview, 100, 100, 2000, 1000);
            boxes.boxes.shown.clear();
            QString error;
            if (printer) {
                // Uses the same file name inside the temporary folder, so the printer path aims at
                // the same object as the engine path.
                printToPdf(QFileInfo(path).fileName());
                EXPECT_FALSE(preview.PrintAll());
                ASSERT_EQ(boxes.boxes.shown.size(), 1u);
                error = boxes.boxes.shown[0].text;
            } else {
                EXPECT_FALSE(preview.PrintAllToPdf(path, &error));
            }
            // Either path must name the cause of the refusal.
            EXPECT_TRUE(error.contains(QString::fromUtf8(cause))) << error.toStdString();
            // Each object keeps its kind after the refused print: pipe, folder and link.
            EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
            EXPECT_TRUE(QFileInfo(folder).isDir());
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }
    // Only the three prepared entries remain, and no PDF file was written beside them.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("folder.pdf"), QStringLiteral("link.pdf"), QStringLiteral("pipe.pdf")}));
}

} // namespace

namespace {

// Printing on queues of the test's own scheduler: one that takes jobs (and holds them), one that
// refuses them, one removed after it was chosen.
class PrintJobs : public ::testing::Test {
protected:
    // A scheduler of the test's own. The second argument to AddQueue says whether the queue takes
    // jobs. "Removed" takes jobs but is deleted in a test after being selected.
    void SetUp() override {
        platform::setScreenPixelsPerInch(96);
        ASSERT_TRUE(scheduler.Ready()) << scheduler.Log().toStdString();
        ASSERT_TRUE(scheduler.AddQueue(QStringLiteral("Taking"), true));
        ASSERT_TRUE(scheduler.AddQueue(QStringLiteral("Refusing"), false));
        ASSERT_TRUE(scheduler.AddQueue(QStringLiteral("Removed"), true));
    }
    void TearDown() override { platform::setScreenPixelsPerInch(0); }

    // A preview of one page with a rectangle, titled.
    void record(TVLPPreview& preview) {
        // Only the coordinates are set; the shape's other fields keep their defaults.
        auto rect = std::make_unique<TVLPRectangleShape>();
        rect->X = 1000;
        rect->Y = 1000;
        rect->Right = 3000;
        rect->Bottom = 2000;
        preview.AddPrintObject(std::move(rect));
        // The title becomes the job title that the scheduler records.
        preview.Title = QStringLiteral("Job of the test");
    }

    testsupport::TestPrintScheduler scheduler;
    platform::ScopedRecordingBoxes boxes;
};

TEST_F(PrintJobs, AJobThePrintSystemDidNotTakeIsToldWithThePrinterAndTheCause) {
    const struct {
        const char* queue;
        bool removeFirst;
        const char* cause;
    } cases[] = {
        {"Refusing", false, "프린터가 인쇄 작업을 받지 않도록 설정되어 있습니다."},
        {"Removed", true, "인쇄 시스템에 이 프린터가 없습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        const QString queue = QString::fromLatin1(c.queue);
        // The printer is selected while its queue still exists; the removal happens afterwards.
        print::SelectPrinter(queue);
        ASSERT_EQ(print::CurrentPrinterName(), queue);
        if (c.removeFirst) {
            ASSERT_TRUE(scheduler.RemoveQueue(queue));
        }
        TVLPPreview preview;
        record(preview);
        boxes.boxes.shown.clear();
        QSignalSpy after(&preview, &TVLPPreview::AfterPrint);
        // The job fails, and one box reports it.
        EXPECT_FALSE(preview.PrintAll());
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        const QString told = boxes.boxes.shown[0].text;
        // The report starts with a fixed prefix followed by the queue name, and it contains the
        // scheduler's cause.
        EXPECT_TRUE(told.startsWith(QStringLiteral("프린터로 인쇄하지 못했습니다: ") + queue))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.cause))) << told.toStdString();
        // AfterPrint fires once, even though the job failed.
        EXPECT_EQ(after.size(), 1);
        EXPECT_EQ(preview.PrintingState(), 0);
        if (!c.removeFirst) {
            // The refusing queue holds no job. The removed queue no longer exists, so it is not
            // asked.
            EXPECT_TRUE(scheduler.Jobs(queue).empty());
        }
    }
    // The converse: a queue that takes the job is told nothing, and holds the whole document.
    print::SelectPrinter(QStringLiteral("Taking"));
    TVLPPreview preview;
    record(preview);
    boxes.boxes.shown.clear();
    EXPECT_TRUE(preview.PrintAll());
    EXPECT_TRUE(boxes.boxes.shown.empty());
    // The queue that takes jobs holds them, so the job can be inspected afterwards.
    const std::vector<testsupport::TestPrintScheduler::Job> jobs = scheduler.Jobs(QStringLiteral("Taking"));
    ASSERT_EQ(jobs.size(), 1u);
    // The preview's Title is passed on as the job title.
    EXPECT_EQ(jobs[0].Title, QStringLiteral("Job of the test"));
    EXPECT_GT(jobs[0].SizeKb, 0);
}

// A document of no bytes is never sent: it would print nothing and count as printed.
TEST_F(PrintJobs, AnEmptyDocumentIsRefusedBeforeItIsSent) {
    print::SelectPrinter(QStringLiteral("Taking"));
    // An empty byte array is refused before submission. Its error names the printer, and the queue
    // stays empty.
    const print::TJobResult empty = print::SubmitJob(print::CurrentPrinter(), QStringLiteral("empty"), {});
    EXPECT_FALSE(empty.Printed);
    EXPECT_TRUE(empty.Error.contains(QStringLiteral("Taking"))) << empty.Error.toStdString();
    EXPECT_TRUE(scheduler.Jobs(QStringLiteral("Taking")).empty());

    const print::TJobResult whole =
        print::SubmitJob(print::CurrentPrinter(), QStringLiteral("whole"), QByteArray("%PDF-1.4\n%%EOF\n"));
    EXPECT_TRUE(whole.Printed) << whole.Error.toStdString();
    // The returned job id is positive and matches the id the queue recorded.
    EXPECT_GT(whole.JobId, 0);
    ASSERT_EQ(scheduler.Jobs(QStringLiteral("Taking")).size(), 1u);
    EXPECT_EQ(scheduler.Jobs(QStringLiteral("Taking"))[0].Id, whole.JobId);
}

} // namespace
