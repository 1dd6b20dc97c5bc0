#pragma once
// The bytes from a device's position up to an end offset (-1: its size), for readers that stop
// before a trailer, and the bound on what a reader of design, clip and label files takes in.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

namespace files {

// The largest design, clip or label file the readers take in. The largest design in real use, 500
// labels each with a photograph of its own, is 210 MB (files_bench); a file above the bound is
// refused before anything of it is read, so a huge or damaged file costs no memory.
inline constexpr qint64 kMaxDesignBytes = qint64(1) << 30;

// The message for data of bytes that exceed the bound.
QString DesignTooLargeMessage(qint64 bytes);
// The message for a read that ran out of memory.
QString OutOfMemoryMessage();

// Nothing, with a message, for a sequential device, an end outside the data, more than
// kMaxDesignBytes, a short read or too little memory.
std::optional<QByteArray> ReadUpTo(QIODevice& device, qint64 end, QString& error);

// The whole file at path within the bound; nothing, with a message, otherwise.
std::optional<QByteArray> ReadDesignBytes(const QString& path, QString& error);

} // namespace files
