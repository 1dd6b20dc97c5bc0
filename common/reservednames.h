#pragma once
// The names the programs keep for their own files and folders. A name a server chooses (an update
// entry, a sample code, an archive member) is never one of them: the designer refuses such a name
// before it fetches anything, and the updater, through UpdateTarget, before it copies anything.
#include <QString>

namespace common {

// A file the programs keep in a Temp folder: the label files ("NN_NNN.$$$"), the picture hand-over
// "$.$$$" and the image editor's other "$." files, the folder's lock file with the files its locking
// makes beside it, the updater's lock, and the work list with its lock.
bool IsReservedTempFileName(const QString& name);
// The label files alone.
bool IsLabelFileName(const QString& name);
// The files the programs make in a Temp folder for their own work: the label files, the "$." files
// (the picture hand-over, the image editor's result and undo steps) and the designer an update
// brought. Emptying a Temp folder removes these and nothing else, so a file the user put there is
// never deleted unasked.
bool IsScratchTempFileName(const QString& name);

// A name of the data folder's or program folder's own folders and files, which no sample folder may
// take: "Temp" and the run folders "Temp-*", "Template", "Image", "Help", the designer, the updater,
// the work list, the version list, the language and catalogue files, and every reserved Temp name.
// Compared without regard to ASCII case, as a data folder may lie on a file system that ignores it.
bool IsReservedFolderName(const QString& name);

} // namespace common
