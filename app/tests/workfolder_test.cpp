// The Temp folder each program works in: the data folder's for the program that holds its lock, a
// folder of its own for every other one, and what a start clears of a killed program's folders.
#include "app/tests/appfixture.h"
#include "app/workfolder.h"
#include "platform/folderlock.h"
#include "testsupport/childtask.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>

using namespace apptest;

namespace {

// The folders of dataDir besides the data folder's own ones, sorted.
QStringList OtherFolders(const QString& dataDir) {
    QStringList folders = QDir(dataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const char* own : {"Temp", "Help", "Image", "Template"}) folders.removeAll(QLatin1String(own));
    folders.sort();
    return folders;
}

bool AgeByTwoHours(const QString& path) {
    const std::filesystem::path folder = QFile::encodeName(path).toStdString();
    std::error_code error;
    std::filesystem::last_write_time(folder, std::filesystem::last_write_time(folder) - std::chrono::hours(2),
                                     error);
    return !error;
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

    // Given up in order: the lock before its folder, so no folder is removed under a lock still held.
    g_warnings = 0;
    const QtMessageHandler old = qInstallMessageHandler(CountWarnings);
    later.reset();
    holder.Release();
    qInstallMessageHandler(old);
    EXPECT_EQ(g_warnings, 0);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo(s.CDTempDir).isDir());
    // Its lock file stays, free for the next program.
    EXPECT_TRUE(QFile::exists(s.CDTempDir + QString::fromLatin1(platform::kFolderLockName)));
    EXPECT_NE(platform::ClaimFolder(s.CDTempDir), nullptr);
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

// Only folders this program made go: the exact name, in its letter case, holding the lock file of a
// program that has ended. The user's own folders stay, empty and old or not, whatever their name.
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
    QStringList killed = OtherFolders(s.CDDir);
    ASSERT_EQ(killed.size(), 3);
    // A killed program's folder given another letter case by the user is the user's now.
    const QString last = killed.takeLast();
    ASSERT_TRUE(last.startsWith(QStringLiteral("Temp-"))) << last.toStdString();
    const QString renamed = QStringLiteral("tEMP-") + last.mid(5);
    ASSERT_TRUE(QDir(s.CDDir).rename(last, renamed));
    // One that still runs.
    QString running = s.CDTempDir;
    const app::TTempFolderClaim later(running, s.CDDir, s.PersonalDir);
    // The user's own folders: empty and two hours old, the program's pattern in any case, one with the
    // program's name pattern but no lock file.
    const QStringList users{"Temp-photos", "temp-backup", "TEMP-ABC123", "Temp-abc123", "Temp-mine", "Temp-"};
    for (const QString& name : users) {
        ASSERT_TRUE(QDir().mkpath(s.CDDir + name));
        ASSERT_TRUE(AgeByTwoHours(s.CDDir + name)) << name.toStdString();
    }

    EXPECT_EQ(app::RemoveAbandonedTempFolders(s.CDDir), 2);
    QStringList kept = users;
    kept << renamed << QDir(running).dirName();
    kept.sort();
    EXPECT_EQ(OtherFolders(s.CDDir), kept);
    for (const QString& name : killed) EXPECT_FALSE(QFileInfo::exists(s.CDDir + name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(s.CDTempDir + QString::fromLatin1(platform::kFolderLockName)));
}

} // namespace
