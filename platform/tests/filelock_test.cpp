// Locks held by the kernel: what a lock file holds never counts, a live holder always does, and a
// lock file that cannot be used says why.
#include "platform/filefault.h"
#include "platform/filelock.h"
#include "platform/folderlock.h"
#include "testsupport/childtask.h"
#include "testsupport/lockholder.h"
#include "testsupport/smallfilesystem.h"
#include "testsupport/testfiles.h"
#include "testsupport/waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// args: a lock file and a user id. Tries the lock as that user and prints why it failed.
ORAVIX_CHILD_TASK(TakeFileLockAs) {
    if (args.size() != 2) return 2;
    const uid_t user = args[1].toUInt();
    if (::setgid(user) != 0 || ::setuid(user) != 0) return 4;
    const platform::TLockClaim claim = platform::TakeFileLock(args[0]);
    if (claim) return 3;
    std::printf("%s", claim.Why.toUtf8().constData());
    return claim.HeldByOther ? 5 : 0;
}

TEST(FileLock, WhatALockFileHoldsNeverKeepsItsLock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString host = QSysInfo::machineHostName();
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"an empty file", {}},
        {"another host's lock", "4242\noravix\nanother-host\n"},
        // The number of a process that runs here (init), as an older lock of this host would hold it.
        {"a running process's number", "1\noravix\n" + host.toUtf8() + "\n"},
        {"bytes of no lock", QByteArray("\xff\x00garbage", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("%1.lock").arg(c.what));
        ASSERT_TRUE(testsupport::WriteTestFile(path, c.content));
        {
            const platform::TLockClaim claim = platform::TakeFileLock(path);
            ASSERT_TRUE(claim) << claim.Why.toStdString();
            EXPECT_EQ(claim.Lock->Path(), path);
            // Held now: a second try, as another program makes it, finds it held and nothing else.
            const platform::TLockClaim second = platform::TakeFileLock(path);
            EXPECT_FALSE(second);
            EXPECT_TRUE(second.HeldByOther);
            EXPECT_TRUE(second.Why.isEmpty());
        }
        // Let go, the file stays as it was and is taken again.
        EXPECT_EQ(testsupport::ReadTestFile(path), c.content);
        EXPECT_TRUE(platform::TakeFileLock(path));
    }
    // A missing one is made.
    const QString fresh = dir.filePath(QStringLiteral("fresh.lock"));
    EXPECT_TRUE(platform::TakeFileLock(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isFile());
}

// A live program's lock is never taken, however long it has held it; killed, it is free at once.
TEST(FileLock, ALiveHoldersLockBlocksUntilItDies) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral(".oravix-update.lock"));
    testsupport::LockHolder holder(path);
    ASSERT_TRUE(holder.Holding());
    // A deadline that has passed is one try.
    const platform::TLockClaim held = platform::TakeFileLock(path, QDeadlineTimer(0));
    EXPECT_FALSE(held);
    EXPECT_TRUE(held.HeldByOther);
    // The same goes for a folder's claim.
    const QString folderLock = platform::FolderLockPath(dir.path());
    testsupport::LockHolder folderHolder(folderLock);
    ASSERT_TRUE(folderHolder.Holding());
    EXPECT_EQ(platform::ClaimFolder(dir.path()), nullptr);
    EXPECT_TRUE(platform::ClaimFolderOrWhy(dir.path()).HeldByOther);

    ASSERT_TRUE(holder.Kill());
    ASSERT_TRUE(folderHolder.Kill());
    EXPECT_TRUE(platform::TakeFileLock(path));
    EXPECT_NE(platform::ClaimFolder(dir.path()), nullptr);
}

