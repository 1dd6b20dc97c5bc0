#pragma once
// Writing user data so that a failed write never replaces the old file. A buffered write fails only
// at the flush (a full disk, a size limit), which QSaveFile::commit does not check: a file written
// through QSaveFile is handed to commitSaveFile, never committed directly.
#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>

namespace platform {

// Flushes the file and commits it only when every byte written reached it; otherwise discards the
// new file, keeps the old one and returns false, with the cause in reason.
bool commitSaveFile(QSaveFile& file, QString* reason = nullptr);

// Replaces the whole content of path by bytes through a file of its own beside it, synced to the
// disk; the old file stays when anything fails.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes image in format ("BMP", "jpeg", ...; quality -1 for the format's default) as writeWholeFile
// writes bytes.
bool saveImage(const QImage& image, const QString& path, const QByteArray& format, int quality = -1);

// As writeWholeFile, without syncing: for the program's own working files, written often.
bool writeWholeFileUnsynced(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
