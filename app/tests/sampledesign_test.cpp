// The sample-design window and the main window's sample button: thumbnails paired with their
// designs, the preview's zoom steps, the apply rules and what the main window shows afterwards.
#include "app/container.h"
#include "app/sampledesign.h"
#include "app/texts.h"
#include "appfixture.h"
#include "common/uitext.h"
#include "designer/undorecorder.h"
#include "dialogs/dialogframe.h"
#include "platform/inifile.h"
#include "setup/tests/zipfixtures.h"
#include "testsupport/downloadserver.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using common::UiText;

// modalRuns counts how often the sample window was actually run, so the tests can tell whether it
// opened at all.
class SampleDesigns : public apptest::MainWindowTest {
protected:
    // The trailing slash lets callers append file names directly.
    QString sampleFolder(const QString& code) const { return settings.CDTemplateDir + code + "/"; }

    // A design of sheet 7392 with rectangles of the given widths, written as a template, and the
    // main window left without a design.
    void writeDesign(const QString& path, const std::vector<int>& widths) {
        ApplySheet("7392");
        for (const int width : widths) AddRect(5, 5, width, 10);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(app::SaveDesignContainer(designer(), window->SheetNames(), {}, path, "7.0"));
        // Clearing the modified flag lets CloseDesign close without asking to save, so the main
        // window is left with no design for the test itself to set up.
        designer().SetModified(false);
        ASSERT_TRUE(window->CloseDesign());
    }
    static void writePicture(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        // A plain 156 by 120 bitmap is enough to act as a thumbnail.
        QImage picture(156, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(path, "BMP"));
    }

    // Opens the sample window through the button; inside, act runs on the shown window.
    void pressSampleButton(const QString& code, const std::function<void(TfrmSampleDesign&)>& act) {
        // The button acts on the sheet code selected in the main window's list, so that code is
        // made current first; the test stops if the code is not listed.
        const QList<QListWidgetItem*> items = window->SheetCodes()->findItems(code, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        window->SheetCodes()->setCurrentItem(items.front());
        dialogs::ScopedDialogAnswers answers;
        // Replaces running the dialog for the life of answers: the window is shown, act drives it,
        // and the result its own buttons set is returned as the dialog's result.
        answers.Modal([&](QDialog& dialog) {
            ++modalRuns;
            auto& samples = dynamic_cast<TfrmSampleDesign&>(dialog);
            samples.show();
            act(samples);
            const int result = samples.result();
            samples.hide();
            return result;
        });
        window->SampleDesignButton()->click();
    }
    // The row that shows the picture (its name is the item's tip).
    static int rowOf(const TfrmSampleDesign& samples, const QString& picture) {
        for (int row = 0; row < samples.ilstSample->count(); ++row)
            if (samples.ilstSample->item(row)->toolTip() == picture) return row;
        // -1 when no row shows that picture.
        return -1;
    }

    int modalRuns = 0;
};

TEST(SampleFileKind, ByTheExtensionsInTheName) {
    const std::pair<const char*, int> cases[] = {
        {"/t/7392/a.dgt", 1}, {"/t/a.dgn", 1}, {"/t/a.dgm", 2},  {"/t/a.dgo", 3}, {"/t/a.dgt.dgo", 3},
        {"/t/a.DGT", 0},      {"/t/a.png", 0}, {"/t/a.dgtx", 1}, {"/t/dgt", 0},   {"/t/x.dgm.dgn", 2},
    };
    // The kind comes from extensions in the name, matched in lower case only: .dgt, .dgn and .dgtx
    // give 1, .dgm 2, .dgo 3, and .DGT, .png or a bare "dgt" give 0; with two extensions the cases
    // show dgo winning over dgt and dgm over dgn.
    for (const auto& [name, kind] : cases) EXPECT_EQ(app::SampleFileKind(name), kind) << name;
}

// The zooms the button gives from zoom on until it disables itself.
std::vector<int> zoomsFrom(int zoom, bool out) {
    std::vector<int> zooms;
    // Each zoom is recorded, including the one at which the button turns itself off, so the last
    // element is the end of the range.
    for (bool enabled = true; enabled;) {
        const app::TSampleZoomStep step = out ? app::SampleZoomedOut(zoom) : app::SampleZoomedIn(zoom);
        zoom = step.Zoom;
        enabled = out ? step.ZoomOutEnabled : step.ZoomInEnabled;
        zooms.push_back(zoom);
    }
    return zooms;
}

TEST(SampleZoom, StepsOfThirtyBetweenFortyAndFourHundred) {
    // From 100, zooming out gives 70 with the button still on, then 40 with it off.
    EXPECT_EQ(zoomsFrom(100, true), (std::vector<int>{70, 40}));
    EXPECT_EQ(zoomsFrom(40, false),
              (std::vector<int>{70, 100, 130, 160, 190, 220, 250, 280, 310, 340, 370, 400}));
    // Odd zooms from elsewhere stop at the ends too.
    EXPECT_EQ(zoomsFrom(55, true), std::vector<int>{40});
    EXPECT_EQ(zoomsFrom(380, false), std::vector<int>{400});
}

// zz.dgt has no picture, so only the four pictures are listed, sorted without regard to case;
// c.bmp has no matching design and gets an empty Design.
TEST_F(SampleDesigns, ThumbnailsPairWithTheirDesignsWhateverTheCase) {
    const QString folder = sampleFolder("7392");
    for (const char* picture : {"abc.bmp", "B.BMP", "c.bmp", "Aardvark.Bmp"}) writePicture(folder + picture);
    for (const char* design : {"abc.dgt", "b.DGT", "zz.dgt", "aardvark.dgt"})
        ASSERT_TRUE(apptest::WriteAll(folder + design, "x"));
    const std::vector<app::TSampleThumbnail> found = app::SampleThumbnailsIn(folder);
    ASSERT_EQ(found.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"Aardvark.Bmp", "aardvark.dgt"}, {"abc.bmp", "abc.dgt"}, {"B.BMP", "b.DGT"}, {"c.bmp", ""}};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(QFileInfo(found[i].Picture).fileName(), expected[i].first);
        EXPECT_EQ(found[i].Design.isEmpty() ? QString() : QFileInfo(found[i].Design).fileName(),
                  QString::fromUtf8(expected[i].second));
    }
}

