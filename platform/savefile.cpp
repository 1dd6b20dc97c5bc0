#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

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

bool commitSaveFile(QSaveFile& file, QString* reason) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (reason) *reason = file.errorString();
        Discard(file);
        return false;
    }
    if (file.commit()) return true;
    if (reason) *reason = file.errorString();
    return false;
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
    // rename(2) replaces the old file in one step, as QFile::rename does not.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Fail(error, path, QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

} // namespace platform
