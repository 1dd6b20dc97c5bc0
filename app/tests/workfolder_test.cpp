// The Temp folder each program works in: the data folder's for the program that holds its lock, a
// folder of its own for every other one, and what a start clears of a killed program's folders.
#include "app/tests/appfixture.h"
#include "app/workfolder.h"
#include "platform/folderlock.h"
#include "testsupport/childtask.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

using namespace apptest;

namespace {

QStringList OwnTempFolders(const QString& dataDir) {
    QStringList folders = QDir(dataDir).entryList({QString::fromLatin1(app::kOwnTempFolderPattern)},
                                                  QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    return folders;
}

int g_warnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtDebugMsg && type != QtInfoMsg) ++g_warnings;
}

TEST(TempFolderClaim, OnlyTheLockHolderWorksInTheDataFoldersTemp) {
    TestUser user;
    const setup::MainSettings s = user.Settings();
    ASSERT_TRUE(WriteAll(user.TempDir() + QStringLiteral("00_001.$$$"), "a killed run's label"));

    QString first = s.CDTempDir;
    app::TTempFolderClaim holder(first, s.CDDir, s.PersonalDir);
    EXPECT_TRUE(holder.Shared());
    EXPECT_EQ(first, s.CDTempDir);
    EXPECT_FALSE(QFile::exists(user.TempDir() + QStringLiteral("00_001.$$$")));

    // A later program: a folder of its own below the data folder, held as the Temp folder is.
    QString second = s.CDTempDir;
    auto later = std::make_unique<app::TTempFolderClaim>(second, s.CDDir, s.PersonalDir);
    EXPECT_FALSE(later->Shared());
    EXPECT_NE(second, s.CDTempDir);
    EXPECT_TRUE(second.endsWith(u'/'));
    EXPECT_EQ(QDir::cleanPath(second + QStringLiteral("..")), QDir::cleanPath(s.CDDir));
    EXPECT_EQ(platform::ClaimFolder(second), nullptr);
    EXPECT_EQ(platform::ClaimFolder(s.CDTempDir), nullptr);
    ASSERT_TRUE(WriteAll(second + QStringLiteral("00_001.$$$"), "the later program's label"));

    // Given up in order: the lock before its folder, so Qt finds its lock file to remove.
    g_warnings = 0;
    const QtMessageHandler old = qInstallMessageHandler(CountWarnings);
    later.reset();
    holder.Release();
    qInstallMessageHandler(old);
    EXPECT_EQ(g_warnings, 0);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo(s.CDTempDir).isDir());
    EXPECT_FALSE(QFile::exists(s.CDTempDir + QString::fromLatin1(platform::kFolderLockName)));
}

// args: the data folder, the documents folder. Works beside the test's program in a folder of its own, writes
// a label file there, tells the folder and is killed, as a user's program might be.
ORAVIX_CHILD_TASK(KilledLaterProgram) {
    if (args.size() != 2) return 2;
    QString temp = args[0] + QStringLiteral("Temp/");
    app::TTempFolderClaim claim(temp, args[0], args[1]);
    if (claim.Shared() || !WriteAll(temp + QStringLiteral("00_001.$$$"), "label")) return 2;
    std::printf("%s\n", qPrintable(temp));
    std::fflush(stdout);
    std::raise(SIGKILL);
    return 3;
}

TEST(TempFolderClaim, AStartSweepsTheFoldersOfKilledProgramsOnly) {
    TestUser user;
    const setup::MainSettings s = user.Settings();
    QString mine = s.CDTempDir;
    const app::TTempFolderClaim holder(mine, s.CDDir, s.PersonalDir);
    ASSERT_TRUE(holder.Shared());
    for (int i = 0; i < 3; ++i) {
        const testsupport::ChildRun run =
            testsupport::RunChildTask("KilledLaterProgram", {s.CDDir, s.PersonalDir});
        ASSERT_FALSE(run.Finished) << run.ExitCode << run.Output.toStdString();
    }
    ASSERT_EQ(OwnTempFolders(s.CDDir).size(), 3u);
    // One that still runs, and a folder of the user's whose name is no program's.
    QString running = s.CDTempDir;
    const app::TTempFolderClaim later(running, s.CDDir, s.PersonalDir);
    ASSERT_TRUE(QDir().mkpath(s.CDDir + QStringLiteral("Temp-mine")));

    EXPECT_EQ(app::RemoveAbandonedTempFolders(s.CDDir), 3);
    EXPECT_EQ(OwnTempFolders(s.CDDir), QStringList{QDir(running).dirName()});
    EXPECT_TRUE(QFileInfo(s.CDDir + QStringLiteral("Temp-mine")).isDir());
    EXPECT_TRUE(QFile::exists(s.CDTempDir + QString::fromLatin1(platform::kFolderLockName)));
}

} // namespace