TEST_F(SampleDesigns, TheChosenThumbnailPreviewsItsOwnDesign) {
    const QString folder = sampleFolder("7392");
    writeDesign(folder + "abc.dgt", {10});
    writeDesign(folder + "b.DGT", {10, 20, 30});
    writeDesign(folder + "empty.dgt", {});
    for (const char* picture : {"abc.bmp", "B.BMP", "empty.bmp", "lonely.bmp"})
        writePicture(folder + picture);

    pressSampleButton("7392", [&](TfrmSampleDesign& samples) {
        ASSERT_EQ(samples.ilstSample->count(), 4);
        // The preview works in its own temporary folder, not the main designer's.
        EXPECT_NE(samples.vlSampleDesign->TempFolder, designer().TempFolder);
        const struct {
            const char* picture;
            int objects;
            bool canApply;
        } cases[] = {
            {"B.BMP", 3, true}, {"abc.bmp", 1, true}, {"empty.bmp", 0, false}, {"lonely.bmp", 0, false}};
        for (const auto& c : cases) {
            samples.ilstSample->setCurrentRow(rowOf(samples, c.picture));
            EXPECT_EQ(samples.vlSampleDesign->ObjectCount(), c.objects) << c.picture;
            EXPECT_EQ(samples.btnOK->isEnabled(), c.canApply) << c.picture;
        }
        samples.btnCancel2->click();
    });
    EXPECT_EQ(modalRuns, 1);
    // Cancel closes the window without touching the main design, which writeDesign left with no
    // objects.
    EXPECT_EQ(designer().ObjectCount(), 0) << "cancel applies nothing";
}

