#pragma once
// Why a file could not be written or read, as the user is told: the cause the system gave (errno)
// in a Korean sentence. A full disk, a missing permission, a read-only disk and a missing file or
// folder have sentences of their own; any other cause is named by the system's own words.
#include <QString>

namespace platform {

enum class TFileFault { kOther, kDiskFull, kNoPermission, kReadOnly, kNotFound, kIsFolder };

TFileFault FileFaultOf(int error);
// The cause as one sentence; other is the text told when errno is 0 (nothing the system named).
QString FileFaultText(int error, const QString& other = {});
// "다음 파일을 쓸 수 없습니다: <path>" with the cause (a FileFaultText) on the next line.
QString CannotWriteFileText(const QString& path, const QString& cause);
QString CannotReadFileText(const QString& path, const QString& cause);

} // namespace platform
