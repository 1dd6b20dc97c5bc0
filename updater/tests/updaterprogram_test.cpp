// The updater program itself: it refuses to run without the designer's argument, and its clean of the
// Temp folder leaves a running designer's folder alone.
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"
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
// list another program queued: nothing of that folder is taken, its file waits, the designer's lock
// and label files stay. Once the designer has ended, the next run installs the file.
TEST(UpdaterProgram, ARunningDesignersTempFolderWaitsUntilItEnds) {
    const QString program = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the oravix-update target";
    const UpdaterUser user;
    const QTemporaryDir& root = user.root;
    const QString data = root.filePath("docs/Velmora/Oravix/");
    const QString temp = data + "Temp/";
    ASSERT_TRUE(QDir().mkpath(temp));
    auto designer = platform::ClaimFolder(temp);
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
    EXPECT_EQ(
        QString::fromUtf8(run.out),
        QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                          "BOX 다음 파일을 업데이트하지 못했습니다. / CDCode.ini - 실행 중인 다른 프로그램이 "
                          "Temp 폴더를 쓰고 있어 다음 업데이트 때 설치합니다.\n"));
    EXPECT_FALSE(QFile::exists(data + "CDCode.ini"));
    EXPECT_EQ(testsupport::ReadTestFile(temp + "CDCode.ini"), "new catalogue");
    for (const char* name : {"00_000.$$$", "00_001.$$$", "$.$$$"})
        EXPECT_EQ(testsupport::ReadTestFile(temp + name), "the designer's") << name;
    EXPECT_TRUE(QFile::exists(temp + QString::fromLatin1(platform::kFolderLockName)));

    designer.reset();
    const testsupport::ProgramRun later = RunUpdater(program, {" /wexlun^"});
    ASSERT_TRUE(later.finished);
    EXPECT_EQ(testsupport::ReadTestFile(data + "CDCode.ini"), "new catalogue");
    EXPECT_FALSE(QFile::exists(temp + "CDCode.ini"));
}

// An updater lock left behind empty never stops the program; a read-only data folder is told with
// its cause, once, and the program ends with the list as it was.
TEST(UpdaterProgram, AnEmptyLockLeftBehindRunsAReadOnlyDataFolderIsTold) {
    const QString program = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the oravix-update target";
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "an empty lock");
        const UpdaterUser user;
        const testsupport::SmallFileSystem disk("size=1m,nr_inodes=256,mode=0700");
        if (readOnly && !disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        const QString docs = readOnly ? disk.Path() : user.root.filePath("docs");
        const testsupport::ScopedEnv documents("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs));
        const QString data = docs + "/Velmora/Oravix/";
        ASSERT_TRUE(QDir().mkpath(data + "Temp"));
        ASSERT_TRUE(testsupport::WriteTestFile(data + ".oravix-update.lock", ""));
        ASSERT_TRUE(testsupport::WriteTestFile(data + "Temp/CDCode.ini", "new catalogue"));
        {
            platform::IniFile queue(data + QString::fromLatin1(common::kUpdateQueueFileName));
            ASSERT_TRUE(
                common::WriteUpdateQueueEntry(queue, {1, "CDCode.ini", "PG/CDCode.zip", "VLBaseDir", {}}));
        }
        if (readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly());
        }

        const testsupport::ProgramRun run = RunUpdater(program, {" /wexlun^"});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (readOnly) {
            EXPECT_EQ(
                QString::fromUtf8(run.out),
                QString::fromUtf8("BOX 업데이트를 시작할 수 없습니다. / 다음 파일을 쓸 수 없습니다: %1\n"
                                  "읽기 전용 디스크에는 쓸 수 없습니다. / 업데이트는 다음에 다시 "
                                  "시도합니다.\n")
                    .arg(data + ".oravix-update.lock"));
            EXPECT_FALSE(QFile::exists(data + "CDCode.ini"));
        } else {
            EXPECT_EQ(QString::fromUtf8(run.out),
                      QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                                        "BOX 프로그램의 업데이트가 정상적으로 이루어졌습니다.\n"));
            EXPECT_EQ(testsupport::ReadTestFile(data + "CDCode.ini"), "new catalogue");
        }
    }
}

// The updater runs from the data folder, where the update installs files a server sends. Whatever
// arrives there, a Qt plug-in in a plug-in folder of it, or a qt.conf (or qt6.conf) that names another
// plug-in folder, none is loaded: the plug-in, asked for by its key, never runs, and the updater
// applies its list and ends as always.
TEST(UpdaterProgram, LoadsNoPluginAndNoQtConfFromTheDataFolder) {
    const QString built = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << "build the oravix-update target";
    ASSERT_TRUE(QFileInfo(QStringLiteral(ORAVIX_MARKER_PLUGIN)).isFile()) << "build oravix-test-markertheme";
    for (const char* conf : {"", "qt.conf", "qt6.conf"}) {
        SCOPED_TRACE(*conf ? conf : "no qt.conf");
        const UpdaterUser user;
        const QString data = user.root.filePath("docs/Velmora/Oravix/");
        ASSERT_TRUE(QDir().mkpath(data + "Temp"));
        ASSERT_TRUE(QDir().mkpath(data + "platformthemes"));
        ASSERT_TRUE(QDir().mkpath(data + "other/platformthemes"));
        // As the set-up copies it, and as the designer starts it.
        const QString program = data + "oravix-update";
        ASSERT_TRUE(QFile::copy(built, program));
        for (const char* place :
             {"platformthemes/libevil.so", "platformthemes/libevil.so.+1", "other/platformthemes/libevil.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORAVIX_MARKER_PLUGIN), data + place));
        if (*conf) {
            ASSERT_TRUE(testsupport::WriteTestFile(data + conf, "[Paths]\nPrefix=" + QFile::encodeName(data) +
                                                                    "\nPlugins=other\n"));
        }
        ASSERT_TRUE(testsupport::WriteTestFile(data + "Temp/CDCode.ini", "new catalogue"));
        {
            platform::IniFile queue(data + QString::fromLatin1(common::kUpdateQueueFileName));
            ASSERT_TRUE(
                common::WriteUpdateQueueEntry(queue, {1, "CDCode.ini", "PG/CDCode.zip", "VLBaseDir", {}}));
        }
        const QString marker = user.root.filePath("marker");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORAVIX_UPDATER_TEST", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QPA_PLATFORMTHEME", "oravixmarker");
        environment.insert("ORAVIX_MARKER_FILE", marker);
        const testsupport::ProgramRun run = testsupport::RunProgram(program, {" /wexlun^"}, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(marker)) << "the data folder's plug-in was loaded";
        EXPECT_EQ(QString::fromUtf8(run.out),
                  QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                                    "BOX 프로그램의 업데이트가 정상적으로 이루어졌습니다.\n"));
        EXPECT_EQ(testsupport::ReadTestFile(data + "CDCode.ini"), "new catalogue");
    }
}

} // namespace
