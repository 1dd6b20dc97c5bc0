#pragma once
// Opening a file that comes from outside (a name on the command line, in a dialog, a drop) for
// reading: only a regular file is opened, and never by a call that can wait, as opening a named
// pipe waits for a writer and a device may never answer.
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

// Opens path into file, read-only, when it is a regular file; file keeps path as its name.
TReadOpen openRegularFile(QFile& file, const QString& path);
// The same as a descriptor, for libraries that take one; fd is the caller's to close when opened.
TReadOpen openRegularDescriptor(const QString& path, int& fd);

// The refusal as the user is told it: one Korean sentence (a folder, no file, the system's cause).
QString readRefusalText(const TReadOpen& open);

// Why path cannot be read, without reading it: kNone for a regular file that opens.
TReadOpen probeRegularFile(const QString& path);

} // namespace platform
