/*
 * Turns errno values into fixed Korean sentences for the user. FileFaultOf sorts errno values into
 * a few TFileFault kinds. FileFaultText gives each kind its sentence, then tries kErrnoTexts, then
 * a numbered general sentence, and only for error 0 falls back to the caller's text.
 * FileDeviceFaultText picks that fallback from a QFileDevice's error state. The two
 * Cannot…FileText functions put a path before a cause.
 */
#include "platform/filefault.h"

#include <QDir>

#include <cerrno>

namespace platform {
namespace {

// One errno value and its sentence. The table is searched in order, and the first match wins.
struct TErrnoText {
    int Number;
    const char* Text; // UTF-8
};

// Causes with a sentence of their own beyond the kinds FileFaultOf names.
constexpr TErrnoText kErrnoTexts[] = {
    {EIO, "장치에서 읽거나 쓰는 중 입출력 오류가 났습니다."},
    {ELOOP, "바로 가기(링크)가 너무 여러 번 이어집니다."},
    {ENAMETOOLONG, "파일 이름이 너무 깁니다."},
    {EMFILE, "열린 파일이 너무 많습니다."},
    {ENFILE, "열린 파일이 너무 많습니다."},
    {ENOMEM, "메모리가 부족합니다."},
    {ENXIO, "장치가 연결되어 있지 않습니다."},
    {ENODEV, "장치가 연결되어 있지 않습니다."},
    {ETXTBSY, "다른 프로그램이 사용 중인 파일입니다."},
    {EBUSY, "다른 프로그램이 사용 중인 파일입니다."},
    {EEXIST, "같은 이름의 파일이 이미 있습니다."},
    {ENOTEMPTY, "폴더가 비어 있지 않습니다."},
    {EXDEV, "다른 디스크로는 옮길 수 없습니다."},
    {EINVAL, "이 디스크에서는 할 수 없는 일입니다."},
    {ENOTSUP, "이 디스크에서는 할 수 없는 일입니다."},
    {ESTALE, "네트워크 디스크의 연결이 끊겼습니다."},
    {ENOTCONN, "네트워크 디스크의 연결이 끊겼습니다."},
    {ETIMEDOUT, "장치가 응답하지 않습니다."},
    {EAGAIN, "장치가 지금 응답하지 않습니다. 잠시 뒤에 다시 해 보십시오."},
    {EINTR, "작업이 중단되었습니다."},
    {EBADF, "파일이나 출력이 열려 있지 않습니다(닫힌 출력)."},
    {EPIPE, "출력을 받던 쪽이 닫혔습니다."},
};

} // namespace

// Several errno values share one kind. For example, ENOSPC, EDQUOT and EFBIG all count as a full
// disk.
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
    // Reached only for kOther. For example, EIO finds its own sentence here.
    for (const TErrnoText& t : kErrnoTexts)
        if (t.Number == error) return QString::fromUtf8(t.Text);
    // Any nonzero number missing from the table gets a general sentence that carries the number.
    if (error != 0) return QStringLiteral("시스템 오류가 났습니다(오류 번호 %1).").arg(error);
    // Only error 0 gets here. It yields the caller's text, or a general sentence when that text is
    // empty.
    return other.isEmpty() ? QStringLiteral("원인을 알 수 없는 오류입니다.") : other;
}

QString FileDeviceFaultText(int error, const QFileDevice& file) {
    // Any nonzero error returns its own sentence in FileFaultText, so this fallback shows only
    // when error is 0.
    const char* what = "원인을 알 수 없는 오류입니다.";
    switch (file.error()) {
    case QFileDevice::ReadError:
        what = "파일을 읽는 중 오류가 났습니다.";
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        what = "파일에 쓰는 중 오류가 났습니다.";
        break;
    case QFileDevice::OpenError:
        what = "파일을 열 수 없습니다.";
        break;
    case QFileDevice::PermissionsError:
        what = "파일이나 폴더에 접근할 권한이 없습니다.";
        break;
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
    case QFileDevice::RemoveError:
        what = "파일을 바꾸어 놓지 못했습니다.";
        break;
    default:
        break;
    }
    return FileFaultText(error, QString::fromUtf8(what));
}

QString CannotWriteFileText(const QString& path, const QString& cause) {
    // The path is shown with the platform's separators, and the cause goes on the next line.
    return QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n%2").arg(QDir::toNativeSeparators(path), cause);
}

QString CannotReadFileText(const QString& path, const QString& cause) {
    return QStringLiteral("다음 파일을 읽을 수 없습니다: %1\n%2").arg(QDir::toNativeSeparators(path), cause);
}

} // namespace platform
