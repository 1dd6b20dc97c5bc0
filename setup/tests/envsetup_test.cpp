/*
 * Tests EnvironmentSetup, which builds the user data folder below a documents folder from an
 * install folder and reports progress through a SetupProgress. Environment variables point the
 * settings and documents folders into a temporary root, and the install folder is filled with
 * every required data file plus help, a temp placeholder, image files and a template.
 * RecordingProgress records the percents and stage calls, and can throw at one percent to act as a
 * failing step; message boxes are recorded instead of shown. The full-disk case runs in a child
 * process with a file size limit so the limit does not reach the other tests.
 */
#include "common/uitext.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "setup/envsetup.h"
#include "testsupport/childtask.h"
#include "testsupport/scopedenv.h"
#include "testsupport/testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using common::UiText;
using testsupport::ReadTestFile;
using testsupport::ScopedEnv;
using testsupport::WriteTestFile;

namespace {

// Every entry below folder, folders with a trailing '/', sorted.
QStringList tree(const QString& folder) {
    // Paths are relative to folder and folders end in '/', so an empty folder still shows up.
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << base.relativeFilePath(info.filePath()) + (info.isDir() ? "/" : "");
    }
    // Sorting makes the comparison independent of the order the iterator walks the tree in.
    entries.sort();
    return entries;
}

// Keeps stages and start/finish in events and percents apart, so tests can check either sequence.
class RecordingProgress : public setup::SetupProgress {
public:
    void start() override { events.push_back("start"); }
    void setStage(const QString& text) override { events.push_back("stage:" + text); }
    void setPercent(int percent) override {
        percents.push_back(percent);
        // Throwing from setPercent lets a test see how the set-up ends when a step fails at that
        // point.
        if (failAt == percent) throw std::runtime_error("step failed");
    }
    void finish() override { events.push_back("finish"); }
    std::vector<int> percents;
    QStringList events;
    int failAt = -1;
};

// The thirteen percents a complete run reports, in order, from 0 to 100.
const std::vector<int> AllPercents{0, 6, 12, 15, 20, 25, 40, 50, 60, 70, 80, 90, 100};

class EnvSetupTest : public ::testing::Test {
protected:
    // root_ is declared before the ScopedEnv members and so is built first, which these
    // initialisers need.
    EnvSetupTest()
        : settings_("ORAVIX_SETTINGS_DIR", QFile::encodeName(root_.filePath("cfg"))),
          documents_("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs())) {
        QDir().mkpath(docs());
        for (const QString& name : setup::RequiredDataFiles())
            EXPECT_TRUE(WriteTestFile(install(name), "install:" + name.toUtf8()));
        EXPECT_TRUE(WriteTestFile(install("Help/readme.txt"), "help"));
        EXPECT_TRUE(WriteTestFile(install("Temp/$.$$$"), ""));
        EXPECT_TRUE(WriteTestFile(install("Image/7398.png"), "marker"));
        EXPECT_TRUE(WriteTestFile(install("Image/7392.png"), "sheet"));
        EXPECT_TRUE(WriteTestFile(install("Template/7392/sample.dgt"), "sample"));
    }

    QString docs() const { return root_.filePath("Documents"); }
    // An empty name gives the install folder itself with its trailing '/'.
    QString install(const QString& name = {}) const { return root_.filePath("install/") + name; }
    QString data(const QString& name = {}) const { return docs() + "/Velmora/Oravix/" + name; }
    setup::EnvironmentSetup setup() const {
        // Each call builds a new EnvironmentSetup, so the needs are checked afresh against what is
        // on disk at that moment.
        return setup::EnvironmentSetup(common::ResolveDataFolders(docs(), install(), install()));
    }

    QTemporaryDir root_;
    ScopedEnv settings_;
    ScopedEnv documents_;
    platform::ScopedRecordingBoxes boxes_;
};

