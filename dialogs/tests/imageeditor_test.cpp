// The image editor: zoom, the close question, regions and their paste-back, commands with their
// value dialogs, the accordion menu, and the picture hand-over.
#include "common/msgtext.h"
#include "designer/progresswindow.h"
#include "dialogs/dialogframe.h"
#include "dialogs/imagecommands.h"
#include "dialogs/imageeditor.h"
#include "dialogs/imagehandover.h"
#include "dialogs/imagevaluedialog.h"
#include "dialogs/imageview.h"
#include "dialogs/tests/imagetestdata.h"
#include "platform/messagebox.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"
#include "testsupport/widgetlooks.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;

// w x h, each pixel its own colour.
QImage Distinct(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 3) % 256, (y * 5) % 256, (x + y) % 256));
    return image;
}

// Fixture members are built in declaration order, so docs exists before docsEnv reads its path,
// and the recorder and scripted answers live for the whole test. Each test gets fresh temporary
// folders. It also gets empty lists of recorded boxes and queued answers.
class ImageEditor : public ::testing::Test {
protected:
    // The shipped language ini in a documents folder of the test's own, so the questions have their texts.
    ImageEditor() : docsEnv("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs.path())) {}
    void SetUp() override {
        // The trailing slash lets file names such as "$.$$$" or "$.001" be appended directly, the
        // same way the editor's own paths are compared below.
        folder = temp.path() + QLatin1Char('/');
        const QString data = docs.path() + QStringLiteral("/Velmora/Oravix");
        ASSERT_TRUE(QDir().mkpath(data));
        // The ini is copied under the documents folder that the environment variable points at,
        // where GetMsgText looks for it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORAVIX_SOURCE_DIR "/data/InfoORX_Kor.ini"),
                                data + QStringLiteral("/InfoORX_Kor.ini")));
        // This proves the message texts load before any test compares a box's text with
        // GetMsgText.
        ASSERT_FALSE(GetMsgText(30004).isEmpty());
    }

    // An editor holding picture, loaded from the hand-over file as the program does.
    std::unique_ptr<TfrmImage> Editor(const QImage& picture) {
        // The picture goes through the hand-over file "$.$$$" in the editor's folder, so
        // LoadPicture reads a real BMP from disk.
        const QString path = folder + QStringLiteral("$.$$$");
        EXPECT_TRUE(picture.save(path, "BMP"));
        // The folder given here is where the editor writes its undo files and its result file, as
        // the later tests check.
        auto editor = std::make_unique<TfrmImage>(nullptr, folder);
        EXPECT_TRUE(editor->LoadPicture(path));
        return editor;
    }

    // Only the "$.0*" names are listed, sorted by name, so the result compares directly with an
    // ordered list such as $.001, $.002, $.003.
    QStringList UndoFiles() const {
        return QDir(folder).entryList({QStringLiteral("$.0*")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir docs;
    testsupport::ScopedEnv docsEnv;
    QTemporaryDir temp;
    QString folder;
    // boxes records every message box shown (its text and flags) and hands out queued answers in
    // order. answers scripts modal dialogs and the colour chooser.
    platform::ScopedRecordingBoxes boxes;
    dialogs::ScopedDialogAnswers answers;
};

TEST_F(ImageEditor, ZoomStepsAndTheirButtons) {
    auto editor = Editor(Distinct(20, 10));
    struct Step {
        void (TfrmImage::*Click)();
        int Zoom;
        bool Minus;
        bool Plus;
    };
    // Each step names the handler to call and the expected zoom and button states afterwards. Zoom
    // goes down in steps of 30 from 100: 70, 40, 10. At 10 the minus button turns off, and a
    // further minus stays at 10. Real size returns to 100.
    const Step down[] = {{&TfrmImage::btnZoomMinusClick, 70, true, true},
                         {&TfrmImage::btnZoomMinusClick, 40, true, true},
                         {&TfrmImage::btnZoomMinusClick, 10, false, true},
                         {&TfrmImage::btnZoomMinusClick, 10, false, true},
                         {&TfrmImage::btnZoomRealClick, 100, true, true}};
    for (const Step& s : down) {
        ((*editor).*s.Click)();
        EXPECT_EQ(editor->Model().ZoomPercent, s.Zoom);
        EXPECT_EQ(editor->ZoomMinusButton()->isEnabled(), s.Minus) << s.Zoom;
        EXPECT_EQ(editor->ZoomPlusButton()->isEnabled(), s.Plus) << s.Zoom;
    }
    std::vector<int> up;
    // From 100 each plus adds 30, so click k gives 100 + 30k. Click 1 gives 130 and click 23
    // (index 22) gives 790. Click 24 would give 820 but is capped at 800, where it stays and plus
    // turns off.
    for (int i = 0; i < 25; ++i) {
        editor->btnZoomPlusClick();
        up.push_back(editor->Model().ZoomPercent);
    }
    EXPECT_EQ(up[0], 130);
    EXPECT_EQ(up[22], 790);
    EXPECT_EQ(up[23], 800);
    EXPECT_EQ(up[24], 800);
    EXPECT_FALSE(editor->ZoomPlusButton()->isEnabled());
    // At 800 percent the 20 x 10 picture takes 160 x 80 pixels.
    EXPECT_EQ(editor->View()->size(), QSize(160, 80));
}

TEST_F(ImageEditor, CloseQuestionTable) {
    struct Case {
        const char* Name;
        const char* Format;
        bool Change;
        std::vector<int> Answers;
        // A box records only its text, so each expected message number is turned into text with
        // GetMsgText for the comparison.
        std::vector<int> Asked; // message numbers, by their text
        bool Closes;
        bool Saved;
        const char* Result; // file name in the temp folder, or "" for none
        QByteArray Magic;   // its first bytes
    };
    // The metafile cases ask a second question (30005) before the picture is written as JPEG.
    // Answering no to it keeps the window open and nothing is saved. Each row's Answers list is
    // consumed in the order the boxes appear.
    const Case cases[] = {
        {"nothing changed", "BMP", false, {}, {}, true, false, "", {}},
        {"cancel keeps it open", "BMP", true, {IDCANCEL}, {30004}, false, false, "", {}},
        {"no throws the edit away", "BMP", true, {IDNO}, {30004}, true, false, "", {}},
        {"yes keeps a bitmap", "BMP", true, {IDYES}, {30004}, true, true, "$.BMP", "BM"},
        {"yes keeps a jpeg", "JPG", true, {IDYES}, {30004}, true, true, "$.JPG", "\xFF\xD8"},
        {"metafile refused as jpeg", "WMF", true, {IDYES, IDNO}, {30004, 30005}, false, false, "", {}},
        {"metafile kept as jpeg",
         "WMF",
         true,
         {IDYES, IDYES},
         {30004, 30005},
         true,
         true,
         "$.JPG",
         "\xFF\xD8"},
    };
    for (const Case& c : cases) {
        // The recorder is reset per case so the counts and texts below belong to this case only.
        boxes.boxes.shown.clear();
        boxes.boxes.answers.assign(c.Answers.begin(), c.Answers.end());
        auto editor = Editor(Distinct(8, 6));
        editor->ImageFormat = QString::fromLatin1(c.Format);
        // Command 28 inverts the picture; here it only serves to make the picture modified so
        // closing asks.
        if (c.Change) editor->RunCommand(28);
        EXPECT_EQ(editor->FormCloseQuery(), c.Closes) << c.Name;
        EXPECT_EQ(editor->Saved, c.Saved) << c.Name;
        EXPECT_EQ(boxes.boxes.shown.size(), c.Asked.size()) << c.Name;
        // The loop is bounded by the shorter list, so a count mismatch, already reported above,
        // cannot index past either vector.
        for (size_t i = 0; i < std::min(c.Asked.size(), boxes.boxes.shown.size()); ++i)
            EXPECT_EQ(boxes.boxes.shown[i].text, GetMsgText(c.Asked[i])) << c.Name;
        // An empty Result string means the case expects no file. Only non-empty names are opened
        // and checked for their leading signature bytes ("BM" for BMP, FF D8 for JPEG).
        if (*c.Result) {
            EXPECT_EQ(editor->ResultFile, folder + QString::fromLatin1(c.Result)) << c.Name;
            QFile file(editor->ResultFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.Name;
            EXPECT_EQ(file.read(c.Magic.size()), c.Magic) << c.Name;
            file.close();
            // The result is removed so the next case starts with no file of that name in the
            // folder.
            QFile::remove(editor->ResultFile);
        }
    }
}

TEST_F(ImageEditor, FailedResultSaveLeavesNoOldResultBehind) {
    // A result file of an earlier session must not be taken for this one.
    QFile old(folder + QStringLiteral("$.GIF"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    auto editor = Editor(Distinct(8, 6));
    // Setting the format after loading decides which writer the close will use. A GIF result
    // cannot be written here.
    editor->ImageFormat = QStringLiteral("GIF"); // no writer for it
    editor->RunCommand(28);
    // The answer is queued only now, so it goes to the close question and not to anything asked by
    // the command.
    boxes.boxes.answers = {IDYES};
    // Told, with the file and why, and the window stays so the edit is not lost unasked.
    EXPECT_FALSE(editor->FormCloseQuery());
    EXPECT_FALSE(editor->Saved);
    // The stale "$.GIF" written above is gone after the failed save, so it cannot be read back as
    // this session's result.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("$.GIF")));
    // There are two boxes: the 30004 question, then the failure message with the full path and its
    // cause.
    ASSERT_EQ(boxes.boxes.shown.size(), 2u);
    EXPECT_EQ(
        boxes.boxes.shown[1].text,
        QStringLiteral("편집한 그림을 저장하지 못했습니다.\n다음 파일을 쓸 수 없습니다: %1$.GIF\n그림을 이 "
                       "형식으로 저장할 수 없습니다.")
            .arg(folder));
    // 아니요 then closes without the edit.
    boxes.boxes.answers = {IDNO};
    EXPECT_TRUE(editor->FormCloseQuery());
}

// Save As onto a full or a read-only disk names the file and the cause, and leaves nothing there.
TEST_F(ImageEditor, SaveAsOntoADiskThatCannotTakeItSaysWhy) {
    for (const bool readOnly : {false, true}) {
        // Each round gets its own small tmpfs (256k, 64 inodes). Without mount rights the whole
        // test is skipped and not failed.
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        // One round fills the disk and the other remounts it read-only, which gives the two causes
        // the message must name.
        ASSERT_TRUE(readOnly ? disk.RemountReadOnly() : disk.FillBlocks());
        const QString target = QDir(disk.Path()).filePath(QStringLiteral("copy.bmp"));
        // Hidden files are listed too, so a temporary file left behind by a failed write would
        // show up in the comparison at the end.
        const QStringList before = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
        auto editor = Editor(Distinct(8, 6));
        // The chooser is replaced so Save As gets the target without a dialog. It is reset right
        // after, so later tests do not inherit it.
        dialogs::SetSaveFileChooser(
            [&](QWidget*, const QString&, const QString&, const QString&) { return target; });
        boxes.boxes.shown.clear();
        editor->btnSaveAsClick();
        dialogs::SetSaveFileChooser({});
        // Exactly one box appears: the failure message. Nothing asks about replacing the file,
        // because the file did not exist.
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text,
                  QStringLiteral("그림을 저장하지 못했습니다.\n다음 파일을 쓸 수 없습니다: %1\n%2")
                      .arg(target, readOnly ? QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다.")
                                            : QStringLiteral("디스크 공간이 부족합니다.")));
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), before);
    }
}

// A Temp folder that cannot take the undo step (gone, full): no command runs without it. The editor
// says so, naming the file and the cause, and the picture stays as it was, so nothing is asked at
// the close; a region cut or moved is refused the same way.
TEST_F(ImageEditor, NoCommandRunsWithoutItsUndoStep) {
    const testsupport::SmallFileSystem disk("size=64k,nr_inodes=64,mode=0755");
    struct Case {
        const char* name;
        QString folder;
        QString cause;
    };
    // The missing-folder case always runs. The full-disk case is added only when the tmpfs can be
    // mounted and filled, so the test still checks something without root.
    std::vector<Case> cases = {{"a folder that is not there", QStringLiteral("/nonexistent-folder/"),
                                QStringLiteral("파일이나 폴더가 없습니다.")}};
    if (disk.Mounted() && disk.FillBlocks())
        cases.push_back({"a full disk", disk.Path() + QLatin1Char('/'), QStringLiteral("디스크 공간이 부족합니다.")});
    const QImage start = Distinct(80, 60);
    const QString path = folder + QStringLiteral("p.bmp");
    ASSERT_TRUE(start.save(path));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor's working folder is the unusable one, while the picture itself is loaded from
        // the fixture's folder.
        auto editor = std::make_unique<TfrmImage>(nullptr, c.folder);
        ASSERT_TRUE(editor->LoadPicture(path));
        const QImage loaded = editor->Model().Picture();
        boxes.boxes.shown.clear();
        // Before changing anything, the invert must first write its undo step "$.001" into the
        // working folder. When that write fails, the ring stays empty, the picture stays as it
        // was, and Modified stays false.
        editor->RunCommand(28);
        EXPECT_TRUE(editor->Model().UndoRing().Empty());
        EXPECT_EQ(editor->Model().Picture(), loaded);
        EXPECT_FALSE(editor->Model().Modified);
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        const QString& text = boxes.boxes.shown[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("명령을 실행하지 않았습니다"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.folder + QStringLiteral("$.001"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.cause)) << text.toStdString();

        // Regions are set on the model directly. Cut and move both need an undo step too, so both
        // must be refused with the picture left untouched.
        editor->Model().SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kRectangle, {2, 2}, {20, 20}));
        boxes.boxes.shown.clear();
        editor->btnCutClick();
        // The refused move leaves a fault that TakeStepFault returns. After cut and move together,
        // one box has been shown.
        editor->Model().BeginMove();
        EXPECT_FALSE(editor->Model().Moving());
        EXPECT_FALSE(editor->Model().TakeStepFault().isEmpty());
        EXPECT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_TRUE(editor->Model().HasRegion());
        EXPECT_EQ(editor->Model().Picture(), loaded);
        boxes.boxes.shown.clear();
        // Since nothing changed, closing asks no question at all.
        EXPECT_TRUE(editor->FormCloseQuery());
        EXPECT_TRUE(boxes.boxes.shown.empty());
    }
}

