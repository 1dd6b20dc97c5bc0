#pragma once
// Folders a running program works in: it holds the lock of a lock file in each one for as long as it
// runs (platform/filelock.h), so another program can tell a folder in use from one a killed program
// left. The lock of a program that has ended is taken over; a running one's never is, however long
// it has held it. The lock file stays in the folder when its lock is let go.
#include "platform/filelock.h"

#include <QRegularExpression>
#include <QString>
#include <memory>

namespace platform {

// The lock file a program holds in each folder it claims.
inline constexpr char kFolderLockName[] = ".oravix-owner.lock";

// Takes folder for this program: the lock of its lock file, held until the result is destroyed.
// nullptr when another running program holds it, or the lock file cannot be made.
std::unique_ptr<TFileLock> ClaimFolder(const QString& folder);
// The same, saying which of the two, and why the lock file could not be made.
TLockClaim ClaimFolderOrWhy(const QString& folder);
// The lock file of folder.
QString FolderLockPath(const QString& folder);

// Deletes the folders in root that this program made and no running program holds: their whole name
// matches name (case-sensitive) and they hold the lock file of a program that has ended. A folder
// without a lock file is never one of ours (the user's own, or one being made just now). Their count.
int RemoveAbandonedFolders(const QString& root, const QRegularExpression& name);

// The name QTemporaryDir gives for a template ending in "XXXXXX": the prefix, then six letters or
// digits, as a whole-name pattern for RemoveAbandonedFolders.
QRegularExpression TemporaryFolderName(const QString& prefix);

} // namespace platform
