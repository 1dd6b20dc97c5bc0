// The options dialog: what OK decides and writes, the text-frame preview, the margin preview, the
// pages, and the options command in the main window, with the ruler unit that reaches the rulers,
// the objects and the status line.
#include "app/envdialog.h"
#include "app/setmarginwindow.h"
#include "app/testpage.h"
#include "app/texts.h"
#include "appfixture.h"
#include "common/msgtext.h"
#include "designer/designer.h"
#include "designer/ruler.h"
#include "dialogs/dialogframe.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "print/preview.h"
#include "print/printing.h"
#include "setup/settings.h"
#include "testsupport/widgetlooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace app;

namespace {

// The settings key as a list of what was written, in order; it can refuse to open or to write.
class TRecordingStore : public TEnvSettingsStore {
public:
    // Open only records that it was asked. Its result decides whether EnvOk may write at all.
    bool Open() override {
        opened = true;
        return canOpen;
    }
    // Each value is recorded, even a refused one. Returning false for failingName lets a test fail
    // the write partway through the sequence.
    bool Write(const TEnvWrite& value) override {
        writes.push_back(value);
        return value.Name != failingName;
    }
    // The newest write of a name wins, because the list is scanned from the back. A non-integer
    // value under that name is skipped, and a name never written gives nullopt.
    std::optional<int> ReadInteger(const QString& name) const override {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->Name == name)
                if (const int* v = std::get_if<int>(&it->Value)) return *v;
        return std::nullopt;
    }
    void Close() override {}

    // When false, Open fails before any write is made.
    bool canOpen = true;
    QString failingName;
    bool opened = false;
    std::vector<TEnvWrite> writes;
};

// One state of every control, the one the golden list below is written for.
TEnvValues OneState() {
    // Printer1Active is false, so Printer2 is the active printer. kProgramDrive is stored as
    // ClipArtDirGubun 2 with an empty ClipArtDir. Boolean options are written as 1 or 0. The
    // golden list in WritesEveryValueInOneOrder follows from these choices.
    TEnvValues v;
    v.DesignUndo = 77;
    v.ImageUndo = 12;
    v.DefaultSheetComp = QStringLiteral("A4");
    v.DefaultSheetType = QStringLiteral("CD/DVD 라벨");
    v.DefaultSheetCode = QStringLiteral("7392");
    v.ShowTextBorder = false;
    v.TextBorderLength = 9;
    v.TextBorderColor = 0x123456;
    v.Clipping = true;
    v.ClipInner = false;
    v.ClipOuter = true;
    v.ImagePrintMode = 0;
    v.OutlineWidth = 0.3L;
    v.OutlineColor = 0xFF;
    v.DesignPath = QStringLiteral("/home/u/디자인/");
    v.BaseDirectory = QStringLiteral("/opt/oravix/");
    v.ClipArtSource = TClipArtSource::kProgramDrive;
    v.Sheets = 3;
    v.PrintCutLines = true;
    v.PrintAreaOption = false;
    v.Printers.Printer1Active = false;
    v.Printers.Profiles[0] = {QStringLiteral("집"), 1.5L, -2.0L};
    v.Printers.Profiles[1] = {QStringLiteral("사무실"), -0.5L, 3.25L};
    v.NoticeInterval = -1;
    return v;
}

class EnvOkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        settings = user.Settings();
        // The documents folder is given a trailing slash. The design-folder checks compare paths
        // by prefix against it.
        settings.PersonalDir = user.Documents() + QLatin1Char('/');
    }
    QString folder(const QString& name) const { return QDir(root.path()).filePath(name); }

    apptest::TestUser user;
    QTemporaryDir root;
    setup::MainSettings settings;
    TVLDesigner designer;
    TRecordingStore store;
};

