#pragma once
// The working folders a killed program leaves behind: each designer's own folder in the system's
// temporary folder ("oravix-designer-*") and the label files in the data folder's Temp. A running
// program holds a lock file in each folder it works in (platform/folderlock.h); a start clears what
// no running program holds.
#include <QString>

namespace designer {

// The name prefix of a designer's own folder in the temporary folder, followed by six letters or digits.
inline constexpr char kDesignerFolderPrefix[] = "oravix-designer-";

// Deletes the designer folders in tempRoot whose program has ended: the prefix and six letters or
// digits, holding the lock file of no running program. Their count.
int RemoveAbandonedDesignerFolders(const QString& tempRoot);

// Deletes the label files ("NN_NNN.$$$") in folder, which the caller has claimed; their count.
int RemoveLeftOverLabelFiles(const QString& folder);

} // namespace designer
