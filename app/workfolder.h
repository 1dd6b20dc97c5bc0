#pragma once
// The Temp folder a designer works in. The data folder's Temp folder holds the label files of the open
// design and is emptied at every close, so only one running program works there: the one that holds
// its lock file. Every other one (a program on another desktop of the same user) works in a folder
// of its own below the data folder, "Temp-" and six letters, locked the same way and removed when the
// program ends; a start removes those whose program is gone.
#include "platform/filelock.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace app {

// The programs' own Temp folders in the data folder: this prefix and six letters or digits.
inline constexpr char kOwnTempFolderPrefix[] = "Temp-";

class TTempFolderClaim {
public:
    // Claims tempFolder, the data folder's Temp folder, when it is usable and no running program holds
    // it (its left-over label files are then removed); otherwise, when tempFolder is usable, makes and
    // claims a folder of its own in dataFolder and puts that into tempFolder (emptied when even that
    // cannot be made). An unusable tempFolder is left to the callers' own checks.
    TTempFolderClaim(QString& tempFolder, const QString& dataFolder, const QString& documentsDir);
    ~TTempFolderClaim();
    TTempFolderClaim(const TTempFolderClaim&) = delete;
    TTempFolderClaim& operator=(const TTempFolderClaim&) = delete;

    // This program works in the data folder's Temp folder.
    bool Shared() const { return lock_ && !own_; }
    // Gives the folder up: the lock first, then the folder of its own, so no lock is removed under
    // its holder. Once done, nothing is written to the folder again.
    void Release();

private:
    std::unique_ptr<QTemporaryDir> own_;
    std::unique_ptr<platform::TFileLock> lock_;
};

// Deletes the own Temp folders in dataFolder whose program has ended (the exact name, holding the
// lock file of no running program); a folder of the user's, whatever its name, stays. Their count.
int RemoveAbandonedTempFolders(const QString& dataFolder);

} // namespace app