TEST_F(EnvOkTest, ClipArtChoiceDecidesWhetherOkClosesAndWrites) {
    QDir().mkpath(folder(QStringLiteral("disc/ClipArt")));
    QDir().mkpath(folder(QStringLiteral("own")));
    // This folder has no ClipArt subfolder, so choosing it as the disc is refused with the same
    // message as having no drive at all.
    QDir().mkpath(folder(QStringLiteral("blank disc")));
    struct Case {
        const char* name;
        TClipArtSource source;
        QString drive;
        QString own;
        std::optional<int> message;
    };
    const Case cases[] = {
        {"own folder left empty", TClipArtSource::kCustom, {}, QStringLiteral("   "), 30013},
        {"own folder missing", TClipArtSource::kCustom, {}, folder(QStringLiteral("nowhere")), 30014},
        {"own folder there", TClipArtSource::kCustom, {}, folder(QStringLiteral("own")), std::nullopt},
        {"disc without clip art", TClipArtSource::kDisc, folder(QStringLiteral("blank disc")), {}, 30012},
        {"no disc drive at all", TClipArtSource::kDisc, {}, {}, 30012},
        {"disc with clip art", TClipArtSource::kDisc, folder(QStringLiteral("disc")), {}, std::nullopt},
        // A disc choice stored earlier must not keep the user in: the program's drive needs nothing.
        {"program drive, no disc",
         TClipArtSource::kProgramDrive,
         {},
         folder(QStringLiteral("nowhere")),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingStore s;
        // EnvOk works on a copy so that the fixture's settings remain a baseline. A refused case
        // must leave the copy equal to that baseline.
        setup::MainSettings before = settings;
        TEnvValues v = OneState();
        v.ClipArtSource = c.source;
        v.ClipArtDrive = c.drive;
        v.ClipArtFolder = c.own;
        // The first argument says whether anything was modified. It is true here so that the
        // clip-art check runs.
        const TEnvOkResult result = EnvOk(true, v, s, before, designer);
        EXPECT_EQ(result.Close, !c.message.has_value());
        EXPECT_EQ(result.Message, c.message);
        // When a case is refused, the key is not even opened and nothing is written, so the user
        // stays in the dialog with nothing half-saved.
        if (c.message) {
            EXPECT_FALSE(s.opened);
            EXPECT_TRUE(s.writes.empty());
            EXPECT_EQ(before, settings);
        } else {
            EXPECT_FALSE(s.writes.empty());
            // The enum's value is what gets stored, for example 2 for the program's drive, as the
            // golden list shows.
            EXPECT_EQ(before.ClipArtDirGubun, static_cast<int>(c.source));
        }
    }
}

TEST_F(EnvOkTest, ClipArtPathOfEachChoiceReachesTheDesigner) {
    QDir().mkpath(folder(QStringLiteral("disc/ClipArt")));
    QDir().mkpath(folder(QStringLiteral("own")));
    const struct {
        TClipArtSource source;
        QString expected;
    } cases[] = {
        {TClipArtSource::kDisc, folder(QStringLiteral("disc/ClipArt/"))},
        {TClipArtSource::kProgramDrive, settings.MakerDir + QStringLiteral("ClipArt/")},
        {TClipArtSource::kCustom, folder(QStringLiteral("own/"))},
    };
    // settings and designer carry over from one iteration to the next. Each case overwrites
    // ClipArtPath, so the order of the cases does not matter.
    for (const auto& c : cases) {
        TEnvValues v = OneState();
        v.ClipArtSource = c.source;
        v.ClipArtDrive = folder(QStringLiteral("disc"));
        v.ClipArtFolder = folder(QStringLiteral("own"));
        TRecordingStore s;
        // Both the drive and the own folder are set in every case. Only the chosen source decides
        // which of them becomes the path: the drive plus "ClipArt/", the maker folder plus
        // "ClipArt/", or the own folder with a slash added.
        ASSERT_TRUE(EnvOk(true, v, s, settings, designer).Close);
        EXPECT_EQ(settings.ClipArtPath, c.expected);
        EXPECT_EQ(designer.ClipArtFolder(), c.expected);
        // Filling the dialog again gives back the same choice.
        const TEnvValues again = EnvValuesFrom(settings, designer, {});
        EXPECT_EQ(again.ClipArtSource, c.source);
        EXPECT_EQ(ClipArtPathOf(again, settings.MakerDir), c.expected);
    }
}

TEST_F(EnvOkTest, WritesEveryValueInOneOrder) {
    const std::vector<TEnvWrite> golden = {
        {"ActivePrinter", QStringLiteral("Printer2")},
        {"Printer1", QStringLiteral("집")},
        {"Printer1_LeftMargin", 1.5L},
        {"Printer1_TopMargin", -2.0L},
        {"Printer2", QStringLiteral("사무실")},
        {"Printer2_LeftMargin", -0.5L},
        {"Printer2_TopMargin", 3.25L},
        {"ClipArtDirGubun", 2},
        {"ClipArtDir", QString()},
        {"ClippingEnabled", 1},
        {"ClippingInner", 0},
        {"ClippingOuter", 1},
        {"ImagePrintMode", 0},
        {"LabelOutline_Width", 0.3L},
        {"LabelOutline_Color", 0xFF},
        {"MaxUndoLevel", 77},
        {"MaxImageUndoLevel", 12},
        {"ShowTextBorder", 0},
        {"TextBorderColor", 0x123456},
        {"TextBorderLength", 9},
        {"DefaultSheetComp", QStringLiteral("A4")},
        {"DefaultSheetType", QStringLiteral("CD/DVD 라벨")},
        {"DefaultSheetCode", QStringLiteral("7392")},
        {"DefaultDesignPath", QStringLiteral("/home/u/디자인/")},
        {"NoticeInterval", -1},
        {"BaseDirectory", QStringLiteral("/opt/oravix/")},
    };
    ASSERT_TRUE(EnvOk(true, OneState(), store, settings, designer).Close);
    // Comparing whole vectors checks the names, the values, their types and the order of the
    // writes together.
    EXPECT_EQ(store.writes, golden);

    // And the same values reach the main window and the designer.
    EXPECT_EQ(settings.ActivePrinter, "Printer2");
    // Because Printer2 is the active printer, its offsets of -0.5 and 3.25 become the designer's,
    // not Printer1's.
    EXPECT_EQ(designer.PrinterLeftOffset, -0.5L);
    EXPECT_EQ(designer.PrinterTopOffset, 3.25L);
    EXPECT_EQ(settings.Printer1, "집");
    EXPECT_EQ(settings.ImagePrintMode, 0);
    EXPECT_EQ(designer.OutlineWidth, 0.3L);
    EXPECT_EQ(designer.UndoLimit(), 77);
    EXPECT_EQ(settings.MaxImageUndoLevel, 12);
    EXPECT_FALSE(designer.TextFrameVisible());
    EXPECT_EQ(designer.TextFrameWidth(), 9);
    EXPECT_EQ(settings.DefaultSheetCode, "7392");
    EXPECT_EQ(settings.NoticeInterval, -1);
}

TEST_F(EnvOkTest, NothingModifiedWritesNothingButCloses) {
    const setup::MainSettings before = settings;
    // Passing false for modified skips the store entirely, yet the dialog still closes.
    const TEnvOkResult result = EnvOk(false, OneState(), store, settings, designer);
    EXPECT_TRUE(result.Close);
    EXPECT_FALSE(store.opened);
    EXPECT_EQ(settings, before);
}

TEST_F(EnvOkTest, AFailedWriteIsReportedAndChangesNothing) {
    for (const bool openFails : {true, false}) {
        SCOPED_TRACE(openFails ? "key does not open" : "a value is refused");
        TRecordingStore s;
        s.canOpen = !openFails;
        // In the refused-write case, the values written before MaxUndoLevel are already in the
        // store. Even so, the settings and the designer must come out unchanged, so they are only
        // applied once every write has succeeded.
        s.failingName = QStringLiteral("MaxUndoLevel");
        const setup::MainSettings before = settings;
        const int undoBefore = designer.UndoLimit();
        const TEnvOkResult result = EnvOk(true, OneState(), s, settings, designer);
        EXPECT_FALSE(result.Close);
        // Both kinds of failure produce the same message.
        EXPECT_EQ(result.Message, kOptionsNotWrittenMessage);
        EXPECT_EQ(settings, before);
        EXPECT_EQ(designer.UndoLimit(), undoBefore);
    }
}

TEST_F(EnvOkTest, PrintAreaTakenOnlyWhenChosenInThePreview) {
    // All four combinations of the two flags are tried. The print-area outcome depends only on the
    // preview flag and not on whether anything was modified.
    for (const bool fromPreview : {false, true})
        for (const bool modified : {false, true}) {
            SCOPED_TRACE(testing::Message() << "preview " << fromPreview << " modified " << modified);
            TVLDesigner d;
            setup::MainSettings s = settings;
            s.PrintAreaFromPreview = fromPreview;
            s.PrintCutLines = false;
            s.PrintAreaOption = true;
            TRecordingStore st;
            ASSERT_TRUE(EnvOk(modified, OneState(), st, s, d).Close);
            // Taking the preview's choice gives print mode 2, with copies set to OneState's Sheets
            // value of 3. It also copies PrintCutLines (true) and PrintAreaOption (false) from the
            // values. Otherwise the mode is 1, the copies are 1, and the preset false and true
            // stay.
            EXPECT_EQ(d.PrintMode, fromPreview ? 2 : 1);
            EXPECT_EQ(d.PrintCopies, fromPreview ? 3 : 1);
            EXPECT_EQ(s.PrintCutLines, fromPreview);
            EXPECT_EQ(s.PrintAreaOption, !fromPreview);
        }
}

TEST_F(EnvOkTest, RegistryStoreKeepsWhatOkWroteForTheNextStart) {
    QDir().mkpath(folder(QStringLiteral("own")));
    TEnvValues v = OneState();
    v.ClipArtSource = TClipArtSource::kCustom;
    v.ClipArtFolder = folder(QStringLiteral("own"));
    v.DesignPath = user.Documents() + QStringLiteral("/Velmora/AppData/Design/");
    // This store writes to the real current-user hive, so a later LoadSettings can read the values
    // back as the next start would.
    TRegistryEnvStore registry;
    ASSERT_TRUE(EnvOk(true, v, registry, settings, designer).Close);

    setup::MainSettings read;
    setup::LoadSettings(read, {user.BaseDir() + QStringLiteral("oravix"), user.Documents(), user.BaseDir()});
    EXPECT_EQ(read.ActivePrinter, "Printer2");
    EXPECT_EQ(read.Printer2, "사무실");
    EXPECT_EQ(read.Printer2_TopMargin, 3.25L);
    // The custom source is stored as 3, and the folder is read back with a trailing slash.
    EXPECT_EQ(read.ClipArtDirGubun, 3);
    EXPECT_EQ(read.ClipArtPath, folder(QStringLiteral("own/")));
    EXPECT_EQ(read.LabelOutline_Width, 0.3L);
    EXPECT_EQ(read.MaxUndoLevel, 77);
    EXPECT_EQ(read.TextBorderColor, 0x123456);
    EXPECT_EQ(read.DefaultSheetType, "CD/DVD 라벨");
    EXPECT_EQ(read.DefaultDesignPath, v.DesignPath);
    EXPECT_EQ(read.NoticeInterval, -1);
}

// ===== The dialog's own behaviour.

class EnvDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = user.Settings();
        // All message boxes are routed into the recorder until TearDown.
        platform::setMessageBoxes(&boxes);
        dialog = std::make_unique<TfrmEnv>(settings, designer);
        dialog->SetValues(EnvValuesFrom(settings, designer, {}));
        dialog->FormShow();
    }
    void TearDown() override {
        // The dialog is destroyed before the recorder is unhooked, so any box shown while it is
        // torn down is still recorded.
        dialog.reset();
        platform::setMessageBoxes(nullptr);
    }
    // The preview's picture on a white box.
    QImage framePreview(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        // The white fill makes any pixel the preview leaves alone read as white, which is not
        // black ink.
        image.fill(Qt::white);
        QPainter painter(&image);
        dialog->PaintTextFramePreview(painter, w, h);
        return image;
    }

    apptest::TestUser user;
    setup::MainSettings settings;
    TVLDesigner designer;
    platform::RecordingMessageBoxes boxes;
    std::unique_ptr<TfrmEnv> dialog;
};

