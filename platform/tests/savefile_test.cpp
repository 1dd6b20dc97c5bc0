// Writes of user data onto a full disk: each runs in a child process under a file-size limit, so
// a write past it fails as on a disk with no room left. The old file must stay byte for byte, with
// no stray file beside it; a write that fits replaces it.
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "testsupport/childtask.h"
#include "testsupport/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kKey = QStringLiteral("\\Software\\Velmora");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What each writer puts over path: about 1.5 KB, which Qt holds in its buffer until the flush.
const std::map<QString, std::function<bool(const QString& path)>>& Writers() {
    static const std::map<QString, std::function<bool(const QString&)>> writers{
        {QStringLiteral("whole"),
         [](const QString& path) { return platform::writeWholeFile(path, QByteArray(1500, 'n')); }},
        {QStringLiteral("unsynced"),
         [](const QString& path) { return platform::writeWholeFileUnsynced(path, QByteArray(1500, 'n')); }},
        {QStringLiteral("image"),
         [](const QString& path) {
             QImage image(20, 20, QImage::Format_RGB32);
             image.fill(Qt::blue);
             return platform::saveImage(image, path, "BMP");
         }},
        {QStringLiteral("ini"),
         [](const QString& path) {
             platform::IniFile ini(path);
             return ini.writeString(QStringLiteral("Section"), QStringLiteral("Key"), QString(1500, u'n'));
         }},
        {QStringLiteral("registry"),
         [](const QString& path) {
             qputenv("ORAVIX_SETTINGS_DIR", QFileInfo(path).absolutePath().toLocal8Bit());
             platform::Registry registry(platform::Hive::kCurrentUser);
             return registry.openKey(kKey, false) && registry.writeString(QStringLiteral("Long"), QString(1500, u'n'));
         }},
    };
    return writers;
}

// The old content of each writer's file; the registry's is its hive file.
QString TargetName(const QString& writer) {
    return writer == QLatin1String("registry") ? QStringLiteral("user.reg") : QStringLiteral("target");
}

// args: writer, path, limit ("size-1": one byte short of what the write needs, measured on a copy).
// Exit code 0 when the writer reported the failure.
ORAVIX_CHILD_TASK(WriteOnFullDisk) {
    if (args.size() != 3) return 2;
    const auto writer = Writers().find(args[0]);
    if (writer == Writers().end()) return 2;
    long long limit = args[2].toLongLong();
    if (args[2] == QLatin1String("size-1")) {
        QTemporaryDir measure;
        const QString copy = measure.filePath(TargetName(args[0]));
        if (!QFile::copy(args[1], copy) || !writer->second(copy)) return 2;
        limit = QFileInfo(copy).size() - 1;
    }
    if (!testsupport::LimitFileSize(limit)) return 2;
    return writer->second(args[1]) ? 1 : 0;
}

TEST(SaveFile, AWriteThatDoesNotFitKeepsTheOldFile) {
    for (const auto& [name, write] : Writers()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(TargetName(name));
        if (name == QLatin1String("registry")) {
            // The hive holds the key the value goes into.
            const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", dir.path().toLocal8Bit());
            ASSERT_TRUE(platform::Registry(platform::Hive::kCurrentUser).openKey(kKey, true));
        } else {
            ASSERT_TRUE(platform::writeWholeFile(
                path, name == QLatin1String("ini") ? QByteArray("[Section]\r\nKey=old\r\n") : "the old bytes"));
        }
        const QByteArray old = FileBytes(path);
        for (const char* limit : {"0", "100", "size-1"}) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << ", limit " << limit);
            const testsupport::ChildRun run =
                testsupport::RunChildTask("WriteOnFullDisk", {name, path, QString::fromLatin1(limit)});
            EXPECT_TRUE(run.Finished) << run.Output.toStdString();
            EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
            EXPECT_EQ(FileBytes(path), old);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{TargetName(name)});
        }
        // Without a limit the same write replaces the file.
        const testsupport::ChildRun run =
            testsupport::RunChildTask("WriteOnFullDisk", {name, path, QStringLiteral("1000000000")});
        EXPECT_EQ(run.ExitCode, 1) << name.toStdString() << run.Output.toStdString();
        EXPECT_NE(FileBytes(path), old) << name.toStdString();
    }
}

TEST(SaveFile, WriteWholeFileUnsyncedReplacesInOneStep) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("00_001.$$$"));
    ASSERT_TRUE(platform::writeWholeFileUnsynced(path, "first"));
    ASSERT_TRUE(platform::writeWholeFileUnsynced(path, "second"));
    EXPECT_EQ(FileBytes(path), QByteArray("second"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("00_001.$$$")});
    QString error;
    EXPECT_FALSE(platform::writeWholeFileUnsynced(dir.filePath(QStringLiteral("none/x")), "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none/x"))) << error.toStdString();
}

} // namespace
