#pragma once
// Silent file copy and delete, standing in for the shell's file operations: no prompts, no error boxes,
// a true result only when everything asked for was done.
#include <QString>

namespace platform {

// source: a file, a folder, or a folder followed by a wildcard pattern in its last part ("dir/*.*",
// "dir/*.ini"). target: the name the copy gets (a file or folder onto that name; a folder is merged
// into an existing one); when the source is a file and the target an existing folder, the file goes
// into it; a wildcard source copies every match into the target folder (created when missing).
// Files of the same name are replaced, unless renameOnCollision asks for the copy to get a new name
// ("name - 복사본.ext", "name - 복사본 (2).ext", ...). Missing target folders are created.
// Wildcards match without regard to ASCII case and "*.*" matches every name. Links inside a copied
// folder are copied as links; a folder is never copied into itself. A replaced file is swapped in whole
// (written beside it, then renamed over it), keeping the source's modification time.
// False when the source matches nothing or any copy fails.
bool copyFiles(const QString& source, const QString& target, bool renameOnCollision);

// Deletes a file, a folder with everything in it, or the matches of a wildcard pattern; toTrash moves
// them to the desktop trash instead. Refuses (false, nothing touched) an empty path, the file-system
// root, the user's home folder itself and the folders above it, and a wildcard in any of them (an
// empty folder setting followed by "*.*" must not empty the home folder). A link is deleted, not what it
// points at. False when nothing matches or anything could not be deleted.
bool deleteFiles(const QString& path, bool toTrash);

// True for the paths deleteFiles refuses.
bool isProtectedPath(const QString& path);

// True when both names lead to one file: the same device and inode, through links, hard links and
// other spellings of the path alike. Names of which either leads to no file compare as cleaned
// absolute paths.
bool isSameFile(const QString& a, const QString& b);

} // namespace platform
