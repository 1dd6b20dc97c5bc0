#pragma once
// A dBASE table (".dbf") read whole: the data files a design links to its data-field objects.
// Field names and values are code page 949 text; deleted records are left out. Every count and
// length is checked against the file before anything is allocated.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace files {

struct TDbfTable {
    QStringList Fields;
    std::vector<QStringList> Rows; // one trimmed text per field
};

// Nothing, with a message, for a file that cannot be read or is not such a table.
std::optional<TDbfTable> ReadDbfTable(const QString& path, QString* error = nullptr);
std::optional<TDbfTable> ParseDbfTable(const QByteArray& data, QString* error = nullptr);

} // namespace files
