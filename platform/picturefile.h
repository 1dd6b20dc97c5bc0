#pragma once
// A picture named by a path from outside (the catalogue, the language ini, a chooser): read through
// openRegularFile, so a named pipe or a device put in its place is refused rather than waited on.
#include <QImage>
#include <QString>

namespace platform {

// The decoded picture; null when the path is not a regular file or does not decode. The format comes
// from the name's extension as QImageReader guesses it, or from the content when asked.
QImage readPictureFile(const QString& path, bool formatFromContent = false);

} // namespace platform
