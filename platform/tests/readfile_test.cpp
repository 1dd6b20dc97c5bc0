// Opening outside files for reading: a regular file opens and reads; a missing name, a
// folder, a named pipe, a socket and a device are refused at once, none of them opened the way that
// waits.
#include "platform/readfile.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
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
    };
    for (const auto& [path, refusal] : cases) {
        SCOPED_TRACE(path.toStdString());
        QFile file;
        const platform::TReadOpen open = platform::openRegularFile(file, path);
        EXPECT_EQ(open.Refusal, refusal);
        EXPECT_EQ(file.isOpen(), refusal == platform::TReadRefusal::kNone);
        EXPECT_EQ(platform::probeRegularFile(path).Refusal, refusal);
        EXPECT_EQ(platform::readRefusalText(open).isEmpty(), refusal == platform::TReadRefusal::kNone);
        if (!open.Opened()) continue;
        EXPECT_EQ(file.readAll(), QByteArray("Velmora"));
    }
    if (::geteuid() != 0) { // the administrator reads every file
        ASSERT_TRUE(QFile::setPermissions(regular, {}));
        const platform::TReadOpen open = platform::probeRegularFile(regular);
        EXPECT_EQ(open.Refusal, platform::TReadRefusal::kUnreadable);
        EXPECT_EQ(open.Errno, EACCES);
    }
}

} // namespace
