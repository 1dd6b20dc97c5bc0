// Writes of user data onto a full disk: each runs in a child process under a file-size limit, so
// a write past it fails as on a disk with no room left. The old file must stay byte for byte, with
// no stray file beside it; a write that fits replaces it.
#include "platform/filefault.h"
#include "platform/fileops.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "testsupport/childtask.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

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
             return registry.openKey(kKey, false) &&
                    registry.writeString(QStringLiteral("Long"), QString(1500, u'n'));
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

// Puts the old content of writer's file into folder; its path, empty when it could not be written.
QString WriteOldFile(const QString& writer, const QString& folder) {
    const QString path = QDir(folder).filePath(TargetName(writer));
    if (writer == QLatin1String("registry")) {
        // The hive holds the key the value goes into.
        const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", folder.toLocal8Bit());
        return platform::Registry(platform::Hive::kCurrentUser).openKey(kKey, true) ? path : QString();
    }
    const bool written = platform::writeWholeFile(
        path, writer == QLatin1String("ini") ? QByteArray("[Section]\r\nKey=old\r\n") : "the old bytes");
    return written ? path : QString();
}

// The files of folder, the lock files of the registry and of ini files (the file's name + ".lock")
// left out.
QStringList FilesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".lock")); });
    return names;
}

TEST(SaveFile, AWriteThatDoesNotFitKeepsTheOldFile) {
    for (const auto& [name, write] : Writers()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = WriteOldFile(name, dir.path());
        ASSERT_FALSE(path.isEmpty()) << name.toStdString();
        const QByteArray old = FileBytes(path);
        for (const char* limit : {"0", "100", "size-1"}) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << ", limit " << limit);
            const testsupport::ChildRun run =
                testsupport::RunChildTask("WriteOnFullDisk", {name, path, QString::fromLatin1(limit)});
            EXPECT_TRUE(run.Finished) << run.Output.toStdString();
            EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
            EXPECT_EQ(FileBytes(path), old);
            EXPECT_EQ(FilesIn(dir.path()), QStringList{TargetName(name)});
        }
        // Without a limit the same write replaces the file.
        const testsupport::ChildRun run =
            testsupport::RunChildTask("WriteOnFullDisk", {name, path, QStringLiteral("1000000000")});
        EXPECT_EQ(run.ExitCode, 1) << name.toStdString() << run.Output.toStdString();
        EXPECT_NE(FileBytes(path), old) << name.toStdString();
    }
}

// A disk whose sync fails for files (what an I/O error at fdatasync looks like), or for folders only.
int FailingSync(int) {
    errno = EIO;
    return -1;
}

int FailingFolderSync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return FailingSync(fd);
    return 0;
}

class InjectedSync {
public:
    explicit InjectedSync(platform::DiskSync sync) { platform::setDiskSync(sync); }
    ~InjectedSync() { platform::setDiskSync(nullptr); }
    InjectedSync(const InjectedSync&) = delete;
    InjectedSync& operator=(const InjectedSync&) = delete;
};

TEST(SaveFile, AFailedDiskSyncKeepsTheOldFileAndIsReported) {
    for (const auto& [name, write] : Writers()) {
        if (name == QLatin1String("unsynced")) continue;
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = WriteOldFile(name, dir.path());
        ASSERT_FALSE(path.isEmpty());
        const QByteArray old = FileBytes(path);
        const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", dir.path().toLocal8Bit());
        {
            const InjectedSync failing(&FailingSync);
            EXPECT_FALSE(write(path));
        }
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{TargetName(name)});
        // The new name could not be made to last: the new content is in place, and said to be unsafe.
        {
            const InjectedSync failing(&FailingFolderSync);
            EXPECT_FALSE(write(path));
        }
        EXPECT_NE(FileBytes(path), old);
        EXPECT_TRUE(write(path));
    }
    QTemporaryDir dir;
    QString error;
    const InjectedSync failing(&FailingSync);
    EXPECT_FALSE(platform::writeWholeFile(dir.filePath(QStringLiteral("new")), "bytes", &error));
    EXPECT_TRUE(error.contains(platform::FileFaultText(EIO))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new"))));
}

using testsupport::SmallFileSystem;

