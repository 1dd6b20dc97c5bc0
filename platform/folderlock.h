#pragma once
// Folders a running program works in: it holds a lock file in each one for as long as it runs, so
// another program can tell a folder in use from one a killed program left. The lock of a program
// that has ended is taken over; a running one's never is, however long it has held it.
#include <QLockFile>
#include <QRegularExpression>
#include <QString>
#include <memory>

namespace platform {

// The lock file a program holds in each folder it claims.
inline constexpr char kFolderLockName[] = ".oravix-owner.lock";

// Takes folder for this program: a lock file in it that this program holds until the result is
// destroyed. nullptr when another running program holds it (or the lock cannot be made).
std::unique_ptr<QLockFile> ClaimFolder(const QString& folder);

// Deletes the folders in root that this program made and no running program holds: their whole name
// matches name (case-sensitive) and they hold the lock file of a program that has ended. A folder
// without a lock file is never one of ours (the user's own, or one being made just now). Their count.
int RemoveAbandonedFolders(const QString& root, const QRegularExpression& name);

// The name QTemporaryDir gives for a template ending in "XXXXXX": the prefix, then six letters or
// digits, as a whole-name pattern for RemoveAbandonedFolders.
QRegularExpression TemporaryFolderName(const QString& prefix);

} // namespace platform
