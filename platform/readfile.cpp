#include "platform/readfile.h"
#include "platform/filefault.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TReadOpen openRegularDescriptor(const QString& path, int& fd) {
    fd = -1;
    if (path.isEmpty()) return {TReadRefusal::kMissing, ENOENT};
    // Without O_NONBLOCK a named pipe would not open until something writes into it.
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        const int reason = errno;
        if (reason == ENOENT || reason == ENOTDIR) return {TReadRefusal::kMissing, reason};
        // A socket (or a device without its driver) does not open at all.
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
            !S_ISDIR(st.st_mode))
            return {TReadRefusal::kNotAFile, reason};
        return {TReadRefusal::kUnreadable, reason};
    }
    struct stat st {};
    TReadOpen result;
    if (::fstat(opened, &st) != 0)
        result = {TReadRefusal::kUnreadable, errno};
    else if (S_ISDIR(st.st_mode))
        result = {TReadRefusal::kFolder, EISDIR};
    else if (!S_ISREG(st.st_mode))
        result = {TReadRefusal::kNotAFile, 0};
    else if (const int flags = ::fcntl(opened, F_GETFL);
             flags < 0 || ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0)
        result = {TReadRefusal::kUnreadable, errno};
    if (!result.Opened()) {
        ::close(opened);
        return result;
    }
    fd = opened;
    return result;
}

TReadOpen openRegularFile(QFile& file, const QString& path) {
    int fd = -1;
    const TReadOpen checked = openRegularDescriptor(path, fd);
    if (!checked.Opened()) return checked;
    struct stat first {};
    ::fstat(fd, &first);
    ::close(fd);
    // QFile keeps its name only when it opens the path itself; it must be the file just checked.
    file.close();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return {TReadRefusal::kUnreadable, EIO};
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || st.st_dev != first.st_dev || st.st_ino != first.st_ino) {
        file.close();
        return {TReadRefusal::kNotAFile, 0};
    }
    return checked;
}

QString readRefusalText(const TReadOpen& open) {
    switch (open.Refusal) {
    case TReadRefusal::kNone:
        return {};
    case TReadRefusal::kFolder:
        return QStringLiteral("파일이 아니라 폴더입니다.");
    case TReadRefusal::kNotAFile:
        return QStringLiteral("일반 파일이 아닙니다(이름 있는 파이프나 장치 같은 특수 파일).");
    case TReadRefusal::kMissing:
        if (open.Errno == 0 || open.Errno == ENOENT) return QStringLiteral("파일이 없습니다.");
        break;
    case TReadRefusal::kUnreadable:
        break;
    }
    return FileFaultText(open.Errno);
}

TReadOpen probeRegularFile(const QString& path) {
    QFile file;
    return openRegularFile(file, path);
}

} // namespace platform
