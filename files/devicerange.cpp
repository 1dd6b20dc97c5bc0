#include "files/devicerange.h"

#include "platform/regularfile.h"

#include <QFile>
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
    QString detail;
    if (platform::openRegularFile(file, path, &detail) != platform::TRegularOpen::kOpened) {
        error = QStringLiteral("%1 could not be read: %2").arg(path, detail);
        return std::nullopt;
    }
    return ReadUpTo(file, -1, error);
}

} // namespace files
