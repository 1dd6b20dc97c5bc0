#pragma once
// dBASE tables made by the tests.
#include "platform/cp949.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace filestest {

// The header of a table of records of recordSize bytes: fields named F0, F1, ... of the widths
// given, and count claimed records.
inline QByteArray DbfHeader(const std::vector<int>& widths, int recordSize, quint32 count,
                            const QStringList& names = {}) {
    const int headerSize = 32 + 32 * static_cast<int>(widths.size()) + 1;
    QByteArray d(32, '\0');
    d[0] = 0x03;
    const auto put = [&d](int at, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) d[at + i] = char(v >> (8 * i) & 0xFF);
    };
    put(4, count, 4);
    put(8, static_cast<quint32>(headerSize), 2);
    put(10, static_cast<quint32>(recordSize), 2);
    for (std::size_t f = 0; f < widths.size(); ++f) {
        const QByteArray name = f < std::size_t(names.size()) ? platform::toCp949(names[qsizetype(f)])
                                                              : "F" + QByteArray::number(qulonglong(f));
        QByteArray field(32, '\0');
        field.replace(0, name.size(), name);
        field[11] = 'C';
        field[16] = char(widths[f]);
        d += field;
    }
    d += char(0x0D);
    return d;
}

// A table of character fields; each row one text per field.
inline QByteArray DbfTable(const QStringList& fields, const std::vector<QStringList>& rows, int width = 12,
                           bool deleteFirst = false) {
    const std::vector<int> widths(std::size_t(fields.size()), width);
    QByteArray d = DbfHeader(widths, 1 + width * int(fields.size()), quint32(rows.size()), fields);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        d += (deleteFirst && r == 0) ? '*' : ' ';
        for (const QString& value : rows[r]) d += platform::toCp949(value).leftJustified(width, ' ', true);
    }
    d += char(0x1A);
    return d;
}

} // namespace filestest
