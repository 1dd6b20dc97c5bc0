#include "platform/readfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TReadOpen openRegularFile(QFile& file, const QString& path) {
    if (path.isEmpty()) return {TReadRefusal::kMissing, ENOENT};
    // Without O_NONBLOCK a named pipe would not open until something writes into it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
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
    if (::fstat(fd, &st) != 0)
        result = {TReadRefusal::kUnreadable, errno};
    else if (S_ISDIR(st.st_mode))
        result = {TReadRefusal::kFolder, EISDIR};
    else if (!S_ISREG(st.st_mode))
        result = {TReadRefusal::kNotAFile, 0};
    else if (const int flags = ::fcntl(fd, F_GETFL);
             flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        result = {TReadRefusal::kUnreadable, errno};
    if (!result.Opened()) {
        ::close(fd);
        return result;
    }
    file.close();
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {TReadRefusal::kUnreadable, EIO};
    }
    return result;
}

QString readRefusalText(const TReadOpen& open) {
    switch (open.Refusal) {
    case TReadRefusal::kNone:
        return {};
    case TReadRefusal::kFolder:
        return QStringLiteral("is a folder");
    case TReadRefusal::kNotAFile:
        return QStringLiteral("is not a regular file");
    case TReadRefusal::kMissing:
    case TReadRefusal::kUnreadable:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(open.Errno));
}

TReadOpen probeRegularFile(const QString& path) {
    QFile file;
    return openRegularFile(file, path);
}

} // namespace platform