// A sample that cannot be shown is told once when it is chosen, naming its design and why: its
// design missing, a folder, a named pipe, unreadable or of the oldest format. A good sample beside
// them previews without a word.
TEST_F(SampleDesigns, ASampleThatCannotBeShownSaysWhy) {
    const QString folder = sampleFolder("7392");
    writeDesign(folder + "good.dgt", {10});
    ASSERT_TRUE(QDir().mkpath(folder + "folder.dgt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "pipe.dgt").constData(), 0600), 0);
    ASSERT_TRUE(QFile::copy(apptest::SourcePath("files/tests/data/version5.dgn"), folder + "old.dgt"));
    ASSERT_TRUE(apptest::WriteAll(folder + "locked.dgt", "x"));
    ASSERT_TRUE(QFile::setPermissions(folder + "locked.dgt", QFileDevice::Permissions{}));
    // Root can read the locked file anyway, so that case is skipped when running as root.
    const bool root = ::geteuid() == 0; // reads every file whatever its permissions
    for (const char* picture : {"good.bmp", "lonely.bmp", "folder.bmp", "pipe.bmp", "old.bmp", "locked.bmp"})
        writePicture(folder + picture);
    const struct {
        const char* picture;
        const char* design;
        const char* why; // nothing: previews
    } cases[] = {
        {"lonely.bmp", "lonely.dgt", "파일이 없습니다."},
        {"folder.bmp", "folder.dgt", "파일이 아니라 폴더입니다."},
        {"pipe.bmp", "pipe.dgt", "일반 파일이 아닙니다"},
        {"old.bmp", "old.dgt", "예전 형식(버전 5)"},
        {"locked.bmp", "locked.dgt", root ? "" : "권한이 없습니다."},
        {"good.bmp", "good.dgt", nullptr},
    };
    pressSampleButton("7392", [&](TfrmSampleDesign& samples) {
        ASSERT_EQ(samples.ilstSample->count(), 6);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.picture);
            // An empty reason marks a case skipped for this run; a null one marks the good sample.
            if (c.why && !*c.why) continue;
            boxes.shown.clear();
            // The message must appear while the row is being chosen, exactly once.
            samples.ilstSample->setCurrentRow(rowOf(samples, c.picture));
            if (!c.why) {
                EXPECT_TRUE(boxes.shown.empty());
                EXPECT_EQ(samples.vlSampleDesign->ObjectCount(), 1);
                EXPECT_TRUE(samples.btnOK->isEnabled());
                continue;
            }
            ASSERT_EQ(boxes.shown.size(), 1u);
            // The message names the design's full path, not only the picture's.
            EXPECT_TRUE(boxes.shown[0].text.contains(folder + c.design)) << boxes.shown[0].text.toStdString();
            EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8(c.why)))
                << boxes.shown[0].text.toStdString();
            EXPECT_FALSE(samples.btnOK->isEnabled());
        }
        samples.btnCancel2->click();
    });
}

TEST_F(SampleDesigns, ZoomButtonsStepThePreview) {
    writeDesign(sampleFolder("7392") + "a.dgt", {10});
    writePicture(sampleFolder("7392") + "a.bmp");
    pressSampleButton("7392", [&](TfrmSampleDesign& samples) {
        TVLDesigner& preview = *samples.vlSampleDesign;
        ASSERT_EQ(preview.Zoom(), 100);
        const struct {
            QToolButton* button;
            int zoom;
            bool outEnabled, inEnabled;
        } steps[] = {
            {samples.btnZOut, 70, true, true}, {samples.btnZOut, 40, false, true},
            {samples.btnZIn, 70, true, true},  {samples.btnZReal, 100, true, true},
            {samples.btnZIn, 130, true, true},
        };
        for (const auto& s : steps) {
            s.button->click();
            EXPECT_EQ(preview.Zoom(), s.zoom);
            EXPECT_EQ(samples.btnZOut->isEnabled(), s.outEnabled) << s.zoom;
            EXPECT_EQ(samples.btnZIn->isEnabled(), s.inEnabled) << s.zoom;
        }
        // From 130 nine steps reach 400; the button is off after that, and clicking a disabled Qt
        // button does nothing, so the extra clicks leave the zoom at 400.
        for (int i = 0; i < 12; ++i) samples.btnZIn->click();
        EXPECT_EQ(preview.Zoom(), 400);
        EXPECT_FALSE(samples.btnZIn->isEnabled());
        EXPECT_TRUE(preview.Sheet().Visible());
        samples.btnCancel2->click();
    });
}

