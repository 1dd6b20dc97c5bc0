#include "platform/movefile.h"
#include "platform/filefault.h"

#include "platform/readfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

QString errnoText(int code) {
    return FileFaultText(code);
}

// The link succeeds only when to does not exist; the source name goes once it has.
bool linkAndUnlink(const QByteArray& from, const QByteArray& to, QString* error) {
    if (::link(from.constData(), to.constData()) != 0) return fail(error, errnoText(errno));
    ::unlink(from.constData());
    return true;
}

// Across file systems: a copy under a name of its own in to's folder, linked to its name.
bool copyAcross(const QString& from, const QString& to, QString* error) {
    QFile source;
    if (const TReadOpen open = openRegularFile(source, from); !open.Opened())
        return fail(error, readRefusalText(open));
    QTemporaryFile copy(QFileInfo(to).absolutePath() + QStringLiteral("/.move-XXXXXX"));
    if (!copy.open()) return fail(error, FileDeviceFaultText(errno, copy));
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return fail(error, FileDeviceFaultText(errno, source));
        if (copy.write(block) != block.size()) return fail(error, FileDeviceFaultText(errno, copy));
    }
    if (!copy.flush() || ::fdatasync(copy.handle()) != 0)
        return fail(error, FileDeviceFaultText(errno, copy));
    copy.setPermissions(source.permissions());
    if (::link(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(error, errnoText(errno));
    QFile::remove(from);
    return true; // the copy's own name goes with the temporary file
}

} // namespace

bool moveFileNoReplace(const QString& from, const QString& to, QString* error) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    switch (errno) {
    case EINVAL: // a file system without the flag
    case ENOSYS:
    case ENOTSUP:
        return linkAndUnlink(source, target, error);
    case EXDEV:
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) return fail(error, errnoText(EEXIST));
        return copyAcross(from, to, error);
    default:
        return fail(error, errnoText(errno));
    }
}

} // namespace platform
