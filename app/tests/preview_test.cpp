// The print-preview window and the printer-offset window: the launcher's hand-over, the options
// applied to the settings store, the main window's settings and the designer, the questions, the
// printer profiles, the test pages and printing to PDF.
#include "app/previewwindow.h"
#include "app/printoptions.h"
#include "app/setmarginwindow.h"
#include "app/testpage.h"
#include "app/tests/appfixture.h"
#include "app/texts.h"
#include "common/datafolders.h"
#include "common/uitext.h"
#include "dialogs/dialogframe.h"
#include "objects/barcode.h"
#include "objects/barcodesymbology.h"
#include "objects/image.h"
#include "platform/gdiscreen.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "print/preview.h"
#include "print/printing.h"
#include "testsupport/largepictures.h"
#include "testsupport/smallfilesystem.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

using namespace apptest;

namespace {

// Counts page objects by "/Type /Page" followed by a newline, a carriage return or a space.
// Because the next character must be one of these, "/Type /Pages" is not counted.
int PdfPages(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                            bytes.count("/Type /Page "));
}

// A placeable WMF of 100 x 50 units at 1440 per inch holding one rectangle.
QByteArray RectangleWmf() {
    QByteArray b;
    // Writes each word low byte first, so every value below lands in the file little-endian.
    auto u16 = [&b](quint16 v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>(v >> 8));
    };
    const quint16 placeable[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 1440, 0, 0};
    // The checksum is the XOR of all ten header words and is written right after them.
    quint16 checksum = 0;
    for (quint16 w : placeable) checksum ^= w;
    for (quint16 w : placeable) u16(w);
    u16(checksum);
    // Each record below starts with its own length in words, 7 and then 3, so the two records add
    // up to 10 words.
    const quint16 records = 7 + 3;
    for (quint16 w : {quint16(1), quint16(9), quint16(0x300)}) u16(w);
    u16(static_cast<quint16>(9 + records)); // size in words, low and high
    u16(0);
    u16(0); // objects
    u16(7); // largest record, low and high
    u16(0);
    u16(0);
    // The seven-word record. Its first word, 7, is also the value written as the largest record.
    for (quint16 w :
         {quint16(7), quint16(0), quint16(0x041B), quint16(40), quint16(90), quint16(10), quint16(10)})
        u16(w);
    // The last record is three words, with its length 3 as its first word.
    for (quint16 w : {quint16(3), quint16(0), quint16(0)}) u16(w);
    return b;
}

// Reads one value of the settings key.
struct StoredSettings {
    // The key is opened when the object is built, so a StoredSettings made after an apply reads
    // what that apply wrote.
    StoredSettings() { registry.openKey(common::kSettingsKey, false); }
    QString text(const char* name) const { return registry.readString(QLatin1String(name), QString()); }
    long double number(const char* name) const {
        // A missing or unreadable value gives -999 rather than 0, so an unwritten setting cannot
        // pass a comparison with a default.
        return setup::ReadSettingFloat(registry, QLatin1String(name)).value_or(-999.0L);
    }
    int integer(const char* name) const { return registry.readInteger(QLatin1String(name), -999); }
    platform::Registry registry{platform::Hive::kCurrentUser};
};

// Each test starts from sheet 7392 with one rectangle and two printer profiles whose names and
// offsets all differ. Printer1 is active, with a negative top offset. Any value a test reads back
// therefore shows which profile it came from.
class PreviewWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ApplySheet(QStringLiteral("7392"));
        AddRect(10, 10, 20, 10);
        settings.Printer1 = QStringLiteral("Office");
        settings.Printer2 = QStringLiteral("Labels");
        settings.ActivePrinter = QStringLiteral("Printer1");
        settings.Printer1_LeftMargin = 1.5L;
        settings.Printer1_TopMargin = -0.5L;
        settings.Printer2_LeftMargin = 3.0L;
        settings.Printer2_TopMargin = 4.0L;
    }
    void TearDown() override {
        // The preview is destroyed before the base TearDown, while the settings, designer and
        // window it was built on still exist. The modal runner that some tests install is then
        // cleared.
        preview.reset();
        dialogs::SetModalRunner({});
        MainWindowTest::TearDown();
    }

    // The window as the print command opens it, shown.
    app::TfrmPrPreview& open() {
        // Mirrors the print command: build, prepare (which must succeed), then FormShow. Each call
        // replaces the earlier window, so a test can open it twice.
        preview = std::make_unique<app::TfrmPrPreview>(settings, designer(), window.get());
        EXPECT_TRUE(app::PreparePrintPreview(*preview, settings, designer()));
        preview->FormShow();
        return *preview;
    }
    QString printToPdf(const QString& name) {
        const QString path = user.Path(name);
        // Output goes to a PDF under the user folder, so PdfPages can count what printing
        // produced.
        print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        print::CurrentPrinter().setOutputFileName(path);
        return path;
    }
    int questions() const {
        int n = 0;
        // Only boxes shown with MB_YESNO count as questions, so plain information messages in the
        // same log are ignored.
        for (const auto& b : boxes.shown) n += b.flags & platform::MB_YESNO ? 1 : 0;
        return n;
    }

    // Every preview test sees an empty printer list unless it scopes its own, as the printer-menu
    // test does.
    print::ScopedPrinterList noPrinters{std::vector<TVLPPrinterInfo>{}};
    std::unique_ptr<app::TfrmPrPreview> preview;
};

