#pragma once
// Pictures for the image editor's tests: encoded as a file of the format would hold them.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace dialogstest {

inline QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace dialogstest
