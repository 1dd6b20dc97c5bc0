// Opening outside files for reading: a regular file opens and reads; a missing name, a
// folder, a named pipe, a socket and a device are refused at once, none of them opened the way that
// waits.
#include "platform/readfile.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadFile, OnlyARegularFileOpens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("design file.dgo"));
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Velmora");
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe.dgo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A socket file, as a program that listened leaves it.
    const QString socketFile = dir.filePath(QStringLiteral("socket.dgo"));
    ASSERT_TRUE(testsupport::MakeLeftOverSocket(socketFile));

    const struct {
        QString path;
        platform::TReadRefusal refusal;
    } cases[] = {
        {regular, platform::TReadRefusal::kNone},
        {dir.filePath(QStringLiteral("gone.dgo")), platform::TReadRefusal::kMissing},
        {regular + QStringLiteral("/below a file.dgo"), platform::TReadRefusal::kMissing},
        {QString(), platform::TReadRefusal::kMissing},
        {dir.path(), platform::TReadRefusal::kFolder},
        {pipe, platform::TReadRefusal::kNotAFile},
        {socketFile, platform::TReadRefusal::kNotAFile},
        {QStringLiteral("/dev/null"), platform::TReadRefusal::kNotAFile},
        {QStringLiteral("/dev/zero"), platform::TReadRefusal::kNotAFile},
    };
    for (const auto& [path, refusal] : cases) {
        SCOPED_TRACE(path.toStdString());
        QFile file;
        const platform::TReadOpen open = platform::openRegularFile(file, path);
        EXPECT_EQ(open.Refusal, refusal);
        EXPECT_EQ(file.isOpen(), refusal == platform::TReadRefusal::kNone);
        EXPECT_EQ(platform::probeRegularFile(path).Refusal, refusal);
        EXPECT_EQ(platform::readRefusalText(open).isEmpty(), refusal == platform::TReadRefusal::kNone);
        const platform::TWholeRead whole = platform::readWholeRegularFile(path, 1 << 20);
        EXPECT_EQ(whole.Open.Refusal, refusal);
        EXPECT_EQ(whole.Whole(), refusal == platform::TReadRefusal::kNone);
        if (!open.Opened()) continue;
        EXPECT_EQ(file.readAll(), QByteArray("Velmora"));
        EXPECT_EQ(whole.Bytes, QByteArray("Velmora"));
    }
    if (::geteuid() != 0) { // the administrator reads every file
        ASSERT_TRUE(QFile::setPermissions(regular, {}));
        const platform::TReadOpen open = platform::probeRegularFile(regular);
        EXPECT_EQ(open.Refusal, platform::TReadRefusal::kUnreadable);
        EXPECT_EQ(open.Errno, EACCES);
    }
}

// The file read is the one the name held when it was checked: the open file is read through the
// descriptor checked, so a name replaced afterwards, even by a pipe that a reopen would wait on, does
// not change what is read.
TEST(ReadFile, ReadsThroughTheDescriptorItChecked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("checked");
    }
    QFile file;
    ASSERT_TRUE(platform::openRegularFile(file, path).Opened());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(file.readAll(), QByteArray("checked"));
    // A pipe that a writer holds open is refused at once, never read.
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(platform::readWholeRegularFile(path, 1 << 20).Open.Refusal, platform::TReadRefusal::kNotAFile);
    ::close(writer);
}

// A whole read stops at its bound: a file larger than it is refused, nothing of it kept, and one at
// the bound reads whole.
TEST(ReadFile, AWholeReadIsRefusedPastItsBound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const platform::TWholeRead atBound = platform::readWholeRegularFile(path, 4096);
    EXPECT_TRUE(atBound.Whole());
    EXPECT_EQ(atBound.Bytes.size(), 4096);
    const platform::TWholeRead past = platform::readWholeRegularFile(path, 4095);
    EXPECT_FALSE(past.Whole());
    EXPECT_TRUE(past.TooLarge);
    EXPECT_TRUE(past.Bytes.isEmpty());
    EXPECT_FALSE(platform::wholeReadFaultText(past, 4095).isEmpty());
    EXPECT_TRUE(platform::wholeReadFaultText(atBound, 4096).isEmpty());
}

} // namespace
