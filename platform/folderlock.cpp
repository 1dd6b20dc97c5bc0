#include "platform/folderlock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

// A folder without a lock file may be a running older program's: it goes only when it is empty
// and untouched for this long.
constexpr qint64 kUnlockedFolderGraceSeconds = 3600;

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

int RemoveAbandonedFolders(const QString& root, const QStringList& nameFilters) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(root).entryInfoList(nameFilters, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& folder : folders) {
        const QString path = folder.absoluteFilePath();
        if (QFileInfo::exists(LockPath(path))) {
            if (!ClaimFolder(path)) continue; // a running program's; a claim made here ends at once
        } else if (!QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot) ||
                   folder.lastModified().toUTC().secsTo(now) < kUnlockedFolderGraceSeconds) {
            continue;
        }
        if (QDir(path).removeRecursively()) ++removed;
    }
    return removed;
}

} // namespace platform