TEST_F(SampleDesigns, ApplyingPutsTheSampleOnTheMainDesigner) {
    writeDesign(sampleFolder("7392") + "a.dgt", {10, 20});
    writePicture(sampleFolder("7392") + "a.bmp");
    // The user's own design, modified, with an undo step.
    ApplySheet("7392");
    // The user's own design is left modified with one undo step, so applying must ask to save it
    // and must then clear the undo history.
    TVLGraphic* own = AddRect(1, 1, 5, 5);
    designer::TVLUndoRecorder* undo = designer::UndoOf(designer());
    ASSERT_NE(undo, nullptr);
    undo->RecordGeometryUndo({own});
    ASSERT_GT(undo->StepCount(), 0);
    // The single answer No goes to the save question for the user's design.
    boxes.answers = {platform::IDNO}; // do not save it

    pressSampleButton("7392", [&](TfrmSampleDesign& samples) {
        ASSERT_TRUE(samples.btnOK->isEnabled());
        samples.btnOK->click();
        EXPECT_EQ(samples.result(), QDialog::Accepted);
    });
    ASSERT_EQ(boxes.shown.size(), 1u) << "the modified design was offered for saving";
    EXPECT_EQ(designer().ObjectCount(), 2);
    // The applied sample gets a new-design file name in the design folder and is marked modified,
    // so it is not mistaken for the template it came from.
    EXPECT_EQ(settings.CurrentFileName, settings.DesignDir + UiText("새 디자인.dgo"));
    EXPECT_TRUE(window->windowTitle().contains(UiText("새 디자인.dgo")));
    EXPECT_EQ(undo->StepCount(), 0) << "no undo step leads back to the replaced design";
    EXPECT_EQ(window->SidePanelPage(), app::kLabelSheetPage);
    EXPECT_EQ(window->findChild<QLabel*>("lblPrvInform")->text(), app::MsgText(91) + " - 7392");
    EXPECT_TRUE(designer().Modified());
    EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);
    // One button per label of the sheet (7392 has two).
    ASSERT_NE(window->LabelButton(2), nullptr);
    EXPECT_TRUE(window->LabelButton(2)->isVisibleTo(window.get()));
    // Sheet 7392 has two labels, so button 2 is shown and button 3 is either absent or hidden.
    EXPECT_TRUE(window->LabelButton(3) == nullptr || !window->LabelButton(3)->isVisibleTo(window.get()));
    EXPECT_EQ(window->SampleFolderCode, "7392");
}

TEST_F(SampleDesigns, KeepingWhatIsThereAppliesNothing) {
    writeDesign(sampleFolder("7392") + "a.dgt", {10, 20});
    writePicture(sampleFolder("7392") + "a.bmp");
    ApplySheet("7392");
    AddRect(1, 1, 5, 5);

    // Cancel to the save question of the main design: the window stays, nothing changes.
    boxes.answers = {platform::IDCANCEL};
    pressSampleButton("7392", [&](TfrmSampleDesign& samples) {
        samples.btnOK->click();
        EXPECT_NE(samples.result(), QDialog::Accepted);
        EXPECT_TRUE(samples.isVisible());
        // An edited preview is asked about first; No keeps it.
        samples.vlSampleDesign->AddObject(otRect, {10, 10, 40, 30});
        boxes.answers = {platform::IDNO};
        samples.btnOK->click();
        EXPECT_NE(samples.result(), QDialog::Accepted);
        samples.btnCancel2->click();
    });
    // Two questions in all: the main design's save question and then the edited-preview question,
    // whose No also keeps the window open.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(
        boxes.shown[1].text,
        UiText("라벨디자인이 수정되었습니다.\r\n수정된 디자인을 무시하고 해당샘플을 적용하시겠습니까?"));
    // Neither OK applied anything, so the main design keeps its one rectangle and stays modified.
    EXPECT_EQ(designer().ObjectCount(), 1);
    EXPECT_TRUE(designer().Modified());
}

