#include "setup/stagingfolder.h"

#include "platform/folderlock.h"

#include <QDir>
#include <QFileInfo>

namespace setup {

TStagingFolder::TStagingFolder(const QString& besideFolder) {
    if (besideFolder.isEmpty()) return;
    const QString parent = QFileInfo(QDir::cleanPath(besideFolder)).path();
    // The pattern of a program's own Temp folder, which a start removes once no program holds it.
    dir_ = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("Temp-XXXXXX")));
    if (dir_->isValid() && QDir().mkpath(downloads())) lock_ = platform::ClaimFolder(dir_->path());
    if (!lock_) dir_.reset();
}

TStagingFolder::~TStagingFolder() {
    lock_.reset(); // the lock first, so no folder is removed under a lock still held
    dir_.reset();
}

QString TStagingFolder::path() const {
    return dir_ ? dir_->path() + u'/' : QString();
}

QString TStagingFolder::downloads() const {
    return dir_ ? dir_->path() + QStringLiteral("/download/") : QString();
}

} // namespace setup
