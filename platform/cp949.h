#pragma once
// Code page 949 (Korean ANSI) at every boundary that stores text as bytes:
// streams, design files, ini files and the settings store.
#include <QByteArray>
#include <QString>

namespace platform {

// Never fails: characters that CP949 cannot hold become '?'.
QByteArray toCp949(const QString& text);

// Never fails: invalid or truncated byte sequences decode to U+FFFD and decoding goes on.
QString fromCp949(const QByteArray& bytes);
QString fromCp949(const char* data, qsizetype size);
// A fixed-size text field of a file: the text up to its first zero byte (all of it without one).
QString fromCp949Field(const QByteArray& field);

} // namespace platform