TEST_F(PreviewWindowTest, TheLauncherFillsTheWindowAndRendersTheSheet) {
    settings.ClippingEnabled = true;
    settings.ClippingOuter = true;
    settings.PrintCutLines = true;
    settings.ImagePrintMode = 1;
    designer().OutlineWidth = 0.3L;
    designer().PrintCopies = 2;
    // The settings and designer values set above map onto the window: ImagePrintMode 1 checks
    // radMulti, PrintCutLines checks chkPA1 and turns on PrintOutlines, OutlineWidth fills
    // seLineWidth, and PrintCopies 2 fills seSheets.
    app::TfrmPrPreview& w = open();

    EXPECT_EQ(w.Preview().PageCount(), 1);
    EXPECT_EQ(w.Preview().PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(w.Preview().Title, QStringLiteral("Velmora Design File [제목 없음.dgo]"));
    EXPECT_TRUE(w.Preview().ClippingEnabled);
    EXPECT_TRUE(w.Preview().ClipOuter);
    EXPECT_TRUE(w.Preview().PrintOutlines);
    EXPECT_EQ(w.lblPrvInfo->text(), QStringLiteral("페이지: 1 of 1 [세로 방향]"));
    EXPECT_TRUE(w.radMulti->isChecked());
    EXPECT_TRUE(w.chkPA1->isChecked());
    EXPECT_TRUE(w.seLineWidth->isEnabled());
    EXPECT_DOUBLE_EQ(w.seLineWidth->value(), 0.3);
    EXPECT_EQ(w.seSheets->value(), 2);
    EXPECT_EQ(w.radPR1->text(), QStringLiteral("Office"));
    EXPECT_EQ(w.radPR2->text(), QStringLiteral("Labels"));
    EXPECT_DOUBLE_EQ(w.seMargin11->value(), 1.5);
    // Filling the controls from the settings does not count as a user change.
    EXPECT_FALSE(w.Touched());
    // Captions come from the language ini, the clipping box and the direct-mode text by keys of their own.
    EXPECT_EQ(w.chkClipping->text(), QStringLiteral("클리핑(Clipping) 처리"));
    EXPECT_TRUE(w.lblPV4->text().startsWith(QStringLiteral("그림 인쇄에 특별한 문제가")));
}

// A picture whose header says 9000 x 9000 pixels is more than any picture may have: the preview
// leaves it out and says so, naming where it lies; the rest of the sheet prints.
TEST_F(PreviewWindowTest, APictureBeyondTheLimitsIsNamedAsLeftOut) {
    // A genuine 20 x 10 PNG is encoded first. PngClaimingSize then makes its header claim 9000 x
    // 9000, so the stored data stays small while its stated size is over the limit.
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(small.save(&buffer, "PNG"));
    }
    auto* image = dynamic_cast<TVLImage*>(designer().AdoptObject(designer().CreateObject(otImage)));
    ASSERT_NE(image, nullptr);
    image->SetPicture(TVLPicture::FromStored(kPicturePng, testsupport::PngClaimingSize(png, 9000, 9000)));
    image->SetObjectBounds(designer().Sheet().Left() + 30, designer().Sheet().Top() + 20, 40, 30);
    image->SetVisible(true);
    // Clearing the log makes the single box counted below the one that open() raised.
    boxes.shown.clear();
    open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(common::UiText("그림 1개를 인쇄할 수 없어 빼고 인쇄합니다.")))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains(common::UiText("그림의 화소가 너무 많습니다.")));
    // Leaving the picture out still produces pages for the rest of the sheet.
    EXPECT_GT(preview->Preview().PageCount(), 0);
}

// A barcode its type cannot hold prints as a crossed-out frame: the preview names it with where it
// lies and why, in the same message as pictures left out.
TEST_F(PreviewWindowTest, ABarcodeItsTypeCannotHoldIsNamedWithPicturesLeftOut) {
    auto* barcode = dynamic_cast<TVLBarcode*>(designer().AdoptObject(designer().CreateObject(otBarcode)));
    ASSERT_NE(barcode, nullptr);
    barcode->TypBarCode = objects::kEan13Type;
    // EAN-13 is given letters, which its type cannot hold.
    barcode->BarcodeText = QStringLiteral("ABCDEFGHIJKL");
    barcode->SetObjectBounds(designer().Sheet().Left() + 30, designer().Sheet().Top() + 20, 40, 20);
    barcode->SetVisible(true);
    boxes.shown.clear();
    open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString told = boxes.shown[0].text;
    EXPECT_TRUE(told.startsWith(common::UiText("객체 1개를 그릴 수 없어 그 자리에 X 표시를 인쇄합니다.")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("바코드 \"ABCDEFGHIJKL\"을(를) 그릴 수 없습니다: ")))
        << told.toStdString();
    // Nothing was left out for being a picture, so the shared message must not mention pictures.
    EXPECT_FALSE(told.contains(common::UiText("그림"))) << told.toStdString();

    // A barcode that fits says nothing.
    barcode->BarcodeText = QStringLiteral("9771210107001");
    boxes.shown.clear();
    open();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
}

TEST_F(PreviewWindowTest, NeitherInnerNorOuterMeansNoClipping) {
    settings.ClippingEnabled = true;
    // Clipping is switched on, but neither inner nor outer is set, so the preview does not clip.
    EXPECT_FALSE(open().Preview().ClippingEnabled);
}