TEST_F(EnvSetupTest, FirstStartBuildsTheDataFolder) {
    setup::EnvironmentSetup env = setup();
    EXPECT_EQ(env.DataDir, data());
    EXPECT_EQ(env.InstallHelpDir, install("Help/"));
    EXPECT_TRUE(env.SetupNeeded());
    EXPECT_TRUE(env.FullSetupNeeded());

    RecordingProgress progress;
    EXPECT_TRUE(env.SetupEnvironment(&progress));
    // A first start runs every step, in order and without skipping one.
    EXPECT_EQ(progress.percents, AllPercents);
    EXPECT_EQ(progress.events, (QStringList{"start", "stage:Oravix 실행에 필요한 파일 구성 중...",
                                            "stage:Oravix 실행에 필요한 디렉토리 구성 중...",
                                            "stage:Oravix 실행 시 사용되는 디렉토리 구성 중...", "finish"}));
    EXPECT_EQ(
        tree(docs()),
        (QStringList{"Velmora/", "Velmora/AppData/", "Velmora/AppData/Design/", "Velmora/Oravix/",
                     "Velmora/Oravix/CDCode.ini", "Velmora/Oravix/Help/", "Velmora/Oravix/Help/readme.txt",
                     "Velmora/Oravix/Image/", "Velmora/Oravix/Image/7392.png",
                     "Velmora/Oravix/Image/7398.png", "Velmora/Oravix/InfoORX_Kor.ini",
                     "Velmora/Oravix/Oravix_Env.ini", "Velmora/Oravix/Oravix_Ver.ini", "Velmora/Oravix/Temp/",
                     "Velmora/Oravix/Temp/$.$$$", "Velmora/Oravix/Template/", "Velmora/Oravix/Template/7392/",
                     "Velmora/Oravix/Template/7392/sample.dgt", "Velmora/Oravix/oravix-update"}));
    EXPECT_EQ(ReadTestFile(data("CDCode.ini")), "install:CDCode.ini");
    // A complete run shows no message box.
    EXPECT_TRUE(boxes_.boxes.shown.empty());

    // The next start finds nothing to do and shows nothing.
    setup::EnvironmentSetup next = setup();
    EXPECT_FALSE(next.SetupNeeded());
    EXPECT_FALSE(next.FullSetupNeeded());
    RecordingProgress quiet;
    // Nothing to do: it returns false and never calls the progress, so no window would appear.
    EXPECT_FALSE(next.SetupEnvironment(&quiet));
    EXPECT_TRUE(quiet.events.isEmpty());
    EXPECT_TRUE(quiet.percents.empty());
}

// A first start on a disk that is full: what could not be copied (here the updater, the largest
// file) is named in a message, in a child process whose files cannot grow past a few bytes.
class FirstStartOnAFullDisk : public EnvSetupTest {
public:
    // An empty TestBody makes the fixture a class that can be built outside the test runner.
    void TestBody() override {}
    int Run() {
        // The 64 KiB updater is written before the limit is set; once files cannot grow past 4096
        // bytes its copy fails while the small files still fit.
        if (!WriteTestFile(install("oravix-update"), QByteArray(64 * 1024, 'u'))) return 2;
        if (!testsupport::LimitFileSize(4096)) return 2;
        setup::EnvironmentSetup env = setup();
        RecordingProgress progress;
        env.SetupEnvironment(&progress);
        // Each failed check sets its own bit, decoded by the message of the test that starts this
        // child.
        int result = 0;
        if (QFile::exists(data("oravix-update"))) result |= 1;
        if (ReadTestFile(data("CDCode.ini")) != "install:CDCode.ini") result |= 4;
        const QString told =
            UiText("다음 파일을 데이터 폴더에 복사하지 못했습니다. 디스크에 빈 공간이 있는지 "
                   "확인하십시오.\n%1")
                .arg(data("oravix-update"));
        if (boxes_.boxes.shown.size() != 1 || boxes_.boxes.shown[0].text != told) result |= 8;
        return result;
    }
};

// The child entry that RunChildTask starts by the name FirstStartOnAFullDisk; its return value
// becomes the child's exit code.
ORAVIX_CHILD_TASK(FirstStartOnAFullDisk) {
    FirstStartOnAFullDisk test;
    return test.Run();
}

TEST(EnvSetupOnAFullDisk, AFileNotCopiedIsNamed) {
    const testsupport::ChildRun run = testsupport::RunChildTask("FirstStartOnAFullDisk", {});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    // Exit code 0 means every check in the child passed.
    EXPECT_EQ(run.ExitCode, 0) << "1 copied, 2 no limit, 4 other files missing, 8 not told\n"
                               << run.Output.toStdString();
}

