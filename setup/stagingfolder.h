#pragma once
// Where a download run puts what it fetches and unpacks before anything moves on: a fresh folder of
// this program's own, so no name a server chooses lands in a folder that a running program works in.
// It is made beside the folder its files move on to (in the same parent, so a rename reaches it),
// named as a program's own Temp folder ("Temp-" and six letters) and locked the same way: removed when
// the run ends, and by a later start when the program was killed.
#include "platform/filelock.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace setup {

class TStagingFolder {
public:
    // A new folder in the parent folder of besideFolder.
    explicit TStagingFolder(const QString& besideFolder);
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;

    bool isValid() const { return lock_ != nullptr; }
    // The folder, with its trailing '/': what is unpacked goes here.
    QString path() const;
    // Its "download/" folder: the downloads, whose names the server chooses, apart from the files
    // unpacked and the lock.
    QString downloads() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::TFileLock> lock_;
};

} // namespace setup