TEST_F(PreviewWindowTest, CaptionsLoseTheirBackquotesOnLabelsOnly) {
    app::TfrmPrPreview& w = open();
    const QString iniPath = user.Path(QStringLiteral("captions.ini"));
    {
        platform::IniFile ini(iniPath);
        // Both captions carry a backquote. Tag 52 belongs to a label and loses it; tag 56 belongs
        // to a button and keeps it.
        ASSERT_TRUE(
            ini.writeString(QStringLiteral("STRINGTABLE"), QStringLiteral("52"), QStringLiteral("a`b")));
        ASSERT_TRUE(
            ini.writeString(QStringLiteral("STRINGTABLE"), QStringLiteral("56"), QStringLiteral("c`d")));
    }
    // Loading the captions after open() replaces the texts the window was built with.
    w.LoadCaptions(platform::IniFile(iniPath));
    auto captionOf = [&](int tag) {
        for (const auto& c : w.Captioned())
            if (c.Tag == tag) {
                if (auto* label = qobject_cast<QLabel*>(c.Widget)) return label->text();
                return qobject_cast<QAbstractButton*>(c.Widget)->text();
            }
        return QStringLiteral("?");
    };
    EXPECT_EQ(captionOf(52), QStringLiteral("ab"));
    EXPECT_EQ(captionOf(56), QStringLiteral("c`d"));
    // Tag 25 has no key in the file and gets a single blank, not an empty text.
    EXPECT_EQ(captionOf(25), QStringLiteral(" ")); // missing: a single blank
}

TEST_F(PreviewWindowTest, ARepeatCountAloneIsAskedAboutAndApplied) {
    app::TfrmPrPreview& w = open();
    // Only the repeat count differs from the snapshot, and that alone makes SettingsChanged true.
    w.seSheets->setValue(3);
    EXPECT_TRUE(w.SettingsChanged());
    boxes.answers.push_back(platform::IDYES);
    // Answering IDYES applies the change: PrintCopies becomes 3 and Touched is reset. The page
    // count stays 1 because copies are not pages.
    w.btnSetOkClick();
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(boxes.shown.back().text, app::MsgText(app::kPrintSettingsChangedMessage));
    EXPECT_EQ(designer().PrintCopies, 3);
    EXPECT_EQ(designer().PrintMode, 1);
    EXPECT_EQ(w.Preview().PageCount(), 1);
    EXPECT_FALSE(w.Touched());
}

TEST_F(PreviewWindowTest, ClippingOffAndOnAgainChangesNothingYetIsAskedAboutOnce) {
    app::TfrmPrPreview& w = open();
    // Two clicks put the box back as it was. Touched records that the user acted, while
    // SettingsChanged compares values, so the two disagree here.
    w.chkClipping->click();
    w.chkClipping->click();
    EXPECT_TRUE(w.Touched());
    EXPECT_FALSE(w.SettingsChanged());
    // The close button does not ask; closing then does, and only once.
    boxes.answers.push_back(platform::IDNO);
    w.btCloseClick();
    EXPECT_EQ(questions(), 1);
}

TEST_F(PreviewWindowTest, ARefusedChangeIsNotAskedAboutAgainOnClose) {
    app::TfrmPrPreview& w = open();
    // Toggling chkPA1 changes PrintCutLines. After the IDNO answer the settings keep false, and
    // closing does not ask a second time.
    w.chkPA1->click();
    boxes.answers.push_back(platform::IDNO);
    w.btCloseClick();
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(settings.PrintCutLines);
}

TEST_F(PreviewWindowTest, OffsetsStoredInTheOffsetWindowSurviveTheNextApply) {
    app::TfrmPrPreview& w = open();
    // The runner plays the offset window: it sets Printer1's offsets to 2.0 and -1.5 and stores
    // them. The preview's own margin box then shows 2.0.
    dialogs::SetModalRunner([](QDialog& dialog) {
        auto& margins = dynamic_cast<app::TfrmSetMargin&>(dialog);
        margins.FormShow();
        margins.seMargin11->setValue(2.0);
        margins.seMargin12->setValue(-1.5);
        return margins.StoreAndAccept() ? QDialog::Accepted : QDialog::Rejected;
    });
    w.btnSetMarginClick();
    EXPECT_EQ(settings.Printer1_LeftMargin, 2.0L);
    EXPECT_DOUBLE_EQ(w.seMargin11->value(), 2.0);

    // A later apply for an unrelated change must keep the offsets the offset window stored, in
    // both the store and the designer.
    w.chkPA1->click();
    boxes.answers.push_back(platform::IDYES);
    w.btnSetOkClick();
    const StoredSettings stored;
    EXPECT_EQ(stored.number("Printer1_LeftMargin"), 2.0L);
    EXPECT_EQ(stored.number("Printer1_TopMargin"), -1.5L);
    EXPECT_EQ(designer().PrinterLeftOffset, 2.0L);
    EXPECT_EQ(designer().PrinterTopOffset, -1.5L);
}

TEST_F(PreviewWindowTest, DefaultPutsTheSnapshotBackAndTheRepeatCountToOne) {
    // The designer starts with four copies, so the final check shows Default sets the count to 1
    // rather than back to the opened value.
    designer().PrintCopies = 4;
    app::TfrmPrPreview& w = open();
    w.chkPA1->click();
    w.radMulti->click();
    w.radPR2->click();
    boxes.answers.push_back(platform::IDYES);
    // Default restores the snapshot taken at open: cut lines off, direct mode and Printer1, whose
    // name is still the fixture's one.
    w.btnDefaultClick();
    EXPECT_FALSE(w.chkPA1->isChecked());
    EXPECT_TRUE(w.radDirect->isChecked());
    EXPECT_TRUE(w.radPR1->isChecked());
    EXPECT_EQ(w.edPrinter1->text(), QStringLiteral("Office"));
    EXPECT_EQ(designer().PrintCopies, 1);
}

