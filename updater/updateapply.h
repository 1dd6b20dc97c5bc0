#pragma once
// Applying the update work list: every queued file waits in the Temp folder and is copied to the
// folder its target names, then cleared from the list.
//
// Each file goes where the plan (common::PlanUpdateFile) says, the plan the designer followed. A file is put
// in place by writing a new file beside the old one and renaming it over it, so a running program can be
// replaced; a replaced file keeps its permissions. An entry whose copy failed stays in the list, and its file
// in the Temp folder, so the next run can try it again; a refused one is cleared; both are reported with the
// reason.
#include "common/datafolders.h"
#include "common/updatequeue.h"
#include "platform/filelock.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace updater {

using UpdaterFolders = common::TUpdateFolders;

// The updater passes the "HomePath" the designer wrote as homePath.
using common::ResolveUpdateFolders;

struct ApplyListener {
    std::function<void(int total)> started;
    std::function<void(const QString& line)> addLine;
    std::function<void(int done, const QString& name)> entryDone;
};

struct ApplyResult {
    bool applied = false; // false: the list was empty (or its count unreadable) and nothing was done
    QStringList updated;  // names put in place and cleared from the list
    QStringList failed;   // "name - why" of each entry refused, not copied, or not cleared from the list
};

// The writes of a run besides the copies, each true when it took effect; tests put in failing ones.
struct ApplyWrites {
    std::function<bool(platform::IniFile& ini, int number)> clearEntry = common::ClearUpdateQueueEntry;
    std::function<bool(platform::IniFile& ini, int count)> writeCount = common::WriteUpdateQueueCount;
    std::function<bool(const QString& path, QFileDevice::Permissions permissions)> setPermissions =
        [](const QString& path, QFileDevice::Permissions permissions) {
            return QFile::setPermissions(path, permissions);
        };
};

// A file counts as updated only when it is in place with its old permissions and its entry is cleared;
// when the list's count cannot be written, no file of the run counts as updated. The Temp folder is
// held for the run: while a running program holds it (a designer started meanwhile), nothing is taken
// out of it and its entries wait for the next run.
ApplyResult ApplyUpdateList(const UpdaterFolders& folders, const ApplyListener& listener = {},
                            const ApplyWrites& writes = {});

// Deletes the programs' scratch files directly in the Temp folder (common::IsScratchTempFileName),
// except those of entries still in the work list, and
// copies the designer's "$.$$$" into it; a folder a running designer holds is left as it is.
void CleanTempFolder(const UpdaterFolders& folders);

// The lock the running updater holds in the data folder; without it, whether another updater holds
// it or why the lock file cannot be used.
platform::TLockClaim ClaimUpdaterRun(const UpdaterFolders& folders);
// The text told once when the lock cannot be had for a reason other than another updater.
QString UpdaterCannotRunText(const QString& why);

// The designer program in Home, when it exists.
std::optional<QString> DesignerProgram(const UpdaterFolders& folders);

} // namespace updater