TEST_F(ImageEditor, UndoRestoresStepByStepAndLeavesNoFiles) {
    const QImage start = Distinct(12, 8);
    {
        auto editor = Editor(start);
        // With three undo levels only the newest three steps are kept, so after five commands the
        // files are $.001 to $.003.
        editor->SetMaxUndoLevel(3);
        EXPECT_FALSE(editor->UndoButton()->isEnabled());
        // states[i] is the picture after i commands, so states[0] is the loaded picture.
        std::vector<QImage> states{editor->Model().Picture()};
        for (int command : {28, 10, 11, 34, 28}) {
            editor->RunCommand(command);
            states.push_back(editor->Model().Picture());
        }
        EXPECT_EQ(UndoFiles(), (QStringList{"$.001", "$.002", "$.003"}));
        EXPECT_TRUE(editor->UndoButton()->isEnabled());
        // The three undos give back states[4], states[3] and states[2] in turn. The steps before
        // that were dropped, so undo then turns off.
        for (int i = 4; i >= 2; --i) {
            editor->btnUndoClick();
            EXPECT_EQ(editor->Model().Picture(), states[static_cast<size_t>(i)]) << i;
        }
        EXPECT_FALSE(editor->UndoButton()->isEnabled());
    }
    // The editor went out of scope above, and its undo files went with it.
    EXPECT_TRUE(UndoFiles().isEmpty());
}