TEST_F(EnvDialogTest, TextFramePreviewDrawsCornerStrokesOfTheLength) {
    constexpr int w = 40;
    constexpr int h = 30;
    dialog->pnStrColor->setColor(platform::clBlack);
    dialog->chkStrArea->setChecked(true);
    const auto inked = [](const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    // Length, and the strokes' pixel count along the width and the height.
    const struct {
        int length;
        int across;
        int down;
    } cases[] = {{4, 4, 4}, {29, 29, h - 1}, {39, w - 1, h - 1}, {40, w - 1, h - 1}, {999, w - 1, h - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        dialog->txtStrSize->setValue(c.length);
        const QImage image = framePreview(w, h);
        for (int x = 0; x < w; ++x) {
            // Strokes run inward from both corners. With a length of 39 on a width of 40, the left
            // stroke covers 0 to 38 and the right stroke covers 1 to 39, so the whole edge is
            // inked.
            const bool fromLeft = x < c.across;
            const bool fromRight = x > w - 1 - c.across;
            EXPECT_EQ(inked(image, x, 0), fromLeft || fromRight) << x;
            EXPECT_EQ(inked(image, x, h - 1), fromLeft || fromRight) << x;
        }
        for (int y = 0; y < h; ++y) {
            const bool fromTop = y < c.down;
            const bool fromBottom = y > h - 1 - c.down;
            EXPECT_EQ(inked(image, 0, y), fromTop || fromBottom) << y;
            EXPECT_EQ(inked(image, w - 1, y), fromTop || fromBottom) << y;
        }
        // The centre stays blank, so the preview draws only the frame and never fills it.
        EXPECT_FALSE(inked(image, w / 2, h / 2));
    }
    // 999 closes the frame.
    dialog->txtStrSize->setValue(999);
    const QImage closed = framePreview(w, h);
    for (int x = 0; x < w; ++x) EXPECT_TRUE(inked(closed, x, 0) && inked(closed, x, h - 1)) << x;
    for (int y = 0; y < h; ++y) EXPECT_TRUE(inked(closed, 0, y) && inked(closed, w - 1, y)) << y;

    dialog->chkStrArea->setChecked(false);
    const QImage off = framePreview(w, h);
    // With the frame switched off, even the corner pixel is left white.
    EXPECT_EQ(off.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(EnvDialogTest, DefaultButtonDisabledOnlyWhileTheDefaultsShow) {
    // The default button restores the frame to checked, a length of 4 and colour E0E0E0. While
    // those values show, the button is disabled.
    dialog->btnDefStrClick();
    // The preview is painted before each check of the button, and the button's state is read after
    // that paint.
    framePreview(40, 30);
    EXPECT_TRUE(dialog->chkStrArea->isChecked());
    EXPECT_EQ(dialog->txtStrSize->value(), 4);
    EXPECT_EQ(dialog->pnStrColor->color(), 0xE0E0E0u);
    EXPECT_FALSE(dialog->btnDefStr->isEnabled());
    const auto change = std::initializer_list<std::function<void()>>{
        [&] { dialog->txtStrSize->setValue(5); },
        [&] { dialog->pnStrColor->setColor(0xE0E0E1); },
        [&] { dialog->chkStrArea->setChecked(false); },
    };
    // Each step resets to the defaults and then changes exactly one of the three values. Any
    // single change has to enable the button again.
    for (const auto& step : change) {
        dialog->btnDefStrClick();
        step();
        framePreview(40, 30);
        EXPECT_TRUE(dialog->btnDefStr->isEnabled());
    }
}

TEST_F(EnvDialogTest, OffsetEditsMoveTheMarginPreviewOnlyByANumber) {
    TVLPPreview& preview = dialog->MarginPreview();
    const long double baseLeft = dialog->MarginBaseLeft;
    const long double baseTop = dialog->MarginBaseTop;
    // One handler serves both spin boxes and tells them apart by the box it is given. A lone "-"
    // and empty text are not numbers, so the margins stay at their base.
    dialog->seMargin11Change(*dialog->seMargin11, QStringLiteral("-"));
    dialog->seMargin11Change(*dialog->seMargin12, QString());
    EXPECT_EQ(preview.Margins().Left.GetMillimeters(), baseLeft);
    EXPECT_EQ(preview.Margins().Top.GetMillimeters(), baseTop);
    dialog->seMargin11Change(*dialog->seMargin11, QStringLiteral("-2.5"));
    dialog->seMargin11Change(*dialog->seMargin12, QStringLiteral("4"));
    // A left text of -2.5 moves the left margin by -2.5 mm, and a top text of 4 moves the top
    // margin by +4 mm, both relative to the base.
    EXPECT_EQ(preview.Margins().Left.GetMillimeters(), baseLeft - 2.5L);
    EXPECT_EQ(preview.Margins().Top.GetMillimeters(), baseTop + 4.0L);
    // A lone "-" after a number leaves the last number's margin.
    dialog->seMargin11Change(*dialog->seMargin11, QStringLiteral("-"));
    EXPECT_EQ(preview.Margins().Left.GetMillimeters(), baseLeft - 2.5L);
}

TEST_F(EnvDialogTest, MarginPreviewStartsAtTheCheckedProfilesOffsets) {
    TfrmEnv fresh(settings, designer);
    const long double baseLeft = fresh.MarginBaseLeft;
    const long double baseTop = fresh.MarginBaseTop;
    TEnvValues v = EnvValuesFrom(settings, designer, {});
    // Printer1 is checked, so the preview adds profile 0's offsets of 2 and 3 to the base. Profile
    // 1's offsets of 9 are ignored.
    v.Printers.Printer1Active = true;
    v.Printers.Profiles[0] = {QStringLiteral("a"), 2.0L, 3.0L};
    v.Printers.Profiles[1] = {QStringLiteral("b"), 9.0L, 9.0L};
    fresh.SetValues(v);
    fresh.FormShow();
    // SetValues and FormShow leave the base unchanged. Only the displayed margins move.
    EXPECT_EQ(fresh.MarginBaseLeft, baseLeft);
    EXPECT_EQ(fresh.MarginPreview().Margins().Left.GetMillimeters(), baseLeft + 2.0L);
    EXPECT_EQ(fresh.MarginPreview().Margins().Top.GetMillimeters(), baseTop + 3.0L);
}

TEST_F(EnvDialogTest, TestPageHasSixteenLinesOfTheMessageTexts) {
    const std::vector<TTestPageLine> lines = OptionsTestPageLines();
    // These are the vertical offsets of the 16 lines, in order.
    const int below[] = {0, 8, 16, 24, 32, 40, 48, 63, 78, 86, 94, 102, 110, 118, 133, 141};
    ASSERT_EQ(lines.size(), std::size(below));
    int number = 4076;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].Below, below[i]);
        // The line at 78 is a fixed "<TIP>" and uses no message number.
        if (below[i] == 78) {
            EXPECT_EQ(lines[i].Text, "<TIP>");
            continue;
        }
        EXPECT_FALSE(lines[i].Text.trimmed().isEmpty());
        EXPECT_EQ(lines[i].Text, GetMsgText(number++));
    }
    // Fifteen lines take message texts, 4076 to 4090, so the counter ends at 4076 + 15 = 4091.
    EXPECT_EQ(number, 4091);
}

TEST_F(EnvDialogTest, TestPrintReportsOnlyAPagePrinted) {
    // With no printers listed and a PDF printer given no file name, the test print fails and
    // reports no printed page.
    print::ScopedPrinterList noPrinters{std::vector<TVLPPrinterInfo>{}};
    print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    print::CurrentPrinter().setOutputFileName(QString());
    EXPECT_FALSE(dialog->btnTestPrintClick());
    for (const auto& b : boxes.shown) EXPECT_NE(b.text, MsgText(kTestPagePrintedMessage));

    const QString path = user.Path(QStringLiteral("test.pdf"));
    print::CurrentPrinter().setOutputFileName(path);
    ASSERT_TRUE(dialog->btnTestPrintClick());
    EXPECT_EQ(boxes.shown.back().text,
              MsgText(kTestPagePrintedMessage) + QStringLiteral("\r\n\r\n보낸 곳: 파일 ") + path);
    const testsupport::ProgramRun reader = testsupport::RunProgram(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(reader.finished);
    const QString text = QString::fromUtf8(reader.out);
    EXPECT_TRUE(text.contains(GetMsgText(4076))) << text.toStdString();
    EXPECT_TRUE(text.contains(GetMsgText(4090)));
    EXPECT_TRUE(text.contains("<TIP>"));
    // The preview window's extra line is not on this page.
    EXPECT_FALSE(text.contains(GetMsgText(4093)));
}

TEST_F(EnvDialogTest, EachLabelShowsItsPage) {
    const struct {
        int tag;
        const char* caption;
    } pages[] = {{1, "편집"},           {2, "미리보기 / 인쇄"}, {3, "파일 경로"}, {4, "클립아트 경로"},
                 {5, "인쇄 범위 설정"}, {6, "여백 조정"},       {7, "일반"},      {94, "업데이트"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.tag);
        dialog->lblEditClick(p.tag);
        EXPECT_EQ(dialog->CurrentPage(), p.tag);
        EXPECT_EQ(dialog->findChild<QStackedWidget*>()->currentWidget(), dialog->Page(p.tag));
        EXPECT_EQ(dialog->lblInfo->text(), QString::fromUtf8(p.caption));
        // The chosen label is styled blue and every other label is styled black.
        EXPECT_TRUE(dialog->PageLabel(p.tag)->styleSheet().contains("blue"));
        for (const auto& other : pages) {
            if (other.tag != p.tag) {
                EXPECT_TRUE(dialog->PageLabel(other.tag)->styleSheet().contains("black"));
            }
        }
        EXPECT_EQ(dialog->lblUpdateInfo->isVisibleTo(dialog.get()), p.tag == kUpdatePage);
    }
    EXPECT_FALSE(dialog->PageLabel(kNormalPage)->isVisibleTo(dialog.get()));
    // No sheet is loaded: the print-area page cannot be chosen, and it looks so (no black text).
    QLabel* printArea = dialog->PageLabel(kPrintAreaPage);
    EXPECT_FALSE(printArea->isEnabled());
    // A disabled label has to look grey. Its darkest pixel must be lighter than gray level 80,
    // while an enabled label reaches below 40.
    EXPECT_GT(testsupport::DarkestGray(*printArea), 80);
    EXPECT_LT(testsupport::DarkestGray(*dialog->PageLabel(kFilePathPage)),
              40); // an enabled label stays black
}

TEST_F(EnvDialogTest, ControlsEnableAsTheirChoicesSay) {
    dialog->radCustom->setChecked(true);
    // radCDClick is the shared handler for all three clip-art radios. A custom choice enables only
    // the path edit, the hard-disk choice enables neither control, and the disc choice enables the
    // drive list.
    dialog->radCDClick();
    EXPECT_FALSE(dialog->cbDrive->isEnabled());
    EXPECT_TRUE(dialog->deDirectPath->isEnabled());
    dialog->radHD->setChecked(true);
    dialog->radCDClick();
    EXPECT_FALSE(dialog->cbDrive->isEnabled());
    EXPECT_FALSE(dialog->deDirectPath->isEnabled());
    dialog->radCD->setChecked(true);
    dialog->radCDClick();
    EXPECT_TRUE(dialog->cbDrive->isEnabled());

    dialog->chkClipping->setChecked(false);
    dialog->chkClippingClick();
    EXPECT_FALSE(dialog->chkInner->isEnabled());
    EXPECT_FALSE(dialog->chkOuter->isEnabled());

    dialog->radPR2->setChecked(true);
    // radPR1Click also serves Printer2. Choosing Printer2 shows its own margin boxes and hides and
    // disables Printer1's.
    dialog->radPR1Click();
    EXPECT_FALSE(dialog->seMargin21->isHidden());
    EXPECT_TRUE(dialog->seMargin11->isHidden());
    EXPECT_FALSE(dialog->seMargin11->isEnabled());
    dialog->edPrinter2->setText(QStringLiteral("레이저"));
    // The printer's name edit renames its radio button.
    EXPECT_EQ(dialog->radPR2->text(), "레이저");
}

TEST_F(EnvDialogTest, DesignFolderInDocumentsIsAnAbsoluteFolderThatExists) {
    dialog->chkDefFolder->setChecked(true);
    dialog->chkDefFolderClick();
    const QString path = dialog->deDesignPath->text();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    EXPECT_TRUE(path.startsWith(settings.PersonalDir));
    EXPECT_TRUE(platform::folderExists(path));
    // The next start keeps it (a value without "AppData" would be replaced).
    EXPECT_EQ(common::ResolveDesignFolder(common::DesignPathAtStart(path), settings.PersonalDir).DesignDir,
              path);
}

TEST_F(EnvDialogTest, DefaultSheetTakenFromTheSurfaceOrCleared) {
    dialog->CurrentSheetComp = QStringLiteral("Letter");
    dialog->CurrentSheetType = QStringLiteral("주소 라벨");
    dialog->CurrentSheetCode = QStringLiteral("8301");
    dialog->radDefLabel2->setChecked(true);
    // The second radio copies the surface's current sheet fields into the default, and the label
    // shows the code.
    dialog->radDefLabel2Click();
    EXPECT_EQ(dialog->lblDefLabel->text(), "8301");
    TEnvValues v = dialog->Values();
    EXPECT_EQ(v.DefaultSheetComp, "Letter");
    EXPECT_EQ(v.DefaultSheetCode, "8301");
    dialog->radDefLabel->setChecked(true);
    // The first radio clears all three fields, and the label shows the "not chosen" text.
    dialog->radDefLabelClick();
    EXPECT_EQ(dialog->lblDefLabel->text(), "지정 안함");
    v = dialog->Values();
    EXPECT_TRUE(v.DefaultSheetComp.isEmpty() && v.DefaultSheetType.isEmpty() && v.DefaultSheetCode.isEmpty());
}

TEST_F(EnvDialogTest, OkKeepsTheDialogOpenWithTheClipArtMessage) {
    dialog->radCustom->setChecked(true);
    dialog->radCDClick();
    dialog->deDirectPath->setText(QString());
    TRecordingStore store;
    // An empty custom folder keeps the dialog open with message 30013, the same one EnvOk gives,
    // and writes nothing.
    EXPECT_FALSE(dialog->btnOKClick(store));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, GetMsgText(30013));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // Another source lets the user leave.
    dialog->radHD->setChecked(true);
    dialog->radCDClick();
    EXPECT_TRUE(dialog->btnOKClick(store));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(EnvDialogTest, SampleButtonHandsOverTheChoice) {
    // When no hook is set, clicking does nothing and nothing fails.
    dialog->btnSampleUpate->click(); // no hook: nothing happens
    struct Call {
        QWidget* owner;
        bool all;
        QString codes;
    };
    std::vector<Call> calls;
    dialog->SampleDownload = [&](QWidget* owner, bool all, const QString& codes) {
        // The download lets window events through: a second press must wait for this one.
        EXPECT_FALSE(dialog->btnSampleUpate->isEnabled());
        calls.push_back({owner, all, codes});
    };
    EXPECT_TRUE(dialog->radEach->isChecked());
    dialog->txtCode->setText(QStringLiteral("7398,7422"));
    dialog->btnSampleUpate->click();
    dialog->radAll->setChecked(true);
    dialog->btnSampleUpate->click();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, dialog.get());
    EXPECT_FALSE(calls[0].all);
    EXPECT_EQ(calls[0].codes, "7398,7422");
    EXPECT_TRUE(calls[1].all);
    // The button is enabled again once the hook returns.
    EXPECT_TRUE(dialog->btnSampleUpate->isEnabled());
}

// ===== From the main window.

class OptionsCommandTest : public apptest::MainWindowTest {
protected:
    // Opens the options from the toolbar command; step acts on the dialog while it is up.
    void openOptions(const std::function<void(TfrmEnv&)>& step) {
        // The answers object intercepts the modal dialog and runs the step in place of user input.
        // Its return value is the dialog's result code.
        dialogs::ScopedDialogAnswers answers;
        answers.Modal([&](QDialog& d) {
            auto* env = dynamic_cast<TfrmEnv*>(&d);
            EXPECT_NE(env, nullptr);
            // A dialog of another type is rejected, so an unexpected dialog cannot hang the test.
            if (env == nullptr) return int(QDialog::Rejected);
            env->FormShow();
            step(*env);
            return env->result();
        });
        window->Command(QStringLiteral("mmOptions"))->trigger();
    }
    // The raw bytes of the hive file are read so that a cancel can be proven to have written
    // nothing at all.
    QByteArray hive() const { return apptest::ReadAll(platform::hiveFilePath(platform::Hive::kCurrentUser)); }
};

TEST_F(OptionsCommandTest, ValuesChangedAndConfirmedAreThereNextTime) {
    // A sheet is applied first, so the surface has a sheet to take. That makes the default-sheet
    // radio and the print-area page available, unlike in EachLabelShowsItsPage.
    ApplySheet();
    QString title;
    openOptions([&](TfrmEnv& env) {
        title = env.windowTitle();
        EXPECT_TRUE(env.radDefLabel2->isEnabled());
        EXPECT_TRUE(env.PageLabel(kPrintAreaPage)->isEnabled());
        env.txtDesign->setValue(33);
        env.chkClipping->setChecked(false);
        env.radDirect->setChecked(true);
        env.seLineWidth->setValue(0.7);
        env.radPR1->setChecked(true);
        env.radPR1Click();
        env.edPrinter1->setText(QStringLiteral("잉크젯"));
        env.seMargin11->setValue(-1.5);
        env.seNoticeInterval->setValue(7);
        env.radDefLabel2->setChecked(true);
        env.radDefLabel2Click();
        EXPECT_TRUE(env.btnOKClick());
    });
    EXPECT_EQ(title, "환경설정");
    EXPECT_EQ(designer().UndoLimit(), 33);
    EXPECT_EQ(designer().OutlineWidth, static_cast<long double>(0.7));
    EXPECT_EQ(settings.Printer1_LeftMargin, -1.5L);
    EXPECT_EQ(settings.ActivePrinter, "Printer1");
    EXPECT_EQ(designer().PrinterLeftOffset, -1.5L);
    // The default sheet comes from the applied sheet, A4 with code 7392.
    EXPECT_EQ(settings.DefaultSheetComp, "A4");
    EXPECT_EQ(settings.DefaultSheetCode, "7392");
    EXPECT_TRUE(boxes.shown.empty());

    // Reopening the dialog has to show every confirmed value. Cancel then leaves them as they are.
    openOptions([&](TfrmEnv& env) {
        EXPECT_EQ(env.txtDesign->value(), 33);
        EXPECT_FALSE(env.chkClipping->isChecked());
        EXPECT_TRUE(env.radDirect->isChecked());
        EXPECT_EQ(env.seLineWidth->value(), 0.7);
        EXPECT_EQ(env.edPrinter1->text(), "잉크젯");
        EXPECT_EQ(env.seMargin11->value(), -1.5);
        EXPECT_EQ(env.seNoticeInterval->value(), 7);
        EXPECT_TRUE(env.radDefLabel2->isChecked());
        EXPECT_EQ(env.lblDefLabel->text(), "7392");
        env.btnCancelClick();
    });

    // And the next start reads the same.
    setup::MainSettings next;
    setup::LoadSettings(next, {user.BaseDir() + QStringLiteral("oravix"), user.Documents(), user.BaseDir()});
    EXPECT_EQ(next.MaxUndoLevel, 33);
    EXPECT_FALSE(next.ClippingEnabled);
    // The direct radio is stored as image print mode 0.
    EXPECT_EQ(next.ImagePrintMode, 0);
    EXPECT_EQ(next.Printer1, "잉크젯");
    EXPECT_EQ(next.NoticeInterval, 7);
    EXPECT_EQ(next.DefaultSheetCode, "7392");
}

TEST_F(OptionsCommandTest, CancelWritesNothing) {
    const QByteArray before = hive();
    const setup::MainSettings settingsBefore = settings;
    openOptions([](TfrmEnv& env) {
        env.txtDesign->setValue(5);
        env.radCustom->setChecked(true);
        env.radCDClick();
        env.btnCancelClick();
    });
    // The hive is byte-for-byte the same, the settings are unchanged, and the undo limit is not
    // the 5 that was typed.
    EXPECT_EQ(hive(), before);
    EXPECT_EQ(settings, settingsBefore);
    EXPECT_NE(designer().UndoLimit(), 5);
}

// ===== The ruler unit.

TEST_F(OptionsCommandTest, RulerUnitReachesRulersObjectsAndStatusLine) {
    ApplySheet();
    // The rectangle is 25.4 by 12.7 mm, which is exactly 1 by 0.5 inches.
    TVLGraphic* rect = AddRect(10, 10, 25.4L, 12.7L);
    auto* top = window->findChild<TVLRuler*>(QStringLiteral("rrTop"));
    auto* left = window->findChild<TVLRuler*>(QStringLiteral("rrLeft"));
    ASSERT_TRUE(top && left);

    window->Command(QStringLiteral("pmInch"))->trigger();
    EXPECT_EQ(top->RulerUnit(), ruInch);
    EXPECT_EQ(left->RulerUnit(), ruInch);
    EXPECT_EQ(rect->ObjectWidthInUnit(), 1.0L);
    EXPECT_EQ(rect->ObjectHeightInUnit(), 0.5L);
    // The A4 sheet of 210 by 297 mm shows as 210/25.4 ≈ 8.3 by 297/25.4 ≈ 11.7 inches.
    EXPECT_TRUE(window->SheetInfoLabel()->text().contains("[8.3 x 11.7 Inch]"))
        << window->SheetInfoLabel()->text().toStdString();
    // A cursor at 50.8 and 25.4 mm reads 2.00 and 1.00 in inches. After switching to mm, it reads
    // 50.80 and 25.40.
    designer().SetRulerPosition(designer(), 50.8L, 25.4L);
    EXPECT_EQ(window->CursorInfo()->text(), "X: 2.00  Y: 1.00");

    window->Command(QStringLiteral("pmMM"))->trigger();
    EXPECT_EQ(top->RulerUnit(), ruMM);
    EXPECT_EQ(rect->ObjectWidthInUnit(), 25.4L);
    EXPECT_TRUE(window->SheetInfoLabel()->text().contains("[210.0 x 297.0 mm]"));
    EXPECT_EQ(window->CursorInfo()->text(), "X: 50.80  Y: 25.40");
}

TEST_F(OptionsCommandTest, LoadedSheetBringsItsUnit) {
    auto* top = window->findChild<TVLRuler*>(QStringLiteral("rrTop"));
    window->PaperTypes()->setCurrentText(QStringLiteral("Letter"));
    // Applying the Letter sheet 8301 switches the designer, the rulers, the checked menu item and
    // the sheet label to inches. The sheet width in units is the width in mm divided by 25.4.
    ApplySheet(QStringLiteral("8301"));
    EXPECT_EQ(designer().RulerUnit(), ruInch);
    EXPECT_EQ(top->RulerUnit(), ruInch);
    EXPECT_TRUE(window->Command(QStringLiteral("pmInch"))->isChecked());
    EXPECT_TRUE(window->SheetInfoLabel()->text().contains("Inch"));
    EXPECT_EQ(designer().Sheet().WidthInUnit(), designer().Sheet().Width() / 25.4L);

    const QString letterDesign = user.DesignDir() + QStringLiteral("letter.dgo");
    ASSERT_TRUE(SaveAs(letterDesign));

    window->PaperTypes()->setCurrentText(QStringLiteral("A4"));
    // Applying the A4 sheet 7392 afterwards switches everything back to millimetres.
    ApplySheet(QStringLiteral("7392"));
    EXPECT_EQ(top->RulerUnit(), ruMM);
    EXPECT_TRUE(window->Command(QStringLiteral("pmMM"))->isChecked());
    EXPECT_TRUE(window->SheetInfoLabel()->text().contains(" mm]"));

    // A design on a Letter sheet opens in inches (아니요: the A4 sheet is not saved over it).
    boxes.answers = {platform::IDNO};
    ASSERT_TRUE(window->OpenDesignFile(letterDesign));
    EXPECT_EQ(top->RulerUnit(), ruInch);
    EXPECT_TRUE(window->SheetInfoLabel()->text().contains("Inch"));
}

} // namespace
