#include "platform/filefault.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace platform {

TFileFault FileFaultOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return TFileFault::kDiskFull;
    case EACCES:
    case EPERM:
        return TFileFault::kNoPermission;
    case EROFS:
        return TFileFault::kReadOnly;
    case ENOENT:
    case ENOTDIR:
        return TFileFault::kNotFound;
    case EISDIR:
        return TFileFault::kIsFolder;
    default:
        return TFileFault::kOther;
    }
}

QString FileFaultText(int error, const QString& other) {
    switch (FileFaultOf(error)) {
    case TFileFault::kDiskFull:
        return QStringLiteral("디스크 공간이 부족합니다.");
    case TFileFault::kNoPermission:
        return QStringLiteral("파일이나 폴더에 접근할 권한이 없습니다.");
    case TFileFault::kReadOnly:
        return QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다.");
    case TFileFault::kNotFound:
        return QStringLiteral("파일이나 폴더가 없습니다.");
    case TFileFault::kIsFolder:
        return QStringLiteral("파일이 아니라 폴더입니다.");
    case TFileFault::kOther:
        break;
    }
    if (error != 0)
        return QStringLiteral("시스템 오류: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    return other.isEmpty() ? QStringLiteral("원인을 알 수 없는 오류입니다.")
                           : QStringLiteral("오류: %1").arg(other);
}

QString CannotWriteFileText(const QString& path, const QString& cause) {
    return QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n%2").arg(QDir::toNativeSeparators(path), cause);
}

QString CannotReadFileText(const QString& path, const QString& cause) {
    return QStringLiteral("다음 파일을 읽을 수 없습니다: %1\n%2").arg(QDir::toNativeSeparators(path), cause);
}

} // namespace platform