TEST_F(ImageEditor, RotatedRegionStaysCentredOnTheOldOne) {
    struct Case {
        QRect Region;
        QRect Placed;
    };
    // left := old left + (old width - new width) / 2, top likewise, with whole-number division.
    for (const Case& c : {Case{{10, 10, 40, 20}, {20, 0, 20, 40}}, Case{{10, 12, 41, 21}, {20, 2, 21, 41}}}) {
        const QImage start = Distinct(80, 60);
        auto editor = Editor(start);
        // RegionPath takes an end corner one past the last pixel, while QRect::bottomRight is
        // inclusive, hence the +1 on both axes.
        editor->Model().SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kRectangle, c.Region.topLeft(),
                                                      c.Region.bottomRight() + QPoint(1, 1)));
        ASSERT_EQ(editor->Model().RegionBounds(), c.Region);
        editor->RunCommand(34);
        const QImage& p = editor->Model().Picture();
        EXPECT_EQ(p.size(), start.size());
        // The placed rectangle is clipped to the picture, since a centred turn can reach past its
        // edges.
        EXPECT_EQ(editor->Model().RegionBounds(), c.Placed & p.rect());
        // The region's top-left pixel turned to the top-right of the placed region.
        if (c.Placed.top() >= 0) {
            // A clockwise turn sends the region's top-left pixel to the placed region's top-right
            // pixel.
            EXPECT_EQ(p.pixel(c.Placed.right(), c.Placed.top()), start.pixel(c.Region.topLeft()));
        }
        // Outside both regions nothing changed; inside the old one but outside the new the old content stays.
        EXPECT_EQ(p.pixel(70, 50), start.pixel(70, 50));
        // (12,12) lies inside the old rectangle (x 10 to 49) but left of the new one (x from 20),
        // so it keeps its original pixel.
        EXPECT_EQ(p.pixel(12, 12), start.pixel(12, 12));
    }
}

