#pragma once
// Opening a file that comes from outside (a name on the command line, in a dialog, a drop) for
// reading: only a regular file is opened, and never by a call that can wait, as opening a named
// pipe waits for a writer and a device may never answer. The name is looked at first, opened once,
// and read through that one descriptor, so a file swapped in between is never the one read.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

enum class TReadRefusal {
    kNone,       // opened
    kMissing,    // nothing of that name (or a folder on its way is missing)
    kFolder,     // a folder
    kNotAFile,   // a named pipe, a socket, a device
    kUnreadable, // the system refused to open it; Errno says why
};

struct TReadOpen {
    TReadRefusal Refusal = TReadRefusal::kNone;
    int Errno = 0; // for kUnreadable (and kMissing): the system's reason
    bool Opened() const { return Refusal == TReadRefusal::kNone; }
};

// Opens path into file, read-only, when it is a regular file. The file is opened on the checked
// descriptor, so its fileName() is empty: callers name the path they gave.
TReadOpen openRegularFile(QFile& file, const QString& path);
// The same as a descriptor, for libraries that take one; fd is the caller's to close when opened.
TReadOpen openRegularDescriptor(const QString& path, int& fd);

// A regular file read whole, when it holds at most maxBytes: the size is checked before anything is
// read, and a file that grows past the bound while it is read is refused too.
struct TWholeRead {
    TReadOpen Open;        // why it did not open
    bool TooLarge = false; // larger than the bound; nothing kept
    int ReadErrno = 0;     // a read that failed part way; nothing kept
    QByteArray Bytes;
    bool Whole() const { return Open.Opened() && !TooLarge && ReadErrno == 0; }
    bool Missing() const { return Open.Refusal == TReadRefusal::kMissing; }
};
TWholeRead readWholeRegularFile(const QString& path, qint64 maxBytes);
// Which file a name holds now: a file replaced or changed since has another device, inode, size or
// modification time. File times are coarse, so a file changed again in the tick it was last looked
// at may keep its identity; only a settled one (unchanged for two seconds) is trusted to show every
// change.
struct TFileIdentity {
    bool Present = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    bool Settled = false; // when it was looked at
    bool operator==(const TFileIdentity& other) const {
        return Present == other.Present && Device == other.Device && Inode == other.Inode &&
               Size == other.Size && ModifiedNs == other.ModifiedNs;
    }
};
TFileIdentity fileIdentity(const QString& path);

// Why a read was not whole, as one Korean sentence for the user; empty when it was.
QString wholeReadFaultText(const TWholeRead& read, qint64 maxBytes);

// The refusal as the user is told it: one Korean sentence (a folder, no file, the system's cause).
QString readRefusalText(const TReadOpen& open);

// Why path cannot be read, without reading it: kNone for a regular file that opens.
TReadOpen probeRegularFile(const QString& path);

} // namespace platform
