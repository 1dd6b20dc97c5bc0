#include "platform/filelock.h"

#include "platform/filefault.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// How often a wait looks again: a holder works on what it locked for a moment only.
constexpr qint64 kPollMs = 10;
// A file removed or replaced under each try (a folder being deleted) is not waited for without end.
constexpr int kReopenTries = 8;

TLockClaim Failed(const QString& path, const QString& cause) {
    TLockClaim claim;
    claim.Why = CannotWriteFileText(path, cause);
    claim.Cause = cause;
    return claim;
}

TLockClaim HeldByOther() {
    TLockClaim claim;
    claim.HeldByOther = true;
    return claim;
}

QString CauseOf(int error) {
    if (error == ELOOP) return QStringLiteral("링크는 잠금 파일로 쓰지 않습니다.");
    return FileFaultText(error);
}

// The lock file path still names the file the descriptor locks: it was not removed or replaced
// while this try waited for it.
bool StillNamed(int fd, const QByteArray& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The locks this program holds, by their descriptors.
std::mutex& heldMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<int>& held() {
    static std::vector<int> descriptors;
    return descriptors;
}

} // namespace

TFileLock::TFileLock(int fd, QString path) : fd_(fd), path_(std::move(path)) {
    const std::lock_guard lock(heldMutex());
    held().push_back(fd_);
}

TFileLock::~TFileLock() {
    {
        const std::lock_guard lock(heldMutex());
        std::erase(held(), fd_);
    }
    // Closing the descriptor lets go of the lock; the file stays for the next holder.
    ::close(fd_);
}

bool HoldsFileLock(const QString& path) {
    struct stat named {};
    if (::lstat(QFile::encodeName(path).constData(), &named) != 0) return false;
    const std::lock_guard lock(heldMutex());
    for (const int fd : held()) {
        struct stat open {};
        if (::fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino)
            return true;
    }
    return false;
}

TLockClaim TakeFileLock(const QString& path, QDeadlineTimer deadline) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return Failed(path, FileFaultText(ENOENT));
    for (int tries = 0; tries < kReopenTries; ++tries) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return Failed(path, CauseOf(errno));
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Failed(path, S_ISDIR(st.st_mode) ? FileFaultText(EISDIR)
                                                    : QStringLiteral("보통 파일이 아닙니다."));
        }
        int error = 0;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                error = 0;
                break;
            }
            error = errno;
            if (error == EINTR) continue;
            if (error != EWOULDBLOCK || deadline.hasExpired()) break;
            const qint64 left = deadline.isForever() ? kPollMs : deadline.remainingTime();
            std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<qint64>(left, 1, kPollMs)));
        }
        if (error != 0) {
            ::close(fd);
            if (error == EWOULDBLOCK) return HeldByOther();
            return Failed(path, CauseOf(error));
        }
        if (StillNamed(fd, name)) {
            TLockClaim claim;
            claim.Lock = std::unique_ptr<TFileLock>(new TFileLock(fd, path));
            return claim;
        }
        // Locked a file that was removed meanwhile: the lock guards nothing, the name is tried again.
        ::close(fd);
    }
    return HeldByOther();
}

} // namespace platform