TEST_F(ImageEditor, CommandsWithARegionChangeOnlyItsContent) {
    const QImage start = Distinct(40, 30);
    auto editor = Editor(start);
    editor->Model().SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kEllipse, {0, 0}, {20, 20}));
    editor->RunCommand(28);
    const QImage& p = editor->Model().Picture();
    // The invert flips the RGB bits and leaves alpha alone, hence XOR with 0x00ffffff. It applies
    // only inside the ellipse drawn in the 20 x 20 box.
    EXPECT_EQ(p.pixel(10, 10), start.pixel(10, 10) ^ 0x00ffffffu); // centre of the ellipse
    EXPECT_EQ(p.pixel(0, 0), start.pixel(0, 0));                   // corner of its box, outside it
    EXPECT_EQ(p.pixel(30, 25), start.pixel(30, 25));
    // The picture reports 24 bits per pixel after the region command.
    EXPECT_EQ(dialogs::BitsPerPixel(p), 24);

    // Grey scale with a region takes the whole picture to 8 bits per pixel.
    editor->RunCommand(19);
    EXPECT_EQ(editor->Model().Picture().depth(), 8);
    EXPECT_EQ(editor->Model().Background()->depth(), 8);
}

TEST_F(ImageEditor, ColourResolutionWithARegionReachesTheWholePicture) {
    auto editor = Editor(Distinct(40, 30));
    editor->Model().SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kRectangle, {5, 5}, {15, 15}));
    // The dialog is found as the value dialog. Its first control is a combo showing the current 24
    // bits, and index 1 picks 8 bits before it is accepted.
    answers.Modal([](QDialog& d) {
        auto& values = dynamic_cast<dialogs::TImageValueDialog&>(d);
        EXPECT_EQ(qobject_cast<QComboBox*>(values.Control(0))->currentText(), QStringLiteral("24"));
        qobject_cast<QComboBox*>(values.Control(0))->setCurrentIndex(1); // 8 bits
        return int(QDialog::Accepted);
    });
    editor->RunCommand(20);
    EXPECT_EQ(editor->Model().Picture().format(), QImage::Format_Indexed8);
    EXPECT_EQ(editor->Model().Background()->format(), QImage::Format_Indexed8);
    // The information line is refreshed with the new depth after the command.
    EXPECT_TRUE(editor->InfoLine().contains(QStringLiteral(" 8 BPP")));
}

