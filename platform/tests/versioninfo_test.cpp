/*
 * Tests the version lookups against the running binary, a link to it, a copy of it and
 * hand-written files with and without a marked block, and checks the defaults and overrides of the
 * injectable Windows version and admin answer.
 */
#include "platform/versioninfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// True only if the file opens for writing, which truncates it, and every byte is written; an empty
// array writes zero bytes and so succeeds.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(VersionInfo, OwnBinaryCarriesTheProgramVersion) {
    EXPECT_FALSE(programFileVersion().isEmpty());
    EXPECT_EQ(fileVersionOf(QCoreApplication::applicationFilePath()), programFileVersion());
}

// The running program answers from memory by its file, whatever name reaches it; a copy of it, or
// a file put in its place, is read from the disk.
TEST(VersionInfo, RunningProgramByItsFileACopyByItsBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString self = QCoreApplication::applicationFilePath();
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(self, link));
    // The link leads stat to the same device and inode as the process's own file, so the answer
    // comes from memory.
    EXPECT_EQ(fileVersionOf(link), programFileVersion());
    const QString copy = dir.filePath("copy");
    ASSERT_TRUE(QFile::copy(self, copy));
    // The copy is a separate inode, so its bytes are scanned and the block it carries is found
    // there.
    EXPECT_EQ(fileVersionOf(copy), programFileVersion());
    const QByteArray marker = QByteArray(1, '\0') + "ORAVIX-" + "FILEVERSION=";
    // Overwriting truncates the copy to a lone block, so the version now comes from these bytes
    // and not from the program.
    ASSERT_TRUE(writeFile(copy, marker + "9.8.7.6" + QByteArray(1, '\0')));
    EXPECT_EQ(fileVersionOf(copy), QString("9.8.7.6"));
}

TEST(VersionInfo, FilesWithoutAVersion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("plain.txt");
    ASSERT_TRUE(writeFile(text, "just some text\nwith lines\n"));
    EXPECT_EQ(fileVersionOf(text), std::nullopt);
    EXPECT_EQ(fileVersionOf(dir.filePath("missing.exe")), std::nullopt);
    // A directory path gives nullopt, as a missing file does.
    EXPECT_EQ(fileVersionOf(dir.path()), std::nullopt);
    const QString empty = dir.filePath("empty");
    ASSERT_TRUE(writeFile(empty, {}));
    EXPECT_EQ(fileVersionOf(empty), std::nullopt);
}

// A block found anywhere in a file, also across the reader's chunk boundary; broken blocks are skipped.
TEST(VersionInfo, MarkedBlockAtAnyOffset) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray marker = QByteArray(1, '\0') + "ORAVIX-" + "FILEVERSION=";
    const QByteArray block = marker + "1.2.3.4" + QByteArray(1, '\0');
    // The marker is 20 bytes and the block 28; at 2^20-5 and 2^20-12 the first megabyte chunk cuts
    // the marker, and at 2^20-23 the marker fits but the version starts three bytes before the
    // boundary.
    for (qsizetype offset : {qsizetype(0), qsizetype(1000), (qsizetype(1) << 20) - 5,
                             (qsizetype(1) << 20) - 12, (qsizetype(1) << 20) - 23}) {
        QByteArray bytes(offset, 'x');
        bytes += block;
        bytes += QByteArray(100, 'y');
        const QString path = dir.filePath("prog");
        ASSERT_TRUE(writeFile(path, bytes));
        EXPECT_EQ(fileVersionOf(path), QString("1.2.3.4")) << offset;
    }
    const QString broken = dir.filePath("broken");
    // The first marker is followed at once by a NUL, an empty version, and the second has no
    // closing NUL, so both are skipped.
    ASSERT_TRUE(writeFile(broken, marker + QByteArray(1, '\0') + marker + "no end"));
    EXPECT_EQ(fileVersionOf(broken), std::nullopt);
    const QString second = dir.filePath("second");
    // After the empty first block the search moves on to the later valid one.
    ASSERT_TRUE(writeFile(second, marker + QByteArray(1, '\0') + "zz" + block));
    EXPECT_EQ(fileVersionOf(second), QString("1.2.3.4"));
}

TEST(VersionInfo, WindowsVersionIsInjectable) {
    const WindowsVersion standard = windowsVersion();
    EXPECT_EQ(standard.platformId, 2);
    EXPECT_EQ(standard.major, 6);
    EXPECT_EQ(standard.minor, 1);
    EXPECT_TRUE(standard.callSucceeded);
    setWindowsVersion(WindowsVersion{1, 4, 10, true});
    EXPECT_EQ(windowsVersion().platformId, 1);
    EXPECT_EQ(windowsVersion().minor, 10);
    setWindowsVersion(std::nullopt);
    EXPECT_EQ(windowsVersion().major, 6);
}

TEST(VersionInfo, AdminAnswerIsInjectable) {
    EXPECT_EQ(shellAdminAnswer(), AdminAnswer::kCannotAsk);
    setShellAdminAnswer(AdminAnswer::kNo);
    EXPECT_EQ(shellAdminAnswer(), AdminAnswer::kNo);
    // Resets to the default so later tests see CannotAsk again.
    setShellAdminAnswer(AdminAnswer::kCannotAsk);
}

} // namespace
