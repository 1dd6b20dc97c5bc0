/*
 * Walks down from a root folder one name at a time through open descriptors, following no link
 * below the root, then reads entries relative to the folder reached. TOpenedFolder owns one
 * descriptor and closes it. OpenFolderBelow gives the caller the last one in a TFolderWalk, or a
 * Korean reason in Why. EntryKindIn and ReadSmallFileIn look names up through that descriptor, so
 * they act on the folder that was opened, whatever its path names later.
 */
#include "platform/folderwalk.h"

#include "platform/filefault.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TOpenedFolder::~TOpenedFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// The descriptor it already holds is closed first; self-assignment is skipped so the one it keeps
// stays open.
TOpenedFolder& TOpenedFolder::operator=(TOpenedFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

QString TOpenedFolder::path() const {
    // The name reaches this folder only while the descriptor stays open.
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

QString notFolderText(const QString& name, int code) {
    if (code == ELOOP || code == ENOTDIR)
        return QStringLiteral("'%1'은(는) 폴더가 아니거나 다른 곳을 가리키는 링크입니다.").arg(name);
    return QStringLiteral("'%1' 폴더를 열지 못했습니다. (%2)").arg(name, FileFaultText(code));
}

} // namespace

TFolderWalk OpenFolderBelow(const QString& root, const QStringList& parts, bool create) {
    TFolderWalk walk;
    // The root is opened without O_NOFOLLOW, so the root itself may be a link; only the parts
    // below it may not.
    int fd = ::open(QFile::encodeName(root).constData(), kFolderFlags);
    if (fd < 0) {
        walk.Why = notFolderText(root, errno);
        return walk;
    }
    TOpenedFolder current(fd);
    for (const QString& part : parts) {
        // Each part must be a single name, so the walk cannot climb out of the root; such a part
        // is reported like a non-folder.
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/')) {
            walk.Why = notFolderText(part, ENOTDIR);
            return walk;
        }
        const QByteArray name = QFile::encodeName(part);
        int next = ::openat(current.fd(), name.constData(), kFolderFlags | O_NOFOLLOW);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST is accepted because another process may have made the folder since the open
            // failed; the second open still refuses a link.
            if (::mkdirat(current.fd(), name.constData(), 0755) != 0 && errno != EEXIST) {
                walk.Why = notFolderText(part, errno);
                return walk;
            }
            next = ::openat(current.fd(), name.constData(), kFolderFlags | O_NOFOLLOW);
        }
        if (next < 0) {
            walk.Why = notFolderText(part, errno);
            return walk;
        }
        // Replacing current closes the parent's descriptor.
        current = TOpenedFolder(next);
    }
    walk.Folder = std::move(current);
    return walk;
}

TEntryKind EntryKindIn(const TOpenedFolder& folder, const QString& name) {
    struct stat st {};
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TEntryKind::kMissing : TEntryKind::kOther;
    if (S_ISLNK(st.st_mode)) return TEntryKind::kLink;
    if (S_ISDIR(st.st_mode)) return TEntryKind::kFolder;
    if (S_ISREG(st.st_mode)) return TEntryKind::kFile;
    return TEntryKind::kOther;
}

QByteArray ReadSmallFileIn(const TOpenedFolder& folder, const QString& name, int maxBytes) {
    const int fd = ::openat(folder.fd(), QFile::encodeName(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    const TOpenedFolder closer(fd); // closes it; a file handle closes the same way
    struct stat st {};
    // An empty result stands for every failure, and for an empty file alike; with maxBytes 4096, a
    // 5000-byte file gives empty.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) return {};
    QByteArray bytes(int(st.st_size), '\0');
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        // A read of 0 before the expected size, or an error, gives empty rather than a partial
        // file.
        if (got <= 0) return {};
        done += got;
    }
    return bytes;
}

} // namespace platform