TEST_F(PreviewWindowTest, TheHiddenProfileControlsEditTheWorkingCopies) {
    app::TfrmPrPreview& w = open();
    // Switching to Printer2 loads its name and offsets into the shared controls. The edit of
    // seMargin12 then goes into Printer2's working copy only.
    w.radPR2->click();
    EXPECT_EQ(w.edPrinter1->text(), QStringLiteral("Labels"));
    EXPECT_DOUBLE_EQ(w.seMargin11->value(), 3.0);
    w.seMargin12->setValue(5.5);
    // Switching back shows Printer1's untouched -0.5, and Options returns both working copies.
    w.radPR1->click();
    EXPECT_DOUBLE_EQ(w.seMargin12->value(), -0.5);
    const app::TPreviewOptions o = w.Options();
    EXPECT_EQ(o.Printers.Profiles[1], (app::TPrinterProfile{QStringLiteral("Labels"), 3.0L, 5.5L}));
    EXPECT_EQ(o.Printers.Profiles[0], (app::TPrinterProfile{QStringLiteral("Office"), 1.5L, -0.5L}));
}

TEST_F(PreviewWindowTest, NoPrintersGiveAnEmptyMenuAndAClearMessage) {
    app::TfrmPrPreview& w = open();
    // With no printers the menu has no actions and the button text is empty. Pressing the list
    // button explains this with a message instead.
    EXPECT_TRUE(w.PrinterMenu()->actions().isEmpty());
    EXPECT_TRUE(w.PrinterButtonText().isEmpty());
    w.btnPrLstClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.back().text, app::MsgText(app::kNoPrintersMessage));
}

TEST_F(PreviewWindowTest, ThePrinterMenuListsThePrintersAndNamesTheCurrentOne) {
    TVLPPrinterInfo office;
    office.PrinterName = QStringLiteral("Office");
    TVLPPrinterInfo labels;
    labels.PrinterName = QStringLiteral(" Labels ");
    print::ScopedPrinterList two({office, labels});
    // Selecting "LABELS" picks " Labels ", so the match ignores case and the outer blanks. The
    // button keeps the name's own blanks and pads it on the right.
    print::SelectPrinter(QStringLiteral("LABELS"));
    app::TfrmPrPreview& w = open();
    ASSERT_EQ(w.PrinterMenu()->actions().size(), 2);
    EXPECT_EQ(w.PrinterMenu()->actions()[0]->text(), QStringLiteral("Office"));
    EXPECT_EQ(w.PrinterButtonText(), QStringLiteral(" Labels       "));
}

TEST_F(PreviewWindowTest, PrintingWritesEveryCopyToThePdfPrinter) {
    app::TfrmPrPreview& w = open();
    const QString path = printToPdf(QStringLiteral("sheet.pdf"));
    // Three copies produce three PDF pages. The one question is whether to apply the changed
    // count, and after printing the window is hidden.
    w.seSheets->setValue(3);
    boxes.answers.push_back(platform::IDYES);
    w.btnPrintClick();
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(PdfPages(path), 3);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewWindowTest, TheTestPageReportsOnlyAPrintThatHappened) {
    app::TfrmPrPreview& w = open();
    // No printer at all: the engine says so, and no success is shown.
    print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    // A PDF format with no output file means nothing can be printed. The call returns false, and
    // no box may claim the page was sent.
    print::CurrentPrinter().setOutputFileName(QString());
    EXPECT_FALSE(w.btnTestPrintClick());
    for (const auto& b : boxes.shown) EXPECT_NE(b.text, app::MsgText(app::kTestPagePrintedMessage));

    const QString path = printToPdf(QStringLiteral("test.pdf"));
    EXPECT_TRUE(w.btnTestPrintClick());
    // Sent, and where to: the file the page went into.
    EXPECT_EQ(boxes.shown.back().text,
              app::MsgText(app::kTestPagePrintedMessage) + QStringLiteral("\r\n\r\n보낸 곳: 파일 ") + path);
    EXPECT_EQ(PdfPages(path), 1);
}

// The test page printed to a file on a full disk: told once with the file and the cause, never
// "sent", and no file left.
TEST_F(PreviewWindowTest, TheTestPageOntoAFullDiskSaysWhyAndNeverSent) {
    app::TfrmPrPreview& w = open();
    print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    // A 256k tmpfs is mounted and then filled. The test is skipped where mounting is not possible.
    const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
    ASSERT_TRUE(disk.FillBlocks());
    const QString full = QDir(disk.Path()).filePath(QStringLiteral("test.pdf"));
    print::CurrentPrinter().setOutputFileName(full);
    boxes.shown.clear();
    // Exactly one message names the file and the cause. The half-written file must not remain on
    // the disk.
    EXPECT_FALSE(w.btnTestPrintClick());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n디스크 공간이 부족합니다.").arg(full));
    EXPECT_FALSE(QFile::exists(full));
}

// ----- The options as values.

