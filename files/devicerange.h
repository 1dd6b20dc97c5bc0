#pragma once
// The bytes from a device's position up to an end offset (-1: its size), for readers that stop
// before a trailer.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

namespace files {

// Nothing, with a message, for a sequential device, an end outside the data or a short read.
std::optional<QByteArray> ReadUpTo(QIODevice& device, qint64 end, QString& error);

} // namespace files
