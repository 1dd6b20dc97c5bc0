#include "platform/regularfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TRegularOpen openRegularDescriptor(const QString& path, int& fd, QString* detail) {
    // O_NONBLOCK so that a pipe without a writer does not hold the open; it is cleared again for
    // the reads of a regular file.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (detail) *detail = QString::fromLocal8Bit(std::strerror(errno));
        return TRegularOpen::kCannotOpen;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        if (detail) *detail = QStringLiteral("not a regular file");
        return TRegularOpen::kNotRegular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return TRegularOpen::kOpened;
}

TRegularOpen openRegularFile(QFile& file, const QString& path, QString* detail) {
    int fd = -1;
    const TRegularOpen opened = openRegularDescriptor(path, fd, detail);
    if (opened != TRegularOpen::kOpened) return opened;
    // QFile keeps its name only when it opens the path itself; it must open the file just checked.
    struct stat checked {};
    ::fstat(fd, &checked);
    ::close(fd);
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (detail) *detail = file.errorString();
        return TRegularOpen::kCannotOpen;
    }
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || st.st_dev != checked.st_dev || st.st_ino != checked.st_ino) {
        file.close();
        if (detail) *detail = QStringLiteral("not a regular file");
        return TRegularOpen::kNotRegular;
    }
    return TRegularOpen::kOpened;
}

} // namespace platform