TEST(PreviewSettingsChanged, TruthTable) {
    using app::TPreviewOptions;
    // Both profiles and the outline width differ from the defaults, so a change to any of them is
    // visible against the snapshot.
    const TPreviewOptions base = [] {
        TPreviewOptions o;
        o.Printers.Profiles[0] = {QStringLiteral("A"), 1.0L, 2.0L};
        o.Printers.Profiles[1] = {QStringLiteral("B"), 3.0L, 4.0L};
        o.OutlineWidth = 0.1L;
        return o;
    }();
    struct Case {
        const char* what;
        bool touched;
        std::function<void(TPreviewOptions&)> change;
        bool changed;
    };
    // The rows give the rule: nothing counts unless touched; only the active profile counts;
    // ClipInner counts only while clipping is on; the repeat count counts when touched.
    const Case cases[] = {
        {"untouched, even when different", false, [](TPreviewOptions& o) { o.PrintCutLines = true; }, false},
        {"touched, nothing differs", true, [](TPreviewOptions&) {}, false},
        {"active profile", true, [](TPreviewOptions& o) { o.Printers.Printer1Active = false; }, true},
        {"active profile's offset", true, [](TPreviewOptions& o) { o.Printers.Profiles[0].Top = 2.5L; },
         true},
        {"inactive profile's name", true, [](TPreviewOptions& o) { o.Printers.Profiles[1].Name = "C"; },
         false},
        {"picture mode", true, [](TPreviewOptions& o) { o.ImagePrintMode = 1; }, true},
        {"outline width", true, [](TPreviewOptions& o) { o.OutlineWidth = 0.2L; }, true},
        {"outline colour", true, [](TPreviewOptions& o) { o.OutlineColor = 255; }, true},
        {"print area", true, [](TPreviewOptions& o) { o.PrintAreaOption = false; }, true},
        {"master on every label", true, [](TPreviewOptions& o) { o.MasterOnEveryLabel = false; }, true},
        {"inner while clipping is off", true, [](TPreviewOptions& o) { o.ClipInner = true; }, false},
        {"inner while clipping is on", true,
         [](TPreviewOptions& o) {
             o.Clipping = true;
             o.ClipInner = true;
         },
         true},
        {"repeat count 3", true, [](TPreviewOptions& o) { o.Sheets = 3; }, true},
        {"repeat count 3, untouched", false, [](TPreviewOptions& o) { o.Sheets = 3; }, false},
    };
    for (const Case& c : cases) {
        TPreviewOptions now = base;
        TPreviewOptions snapshot = base;
        // For this one row the snapshot already clips, so the only difference from the snapshot is
        // ClipInner.
        if (std::string_view(c.what) == "inner while clipping is on") snapshot.Clipping = true;
        c.change(now);
        EXPECT_EQ(app::SettingsChanged(c.touched, now, snapshot), c.changed) << c.what;
    }
}

class ApplySettingsTest : public ::testing::Test {
protected:
    // No main window here: ApplySettings is called directly on the user's settings, with message
    // boxes recorded.
    void SetUp() override {
        settings = user.Settings();
        platform::setMessageBoxes(&boxes);
    }
    void TearDown() override { platform::setMessageBoxes(nullptr); }

    TestUser user;
    setup::MainSettings settings;
    platform::RecordingMessageBoxes boxes;
};

TEST_F(ApplySettingsTest, WritesTheStoreTheMainWindowAndTheDesigner) {
    struct Case {
        bool printer1;
        bool clipping, inner, outer;
        bool previewClips;
        int mode;
    };
    // Inner with clipping makes the preview clip. Clipping with neither inner nor outer does not,
    // and neither does inner plus outer with clipping off. The mode and active printer alternate
    // across the cases.
    for (const Case c : {Case{true, true, true, false, true, 0}, Case{false, true, false, false, false, 1},
                         Case{true, false, true, true, false, 1}}) {
        TVLDesigner designer;
        TVLPPreview preview;
        app::TPreviewOptions o;
        o.Printers.Printer1Active = c.printer1;
        o.Printers.Profiles[0] = {QStringLiteral("첫째"), 1.25L, -2.0L};
        o.Printers.Profiles[1] = {QStringLiteral("둘째"), 3.5L, 0.75L};
        o.ImagePrintMode = c.mode;
        o.OutlineWidth = 0.5L;
        o.OutlineColor = 0x0000FF;
        o.PrintCutLines = true;
        o.MasterOnEveryLabel = false;
        o.PrintAreaOption = false;
        o.Clipping = c.clipping;
        o.ClipInner = c.inner;
        o.ClipOuter = c.outer;
        o.Sheets = 7;
        // One call writes the settings store, the MainSettings copy, the designer and the preview.
        // Each is checked below.
        ASSERT_TRUE(app::ApplySettings(o, settings, designer, preview));

        const StoredSettings stored;
        EXPECT_EQ(stored.text("ActivePrinter"), c.printer1 ? "Printer1" : "Printer2");
        EXPECT_EQ(stored.text("Printer1"), QStringLiteral("첫째"));
        EXPECT_EQ(stored.text("Printer2"), QStringLiteral("둘째"));
        EXPECT_EQ(stored.number("Printer1_LeftMargin"), 1.25L);
        EXPECT_EQ(stored.number("Printer2_TopMargin"), 0.75L);
        EXPECT_EQ(stored.integer("ClippingEnabled"), c.clipping ? 1 : 0);
        EXPECT_EQ(stored.integer("ClippingInner"), c.inner ? 1 : 0);
        EXPECT_EQ(stored.integer("ClippingOuter"), c.outer ? 1 : 0);
        EXPECT_EQ(stored.integer("ImagePrintMode"), c.mode);
        EXPECT_EQ(stored.number("LabelOutline_Width"), 0.5L);
        EXPECT_EQ(stored.integer("LabelOutline_Color"), 0x0000FF);

        EXPECT_EQ(settings.ActivePrinter, c.printer1 ? "Printer1" : "Printer2");
        EXPECT_EQ(settings.Printer2_LeftMargin, 3.5L);
        EXPECT_EQ(settings.ImagePrintMode, c.mode);
        EXPECT_EQ(settings.ClippingEnabled, c.clipping);
        EXPECT_TRUE(settings.PrintCutLines);
        EXPECT_FALSE(settings.PrintAreaOption);
        EXPECT_FALSE(settings.PrintAreaFromPreview);
        // The designer's offsets come from whichever profile is active: 1.25 and -2.0 for
        // Printer1, 3.5 and 0.75 for Printer2.
        EXPECT_EQ(designer.PrinterLeftOffset, c.printer1 ? 1.25L : 3.5L);
        EXPECT_EQ(designer.PrinterTopOffset, c.printer1 ? -2.0L : 0.75L);
        EXPECT_EQ(designer.OutlineWidth, 0.5L);
        EXPECT_EQ(designer.OutlineColor, 0x0000FFu);
        EXPECT_EQ(designer.PrintCopies, 7);
        EXPECT_FALSE(designer.PrintAllLabels);
        EXPECT_EQ(preview.ClippingEnabled, c.previewClips);
        EXPECT_TRUE(preview.PrintOutlines);
    }
}