TEST_F(EnvSetupTest, AMissingMarkerCopiesTheFoldersAgainButLeavesTheFiles) {
    RecordingProgress first;
    ASSERT_TRUE(setup().SetupEnvironment(&first));
    // After a first set-up, every required file is changed as a user would, help is changed, a
    // template is added and the marker is removed.
    for (const QString& name : setup::RequiredDataFiles())
        EXPECT_TRUE(WriteTestFile(data(name), "user:" + name.toUtf8()));
    EXPECT_TRUE(WriteTestFile(data("Help/readme.txt"), "changed"));
    EXPECT_TRUE(WriteTestFile(data("Template/mine.dgt"), "mine"));
    ASSERT_TRUE(QFile::remove(data("Image/7398.png")));

    setup::EnvironmentSetup env = setup();
    EXPECT_FALSE(env.SetupNeeded()); // the start-up check does not look for the marker
    // The missing marker alone asks for a full set-up.
    EXPECT_TRUE(env.FullSetupNeeded());
    RecordingProgress progress;
    EXPECT_TRUE(env.SetupEnvironment(&progress));
    EXPECT_EQ(progress.percents, AllPercents);
    for (const QString& name : setup::RequiredDataFiles())
        EXPECT_EQ(ReadTestFile(data(name)), "user:" + name.toUtf8());
    EXPECT_EQ(ReadTestFile(data("Help/readme.txt")), "help");
    EXPECT_EQ(ReadTestFile(data("Image/7398.png")), "marker");
    EXPECT_EQ(ReadTestFile(data("Template/mine.dgt")), "mine"); // merged, not replaced
}

TEST_F(EnvSetupTest, OldDesignsMoveWithoutOverwritingNewerOnes) {
    // The old design folder next to AppData holds a plain file, a nested one, one equal to and one
    // clashing with a file already in the current folder, and an empty folder.
    const QString old = docs() + "/Velmora/Design/";
    const QString current = docs() + "/Velmora/AppData/Design/";
    EXPECT_TRUE(WriteTestFile(old + "a.dgo", "old a"));
    EXPECT_TRUE(WriteTestFile(old + "sub/b.dgo", "old b"));
    EXPECT_TRUE(WriteTestFile(old + "same.dgo", "same"));
    EXPECT_TRUE(WriteTestFile(old + "clash.dgo", "old clash"));
    QDir().mkpath(old + "empty");
    EXPECT_TRUE(WriteTestFile(current + "clash.dgo", "newer clash"));
    EXPECT_TRUE(WriteTestFile(current + "same.dgo", "same"));

    setup::EnvironmentSetup env = setup();
    RecordingProgress progress;
    EXPECT_TRUE(env.SetupEnvironment(&progress));
    EXPECT_EQ(progress.percents, AllPercents);
    EXPECT_FALSE(QFileInfo::exists(old));
    // The clashing old file is kept under a suffixed name beside the newer one, the identical one
    // is not kept twice, and the empty folder moves too.
    EXPECT_EQ(tree(current), (QStringList{"a.dgo", "clash - 복사본.dgo", "clash.dgo", "empty/", "same.dgo",
                                          "sub/", "sub/b.dgo"}));
    EXPECT_EQ(ReadTestFile(current + "clash.dgo"), "newer clash");
    EXPECT_EQ(ReadTestFile(current + "clash - 복사본.dgo"), "old clash");
    EXPECT_EQ(ReadTestFile(current + "sub/b.dgo"), "old b");
    EXPECT_TRUE(boxes_.boxes.shown.empty());
    // With the old folder gone, the full set-up is no longer needed.
    EXPECT_FALSE(setup().FullSetupNeeded());
}

