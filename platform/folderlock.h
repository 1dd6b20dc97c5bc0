#pragma once
// Folders a running program works in: it holds a lock file in each one for as long as it runs, so
// another program can tell a folder in use from one a killed program left. The lock of a program
// that has ended is taken over; a running one's never is, however long it has held it.
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// The lock file a program holds in each folder it claims.
inline constexpr char kFolderLockName[] = ".oravix-owner.lock";

// Takes folder for this program: a lock file in it that this program holds until the result is
// destroyed. nullptr when another running program holds it (or the lock cannot be made).
std::unique_ptr<QLockFile> ClaimFolder(const QString& folder);

// Deletes the folders in root whose names match nameFilters (wildcards) and that no running program
// holds; a folder without a lock file (one being made, or an older program's) only when it is empty
// and an hour old. Their count.
int RemoveAbandonedFolders(const QString& root, const QStringList& nameFilters);

} // namespace platform
