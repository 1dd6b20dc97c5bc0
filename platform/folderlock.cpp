#include "platform/folderlock.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString FolderLockPath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kFolderLockName));
}

TLockClaim ClaimFolderOrWhy(const QString& folder) {
    return TakeFileLock(FolderLockPath(folder));
}

std::unique_ptr<TFileLock> ClaimFolder(const QString& folder) {
    return ClaimFolderOrWhy(folder).Lock;
}

int RemoveAbandonedFolders(const QString& root, const QRegularExpression& name) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        if (!name.match(folder.fileName()).hasMatch()) continue;
        const QString path = folder.absoluteFilePath();
        const QFileInfo lock(FolderLockPath(path));
        if (!lock.isFile() || lock.isSymLink()) continue;
        // Held while the folder goes, so no other start removes it at the same time; one that locks
        // the lock file meanwhile finds it removed and leaves the folder alone.
        const std::unique_ptr<TFileLock> claim = ClaimFolder(path);
        if (!claim) continue; // a running program's
        if (QDir(path).removeRecursively()) ++removed;
    }
    return removed;
}

QRegularExpression TemporaryFolderName(const QString& prefix) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) +
                                                                  QStringLiteral("[A-Za-z0-9]{6}")));
}

} // namespace platform
