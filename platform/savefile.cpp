#include "platform/savefile.h"
#include "platform/filefault.h"
#include "platform/readfile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<DiskSync> injectedSync{nullptr};

int syncFileData(int fd) {
    const DiskSync sync = injectedSync.load();
    return sync ? sync(fd) : ::fdatasync(fd);
}

// The cause of a failed Qt file call: errno, cleared before the call, names what the system said
// (Qt's own text says "unknown error" after a short write to a full disk); the kind of call
// otherwise.
QString causeOf(int error, const QFileDevice& file) {
    return FileDeviceFaultText(error, file);
}

// Makes the new name in folder durable. A folder that cannot be opened for reading, or a file system
// that cannot sync folders, leaves nothing to do.
bool syncFolder(const QString& folder, QString* reason) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const DiskSync sync = injectedSync.load();
    const bool synced = (sync ? sync(fd) : ::fsync(fd)) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced && reason) *reason = FileFaultText(errno);
    ::close(fd);
    return synced;
}

// Removes the new file at once (the commit fails as asked); the old one stays.
void Discard(QSaveFile& file) {
    file.cancelWriting();
    file.commit();
}

bool Fail(QString* error, const QString& path, const QString& cause) {
    if (error) *error = CannotWriteFileText(path, cause);
    return false;
}

// The refusal of a write onto path as the cause the user is told; empty when it may be written.
QString targetRefusal(const QString& path) {
    return readRefusalText(checkWriteTarget(path));
}

} // namespace

TReadOpen checkWriteTarget(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat target {};
    if (::stat(name.constData(), &target) == 0) {
        if (S_ISREG(target.st_mode)) return {};
        return {S_ISDIR(target.st_mode) ? TReadRefusal::kFolder : TReadRefusal::kNotAFile, 0};
    }
    const int error = errno;
    // Nothing there (or a link to nothing): the write makes a new file.
    if (error == ENOENT) return {};
    return {TReadRefusal::kUnreadable, error};
}

bool openSaveFile(QSaveFile& file, QString* reason) {
    if (const QString refused = targetRefusal(file.fileName()); !refused.isEmpty()) {
        if (reason) *reason = refused;
        return false;
    }
    errno = 0;
    if (file.open(QIODevice::WriteOnly)) return true;
    if (reason) *reason = causeOf(errno, file);
    return false;
}

void setDiskSync(DiskSync sync) {
    injectedSync.store(sync);
}

bool commitSaveFile(QSaveFile& file, QString* reason) {
    const auto discard = [&](const QString& why) {
        if (reason) *reason = why;
        Discard(file);
        return false;
    };
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) return discard(causeOf(errno, file));
    // QSaveFile syncs too but ignores the result: a write the disk did not take must not replace the
    // old file.
    if (syncFileData(file.handle()) != 0) return discard(FileFaultText(errno));
    // What the name holds may have changed while the file was written.
    if (const QString refused = targetRefusal(file.fileName()); !refused.isEmpty()) return discard(refused);
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    errno = 0;
    if (!file.commit()) {
        if (reason) *reason = causeOf(errno, file);
        return false;
    }
    return syncFolder(folder, reason);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (QString reason; !openSaveFile(file, &reason)) return Fail(error, path, reason);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString cause = causeOf(errno, file);
        Discard(file);
        return Fail(error, path, cause);
    }
    QString reason;
    if (!commitSaveFile(file, &reason)) return Fail(error, path, reason);
    return true;
}

bool copyFileSynced(const QString& source, const QString& target, QString* error) {
    QFile in;
    if (const TReadOpen open = openRegularFile(in, source); !open.Opened()) {
        if (error) *error = CannotReadFileText(source, readRefusalText(open));
        return false;
    }
    QSaveFile file(target);
    if (QString reason; !openSaveFile(file, &reason)) return Fail(error, target, reason);
    QByteArray chunk;
    while (!in.atEnd()) {
        errno = 0;
        chunk = in.read(qint64(1) << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            const QString reason = causeOf(errno, in);
            Discard(file);
            if (error) *error = CannotReadFileText(source, reason);
            return false;
        }
        errno = 0;
        if (file.write(chunk) != chunk.size()) {
            const QString reason = causeOf(errno, file);
            Discard(file);
            return Fail(error, target, reason);
        }
    }
    QString reason;
    if (!commitSaveFile(file, &reason)) return Fail(error, target, reason);
    return true;
}

bool saveImage(const QImage& image, const QString& path, const QByteArray& format, int quality,
               QString* error) {
    QSaveFile file(path);
    if (QString reason; !openSaveFile(file, &reason)) return Fail(error, path, reason);
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    errno = 0;
    if (!writer.write(image)) {
        // A write the file refused is the disk's (some formats' writers report it as their own
        // error); any other the picture's own (no writer for the format, too large for it).
        const bool disk = writer.error() == QImageWriter::DeviceError || file.error() != QFileDevice::NoError;
        const QString cause =
            disk ? causeOf(errno, file) : QStringLiteral("그림을 이 형식으로 저장할 수 없습니다.");
        Discard(file);
        return Fail(error, path, cause);
    }
    QString reason;
    if (!commitSaveFile(file, &reason)) return Fail(error, path, reason);
    return true;
}

bool writeWholeFileUnsynced(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArrayView whole(bytes);
    return writeWholeFileUnsynced(path, std::span<const QByteArrayView>(&whole, 1), error);
}

bool writeWholeFileUnsynced(const QString& path, std::span<const QByteArrayView> pieces, QString* error) {
    if (const QString refused = targetRefusal(path); !refused.isEmpty()) return Fail(error, path, refused);
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).fileName() +
                        QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!file.open()) return Fail(error, path, causeOf(errno, file));
    // Written by the descriptor itself, so a short write to a full disk tells its errno.
    const int fd = file.handle();
    for (const QByteArrayView piece : pieces) {
        for (qsizetype done = 0; done < piece.size();) {
            const ssize_t n = ::write(fd, piece.data() + done, static_cast<std::size_t>(piece.size() - done));
            if (n < 0 && errno == EINTR) continue;
            // The temporary file removes itself.
            if (n <= 0) return Fail(error, path, FileFaultText(n < 0 ? errno : ENOSPC));
            done += n;
        }
    }
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError) return Fail(error, path, causeOf(errno, file));
    if (const QString refused = targetRefusal(path); !refused.isEmpty()) return Fail(error, path, refused);
    // rename(2) replaces the old file in one step, as QFile::rename does not.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Fail(error, path, FileFaultText(errno));
    file.setAutoRemove(false);
    return true;
}

} // namespace platform