TEST_F(ImageEditor, LongWorkShowsTheProgressWindowWhoseStopButtonStopsIt) {
    auto editor = Editor(Distinct(8, 6));
    bool windowSeen = false;
    // The operation runs 200 steps of 10 ms and asks progress before each one. A false answer from
    // progress makes it return no result, which ends the operation.
    const bool ok = editor->RunOperation(
        QStringLiteral("slow"), [&](const QImage& w, const dialogs::TFilterProgress& progress) {
            for (int i = 0; i < 200; ++i) {
                QThread::msleep(10);
                if (!progress(i, 200)) return std::optional<dialogs::TImageResult>();
                // The first time the progress window is found, its label is checked against the
                // operation's title and its stop button is clicked. The following progress call
                // then reports the stop.
                if (TfrmPrintProg* window = TfrmPrintProg::Active(); window && !windowSeen) {
                    windowSeen = true;
                    EXPECT_EQ(window->lbProgress->text(), QStringLiteral("slow"));
                    window->btAbort->click();
                }
            }
            return std::optional(dialogs::TImageResult{w, {}});
        });
    EXPECT_TRUE(windowSeen);
    EXPECT_FALSE(ok);
    // The window is gone once RunOperation returns.
    EXPECT_EQ(TfrmPrintProg::Active(), nullptr);
    // Stopped by the user: no error box, no step, the picture as it was.
    EXPECT_TRUE(boxes.boxes.shown.empty());
    EXPECT_TRUE(editor->Model().UndoRing().Empty());
    // Distinct is deterministic, so a fresh 8 x 6 picture equals the loaded one pixel for pixel.
    EXPECT_EQ(editor->Model().Picture(), Distinct(8, 6));
}

TEST_F(ImageEditor, CutWithAndWithoutARegion) {
    const QImage start = Distinct(40, 30);
    auto editor = Editor(start);
    EXPECT_FALSE(editor->CutButton()->isEnabled());
    // Without a region the button is off, but calling the handler directly copies the whole
    // picture to the clipboard. It leaves the picture unchanged and adds no undo step.
    editor->btnCutClick();
    EXPECT_EQ(editor->Model().Picture(), start);
    EXPECT_TRUE(editor->Model().UndoRing().Empty());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), start.size());

    editor->Model().SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kRectangle, {5, 6}, {15, 26}));
    // The region was set on the model directly, so the button states must be refreshed before the
    // cut button turns on.
    editor->UpdateImageInfo();
    EXPECT_TRUE(editor->CutButton()->isEnabled());
    // Cutting through menu label 15 crops the picture to the 10 x 20 region from (5,6) to (15,26).
    // Pixel (0,0) comes from (5,6), and the region is dropped.
    editor->ClickMenuLabel(15);
    EXPECT_EQ(editor->Model().Picture().size(), QSize(10, 20));
    EXPECT_EQ(editor->Model().Picture().pixel(0, 0), start.pixel(5, 6));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(10, 20));
    EXPECT_FALSE(editor->Model().HasRegion());
    // The cut is a change: it can be undone and closing asks.
    editor->btnUndoClick();
    EXPECT_EQ(editor->Model().Picture(), start);
    // After the undo the picture matches the start, yet closing still asks once; IDNO answers that
    // single question.
    boxes.boxes.answers = {IDNO};
    EXPECT_TRUE(editor->FormCloseQuery());
    EXPECT_EQ(boxes.boxes.shown.size(), 1u);
}

