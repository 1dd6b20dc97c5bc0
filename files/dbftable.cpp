/*
 * Parses a dBASE table from bytes: a 32-byte header whose little-endian values give the record
 * count at 4, the header size at 8 and the record size at 10. Next come 32-byte field descriptors
 * up to a 0x0D byte, then fixed-size records each led by a deletion byte. ReadDbfTable opens only
 * a regular file, caps its size, reads it in one call and hands the bytes to Parse; ParseDbfTable
 * parses bytes directly. Both turn a failed allocation into a message, and every failure goes
 * through Fail, which fills the message only when a pointer is given.
 */
#include "files/dbftable.h"

#include "platform/cp949.h"
#include "platform/filefault.h"
#include "platform/readfile.h"

#include <QFile>
#include <cerrno>
#include <cstdint>
#include <new>

namespace files {
namespace {

constexpr int kHeaderBytes = 32;
constexpr int kFieldBytes = 32;
constexpr char kFieldsEnd = 0x0D;
constexpr char kDeleted = '*';

std::optional<TDbfTable> Fail(QString* error, const QString& message) {
    if (error) *error = message;
    return std::nullopt;
}

// The top byte is widened to 32 bits before the shift by 24, so the result never passes through a
// signed int.
std::uint32_t U32(const QByteArray& d, int at) {
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
           static_cast<std::uint8_t>(d[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

int U16(const QByteArray& d, int at) {
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}

QString OutOfMemoryText() {
    return QStringLiteral("자료 파일을 읽을 메모리가 모자랍니다.");
}

std::optional<TDbfTable> Parse(const QByteArray& data, QString* error) {
    if (data.size() < kHeaderBytes + 1)
        return Fail(error, QStringLiteral("자료 파일이 dBASE 표로는 너무 짧습니다."));
    const std::uint32_t records = U32(data, 4);
    const int headerSize = U16(data, 8);
    const int recordSize = U16(data, 10);
    // A record size of at least 1 also keeps the division that counts available records away from
    // zero.
    if (headerSize < kHeaderBytes + 1 || headerSize > data.size() || recordSize < 1)
        return Fail(error, QStringLiteral("자료 파일의 머리 부분이 손상되었습니다."));
    TDbfTable table;
    std::vector<int> widths;
    int used = 1; // the deletion flag
    // The loop stops at the end marker, or when the next descriptor would run past the header. A
    // name is taken from the descriptor's first 11 bytes and a width from offset 16.
    for (int at = kHeaderBytes; at + kFieldBytes <= headerSize && data[at] != kFieldsEnd; at += kFieldBytes) {
        const int width = static_cast<std::uint8_t>(data[at + 16]);
        if (width == 0) return Fail(error, QStringLiteral("자료 파일에 너비가 0인 필드가 있습니다."));
        // Checked before adding, so the 255th field is accepted and the 256th refused.
        if (widths.size() == static_cast<std::size_t>(kMaxDbfFields))
            return Fail(error, QStringLiteral("자료 파일의 필드가 dBASE 표가 가질 수 있는 %1개보다 많습니다.")
                                   .arg(kMaxDbfFields));
        table.Fields << platform::fromCp949Field(data.mid(at, 11)).trimmed();
        widths.push_back(width);
        used += width;
    }
    // used counts the deletion byte plus every width; widths 10 and 20 need a record size of at
    // least 31.
    if (table.Fields.isEmpty() || used > recordSize)
        return Fail(error, QStringLiteral("자료 파일의 필드가 레코드에 맞지 않습니다."));
    // Only whole records count: 1000 bytes after the header with records of 31 bytes give 32, so a
    // header claiming 100 makes the table Cut.
    const qint64 available = (data.size() - headerSize) / recordSize;
    const qint64 count = std::min<qint64>(records, available);
    // The value limit is checked before any rows are reserved.
    if (count * table.Fields.size() > kMaxDbfValues)
        return Fail(error, QStringLiteral("자료 파일의 값이 %1개로, 읽을 수 있는 %2개보다 많습니다.")
                               .arg(count * table.Fields.size())
                               .arg(kMaxDbfValues));
    table.DeclaredRecords = records;
    table.ReadRecords = count;
    table.Rows.reserve(static_cast<std::size_t>(count));
    for (qint64 r = 0; r < count; ++r) {
        const qint64 start = headerSize + r * recordSize;
        // Deleted records are skipped but still counted in ReadRecords.
        if (data[start] == kDeleted) continue;
        QStringList row;
        row.reserve(table.Fields.size());
        qint64 at = start + 1;
        for (const int width : widths) {
            // Each value stays inside the data, because used is at most recordSize and every
            // counted record lies wholly in the file.
            row << platform::fromCp949(data.constData() + at, width).trimmed();
            at += width;
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

QString DbfCutText(const TDbfTable& table) {
    if (!table.Cut()) return {};
    return QStringLiteral("자료 파일이 잘려 있어, 머리에 적힌 레코드 %1개 가운데 앞의 %2개만 읽었습니다.")
        .arg(table.DeclaredRecords)
        .arg(table.ReadRecords);
}

std::optional<TDbfTable> ParseDbfTable(const QByteArray& data, QString* error) {
    try {
        return Parse(data, error);
    } catch (const std::bad_alloc&) {
        return Fail(error, OutOfMemoryText());
    }
}

std::optional<TDbfTable> ReadDbfTable(const QString& path, QString* error) {
    QFile file;
    switch (const platform::TReadOpen open = platform::openRegularFile(file, path); open.Refusal) {
    case platform::TReadRefusal::kNone:
        break;
    case platform::TReadRefusal::kFolder:
    case platform::TReadRefusal::kNotAFile:
        return Fail(error,
                    QStringLiteral("자료 파일이 일반 파일이 아닙니다 (장치나 파이프는 읽지 않습니다)."));
    case platform::TReadRefusal::kMissing:
    case platform::TReadRefusal::kUnreadable:
        return Fail(error, QStringLiteral("자료 파일을 열 수 없습니다: %1").arg(platform::FileFaultText(open.Errno)));
    }
    const qint64 size = file.size();
    // The size is checked before the read allocates its buffer.
    if (size > kMaxDbfTableBytes)
        return Fail(error,
                    QStringLiteral("자료 파일이 %1바이트로, dBASE 표로 읽을 수 있는 %2바이트보다 큽니다.")
                        .arg(size)
                        .arg(kMaxDbfTableBytes));
    try {
        // Never more than the size it had when opened, however it grows meanwhile.
        errno = 0;
        const QByteArray data = file.read(size);
        // A short read fails instead of parsing a partial table.
        if (data.size() != size)
            return Fail(error, QStringLiteral("자료 파일을 끝까지 읽지 못했습니다: %1")
                                   .arg(platform::FileDeviceFaultText(errno, file)));
        return Parse(data, error);
    } catch (const std::bad_alloc&) {
        return Fail(error, OutOfMemoryText());
    }
}

} // namespace files
