#include "files/dbftable.h"

#include "platform/cp949.h"

#include <QFile>
#include <cstdint>

namespace files {
namespace {

constexpr int kHeaderBytes = 32;
constexpr int kFieldBytes = 32;
constexpr char kFieldsEnd = 0x0D;
constexpr char kDeleted = '*';
// A table larger than this is not read into memory.
constexpr qint64 kMaxTableBytes = 256LL * 1024 * 1024;

std::optional<TDbfTable> Fail(QString* error, const QString& message) {
    if (error) *error = message;
    return std::nullopt;
}

std::uint32_t U32(const QByteArray& d, int at) {
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
           static_cast<std::uint8_t>(d[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

int U16(const QByteArray& d, int at) {
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}

} // namespace

std::optional<TDbfTable> ParseDbfTable(const QByteArray& data, QString* error) {
    if (data.size() < kHeaderBytes + 1) return Fail(error, QStringLiteral("the table is too short"));
    const std::uint32_t records = U32(data, 4);
    const int headerSize = U16(data, 8);
    const int recordSize = U16(data, 10);
    if (headerSize < kHeaderBytes + 1 || headerSize > data.size() || recordSize < 1)
        return Fail(error, QStringLiteral("the table header is damaged"));
    TDbfTable table;
    std::vector<int> widths;
    int used = 1; // the deletion flag
    for (int at = kHeaderBytes; at + kFieldBytes <= headerSize && data[at] != kFieldsEnd; at += kFieldBytes) {
        const int width = static_cast<std::uint8_t>(data[at + 16]);
        table.Fields << platform::fromCp949Field(data.mid(at, 11)).trimmed();
        widths.push_back(width);
        used += width;
    }
    if (table.Fields.isEmpty() || used > recordSize)
        return Fail(error, QStringLiteral("the table's fields do not fit its records"));
    const qint64 available = (data.size() - headerSize) / recordSize;
    const qint64 count = std::min<qint64>(records, available);
    table.Rows.reserve(static_cast<std::size_t>(count));
    for (qint64 r = 0; r < count; ++r) {
        const qint64 start = headerSize + r * recordSize;
        if (data[start] == kDeleted) continue;
        QStringList row;
        qint64 at = start + 1;
        for (const int width : widths) {
            row << platform::fromCp949(data.constData() + at, width).trimmed();
            at += width;
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

std::optional<TDbfTable> ReadDbfTable(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("\"%1\" cannot be opened: %2").arg(path, file.errorString()));
    if (file.size() > kMaxTableBytes) return Fail(error, QStringLiteral("\"%1\" is too large").arg(path));
    return ParseDbfTable(file.readAll(), error);
}

} // namespace files