// After a command is chosen the menu labels take their colours again; the cut stays disabled, and
// looks so, until a region is drawn.
TEST_F(ImageEditor, CutLooksDisabledAfterACommandWithoutARegion) {
    auto editor = Editor(Distinct(40, 30));
    // Choosing a command from the menu recolours the labels, and the cut label must come back
    // disabled because there is no region.
    editor->ClickMenuLabel(10); // horizontal flip
    QLabel* cut = editor->MenuLabel(15);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(editor->CutButton()->isEnabled());
    // Darkest grey levels of the drawn label check how it looks: above 80 while disabled, below 40
    // once a region turns it on.
    EXPECT_GT(testsupport::DarkestGray(*cut), 80);
    editor->Model().SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kRectangle, {5, 6}, {15, 26}));
    editor->UpdateImageInfo();
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_LT(testsupport::DarkestGray(*cut), 40);
}

TEST_F(ImageEditor, MouseDrawsARegionAndMovesItsContent) {
    const QImage start = Distinct(60, 40);
    auto editor = Editor(start);
    // The editor is shown so the view receives the simulated mouse events. At the 100 percent zoom
    // set by loading, view points equal picture pixels.
    editor->show();
    dialogs::TImageView* view = editor->View();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(view, QPoint(20, 15));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(30, 20));
    ASSERT_TRUE(editor->Model().HasRegion());
    // Press at (10,10) and release at (30,20) give a region 20 x 10 wide and high, with the
    // release point as its exclusive end.
    EXPECT_EQ(editor->Model().RegionBounds(), QRect(10, 10, 20, 10));
    EXPECT_TRUE(editor->CutButton()->isEnabled());

    // Pressing inside the region drags its content. The move by (10,10) shifts the bounds to
    // (20,20), and pixel (10,10) lands there. The move marks the picture modified and adds an undo
    // step.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseMove(view, QPoint(25, 25));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(editor->Model().RegionBounds(), QRect(20, 20, 20, 10));
    EXPECT_EQ(editor->Model().Picture().pixel(20, 20), start.pixel(10, 10));
    EXPECT_TRUE(editor->Model().Modified);
    EXPECT_FALSE(editor->Model().UndoRing().Empty());

    // A click outside drops the region; with drawing off no new one is drawn.
    editor->RunCommand(2);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_FALSE(editor->Model().HasRegion());
    editor->Model().Modified = false;
}

TEST_F(ImageEditor, ValueDialogsStartFromTheirValuesAndCancelChangesNothing) {
    const QImage start = Distinct(40, 30);
    auto editor = Editor(start);
    answers.Modal([](QDialog& d) {
        auto& values = dynamic_cast<dialogs::TImageValueDialog&>(d);
        auto* width = qobject_cast<QSpinBox*>(values.Control(0));
        auto* height = qobject_cast<QSpinBox*>(values.Control(1));
        EXPECT_EQ(width->value(), 40);
        EXPECT_EQ(height->value(), 30);
        width->setValue(10);
        height->setValue(5);
        return int(QDialog::Accepted);
    });
    editor->RunCommand(14);
    EXPECT_EQ(editor->Model().Picture().size(), QSize(10, 5));

    answers.Modal([](QDialog&) { return int(QDialog::Rejected); });
    // The step count is taken after the resize, so any later growth would come from a cancelled
    // dialog.
    const size_t steps = editor->Model().UndoRing().Steps().size();
    // Every dialog here is rejected, so each command must add no step and keep the 10 x 5 size.
    for (int command : {13, 21, 25, 37, 41, 44, 46, 49, 56}) {
        editor->RunCommand(command);
        EXPECT_EQ(editor->Model().UndoRing().Steps().size(), steps) << command;
        EXPECT_EQ(editor->Model().Picture().size(), QSize(10, 5)) << command;
    }
    // The colour chooser returning nothing counts as a cancel for command 29. Returning red makes
    // command 29 leave pixel (3,3) red.
    answers.Color([](const QColor&, QWidget*) { return std::nullopt; });
    editor->RunCommand(29);
    EXPECT_EQ(editor->Model().UndoRing().Steps().size(), steps);
    answers.Color([](const QColor&, QWidget*) { return std::optional(QColor(Qt::red)); });
    editor->RunCommand(29);
    EXPECT_EQ(editor->Model().Picture().pixel(3, 3), qRgb(255, 0, 0));
}

TEST_F(ImageEditor, EveryDialogCommandRunsWithItsStartingValues) {
    // Every modal dialog is accepted unchanged, and the colour chooser always gives blue, so each
    // command runs with its starting values.
    answers.Modal([](QDialog&) { return int(QDialog::Accepted); });
    answers.Color([](const QColor&, QWidget*) { return std::optional(QColor(Qt::blue)); });
    for (const dialogs::TImageCommand& command : dialogs::ImageCommands()) {
        // A fresh editor per command keeps one command's result from feeding the next.
        auto editor = Editor(Distinct(16, 12));
        editor->RunCommand(command.Number);
        // The streamed text is built only when the expectation fails, so front() is reached only
        // when a box was actually shown.
        EXPECT_TRUE(boxes.boxes.shown.empty())
            << command.Number << " " << boxes.boxes.shown.front().text.toStdString();
        EXPECT_FALSE(editor->Model().Picture().isNull()) << command.Number;
        editor->Model().Modified = false;
    }
}

