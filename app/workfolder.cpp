/*
 * Claims a working Temp folder under a lock file. It takes the data folder's shared Temp folder
 * when it is free, otherwise a folder of its own made below the data folder. When neither works it
 * leaves tempFolder empty. Release drops the lock before the folder it guards.
 */
#include "app/workfolder.h"

#include "common/datafolders.h"
#include "designer/tempfolders.h"
#include "platform/folderlock.h"

#include <QDir>

namespace app {

TTempFolderClaim::TTempFolderClaim(QString& tempFolder, const QString& dataFolder,
                                   const QString& documentsDir) {
    // An unusable folder leaves tempFolder unchanged and holds no lock, so Shared() is false.
    if (!common::IsUsableDataFolder(tempFolder, documentsDir)) return;
    lock_ = platform::ClaimFolder(tempFolder);
    if (lock_) {
        designer::RemoveLeftOverLabelFiles(tempFolder);
        return;
    }
    if (common::IsUsableDataFolder(dataFolder, documentsDir)) {
        own_ = std::make_unique<QTemporaryDir>(
            QDir(dataFolder).filePath(QString::fromLatin1(kOwnTempFolderPrefix) + QStringLiteral("XXXXXX")));
        // The folder of its own is locked only when QTemporaryDir actually made it.
        if (own_->isValid()) lock_ = platform::ClaimFolder(own_->path());
    }
    if (!lock_) {
        own_.reset();
        // An empty tempFolder tells the callers that no folder could be claimed.
        tempFolder.clear();
        return;
    }
    tempFolder = own_->path() + u'/';
}

TTempFolderClaim::~TTempFolderClaim() {
    Release();
}

void TTempFolderClaim::Release() {
    lock_.reset();
    own_.reset();
}

int RemoveAbandonedTempFolders(const QString& dataFolder) {
    if (dataFolder.isEmpty()) return 0;
    return platform::RemoveAbandonedFolders(
        dataFolder, platform::TemporaryFolderName(QString::fromLatin1(kOwnTempFolderPrefix)));
}

} // namespace app
