#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<DiskSync> injectedSync{nullptr};

int syncFileData(int fd) {
    const DiskSync sync = injectedSync.load();
    return sync ? sync(fd) : ::fdatasync(fd);
}

QString lastSystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes the new name in folder durable. A folder that cannot be opened for reading, or a file system
// that cannot sync folders, leaves nothing to do.
bool syncFolder(const QString& folder, QString* reason) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const DiskSync sync = injectedSync.load();
    const bool synced = (sync ? sync(fd) : ::fsync(fd)) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced && reason) *reason = QStringLiteral("the folder could not be synced: ") + lastSystemError();
    ::close(fd);
    return synced;
}

// Removes the new file at once (the commit fails as asked); the old one stays.
void Discard(QSaveFile& file) {
    file.cancelWriting();
    file.commit();
}

bool Fail(QString* error, const QString& path, const QString& reason) {
    if (error) *error = QStringLiteral("\"%1\" cannot be written: %2").arg(path, reason);
    return false;
}

} // namespace

void setDiskSync(DiskSync sync) {
    injectedSync.store(sync);
}

bool commitSaveFile(QSaveFile& file, QString* reason) {
    const auto discard = [&](const QString& why) {
        if (reason) *reason = why;
        Discard(file);
        return false;
    };
    if (!file.flush() || file.error() != QFileDevice::NoError) return discard(file.errorString());
    // QSaveFile syncs too but ignores the result: a write the disk did not take must not replace the
    // old file.
    if (syncFileData(file.handle()) != 0)
        return discard(QStringLiteral("the disk sync failed: ") + lastSystemError());
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    return syncFolder(folder, reason);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Fail(error, path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        Discard(file);
        return Fail(error, path, reason);
    }
    QString reason;
    if (!commitSaveFile(file, &reason)) return Fail(error, path, reason);
    return true;
}

bool copyFileSynced(const QString& source, const QString& target, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return Fail(error, source, in.errorString());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return Fail(error, target, file.errorString());
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(qint64(1) << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            Discard(file);
            return Fail(error, source, in.errorString());
        }
        if (file.write(chunk) != chunk.size()) {
            const QString reason = file.errorString();
            Discard(file);
            return Fail(error, target, reason);
        }
    }
    QString reason;
    if (!commitSaveFile(file, &reason)) return Fail(error, target, reason);
    return true;
}

bool saveImage(const QImage& image, const QString& path, const QByteArray& format, int quality) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        Discard(file);
        return false;
    }
    return commitSaveFile(file);
}

bool writeWholeFileUnsynced(const QString& path, const QByteArray& bytes, QString* error) {
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!file.open()) return Fail(error, path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return Fail(error, path, file.errorString()); // the temporary file removes itself
    file.close();
    if (file.error() != QFileDevice::NoError) return Fail(error, path, file.errorString());
    // rename(2) replaces the old file in one step, as QFile::rename does not.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Fail(error, path, lastSystemError());
    file.setAutoRemove(false);
    return true;
}

} // namespace platform