TEST_F(ImageEditor, HeadersRunNothingAndTheArrowGroupsFold) {
    auto editor = Editor(Distinct(8, 6));
    // Group headers and numbers outside the command list (0, 57, -999) run nothing and leave the
    // undo ring empty.
    for (int header : {1, 8, 9, 12, 16, 17, 18, 26, 27, 0, 57, -999}) {
        editor->RunCommand(header);
        EXPECT_TRUE(editor->Model().UndoRing().Empty()) << header;
    }
    EXPECT_FALSE(editor->MenuLabel(34)->isVisibleTo(editor.get()));
    // Opening arrow group 12 shows its label 34, marks the header with the down arrow and names
    // the group in the caption line.
    editor->ClickMenuLabel(12);
    EXPECT_TRUE(editor->MenuLabel(34)->isVisibleTo(editor.get()));
    EXPECT_TRUE(editor->MenuLabel(12)->text().startsWith(QString::fromUtf8("▼")));
    EXPECT_EQ(editor->LabelCaptionInfo(), QString::fromUtf8("회전(Rotate) ,"));
    // Opening group 17 folds group 12, so one arrow group is open at a time. Label 43 stays hidden
    // even inside the open group, and a second click on 17 folds it.
    editor->ClickMenuLabel(17);
    EXPECT_FALSE(editor->MenuLabel(34)->isVisibleTo(editor.get()));
    EXPECT_TRUE(editor->MenuLabel(38)->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->MenuLabel(43)->isVisibleTo(editor.get())); // despeckle stays hidden
    editor->ClickMenuLabel(17);
    EXPECT_FALSE(editor->MenuLabel(38)->isVisibleTo(editor.get()));
    // Plain groups are always open.
    EXPECT_TRUE(editor->MenuLabel(28)->isVisibleTo(editor.get()));
    // Clicking a command label in a plain group runs it: the caption names it and an undo step
    // appears.
    editor->ClickMenuLabel(28);
    EXPECT_EQ(editor->LabelCaptionInfo(), QString::fromUtf8("반전(Invert) ,"));
    EXPECT_FALSE(editor->Model().UndoRing().Empty());
    editor->Model().Modified = false;
}

TEST_F(ImageEditor, InformationLine) {
    // A 24-bit PNG.
    const QString path = folder + QStringLiteral("p.png");
    // The 3 x 2 picture is saved as 24-bit PNG, and the line reports that depth and the file's
    // size on disk in bytes.
    ASSERT_TRUE(Distinct(3, 2).convertToFormat(QImage::Format_RGB888).save(path));
    TfrmImage editor(nullptr, folder);
    ASSERT_TRUE(editor.LoadPicture(path));
    EXPECT_EQ(editor.InfoLine(),
              QString::fromUtf8("이미지 정보 : 크기 3 X 2,  24 BPP,  용량 %1 b").arg(QFileInfo(path).size()));
}

// The box says why in Korean, the operation's own sentence as it stands (no English "Error: "
// before it).
TEST_F(ImageEditor, FailedOperationReportsAndLeavesNoStep) {
    auto editor = Editor(Distinct(8, 6));
    // ResizeImage refuses a width of 0, so the operation fails. The box shows the failure sentence
    // unchanged.
    const bool ok =
        editor->RunOperation(QStringLiteral("x"), [](const QImage& image, const dialogs::TFilterProgress&) {
            return dialogs::ResizeImage(image, 0, 6);
        });
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("그림의 크기를 0 X 6(으)로 바꿀 수 없습니다."));
    EXPECT_TRUE(editor->Model().UndoRing().Empty());
    EXPECT_FALSE(editor->Model().Modified);
}

TEST_F(ImageEditor, SaveAsAsksBeforeReplacingAFile) {
    auto editor = Editor(Distinct(8, 6));
    const QString target = folder + QStringLiteral("copy.bmp");
    QString filterSeen;
    // The chooser records the filter it was offered. For the default BMP format that filter is
    // "Bitmaps (*.bmp)".
    dialogs::SetSaveFileChooser([&](QWidget*, const QString&, const QString& filter, const QString&) {
        filterSeen = filter;
        return target;
    });
    // The target does not exist yet, so the first save asks nothing and writes a non-empty file.
    editor->btnSaveAsClick();
    EXPECT_EQ(filterSeen, QStringLiteral("Bitmaps (*.bmp)"));
    EXPECT_TRUE(boxes.boxes.shown.empty());
    const qint64 first = QFileInfo(target).size();
    EXPECT_GT(first, 0);
    editor->RunCommand(34); // turned: other size on disk is not needed, the question is
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = saved.readAll();
    saved.close();
    // Enter takes the default, 아니요: the file stays as it was. The question names it.
    editor->btnSaveAsClick();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text,
              QDir::toNativeSeparators(target) + QStringLiteral("\r\n\r\n") + GetMsgText(30007));
    EXPECT_EQ(platform::boxLayout(boxes.boxes.shown[0].flags).defaultButton, IDNO);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), firstBytes);
    saved.close();
    // With IDYES queued the file is replaced by the turned picture, so its bytes now differ.
    boxes.boxes.answers = {IDYES};
    editor->btnSaveAsClick();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_NE(saved.readAll(), firstBytes);
    dialogs::SetSaveFileChooser({});
    editor->Model().Modified = false;
}