TEST(SaveFile, AFullFileSystemKeepsTheOldFile) {
    enum class Full { kNoBlockLeft, kNoInodeLeft };
    for (const Full full : {Full::kNoBlockLeft, Full::kNoInodeLeft}) {
        for (const auto& [name, write] : Writers()) {
            SCOPED_TRACE(testing::Message()
                         << name.toStdString()
                         << (full == Full::kNoBlockLeft ? ", no block left" : ", no inode left"));
            const SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
            if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
            const QString path = WriteOldFile(name, disk.Path());
            ASSERT_FALSE(path.isEmpty());
            const QByteArray old = FileBytes(path);
            const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", disk.Path().toLocal8Bit());
            ASSERT_TRUE(full == Full::kNoBlockLeft ? disk.FillBlocks() : disk.FillInodes());
            const QStringList before = FilesIn(disk.Path());
            EXPECT_FALSE(write(path));
            EXPECT_EQ(FileBytes(path), old);
            EXPECT_EQ(FilesIn(disk.Path()), before);
            // With room again the same write replaces the file.
            for (const QString& filler :
                 QDir(disk.Path())
                     .entryList({QStringLiteral("filler"), QStringLiteral("inode*")}, QDir::Files))
                ASSERT_TRUE(QFile::remove(QDir(disk.Path()).filePath(filler)));
            EXPECT_TRUE(write(path));
            EXPECT_NE(FileBytes(path), old);
        }
    }
}

// A write that stops on a full disk, at once or part of the way (where Qt's own text says "unknown
// error"), is told as a full disk in Korean, naming the file.
TEST(SaveFile, AFullDiskIsToldAsTheCause) {
    const std::map<QString, std::function<bool(const QString&, QString*)>> writers{
        {QStringLiteral("whole"),
         [](const QString& path, QString* error) {
             return platform::writeWholeFile(path, QByteArray(64 * 1024, 'n'), error);
         }},
        {QStringLiteral("unsynced"), [](const QString& path, QString* error) {
             return platform::writeWholeFileUnsynced(path, QByteArray(64 * 1024, 'n'), error);
         }}};
    for (const int keep : {0, 2}) {
        for (const auto& [name, write] : writers) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << ", " << keep << " blocks left");
            const SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
            if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
            ASSERT_TRUE(disk.FillBlocks(keep));
            const QString path = QDir(disk.Path()).filePath(QStringLiteral("00_000.$$$"));
            QString error;
            EXPECT_FALSE(write(path, &error));
            EXPECT_EQ(error,
                      QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n디스크 공간이 부족합니다.").arg(path));
        }
    }
}

// A read-only disk names its own cause, not a full one; every writer keeps what was there. The
// settings store and an ini file tell it with the file's name too.
TEST(SaveFile, AReadOnlyDiskIsToldAsTheCause) {
    const QString cause = QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다.");
    const SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
    const QString ini = QDir(disk.Path()).filePath(QStringLiteral("CDCode.ini"));
    ASSERT_TRUE(platform::writeWholeFile(ini, "[7392]\r\nLABL_DESC=old\r\n"));
    ASSERT_TRUE(disk.RemountReadOnly());
    const QString path = QDir(disk.Path()).filePath(QStringLiteral("new.bin"));
    QString error;
    EXPECT_FALSE(platform::writeWholeFile(path, "bytes", &error));
    EXPECT_EQ(error, platform::CannotWriteFileText(path, cause));
    EXPECT_FALSE(platform::writeWholeFileUnsynced(path, "bytes", &error));
    EXPECT_EQ(error, platform::CannotWriteFileText(path, cause));
    EXPECT_FALSE(platform::saveImage(QImage(4, 4, QImage::Format_RGB32), path, "BMP", -1, &error));
    EXPECT_EQ(error, platform::CannotWriteFileText(path, cause));
    platform::IniFile file(ini);
    EXPECT_FALSE(
        file.writeString(QStringLiteral("7392"), QStringLiteral("LABL_DESC"), QStringLiteral("new")));
    EXPECT_EQ(file.writeError(), platform::CannotWriteFileText(ini, cause));
    EXPECT_EQ(file.readString(QStringLiteral("7392"), QStringLiteral("LABL_DESC"), {}),
              QStringLiteral("old"));
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", disk.Path().toLocal8Bit());
    platform::Registry registry(platform::Hive::kCurrentUser);
    EXPECT_FALSE(registry.openKey(QStringLiteral("Software\\Velmora\\Test"), true));
    EXPECT_EQ(platform::settingsWriteError(),
              platform::CannotWriteFileText(platform::hiveFilePath(platform::Hive::kCurrentUser), cause));
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("CDCode.ini")});
}

