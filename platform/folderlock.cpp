#include "platform/folderlock.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

QString LockPath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kFolderLockName));
}

} // namespace

std::unique_ptr<QLockFile> ClaimFolder(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(LockPath(folder));
    // Only a lock whose program has ended is taken over, however long a running one has held it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

int RemoveAbandonedFolders(const QString& root, const QRegularExpression& name) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        if (!name.match(folder.fileName()).hasMatch()) continue;
        const QString path = folder.absoluteFilePath();
        const QFileInfo lock(LockPath(path));
        if (!lock.isFile() || lock.isSymLink()) continue;
        if (!ClaimFolder(path)) continue; // a running program's; a claim made here ends at once
        if (QDir(path).removeRecursively()) ++removed;
    }
    return removed;
}

QRegularExpression TemporaryFolderName(const QString& prefix) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) +
                                                                  QStringLiteral("[A-Za-z0-9]{6}")));
}

} // namespace platform