TEST_F(SampleDesigns, AMissingCodeIsOfferedForDownloadAndNoOpensNothing) {
    boxes.answers = {platform::IDNO};
    pressSampleButton("7398", [](TfrmSampleDesign&) {});
    // 7398 has no sample folder, so the button offers a download first; No means the sample window
    // never opens.
    EXPECT_EQ(modalRuns, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, UiText("질의"));
    EXPECT_EQ(boxes.shown[0].text, UiText("7398 코드는 샘플 디자인이 설치 되지 않았습니다.\r\n"
                                          "7398 코드를 지금 다운로드하여 설치하시겠습니까?"));
}

TEST_F(SampleDesigns, AMissingCodeIsDownloadedFromTheServerAndApplied) {
    QTemporaryDir served;
    writeDesign(served.filePath("a.dgt"), {10, 20, 30});
    writePicture(served.filePath("a.bmp"));
    // The served version list names one sample code, 7398, with its archive under SP and the
    // target folder Template.
    const QString list =
        "[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=0\r\n"
        "[ORAVIX_KOR_SAMPLE_ALL]\r\nCNT=1\r\n1_NAME=7398\r\n"
        "[ORAVIX_KOR_SAMPLE]\r\n7398_NAME=7398.zip\r\n7398_DATE=1\r\n7398_SRCP=SP/7398.zip\r\n"
        "7398_TGTP=Template\\\r\n7398_INFO=\r\n";
    QDir().mkpath(served.filePath("PG"));
    QDir().mkpath(served.filePath("SP"));
    ASSERT_TRUE(writeZip(served.filePath("PG/Oravix_Ver.zip"), {{"Oravix_Ver.ini", list.toLatin1()}}));
    ASSERT_TRUE(
        writeZip(served.filePath("SP/7398.zip"), {{"a.bmp", apptest::ReadAll(served.filePath("a.bmp"))},
                                                  {"a.dgt", apptest::ReadAll(served.filePath("a.dgt"))}}));
    const testsupport::DownloadServer server(served.path());
    ASSERT_TRUE(server.running());
    // The local version file's source root is pointed at the test server, so the download reads
    // from served.
    platform::IniFile(settings.CDDir + "Oravix_Ver.ini").writeString("DGNF_ENV", "SRC_ROOT", server.url());

    // Yes to the download question; the sample is then installed and the window opens on it.
    boxes.answers = {platform::IDYES};
    pressSampleButton("7398", [&](TfrmSampleDesign& samples) {
        ASSERT_EQ(samples.ilstSample->count(), 1);
        EXPECT_EQ(samples.vlSampleDesign->ObjectCount(), 3);
        samples.btnOK->click();
    });
    EXPECT_EQ(modalRuns, 1);
    EXPECT_TRUE(QFileInfo(sampleFolder("7398") + "a.dgt").isFile());
    EXPECT_EQ(designer().ObjectCount(), 3);
    EXPECT_EQ(window->SampleCode, "7398");
    EXPECT_EQ(window->findChild<QLabel*>("lblPrvInform")->text(), app::MsgText(91) + " - 7398");
    // After the download the local version file records the sample's archive name.
    EXPECT_EQ(
        platform::IniFile(settings.CDDir + "Oravix_Ver.ini").readString("ORAVIX_KOR_SAMPLE", "7398_NAME", ""),
        "7398.zip");
    EXPECT_TRUE(window->SampleDesignButton()->isEnabled());
}

// Both presses show a message instead of downloading: the first because the current code's sample
// folder exists, the second because no code is selected.
TEST_F(SampleDesigns, TheHiddenDownloadButtonRefusesInstalledCodes) {
    platform::IniFile local(settings.CDDir + "Oravix_Ver.ini");
    local.writeString("ORAVIX_KOR_SAMPLE_ALL", "CNT", "1");
    local.writeString("ORAVIX_KOR_SAMPLE_ALL", "1_NAME", "7392");
    QDir().mkpath(sampleFolder("7392"));
    settings.CurrentSheetCode = "7392";
    window->btnSPDownloadClick();
    settings.CurrentSheetCode.clear();
    window->btnSPDownloadClick();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, UiText("7392코드는 샘플디자인이 설치되어 있습니다."));
    EXPECT_EQ(boxes.shown[1].text, UiText("다운로드할 제품코드를 선택해 주십시요."));
}

} // namespace
