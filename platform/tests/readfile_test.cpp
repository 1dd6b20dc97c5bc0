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
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadFile, OnlyARegularFileOpens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("design file.dgo"));
    ASSERT_TRUE(testsupport::WriteTestFile(regular, QByteArray("Velmora")));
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

// How many times files in a folder were opened since the last call, as the kernel tells a watcher.
class OpenCounter {
public:
    explicit OpenCounter(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Closes too, so that two opens in a row are two events, not one the kernel merges.
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~OpenCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool valid() const { return fd_ >= 0; }
    int take() {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;
                 at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                if (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) ++opens;
        return opens;
    }

private:
    int fd_;
};

// A regular file is opened once and read through that descriptor, so a name replaced afterwards (by a
// pipe a second open would wait on) changes nothing read; a named pipe is refused without being
// opened at all, even while a writer waits for a reader.
TEST(ReadFile, ARegularFileIsOpenedOnceAndAPipeNever) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(testsupport::WriteTestFile(path, QByteArray("checked")));
    OpenCounter opens(dir.path());
    ASSERT_TRUE(opens.valid());
    {
        QFile file;
        ASSERT_TRUE(platform::openRegularFile(file, path).Opened());
        EXPECT_EQ(opens.take(), 1);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_EQ(file.readAll(), QByteArray("checked"));
    }
    EXPECT_TRUE(platform::readWholeRegularFile(dir.filePath(QStringLiteral("gone.ini")), 1 << 20).Missing());
    EXPECT_EQ(opens.take(), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(platform::readWholeRegularFile(path, 1 << 20).Open.Refusal,
                  platform::TReadRefusal::kNotAFile);
        EXPECT_EQ(platform::probeRegularFile(path).Refusal, platform::TReadRefusal::kNotAFile);
    }
    EXPECT_EQ(opens.take(), 0);
}

// A whole read stops at its bound: a file larger than it is refused, nothing of it kept, and one at
// the bound reads whole.
TEST(ReadFile, AWholeReadIsRefusedPastItsBound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    ASSERT_TRUE(testsupport::WriteTestFile(path, QByteArray(4096, 'x')));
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