// ----- The hand-over of an image object's picture.

TEST_F(ImageEditor, HandOverRunsACommandWithoutShowingTheEditor) {
    struct Case {
        const char* Format;
        int StartCommand;
        QSize Size;
        const char* ResultName;
    };
    // Each format is encoded, handed over and run with one start command. The resulting size shows
    // whether the picture was turned (20 x 10 becomes 10 x 20) or kept.
    for (const Case& c : {Case{"BMP", 3034, {10, 20}, "$.BMP"}, Case{"JPG", 3010, {20, 10}, "$.JPG"},
                          Case{"PNG", 3035, {10, 20}, "$.PNG"}}) {
        const std::optional<TVLPicture> picture =
            TVLPicture::FromData(dialogstest::Encoded(Distinct(20, 10), c.Format));
        ASSERT_TRUE(picture) << c.Format;
        dialogs::TImageEditRequest request{folder, 50, c.StartCommand};
        // The editor is never shown. The result file named after the format stays in the folder,
        // next to the hand-over file "$.$$$".
        const std::optional<TVLPicture> result = dialogs::RunPictureCommand(nullptr, *picture, request);
        ASSERT_TRUE(result) << c.Format;
        EXPECT_EQ(QSize(result->Width(), result->Height()), c.Size) << c.Format;
        EXPECT_TRUE(QFile::exists(folder + QString::fromLatin1(c.ResultName))) << c.Format;
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("$.$$$")));
    }
    // After the hand-overs no undo files remain in the folder.
    EXPECT_TRUE(UndoFiles().isEmpty());
}

// A Temp folder that cannot take the hand-over file (full, read-only): the editor does not open and
// says which file and why, once.
TEST_F(ImageEditor, AHandOverThatCannotBeWrittenSaysWhy) {
    const std::optional<TVLPicture> picture =
        TVLPicture::FromData(dialogstest::Encoded(Distinct(20, 10), "BMP"));
    ASSERT_TRUE(picture);
    for (const bool readOnly : {false, true}) {
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        ASSERT_TRUE(readOnly ? disk.RemountReadOnly() : disk.FillBlocks());
        boxes.boxes.shown.clear();
        const QString temp = disk.Path() + QLatin1Char('/');
        // Writing "$.$$$" fails on the full or read-only disk, so no picture comes back and one
        // box names the file and the cause.
        EXPECT_FALSE(dialogs::RunPictureCommand(nullptr, *picture, {temp, 50, 3034}));
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text,
                  QStringLiteral("그림 편집기를 열지 못했습니다.\n다음 파일을 쓸 수 없습니다: %1$.$$$\n%2")
                      .arg(temp, readOnly ? QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다.")
                                          : QStringLiteral("디스크 공간이 부족합니다.")));
    }
}

TEST_F(ImageEditor, HandOverEditsModallyAndGivesTheKeptPicture) {
    const QImage start = Distinct(6, 4);
    const std::optional<TVLPicture> picture = TVLPicture::FromData(dialogstest::Encoded(start, "BMP"));
    ASSERT_TRUE(picture);
    for (const int answer : {IDYES, IDNO}) {
        boxes.boxes.answers = {answer};
        // The scripted modal answer receives the editor itself. It inverts, then closes it, which
        // triggers the close question answered from the queue. The dialog's own return code does
        // not decide the result.
        answers.Modal([](QDialog& d) {
            auto& editor = dynamic_cast<TfrmImage&>(d);
            editor.RunCommand(28);
            editor.close();
            return int(QDialog::Rejected);
        });
        // Start command 0 is in the list above that runs nothing, so the only change is the
        // scripted invert.
        const std::optional<TVLPicture> result = dialogs::EditPicture(nullptr, *picture, {folder, 50, 0});
        // Answering no throws the edit away, so no picture is handed back.
        if (answer == IDNO) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Kind(), kPictureBitmap);
        // Answering yes gives back a bitmap whose pixels are the inverted originals.
        EXPECT_EQ(result->Image().pixel(1, 1), start.pixel(1, 1) ^ 0x00ffffffu);
    }
}

} // namespace
