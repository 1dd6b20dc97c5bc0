#pragma once
// The working folders a killed program leaves behind: each designer's own folder in the system's
// temporary folder ("oravix-designer-*") and the label files in the data folder's Temp. A running
// program holds a lock file in each folder it works in (platform/folderlock.h); a start clears what
// no running program holds.
#include <QString>

namespace designer {

// The name prefix of a designer's own folder in the temporary folder.
inline constexpr char kDesignerFolderPrefix[] = "oravix-designer-";

// Deletes the designer folders in tempRoot that no running program holds; a folder without a lock
// file (a designer making it, or an older program's) only when it is empty and an hour old. Their
// count.
int RemoveAbandonedDesignerFolders(const QString& tempRoot);

// Deletes the label files ("NN_NNN.$$$") in folder, which the caller has claimed; their count.
int RemoveLeftOverLabelFiles(const QString& folder);

} // namespace designer
