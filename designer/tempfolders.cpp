#include "designer/tempfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace designer {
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

int RemoveAbandonedDesignerFolders(const QString& tempRoot) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(tempRoot).entryInfoList({QString::fromLatin1(kDesignerFolderPrefix) + QLatin1Char('*')},
                                     QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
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

int RemoveLeftOverLabelFiles(const QString& folder) {
    static const QRegularExpression labelFile(QStringLiteral(R"(^\d\d_\d\d\d\.\$\$\$$)"));
    int removed = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (labelFile.match(name).hasMatch() && QFile::remove(QDir(folder).filePath(name))) ++removed;
    }
    return removed;
}

} // namespace designer