// A holder that removes its lock file as it lets go (a folder deleted under its lock): a program that
// waited on that file locks the name again, so no two programs ever hold the lock of one name.
TEST(FileLock, ALockFileRemovedUnderAWaiterIsLockedByItsNameAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QFileInfo(dir.filePath(QStringLiteral("x.lock"))).absoluteFilePath();
    auto first = std::make_unique<platform::TLockClaim>(platform::TakeFileLock(path));
    ASSERT_TRUE(*first);
    std::optional<platform::TLockClaim> waited;
    std::thread waiter(
        [&] { waited = platform::TakeFileLock(path, QDeadlineTimer(QDeadlineTimer::Forever)); });
    // The waiter is ready once it has the file open beside the holder.
    const auto bothOpen = [&] {
        int open = 0;
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error))
            if (QString::fromStdString(std::filesystem::read_symlink(fd.path(), error).string()) == path)
                ++open;
        return open >= 2;
    };
    const bool ready = testsupport::WaitUntil(bothOpen);
    EXPECT_TRUE(QFile::remove(path));
    first.reset();
    waiter.join();
    ASSERT_TRUE(ready);
    ASSERT_TRUE(waited.has_value() && *waited);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(platform::TakeFileLock(path).HeldByOther);
}

// A lock file that cannot be made or opened is not another program's lock: the cause is said, with
// the file.
TEST(FileLock, ALockFileThatCannotBeUsedSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto expectWhy = [](const platform::TLockClaim& claim, const QString& path, const QString& cause) {
        EXPECT_FALSE(claim);
        EXPECT_FALSE(claim.HeldByOther);
        EXPECT_EQ(claim.Why, platform::CannotWriteFileText(path, cause)) << claim.Why.toStdString();
    };
    const QString missing = dir.filePath(QStringLiteral("no-folder/x.lock"));
    expectWhy(platform::TakeFileLock(missing), missing, platform::FileFaultText(ENOENT));
    const QString folder = dir.filePath(QStringLiteral("a-folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    expectWhy(platform::TakeFileLock(folder), folder, platform::FileFaultText(EISDIR));
    const QString link = dir.filePath(QStringLiteral("link.lock"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), link));
    expectWhy(platform::TakeFileLock(link), link, QStringLiteral("링크는 잠금 파일로 쓰지 않습니다."));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere"))));

    // A folder this user may not write in.
    const QString closed = dir.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    const QString inClosed = closed + QStringLiteral("/x.lock");
    const QString noPermission = platform::FileFaultText(EACCES);
    if (::getuid() == 0) {
        // Root may write anywhere: the try is made as another user, who may not enter the folder.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--child-task", "TakeFileLockAs", inClosed, "65534"});
        ASSERT_TRUE(testsupport::WaitForExit(child));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()),
                  platform::CannotWriteFileText(inClosed, noPermission));
    } else {
        ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
        expectWhy(platform::TakeFileLock(inClosed), inClosed, noPermission);
        QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(FileLock, AFullOrReadOnlyDiskIsToldAsTheCause) {
    {
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        const QString left = QDir(disk.Path()).filePath(QStringLiteral("left.lock"));
        ASSERT_TRUE(testsupport::WriteTestFile(left, ""));
        ASSERT_TRUE(disk.FillInodes());
        const QString path = QDir(disk.Path()).filePath(QStringLiteral("x.lock"));
        const platform::TLockClaim claim = platform::TakeFileLock(path);
        EXPECT_FALSE(claim.HeldByOther);
        EXPECT_EQ(claim.Why, platform::CannotWriteFileText(path, platform::FileFaultText(ENOSPC)));
        // A lock file that is there needs no room.
        EXPECT_TRUE(platform::TakeFileLock(left));
    }
    const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
    ASSERT_TRUE(disk.Mounted());
    const QString left = QDir(disk.Path()).filePath(QStringLiteral("left.lock"));
    ASSERT_TRUE(testsupport::WriteTestFile(left, ""));
    ASSERT_TRUE(disk.MakeReadOnly());
    for (const QString& path : {QDir(disk.Path()).filePath(QStringLiteral("x.lock")), left}) {
        const platform::TLockClaim claim = platform::TakeFileLock(path);
        EXPECT_FALSE(claim.HeldByOther);
        EXPECT_EQ(claim.Why, platform::CannotWriteFileText(path, platform::FileFaultText(EROFS)));
    }
}

} // namespace