// Every cause the system can give is told in Korean: the system's English words are never shown.
TEST(SaveFile, EveryCauseIsToldInKorean) {
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    for (int error = 0; error < 140; ++error) {
        const QString text = platform::FileFaultText(error);
        EXPECT_FALSE(text.isEmpty()) << error;
        EXPECT_FALSE(latinWord.match(text).hasMatch()) << error << ": " << text.toStdString();
    }
    QFile missing(QStringLiteral("/nonexistent/oravix"));
    errno = 0;
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::FileDeviceFaultText(errno, missing), QStringLiteral("파일이나 폴더가 없습니다."));
    EXPECT_EQ(platform::FileDeviceFaultText(0, missing), QStringLiteral("파일을 열 수 없습니다."));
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

// What may stand where a writer writes: only a regular file (also behind a link) or nothing is
// written over; any other kind is refused with its cause and stays what it was, nothing beside it.
enum class TNode { kCharDevice, kPipe, kFolder, kSocket };

struct TNodeCase {
    const char* Name;
    TNode Node;
    const char* Cause;
};

constexpr TNodeCase kNodeCases[] = {
    {"device", TNode::kCharDevice, "일반 파일이 아닙니다"},
    {"pipe", TNode::kPipe, "일반 파일이 아닙니다"},
    {"folder", TNode::kFolder, "파일이 아니라 폴더입니다"},
    {"socket", TNode::kSocket, "일반 파일이 아닙니다"},
};

// A unix socket bound at path; the name stays when the descriptor is closed.
bool MakeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// The node in the test's own folder; a device is a node of its own with the null device's numbers,
// never one of the system's. False when it cannot be made here (a device without root).
bool MakeNode(TNode node, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (node) {
    case TNode::kCharDevice:
        return ::geteuid() == 0 && ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case TNode::kPipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case TNode::kFolder:
        return QDir().mkdir(path);
    case TNode::kSocket:
        return MakeSocket(path);
    }
    return false;
}

mode_t NodeType(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Every writer with the message it gives (empty for the silent shell copy).
using TCheckedWriter = std::function<bool(const QString& path, QString& error)>;

const std::map<QString, TCheckedWriter>& CheckedWriters() {
    static QTemporaryDir sources;
    static const std::map<QString, TCheckedWriter> writers{
        {QStringLiteral("whole"),
         [](const QString& path, QString& error) { return platform::writeWholeFile(path, "new", &error); }},
        {QStringLiteral("unsynced"),
         [](const QString& path, QString& error) {
             return platform::writeWholeFileUnsynced(path, "new", &error);
         }},
        {QStringLiteral("image"),
         [](const QString& path, QString& error) {
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::red);
             return platform::saveImage(image, path, "PNG", -1, &error);
         }},
        {QStringLiteral("copy"),
         [](const QString& path, QString& error) {
             const QString source = sources.filePath(QStringLiteral("source"));
             return platform::writeWholeFile(source, "new") && platform::copyFileSynced(source, path, &error);
         }},
        {QStringLiteral("shellcopy"),
         [](const QString& path, QString&) {
             const QString source = sources.filePath(QStringLiteral("source"));
             return platform::writeWholeFile(source, "new") && platform::copyFiles(source, path, false);
         }},
        {QStringLiteral("savefile"),
         [](const QString& path, QString& error) {
             // Its callers name the file with the cause it gives.
             QSaveFile file(path);
             QString cause;
             bool written = platform::openSaveFile(file, &cause);
             if (written) {
                 file.write("new");
                 written = platform::commitSaveFile(file, &cause);
             }
             if (!written) error = platform::CannotWriteFileText(path, cause);
             return written;
         }},
        {QStringLiteral("ini"),
         [](const QString& path, QString& error) {
             platform::IniFile ini(path);
             const bool written = ini.writeString(QStringLiteral("Section"), QStringLiteral("Key"), "new");
             error = ini.writeError();
             return written;
         }},
        {QStringLiteral("registry"),
         [](const QString& path, QString& error) {
             const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR",
                                                   QFile::encodeName(QFileInfo(path).absolutePath()));
             platform::Registry registry(platform::Hive::kCurrentUser);
             const bool written = registry.openKey(kKey, true) &&
                                  registry.writeString(QStringLiteral("Value"), QStringLiteral("new"));
             // A hive that does not read as a file is kept and told as such, once.
             error = platform::settingsWriteError();
             for (const platform::HiveReadProblem& problem : platform::takeHiveReadProblems())
                 error += platform::hiveReadProblemText(problem);
             return written;
         }},
    };
    return writers;
}