TEST_F(ApplySettingsTest, AStoreThatCannotBeWrittenChangesNothingAndSaysSo) {
    // The blocker is a plain file, and the settings folder is pointed beneath it. The folder
    // cannot be created, so every write to the store fails.
    const QString blocker = user.Path(QStringLiteral("blocker"));
    ASSERT_TRUE(WriteAll(blocker, "not a folder"));
    qputenv("ORAVIX_SETTINGS_DIR", (blocker + QStringLiteral("/settings")).toUtf8());
    TVLDesigner designer;
    TVLPPreview preview;
    app::TPreviewOptions o;
    o.Sheets = 5;
    o.Printers.Profiles[0].Left = 9.0L;
    // On failure nothing is half-applied: the settings equal this copy, and the designer keeps one
    // copy and a zero offset.
    const setup::MainSettings before = settings;
    EXPECT_FALSE(app::ApplySettings(o, settings, designer, preview));
    EXPECT_EQ(settings, before);
    EXPECT_EQ(designer.PrintCopies, 1);
    EXPECT_EQ(designer.PrinterLeftOffset, 0.0L);

    {
        // The offset window on the same store fails too. Its single message starts with the
        // not-written text and a newline, then names the blocked path and the write error.
        app::TfrmSetMargin margins(settings, designer);
        margins.FormShow();
        margins.seMargin11->setValue(4.0);
        EXPECT_FALSE(margins.StoreAndAccept());
        ASSERT_EQ(boxes.shown.size(), 1u);
        // Which file and why, not only that it failed.
        const QString& text = boxes.shown.back().text;
        EXPECT_TRUE(text.startsWith(app::MsgText(app::kSettingsNotWrittenMessage) + u'\n'))
            << text.toStdString();
        EXPECT_TRUE(text.contains(blocker)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("다음 파일을 쓸 수 없습니다"))) << text.toStdString();
        EXPECT_EQ(settings.Printer1_LeftMargin, before.Printer1_LeftMargin);
    }
}

TEST_F(ApplySettingsTest, AMetafilePictureTurnsClippingOffWhenThePrintModeValueCallsForIt) {
    TVLDesigner designer;
    const std::optional<TVLPicture> wmf = TVLPicture::FromData(RectangleWmf());
    // Checking Metafile() makes sure the hand-built bytes were read as a metafile, not rejected or
    // taken as another kind.
    ASSERT_TRUE(wmf && wmf->Metafile());
    TVLGraphic* image = designer.AdoptObject(designer.CreateObject(otImage));
    dynamic_cast<TVLImage&>(*image).SetPicture(*wmf);
    app::TPreviewOptions o;
    o.Clipping = true;
    o.ClipOuter = true;
    for (const int value : {1, 2}) {
        // With a metafile on the sheet, value 1 keeps the requested clipping, while value 2 turns
        // it off in the preview.
        designer.PrintModeValue = value;
        TVLPPreview preview;
        ASSERT_TRUE(app::ApplySettings(o, settings, designer, preview));
        EXPECT_EQ(preview.ClippingEnabled, value == 1) << value;
    }
}

// ----- Test pages.

