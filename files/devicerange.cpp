/*
 * Reads design data from devices and files within the size limit kMaxDesignBytes, and builds the
 * messages for oversize data and lack of memory. ReadDesignBytes opens a regular file, checks its
 * size and reads it whole through ReadUpTo, turning each failure into one file-error text.
 */
#include "files/devicerange.h"

#include "platform/filefault.h"
#include "platform/readfile.h"

#include <QFile>
#include <cerrno>
#include <new>

namespace files {

QString DesignTooLargeMessage(qint64 bytes) {
    return QStringLiteral("the data of %1 bytes is larger than any design (at most %2 bytes)")
        .arg(bytes)
        .arg(kMaxDesignBytes);
}

QString OutOfMemoryMessage() {
    return QStringLiteral("there is not enough memory to read the data");
}

std::optional<QByteArray> ReadUpTo(QIODevice& device, qint64 end, QString& error) {
    const qint64 size = device.size();
    // Example: at position 50, an end of -1 on a 1050-byte device reads 1000 bytes. An end before
    // the position or past the size fails.
    if (end < 0) end = size;
    if (device.isSequential() || end > size || end < device.pos()) {
        error = QStringLiteral("the end at %1 lies outside the data of %2 bytes").arg(end).arg(size);
        return std::nullopt;
    }
    const qint64 want = end - device.pos();
    if (want > kMaxDesignBytes) {
        error = DesignTooLargeMessage(want);
        return std::nullopt;
    }
    try {
        QByteArray data = device.read(want);
        // A short read is a failure, so a caller never gets part of the range.
        if (data.size() != want) {
            error = QStringLiteral("the data cannot be read: %1").arg(device.errorString());
            return std::nullopt;
        }
        return data;
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryMessage();
        return std::nullopt;
    }
}

std::optional<QByteArray> ReadDesignBytes(const QString& path, QString& error) {
    QFile file;
    // A clip file chosen by the user may be a named pipe, which would keep the window waiting.
    if (const platform::TReadOpen open = platform::openRegularFile(file, path); !open.Opened()) {
        error = platform::CannotReadFileText(path, platform::readRefusalText(open));
        return std::nullopt;
    }
    if (file.size() > kMaxDesignBytes) {
        error = platform::CannotReadFileText(
            path, QStringLiteral("파일이 너무 큽니다(%1바이트). 디자인 자료는 %2바이트를 넘지 않습니다.")
                      .arg(file.size())
                      .arg(kMaxDesignBytes));
        return std::nullopt;
    }
    QString detail;
    // errno is cleared so the fault text below reflects this read only.
    errno = 0;
    std::optional<QByteArray> bytes = ReadUpTo(file, -1, detail);
    if (!bytes)
        error = platform::CannotReadFileText(path, detail == OutOfMemoryMessage()
                                                       ? platform::FileFaultText(ENOMEM)
                                                       : platform::FileDeviceFaultText(errno, file));
    return bytes;
}

} // namespace files
