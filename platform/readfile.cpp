/*
 * Opens paths from outside for reading only when they are regular files: the name is stat'ed, then
 * opened non-blocking, and fstat on that descriptor decides. Only a checked descriptor is handed
 * back, or a QFile wrapping it. Whole-file reads, change stamps and the Korean fault sentences
 * build on that.
 */
#include "platform/readfile.h"
#include "platform/filefault.h"

#include "platform/filefault.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// A folder reports EISDIR. Anything else that is not regular keeps the reason given, which both
// callers pass as 0. A regular file yields kNone.
TReadOpen refusalOfKind(mode_t mode, int reason) {
    if (S_ISDIR(mode)) return {TReadRefusal::kFolder, EISDIR};
    if (!S_ISREG(mode)) return {TReadRefusal::kNotAFile, reason};
    return {};
}

} // namespace

TReadOpen openRegularDescriptor(const QString& path, int& fd) {
    fd = -1;
    if (path.isEmpty()) return {TReadRefusal::kMissing, ENOENT};
    const QByteArray name = QFile::encodeName(path);
    // What the name is now, so a pipe, a device or a folder is refused without opening it.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) {
        const int reason = errno;
        if (reason == ENOENT || reason == ENOTDIR) return {TReadRefusal::kMissing, reason};
        return {TReadRefusal::kUnreadable, reason};
    }
    if (const TReadOpen kind = refusalOfKind(before.st_mode, 0); !kind.Opened()) return kind;
    // The name may be replaced between the look and the open: O_NONBLOCK keeps a named pipe put there
    // from waiting for a writer, and the descriptor's own kind decides.
    const int opened = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        const int reason = errno;
        if (reason == ENOENT || reason == ENOTDIR) return {TReadRefusal::kMissing, reason};
        return {TReadRefusal::kUnreadable, reason};
    }
    struct stat st {};
    TReadOpen result;
    // Once the descriptor itself is confirmed regular, O_NONBLOCK is cleared so callers read with
    // the usual blocking behaviour. A failing fcntl counts as unreadable, and every failure closes
    // the descriptor and leaves fd at -1.
    if (::fstat(opened, &st) != 0)
        result = {TReadRefusal::kUnreadable, errno};
    else if (const TReadOpen kind = refusalOfKind(st.st_mode, 0); !kind.Opened())
        result = kind;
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
    // Closed first, so a file left open by an earlier use is never still open when a refusal
    // returns.
    file.close();
    int fd = -1;
    const TReadOpen checked = openRegularDescriptor(path, fd);
    if (!checked.Opened()) return checked;
    // Read through the descriptor just checked: opening the name again could meet another file.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {TReadRefusal::kUnreadable, EIO};
    }
    return checked;
}

TWholeRead readWholeRegularFile(const QString& path, qint64 maxBytes) {
    TWholeRead result;
    QFile file;
    result.Open = openRegularFile(file, path);
    if (!result.Open.Opened()) return result;
    const qint64 size = file.size();
    // The size is taken from the open descriptor, so nothing is allocated for an oversized file.
    if (size > maxBytes) {
        result.TooLarge = true;
        return result;
    }
    // One byte beyond the bound tells a file that grew since it was measured from one read whole.
    try {
        // With maxBytes 100 and a 60-byte file the buffer holds 61. Reading 60 and then 0 ends the
        // loop, and the result is trimmed to 60. A bad_alloc gives ENOMEM and no bytes.
        result.Bytes.resize(size + 1);
    } catch (const std::bad_alloc&) {
        result.Bytes = {};
        result.ReadErrno = ENOMEM;
        return result;
    }
    qint64 got = 0;
    while (got < result.Bytes.size()) {
        errno = 0;
        const qint64 n = file.read(result.Bytes.data() + got, result.Bytes.size() - got);
        if (n < 0) {
            // A failed read that set no errno is reported as EIO.
            result.ReadErrno = errno != 0 ? errno : EIO;
            result.Bytes = {};
            return result;
        }
        if (n == 0) break;
        got += n;
        if (got > maxBytes) {
            result.TooLarge = true;
            result.Bytes = {};
            return result;
        }
        // A full buffer grows by doubling, capped at maxBytes + 1, so a file that grew is read
        // until the one byte past the bound sets TooLarge.
        if (got == result.Bytes.size()) result.Bytes.resize(std::min(maxBytes + 1, got * 2));
    }
    result.Bytes.resize(got);
    return result;
}

TFileIdentity fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    constexpr qint64 kSettledNs = qint64{2} * 1000000000;
    // Settled means the modification is more than two seconds old by the wall clock; a
    // modification time in the future is never settled.
    const qint64 modified = qint64{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64{now.tv_sec} * 1000000000 + now.tv_nsec;
    return {true,     quint64(st.st_dev),           quint64(st.st_ino), qint64(st.st_size),
            modified, nowNs - modified > kSettledNs};
}

QString wholeReadFaultText(const TWholeRead& read, qint64 maxBytes) {
    // The first fault wins: a refused open, then the size bound (shown in whole MiB, so 67108864
    // bytes reads 64), then a read error.
    if (!read.Open.Opened()) return readRefusalText(read.Open);
    if (read.TooLarge)
        return QStringLiteral("파일이 너무 큽니다 (%1 MiB 이하만 읽습니다).").arg(maxBytes >> 20);
    if (read.ReadErrno != 0) return FileFaultText(read.ReadErrno);
    return {};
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
        // A kMissing from ENOTDIR, and every kUnreadable, fall through to the system's sentence
        // for Errno.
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