TEST(TestPage, LinesAndTextsMoveWithTheProfilesOffsets) {
    // Fixes the screen resolution for the conversions. It is set back to 0 at the end so later
    // tests do not inherit 96.
    platform::setScreenPixelsPerInch(96);
    struct Case {
        long double left, top;
        int textX, textY; // hundredths
    };
    // Texts move by whole millimetres: left 2 adds 200 hundredths, top -1.5 moves by -200, and top
    // 0.5 not at all. The lines follow the exact offset through h.
    for (const Case c : {Case{0, 0, 4000, 4000}, Case{2, -1.5L, 4200, 3800}, Case{-3, 4, 3700, 4400},
                         Case{0, 0.5L, 4000, 4000}}) {
        TVLPPreview preview;
        app::RecordTestPage(preview, app::OffsetTestPageLines(), c.left, c.top, 0.3L);
        const auto& objects = preview.CurrentPage()->Objects;
        ASSERT_EQ(objects.size(), 18u);
        const auto* first = dynamic_cast<const TVLPTextObject*>(objects.front().get());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->X, c.textX);
        EXPECT_EQ(first->Y, c.textY);
        EXPECT_EQ(first->Font.Name, QStringLiteral("굴림"));
        EXPECT_EQ(first->Font.Size, 10);
        EXPECT_EQ(first->Font.Style, 1);
        const auto* tip = dynamic_cast<const TVLPTextObject*>(objects[8].get());
        EXPECT_EQ(tip->Text, QStringLiteral("<TIP>"));
        // The tip text sits 78 mm (7800 hundredths) below the first text whatever the offsets.
        EXPECT_EQ(tip->Y, c.textY + 7800);
        const auto* across = dynamic_cast<const TVLPLineObject*>(objects[16].get());
        const auto* down = dynamic_cast<const TVLPLineObject*>(objects[17].get());
        ASSERT_TRUE(across && down);
        // Converts millimetres to hundredths, rounding to nearest. With left 2 the across line
        // runs from 3200 to 19200.
        const auto h = [](long double mm) { return static_cast<std::int32_t>(std::lround(mm * 100)); };
        EXPECT_EQ((std::array{across->X, across->Y, across->X2, across->Y2}),
                  (std::array{h(c.left + 30), h(c.top + 30), h(c.left + 190), h(c.top + 30)}));
        EXPECT_EQ((std::array{down->X, down->Y, down->X2, down->Y2}),
                  (std::array{h(c.left + 30), h(c.top + 30), h(c.left + 30), h(c.top + 200)}));
        EXPECT_EQ(across->PenWidth, 0.3L);
    }
    platform::setScreenPixelsPerInch(0);
}

TEST(TestPage, ThePreviewWindowsTextsComeFromTheLanguageIniWithABlankForAMissingOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    {
        platform::IniFile ini(path);
        ASSERT_TRUE(
            ini.writeString(QStringLiteral("STRINGTABLE"), QStringLiteral("4076"), QStringLiteral("첫 줄")));
        ASSERT_TRUE(
            ini.writeString(QStringLiteral("STRINGTABLE"), QStringLiteral("4093"), QStringLiteral("끝")));
    }
    // Only the first and last keys are written. lines[1], whose key is missing, reads as a single
    // blank, while <TIP> at index 8 is fixed text.
    const std::vector<app::TTestPageLine> lines = app::PreviewTestPageLines(platform::IniFile(path));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front().Below, 0);
    EXPECT_EQ(lines.front().Text, QStringLiteral("첫 줄"));
    EXPECT_EQ(lines[1].Text, QStringLiteral(" "));
    EXPECT_EQ(lines[8].Text, QStringLiteral("<TIP>"));
    EXPECT_EQ(lines.back().Below, 149);
    EXPECT_EQ(lines.back().Text, QStringLiteral("끝"));
}

// ----- The printer-offset window.

class SetMarginTest : public PreviewWindowTest {};

TEST_F(SetMarginTest, ShowsTheProfilesAndMovesTheMarginsAsTyped) {
    // With Printer2 active its radio is checked and its offset boxes are enabled, while Printer1's
    // name edit is disabled.
    settings.ActivePrinter = QStringLiteral("Printer2");
    app::TfrmSetMargin w(settings, designer(), window.get());
    w.FormShow();
    EXPECT_TRUE(w.rbPrinter2->isChecked());
    EXPECT_FALSE(w.edPrinter1->isEnabled());
    EXPECT_TRUE(w.seMargin21->isEnabled());
    EXPECT_EQ(w.rbPrinter1->text(), QStringLiteral("Office"));
    EXPECT_DOUBLE_EQ(w.seMargin22->value(), 4.0);

    // The radio caption follows the name edit as it is typed.
    w.edPrinter1->setText(QStringLiteral("Laser"));
    EXPECT_EQ(w.rbPrinter1->text(), QStringLiteral("Laser"));

    TVLPMargins& m = w.MarginPreview().Margins();
    w.seMargin21->setValue(2.0);
    // The preview margin is the base margin plus the offset, in rounded hundredths: an offset of
    // 2.0 adds 200.
    EXPECT_EQ(m.Left.Value, static_cast<std::int32_t>(std::lround((w.BaseLeftMargin() + 2.0L) * 100)));
    w.seMargin22->setValue(-1.5);
    EXPECT_EQ(m.Top.Value, static_cast<std::int32_t>(std::lround((w.BaseTopMargin() - 1.5L) * 100)));
    const std::int32_t left = m.Left.Value;
    // TypedOffset gives no value for a lone minus or empty text. A textChanged with "-" must
    // therefore leave the previewed margin where it was.
    EXPECT_FALSE(app::TMarginEdit::TypedOffset(QStringLiteral("-")));
    EXPECT_FALSE(app::TMarginEdit::TypedOffset(QString()));
    EXPECT_EQ(app::TMarginEdit::TypedOffset(QStringLiteral("-2.5")), -2.5L);
    emit w.seMargin21->textChanged(QStringLiteral("-"));
    EXPECT_EQ(m.Left.Value, left);
}

