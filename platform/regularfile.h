#pragma once
// Opening outside data for reading only when it is a regular file. A device ("/dev/zero" reports no
// size and never ends), a named pipe (whose open waits for a writer for ever) or a socket is no file
// a reader can take in whole.
#include <QFile>
#include <QString>

namespace platform {

enum class TRegularOpen { kOpened, kCannotOpen, kNotRegular };

// Opens path read-only into file, without waiting on a pipe. detail gets the system's reason when
// it cannot be opened.
TRegularOpen openRegularFile(QFile& file, const QString& path, QString* detail = nullptr);
// The same as a descriptor, for libraries that take one; fd is the caller's to close when opened.
TRegularOpen openRegularDescriptor(const QString& path, int& fd, QString* detail = nullptr);

} // namespace platform
