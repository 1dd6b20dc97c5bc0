#pragma once
// A small tmpfs mounted for one test (only root may mount one), unmounted whatever the test's end.
// Tests skip where it cannot be mounted.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* options) {
        mounted_ = dir_.isValid() && ::mount("oravix-test", QFile::encodeName(dir_.path()).constData(),
                                             "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    // Makes the mounted file system read-only (what is on it stays readable), as a write-protected
    // disk or a read-only share is.
    bool RemountReadOnly() const {
        return mounted_ && ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    }
    QString Path() const { return dir_.path(); }

    // Writes a filler file until no block is left, then gives back the last keep blocks (so a
    // larger write later stops part of the way).
    bool FillBlocks(int keep = 0) const {
        const QByteArray name = QFile::encodeName(dir_.filePath(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const QByteArray block(4096, 'f');
        off_t size = 0;
        ssize_t n = 0;
        while ((n = ::write(fd, block.constData(), block.size())) > 0) size += n;
        const bool full = errno == ENOSPC;
        const bool kept = keep == 0 || ::ftruncate(fd, std::max<off_t>(0, size - off_t{4096} * keep)) == 0;
        ::close(fd);
        return full && kept;
    }
    // Mounts it again read-only: every write, a new file among them, fails with EROFS.
    bool MakeReadOnly() const {
        return mounted_ && ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    }
    // Creates empty files until no inode is left.
    bool FillInodes() const {
        for (int i = 0; i < 100000; ++i) {
            const int fd =
                ::open(QFile::encodeName(dir_.filePath(QStringLiteral("inode%1").arg(i))).constData(),
                       O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) return errno == ENOSPC;
            ::close(fd);
        }
        return false;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace testsupport
