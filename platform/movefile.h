#pragma once
// Moving a file into a folder that another program may work in: the move never replaces a file that
// is already there under the target name, so a name chosen by someone else cannot take the place of a
// file a program keeps (its label files, its lock).
#include <QString>

namespace platform {

// Moves from to to unless to exists (a file, a folder or a link of that name). Within one file system
// it is one rename (renameat2 with RENAME_NOREPLACE, or link and unlink where the file system has no
// such rename); across file systems the file is copied beside to and linked to its name. False with
// the cause in error when to exists or the move failed; from is then left as it was.
bool moveFileNoReplace(const QString& from, const QString& to, QString* error = nullptr);

} // namespace platform
