#include "files/devicerange.h"

namespace files {

std::optional<QByteArray> ReadUpTo(QIODevice& device, qint64 end, QString& error) {
    const qint64 size = device.size();
    if (end < 0) end = size;
    if (device.isSequential() || end > size || end < device.pos()) {
        error = QStringLiteral("the end at %1 lies outside the data of %2 bytes").arg(end).arg(size);
        return std::nullopt;
    }
    const qint64 want = end - device.pos();
    QByteArray data = device.read(want);
    if (data.size() != want) {
        error = QStringLiteral("the data cannot be read: %1").arg(device.errorString());
        return std::nullopt;
    }
    return data;
}

} // namespace files
