#pragma once
// What a design file was when this program read or last wrote it (size, time and a hash of its
// bytes), so a later save can tell whether another program has written it since; and the free
// names a design that must not go back to its own file is offered.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace app {

struct TFileStamp {
    QString Path; // absolute; empty for no file
    bool Exists = false;
    qint64 Size = 0;
    QDateTime Modified;
    QByteArray Hash;
    // What the file held, whichever of its names the stamp was taken by: a design opened through a
    // link and saved under its real name is still the file it read. Which file is IsSameFile's.
    bool operator==(const TFileStamp& other) const {
        return Exists == other.Exists && Size == other.Size && Modified == other.Modified &&
               Hash == other.Hash;
    }
};

// The stamp of the file at path as it is now (Exists false when nothing is there); a file larger
// than any design has no hash.
TFileStamp StampOfFile(const QString& path);
// True when both names lead to one file (device and inode: links, hard links, other spellings);
// two names of no file compare as names.
bool IsSameFile(const QString& a, const QString& b);
// path when nothing lies there, else the first free "name (2).ext", "name (3).ext", ...
QString FreeFileName(const QString& path);

} // namespace app