TEST_F(EnvSetupTest, AFailedMoveIsReportedAndDeletesNothing) {
    const QString old = docs() + "/Velmora/Design/";
    const QString current = docs() + "/Velmora/AppData/Design/";
    EXPECT_TRUE(WriteTestFile(old + "a.dgo", "old a"));
    EXPECT_TRUE(WriteTestFile(old + "sub/b.dgo", "old b"));
    // A plain file where the folder sub belongs makes the move of sub/b.dgo fail.
    EXPECT_TRUE(WriteTestFile(current + "sub", "a file where the folder would go"));

    RecordingProgress progress;
    EXPECT_TRUE(setup().SetupEnvironment(&progress));
    EXPECT_EQ(progress.percents, AllPercents);
    // Nothing is deleted from the old folder after the failure, even though a.dgo already reached
    // the current folder.
    EXPECT_EQ(ReadTestFile(old + "sub/b.dgo"), "old b");
    EXPECT_EQ(ReadTestFile(old + "a.dgo"), "old a");
    EXPECT_EQ(ReadTestFile(current + "a.dgo"), "old a");
    // The run still succeeds and reports once, naming the old folder.
    ASSERT_EQ(boxes_.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes_.boxes.shown[0].text.contains(old)) << boxes_.boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes_.boxes.shown[0].title, "안내");
}

TEST_F(EnvSetupTest, ADataFolderThatCannotBeMadeIsReported) {
    EXPECT_TRUE(WriteTestFile(root_.filePath("not-a-folder"), ""));
    // The documents path is a plain file, so no data folder can be made below it.
    ScopedEnv blocked("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(root_.filePath("not-a-folder")));
    setup::EnvironmentSetup env(
        common::ResolveDataFolders(root_.filePath("not-a-folder"), install(), install()));
    RecordingProgress progress;
    // It fails before the progress is started and names the data folder in one message box.
    EXPECT_FALSE(env.SetupEnvironment(&progress));
    EXPECT_TRUE(progress.events.isEmpty());
    ASSERT_EQ(boxes_.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes_.boxes.shown[0].text.contains(env.DataDir));
}

TEST_F(EnvSetupTest, AnIncompleteInstallFolderStillLeavesEveryFolder) {
    // The updater, the template folder and the help folder are taken out of the install folder.
    ASSERT_TRUE(QFile::remove(install("oravix-update")));
    ASSERT_TRUE(QDir(install("Template")).removeRecursively());
    ASSERT_TRUE(QDir(install("Help")).removeRecursively());
    setup::EnvironmentSetup env = setup();
    RecordingProgress progress;
    EXPECT_TRUE(env.SetupEnvironment(&progress));
    EXPECT_EQ(progress.percents, AllPercents);
    // The folders are still made, empty, and no message box is shown.
    EXPECT_TRUE(platform::folderExists(env.TemplateDir));
    EXPECT_TRUE(platform::folderExists(env.HelpDir));
    EXPECT_FALSE(QFileInfo::exists(data("oravix-update")));
    EXPECT_TRUE(boxes_.boxes.shown.empty());
    // The updater cannot be copied, so a later start still sees set-up as needed.
    EXPECT_TRUE(setup().SetupNeeded()); // the updater is still missing
}

TEST_F(EnvSetupTest, AFileWhereAFolderBelongsIsReported) {
    // A plain file stands where the help folder belongs.
    EXPECT_TRUE(WriteTestFile(data("Help"), "not a folder"));
    setup::EnvironmentSetup env = setup();
    RecordingProgress progress;
    // The run still succeeds, names the help folder in one message box and goes on to make the
    // temp folder.
    EXPECT_TRUE(env.SetupEnvironment(&progress));
    ASSERT_EQ(boxes_.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes_.boxes.shown[0].text.contains(env.HelpDir));
    EXPECT_TRUE(platform::folderExists(env.TempFolder));
}

TEST_F(EnvSetupTest, AFailingStepStillEndsTheWindow) {
    RecordingProgress progress;
    progress.failAt = 20;
    // The exception from the step at 20 reaches the caller, after 100 and finish, so the window is
    // still closed.
    EXPECT_THROW(setup().SetupEnvironment(&progress), std::runtime_error);
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 6, 12, 15, 20, 100}));
    EXPECT_EQ(progress.events.back(), "finish");
}

