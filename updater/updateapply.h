#pragma once
// Applying the update work list: every queued file waits in the Temp folder and is copied to the
// folder its target names, then cleared from the list.
//
// Targets are confined as common::UpdateTarget says. A file is put in place by writing a new file
// beside the old one and renaming it over it, so a running program can be replaced; a replaced file
// keeps its permissions. An entry whose copy failed stays in the list, and its file in the Temp
// folder, so the next run can try it again; a refused one is cleared; both are reported.
#include "common/datafolders.h"
#include "common/updatequeue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace updater {

using UpdaterFolders = common::TUpdateFolders;
using common::UpdateTarget;

// The data folders as the designer uses them when the data folder exists, else ownFolder and its
// "Temp", "Template" and "Help" folders; Home is homePath when it names an existing folder, else
// ownFolder. Every folder ends in '/'.
UpdaterFolders ResolveUpdaterFolders(const common::DataFolders& folders, const QString& homePath,
                                     const QString& ownFolder);

struct ApplyListener {
    std::function<void(int total)> started;
    std::function<void(const QString& line)> addLine;
    std::function<void(int done, const QString& name)> entryDone;
};

struct ApplyResult {
    bool applied = false; // false: the list was empty (or its count unreadable) and nothing was done
    QStringList updated;  // names put in place
    QStringList failed;   // names refused or not copied
};

ApplyResult ApplyUpdateList(const UpdaterFolders& folders, const ApplyListener& listener = {});

// Deletes the files directly in the Temp folder, except those of entries still in the work list, and
// copies the designer's "$.$$$" into it; a folder a running designer holds is left as it is.
void CleanTempFolder(const UpdaterFolders& folders);

// The designer program in Home, when it exists.
std::optional<QString> DesignerProgram(const UpdaterFolders& folders);

} // namespace updater
