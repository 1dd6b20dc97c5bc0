#pragma once
// Why a file could not be written or read, as the user is told: the cause the system gave (errno)
// in a Korean sentence. This is the one table of such causes, for reads and writes alike; the
// system's own (English) words are never shown.
#include <QFileDevice>
#include <QString>

namespace platform {

enum class TFileFault { kOther, kDiskFull, kNoPermission, kReadOnly, kNotFound, kIsFolder };

TFileFault FileFaultOf(int error);
// The cause as one sentence; other is the Korean sentence told when errno is 0 (nothing the system
// named).
QString FileFaultText(int error, const QString& other = {});
// The cause of a failed call on file: errno when the system named one, else what kind of call
// failed (open, read, write...), in Korean.
QString FileDeviceFaultText(int error, const QFileDevice& file);
// "다음 파일을 쓸 수 없습니다: <path>" with the cause (a FileFaultText) on the next line.
QString CannotWriteFileText(const QString& path, const QString& cause);
QString CannotReadFileText(const QString& path, const QString& cause);

} // namespace platform
