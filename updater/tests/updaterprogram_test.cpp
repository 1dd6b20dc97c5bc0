// The updater program itself: it refuses to run without the designer's argument, and its clean of the
// Temp folder leaves a running designer's folder alone.
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "testsupport/scopedenv.h"
#include "testsupport/waiting.h"
#include "updaterfixture.h"

namespace {

TEST(UpdaterProgram, RefusesToRunAlone) {
    const QString program = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the oravix-update target";
    QTemporaryDir root;
    const testsupport::ScopedEnv documents("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(root.filePath("docs")));
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR",
                                          QFile::encodeName(root.filePath("settings")));
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "BOX Oravix의 Update를 위한 프로그램입니다. / 단독으로 실행될 수 없습니다.\n"},
        {{"/Rewexlun"}, "BOX Oravix의 Update를 위한 프로그램입니다. / 정상적으로 실행되지 않았습니다.\n"},
    };
    for (const auto& [arguments, printed] : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORAVIX_UPDATER_TEST", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const testsupport::ProgramRun run = testsupport::RunProgram(program, arguments, environment);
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
    QTemporaryDir root;
    const testsupport::ScopedEnv documents("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(root.filePath("docs")));
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR",
                                          QFile::encodeName(root.filePath("settings")));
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

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORAVIX_UPDATER_TEST", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const testsupport::ProgramRun run = testsupport::RunProgram(program, {" /wexlun^"}, environment);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(testsupport::ReadTestFile(data + "CDCode.ini"), "new catalogue");
    EXPECT_FALSE(QFile::exists(temp + "CDCode.ini"));
    for (const char* name : {"00_000.$$$", "00_001.$$$", "$.$$$"})
        EXPECT_EQ(testsupport::ReadTestFile(temp + name), "the designer's") << name;
    EXPECT_TRUE(QFile::exists(temp + QString::fromLatin1(platform::kFolderLockName)));
}

} // namespace
