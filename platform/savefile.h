#pragma once
// Writing user data so that a failed write never replaces the old file. A buffered write fails only
// at the flush (a full disk, a size limit), and QSaveFile::commit checks neither the flush nor its own
// sync to the disk: a file written through QSaveFile is handed to commitSaveFile, never committed
// directly.
//
// Every writer writes through here, and only onto a regular file (also behind a symbolic link) or a
// name that holds nothing yet: a folder, a device, a named pipe or a socket in the target's place is
// refused, never replaced by a file of the same name.
#include "platform/readfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <span>

namespace platform {

// Whether path may be written: kNone for a regular file or a new name; otherwise the refusal, told as
// readRefusalText tells it. The one place that decides what a writer may replace.
TReadOpen checkWriteTarget(const QString& path);

// Opens file for writing when its target may be written (checkWriteTarget); otherwise, or when the
// open fails, false with the cause in reason. Every QSaveFile is opened here.
bool openSaveFile(QSaveFile& file, QString* reason = nullptr);

// Flushes the file and syncs it to the disk; only when every byte written reached it and the sync
// succeeded does it replace the old file, then syncs the folder so the new name stays. Otherwise it
// discards the new file, keeps the old one and returns false, with the cause in reason (a Korean
// sentence, as FileFaultText gives it). The target is checked again before it is replaced, so a
// device or a pipe put in its place while the file was written is refused too. A folder sync
// that fails after the replacement is reported as a failure too (the new file is then in place).
bool commitSaveFile(QSaveFile& file, QString* reason = nullptr);

// Replaces the whole content of path by bytes through a file of its own beside it, synced to the
// disk; the old file stays when anything fails. error is then the Korean sentence the user is told,
// naming the file and the cause (CannotWriteFileText).
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies the file source over target as writeWholeFile writes bytes (read in pieces, synced, renamed
// over the old target); the old target stays when anything fails. Permissions are the caller's.
bool copyFileSynced(const QString& source, const QString& target, QString* error = nullptr);

// Writes image in format ("BMP", "jpeg", ...; quality -1 for the format's default) as writeWholeFile
// writes bytes, with error as writeWholeFile gives it.
bool saveImage(const QImage& image, const QString& path, const QByteArray& format, int quality = -1,
               QString* error = nullptr);

// As writeWholeFile, without syncing: for the program's own working files, written often.
bool writeWholeFileUnsynced(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with the content given in pieces, written one after the other (a header and a large
// picture's pixels, without copying them into one buffer).
bool writeWholeFileUnsynced(const QString& path, std::span<const QByteArrayView> pieces,
                            QString* error = nullptr);

// The call that puts an open file's data on the disk: 0 on success, else -1 with errno set. By
// default fdatasync(2) for a file and fsync(2) for a folder; a test sets one that fails, and nullptr
// restores the default.
using DiskSync = int (*)(int fd);
void setDiskSync(DiskSync sync);

} // namespace platform