QStringList EntriesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The lock files of the registry and of ini files stay after a write, refused or not.
    names.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".lock")); });
    return names;
}

TEST(SaveFile, EveryWriterRefusesWhatIsNoRegularFileAlsoThroughALink) {
    for (const auto& [writer, write] : CheckedWriters()) {
        for (const TNodeCase& c : kNodeCases) {
            // A file copied onto a folder goes into it.
            if (writer == QLatin1String("shellcopy") && c.Node == TNode::kFolder) continue;
            for (const bool linked : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << writer.toStdString() << ", " << c.Name << (linked ? " through a link" : ""));
                QTemporaryDir dir;
                ASSERT_TRUE(dir.isValid());
                const QString target = dir.filePath(TargetName(writer));
                const QString node = linked ? dir.filePath(QStringLiteral("node")) : target;
                if (!MakeNode(c.Node, node)) {
                    ASSERT_EQ(c.Node, TNode::kCharDevice) << "could not make the node";
                    continue; // device nodes need root
                }
                if (linked) {
                    ASSERT_TRUE(QFile::link(QStringLiteral("node"), target));
                }
                const mode_t before = NodeType(node);
                const QStringList entries = EntriesIn(dir.path());
                QString error;
                EXPECT_FALSE(write(target, error));
                EXPECT_EQ(NodeType(node), before);
                if (linked) {
                    EXPECT_EQ(NodeType(target), mode_t(S_IFLNK));
                }
                EXPECT_EQ(EntriesIn(dir.path()), entries);
                if (writer == QLatin1String("shellcopy")) continue;
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.Cause))) << error.toStdString();
                EXPECT_TRUE(error.contains(target)) << error.toStdString();
            }
        }
    }
}

TEST(SaveFile, EveryWriterStillWritesAFileANewNameAndAFileBehindALink) {
    for (const auto& [writer, write] : CheckedWriters()) {
        for (const char* place : {"new name", "file", "link to a file"}) {
            SCOPED_TRACE(testing::Message() << writer.toStdString() << ", " << place);
            QTemporaryDir dir;
            const QString target = dir.filePath(TargetName(writer));
            const QString where = QString::fromLatin1(place);
            if (where == QLatin1String("file")) {
                ASSERT_TRUE(platform::writeWholeFile(target, "old"));
            }
            if (where == QLatin1String("link to a file")) {
                ASSERT_TRUE(platform::writeWholeFile(dir.filePath(QStringLiteral("behind")), "old"));
                ASSERT_TRUE(QFile::link(QStringLiteral("behind"), target));
            }
            QString error;
            EXPECT_TRUE(write(target, error)) << error.toStdString();
            EXPECT_NE(FileBytes(target), QByteArray("old"));
            EXPECT_NE(FileBytes(target), QByteArray("<missing>"));
        }
    }
}

// The target is looked at again before it is replaced: a pipe put in its place while the new file
// was written stays, and the write is refused.
TEST(SaveFile, ANodePutInPlaceWhileWritingIsNotReplaced) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    ASSERT_TRUE(platform::writeWholeFile(target, "old"));
    QSaveFile file(target);
    QString reason;
    ASSERT_TRUE(platform::openSaveFile(file, &reason)) << reason.toStdString();
    file.write("new");
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(MakeNode(TNode::kPipe, target));
    EXPECT_FALSE(platform::commitSaveFile(file, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("일반 파일이 아닙니다"))) << reason.toStdString();
    EXPECT_EQ(NodeType(target), mode_t(S_IFIFO));
    EXPECT_EQ(EntriesIn(dir.path()), QStringList{QStringLiteral("target")});
}

} // namespace