TEST_F(EnvSetupTest, NeedCheckTable) {
    RecordingProgress first;
    ASSERT_TRUE(setup().SetupEnvironment(&first));
    const struct {
        const char* what;
        std::function<void()> change;
        bool needed;
        bool fullNeeded;
    } cases[] = {
        {"nothing", [] {}, false, false},
        {"a file", [&] { QFile::remove(data("InfoORX_Kor.ini")); }, true, true},
        {"the updater", [&] { QFile::remove(data("oravix-update")); }, true, true},
        {"a folder", [&] { QDir(data("Template")).removeRecursively(); }, true, true},
        {"the design folder", [&] { QDir(docs() + "/Velmora/AppData/Design").removeRecursively(); }, true,
         true},
        {"the marker", [&] { QFile::remove(data("Image/7398.png")); }, false, true},
        {"an old design folder", [&] { QDir().mkpath(docs() + "/Velmora/Design"); }, false, true},
    };
    for (const auto& c : cases) {
        // Changes build on each other: every pass ends with a full run, which repairs what this
        // case broke before the next case.
        c.change();
        // Built without the constructor making the design folder again.
        setup::EnvironmentSetup env = setup();
        // Building the object makes the design folder again, so it is removed once more after
        // construction to test that case.
        if (std::string(c.what) == "the design folder")
            QDir(docs() + "/Velmora/AppData/Design").removeRecursively();
        // The marker and an old design folder only ask for the full set-up, not for the start-up
        // set-up.
        EXPECT_EQ(env.SetupNeeded(), c.needed) << c.what;
        EXPECT_EQ(env.FullSetupNeeded(), c.fullNeeded) << c.what;
        RecordingProgress again;
        // SetupEnvironment returns true exactly when the full set-up was needed, and afterwards
        // nothing is needed any more.
        EXPECT_EQ(env.SetupEnvironment(&again), c.fullNeeded) << c.what;
        EXPECT_FALSE(setup().FullSetupNeeded()) << c.what;
    }
}

TEST_F(EnvSetupTest, TheShippedDataFillsADataFolder) {
    // The data folder shipped in the source tree serves as both install folders.
    const QString shipped = ORAVIX_SOURCE_DIR "/data/";
    setup::EnvironmentSetup env(common::ResolveDataFolders(docs(), shipped, shipped));
    RecordingProgress progress;
    EXPECT_TRUE(env.SetupEnvironment(&progress));
    for (const QString& name : setup::RequiredDataFiles()) {
        // The updater is not in the shipped data, so it is skipped here.
        if (name == common::kUpdaterFileName) continue;
        EXPECT_TRUE(platform::fileExists(data(name))) << name.toStdString();
    }
    EXPECT_TRUE(platform::fileExists(data("Image/") + setup::kSetupMarkerFile));
    EXPECT_TRUE(platform::fileExists(data("Temp/$.$$$")));
    EXPECT_TRUE(platform::fileExists(shipped + "$.$$$"));
    // Downloads stay off until a server root is set; both lists start empty.
    const platform::IniFile versions(data("Oravix_Ver.ini"));
    EXPECT_EQ(versions.readString("DGNF_ENV", "SRC_ROOT", " ").trimmed(), "");
    // A default of -1 tells a missing key apart from a count of 0.
    EXPECT_EQ(versions.readInteger("DGNF_ENV", "PG_CNT", -1), 0);
    EXPECT_EQ(platform::IniFile(data("Oravix_Env.ini")).readInteger("UPDATE", "PG_CNT", -1), 0);
    // The updater is built beside the designer, not shipped in data/.
    EXPECT_TRUE(env.SetupNeeded());
    EXPECT_TRUE(WriteTestFile(data(common::kUpdaterFileName), "updater"));
    // Once the updater is in place, nothing is left to set up.
    EXPECT_FALSE(env.SetupNeeded());
    EXPECT_FALSE(env.FullSetupNeeded());
}

TEST(EnvSetupWindow, ShowsStageAndPercentWithoutACancelButton) {
    TfrmEnvSet window;
    QCoreApplication::processEvents();
    // processEvents lets any pending show take effect before the visibility is checked.
    EXPECT_FALSE(window.isVisible()); // created at start-up, shown only by the set-up
    window.start();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "실행을 위한 환경설정 중");
    EXPECT_TRUE(window.findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    window.setStage("Oravix 실행에 필요한 파일 구성 중...");
    window.setPercent(25);
    EXPECT_EQ(window.value(), 25);
    // The label joins the percent, the stage text and a line asking the user to wait.
    EXPECT_TRUE(window.textLabel()->text().contains("25%"));
    EXPECT_TRUE(window.textLabel()->text().contains("Oravix 실행에 필요한 파일 구성 중..."));
    EXPECT_TRUE(window.textLabel()->text().contains("잠시만 기다려 주십시오."));
    window.finish();
    // processEvents lets the hide take effect before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
