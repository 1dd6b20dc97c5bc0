// The updater program itself: it refuses to run without the designer's argument, and its clean of the
// Temp folder leaves a running designer's folder alone.
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "testsupport/scopedenv.h"
#include "testsupport/waiting.h"
#include "updaterfixture.h"

namespace {

// A user of the test's own: documents and settings in a temporary folder.
struct UpdaterUser {
    QTemporaryDir root;
    const testsupport::ScopedEnv documents{"ORAVIX_DOCUMENTS_DIR", QFile::encodeName(root.filePath("docs"))};
    const testsupport::ScopedEnv settings{"ORAVIX_SETTINGS_DIR",
                                          QFile::encodeName(root.filePath("settings"))};
};

// The updater run as in a test run: message boxes printed, the window closed once the list is applied.
testsupport::ProgramRun RunUpdater(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORAVIX_UPDATER_TEST", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return testsupport::RunProgram(program, arguments, environment);
}

TEST(UpdaterProgram, RefusesToRunAlone) {
    const QString program = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the oravix-update target";
    const UpdaterUser user;
    const QTemporaryDir& root = user.root;
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "BOX Oravix의 Update를 위한 프로그램입니다. / 단독으로 실행될 수 없습니다.\n"},
        {{"/Rewexlun"}, "BOX Oravix의 Update를 위한 프로그램입니다. / 정상적으로 실행되지 않았습니다.\n"},
    };
    for (const auto& [arguments, printed] : cases) {
        const testsupport::ProgramRun run = RunUpdater(program, arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(run.out), QString::fromUtf8(printed));
    }
    EXPECT_FALSE(QDir(root.filePath("docs")).exists()); // nothing was touched
}

// A designer still runs (this test holds the Temp folder as it would) while the updater applies the
// list another program queued: the file is put in place, the designer's lock and label files stay.
TEST(UpdaterProgram, TheCleanLeavesTheFolderOfARunningDesigner) {
    const QString program = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the oravix-update target";
    const UpdaterUser user;
    const QTemporaryDir& root = user.root;
    const QString data = root.filePath("docs/Velmora/Oravix/");
    const QString temp = data + "Temp/";
    ASSERT_TRUE(QDir().mkpath(temp));
    const std::unique_ptr<QLockFile> designer = platform::ClaimFolder(temp);
    ASSERT_NE(designer, nullptr);
    for (const char* name : {"00_000.$$$", "00_001.$$$", "$.$$$"})
        ASSERT_TRUE(testsupport::WriteTestFile(temp + name, "the designer's"));
    ASSERT_TRUE(testsupport::WriteTestFile(temp + "CDCode.ini", "new catalogue"));
    {
        platform::IniFile queue(data + QString::fromLatin1(common::kUpdateQueueFileName));
        ASSERT_TRUE(
            common::WriteUpdateQueueEntry(queue, {1, "CDCode.ini", "PG/CDCode.zip", "VLBaseDir", {}}));
    }

    const testsupport::ProgramRun run = RunUpdater(program, {" /wexlun^"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(testsupport::ReadTestFile(data + "CDCode.ini"), "new catalogue");
    EXPECT_FALSE(QFile::exists(temp + "CDCode.ini"));
    for (const char* name : {"00_000.$$$", "00_001.$$$", "$.$$$"})
        EXPECT_EQ(testsupport::ReadTestFile(temp + name), "the designer's") << name;
    EXPECT_TRUE(QFile::exists(temp + QString::fromLatin1(platform::kFolderLockName)));
}

} // namespace
