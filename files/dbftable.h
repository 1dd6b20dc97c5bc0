#pragma once
// A dBASE table (".dbf") read whole: the data files a design links to its data-field objects.
// Field names and values are code page 949 text; deleted records are left out. Every count and
// length is checked against the file before anything is allocated. Only a regular file is read (a
// device or a named pipe is refused unopened); a table with a field of no width, more fields than
// dBASE allows or more values than kMaxDbfValues is refused, and running out of memory is a failed
// read. The messages are Korean sentences for the user.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace files {

// The largest table file read.
inline constexpr qint64 kMaxDbfTableBytes = qint64(256) << 20;
// dBASE III+ and IV tables hold at most 255 fields.
inline constexpr int kMaxDbfFields = 255;
// Records times fields: 2,000,000 values (100,000 addresses of 20 fields) take at most about
// 150 MB, the one-byte values of the worst case included.
inline constexpr qint64 kMaxDbfValues = 2'000'000;

struct TDbfTable {
    QStringList Fields;
    std::vector<QStringList> Rows; // one trimmed text per field
    // A file that ends before the records its header counts gives the whole records it holds.
    qint64 DeclaredRecords = 0;
    qint64 ReadRecords = 0; // deleted ones included
    bool Cut() const { return ReadRecords < DeclaredRecords; }
};
// What the user is told of a cut table (empty for a whole one), in Korean.
QString DbfCutText(const TDbfTable& table);

// Nothing, with a message, for a file that cannot be read or is not such a table.
std::optional<TDbfTable> ReadDbfTable(const QString& path, QString* error = nullptr);
std::optional<TDbfTable> ParseDbfTable(const QByteArray& data, QString* error = nullptr);

} // namespace files