// Each pair of tips shows the value for one way in red and the other way in blue.
TEST_F(SetMarginTest, TheTipsShowMinusInRedAndPlusInBlue) {
    app::TfrmSetMargin w(settings, designer(), window.get());
    // Counts strongly red and strongly blue pixels. A label is red only with red and no blue, blue
    // only the other way, and black for anything else, so mixed colours fail.
    const auto colourOf = [](QLabel* label) {
        label->adjustSize();
        const QImage image = label->grab().toImage();
        int red = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
                if (c.blue() > 150 && c.red() < 100 && c.green() < 100) ++blue;
            }
        return red > 0 && blue == 0 ? Qt::red : blue > 0 && red == 0 ? Qt::blue : Qt::black;
    };
    int minus = 0, plus = 0;
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("- 값")) {
            ++minus;
            EXPECT_EQ(colourOf(label), Qt::red);
        } else if (label->text() == QStringLiteral("+ 값")) {
            ++plus;
            EXPECT_EQ(colourOf(label), Qt::blue);
        }
    }
    // There are two labels of each sign, one pair for each offset direction.
    EXPECT_EQ(minus, 2);
    EXPECT_EQ(plus, 2);
}

TEST_F(SetMarginTest, AClearedOffsetBecomesZero) {
    app::TfrmSetMargin w(settings, designer(), window.get());
    w.show();
    w.seMargin11->setFocus();
    // An emptied box confirmed with Return becomes 0, and so does a lone minus. fixup turns "-"
    // into "0.0".
    w.seMargin11->clear();
    QTest::keyClick(w.seMargin11, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.seMargin11->value(), 0.0);
    // Typed away to a lone "-" and left.
    w.seMargin12->setFocus();
    QTest::keyClick(w.seMargin12, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.seMargin12, QStringLiteral("-"));
    QTest::keyClick(w.seMargin12, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.seMargin12->value(), 0.0);
    QString lone = QStringLiteral("-");
    w.seMargin11->fixup(lone);
    EXPECT_EQ(lone, QStringLiteral("0.0"));
}

TEST_F(SetMarginTest, OkWritesEveryValueEvenUntouchedAndCancelWritesNone) {
    {
        app::TfrmSetMargin w(settings, designer(), window.get());
        w.FormShow();
        w.seMargin11->setValue(7.0);
        // Rejecting after an edit writes nothing, so the stored value is not the 7.0 typed.
        w.reject();
        EXPECT_NE(StoredSettings().number("Printer1_LeftMargin"), 7.0L);
    }
    app::TfrmSetMargin w(settings, designer(), window.get());
    w.FormShow();
    // OK with no edits still writes every value shown, and sets the designer's offsets from the
    // active Printer1.
    ASSERT_TRUE(w.StoreAndAccept());
    const StoredSettings stored;
    EXPECT_EQ(stored.text("ActivePrinter"), QStringLiteral("Printer1"));
    EXPECT_EQ(stored.text("Printer1"), QStringLiteral("Office"));
    EXPECT_EQ(stored.text("Printer2"), QStringLiteral("Labels"));
    EXPECT_EQ(stored.number("Printer1_LeftMargin"), 1.5L);
    EXPECT_EQ(stored.number("Printer1_TopMargin"), -0.5L);
    EXPECT_EQ(stored.number("Printer2_LeftMargin"), 3.0L);
    EXPECT_EQ(stored.number("Printer2_TopMargin"), 4.0L);
    EXPECT_EQ(designer().PrinterLeftOffset, 1.5L);
    EXPECT_EQ(designer().PrinterTopOffset, -0.5L);
}

TEST_F(SetMarginTest, TheTestPagePrintsWithTheCheckedProfile) {
    settings.ActivePrinter = QStringLiteral("Printer2");
    app::TfrmSetMargin w(settings, designer(), window.get());
    w.FormShow();
    const QString path = printToPdf(QStringLiteral("offsets.pdf"));
    // The test page uses the checked Printer2 profile. It prints one page and ends with an
    // information box.
    EXPECT_TRUE(w.PrintTestPage());
    EXPECT_EQ(PdfPages(path), 1);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().title, QStringLiteral("안내"));
}

// ----- The hand-over of the launcher.

TEST(PreviewPaper, ByTheSheetsPaperCode) {
    struct Case {
        const char* code;
        bool known;
        TVLPPaperSize size;
    };
    for (const Case c :
         {Case{"A4", true, TVLPPaperSize::A4}, Case{"B5", true, TVLPPaperSize::B5},
          Case{"letter", true, TVLPPaperSize::Letter}, Case{"Legal", true, TVLPPaperSize::Legal},
          Case{"custom", true, TVLPPaperSize::Custom}, Case{"사용자 정의", true, TVLPPaperSize::Custom},
          Case{"a4", false, TVLPPaperSize::A5}}) {
        TVLPPreview preview;
        preview.SetPaperSize(TVLPPaperSize::A5);
        EXPECT_EQ(app::SetPreviewPaper(preview, QString::fromUtf8(c.code), 100, 150), c.known) << c.code;
        EXPECT_EQ(preview.PaperSize(), c.size) << c.code;
    }
    // With true the trailing "(V)" is dropped and a plain caption is kept. With false the result
    // is empty.
    EXPECT_EQ(app::PreviewCaptionFor(QStringLiteral("인쇄"), true), QStringLiteral("인쇄"));
    EXPECT_EQ(app::PreviewCaptionFor(QStringLiteral("인쇄 미리보기(V)"), true),
              QStringLiteral("인쇄 미리보기"));
    EXPECT_EQ(app::PreviewCaptionFor(QStringLiteral("인쇄"), false), QString());
}

} // namespace
