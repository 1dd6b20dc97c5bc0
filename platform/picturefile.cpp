/*
 * Opens the path through openRegularFile and decodes that open file with QImageReader, giving a
 * null image when the path is refused.
 */
#include "platform/picturefile.h"

#include "platform/readfile.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

QImage readPictureFile(const QString& path, bool formatFromContent) {
    QFile file;
    if (!openRegularFile(file, path).Opened()) return {};
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setDecideFormatFromContent(formatFromContent);
    return reader.read();
}

} // namespace platform
