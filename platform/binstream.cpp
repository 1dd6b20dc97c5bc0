/*
 * Implements BinReader and BinWriter over a QIODevice: each fixed-size value is built from
 * little-endian bytes through readExact or bytes(), and strings are an int32 count followed by
 * CP949 bytes. Both classes keep a sticky ok_ flag. Once it is false, reads return zero-filled
 * values or empty arrays, and writes do nothing. On random-access devices, counts are checked
 * against what remains before anything is allocated. Sequential devices are read in pieces and may
 * wait up to kWaitMs for their data.
 */
#include "platform/binstream.h"

#include "platform/cp949.h"
#include "platform/extended.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace platform {
namespace {

// Sequential devices cannot tell how much is left, so data of an unchecked length is read in pieces of
// this size and memory grows only with what really arrives.
constexpr qint64 kPiece = 64 * 1024;
// How long a sequential device (a pipe, a process) may keep a read waiting for its data.
constexpr int kWaitMs = 30000;

} // namespace

// Sequential devices have no known size, so they report 0. A position past the end is clamped to 0
// rather than going negative.
qint64 BinReader::remaining() const {
    if (dev_.isSequential()) return 0;
    return std::max<qint64>(0, dev_.size() - dev_.pos());
}

bool BinReader::seek(qint64 pos) {
    if (!ok_) return false;
    // Fails, and stays failed, for a negative position, a sequential device, a position past the
    // end, or a seek the device refuses. Seeking exactly to size() is allowed.
    if (pos < 0 || dev_.isSequential() || pos > dev_.size() || !dev_.seek(pos)) ok_ = false;
    return ok_;
}

bool BinReader::readExact(void* out, qint64 n) {
    char* dst = static_cast<char*>(out);
    qint64 got = 0;
    // A device that is not open for reading fails before any read is tried.
    if (ok_ && !dev_.isReadable()) ok_ = false;
    if (ok_) {
        while (got < n) {
            const qint64 r = dev_.read(dst + got, n - got);
            if (r > 0) {
                got += r;
                continue;
            }
            // On a random-access device, a zero-byte read means the data has ended. On a
            // sequential device it only means nothing has arrived yet, so the loop waits for more
            // and gives up on timeout. A negative result is a device error.
            if (r < 0 || !dev_.isSequential() || !dev_.waitForReadyRead(kWaitMs)) break;
        }
        if (got < n) ok_ = false;
    }
    // After any failure, including one from an earlier call, the whole output is zeroed, so u8()
    // through u64() return 0 rather than uninitialised bytes.
    if (!ok_) std::memset(dst, 0, static_cast<size_t>(n));
    return ok_;
}

std::uint8_t BinReader::u8() {
    std::uint8_t v;
    readExact(&v, 1);
    return v;
}

std::uint16_t BinReader::u16() {
    uchar b[2];
    readExact(b, 2);
    // For example, bytes 0x34 0x12 give 0x1234.
    return qFromLittleEndian<quint16>(b);
}

std::uint32_t BinReader::u32() {
    uchar b[4];
    readExact(b, 4);
    return qFromLittleEndian<quint32>(b);
}

std::uint64_t BinReader::u64() {
    uchar b[8];
    readExact(b, 8);
    return qFromLittleEndian<quint64>(b);
}

float BinReader::f32() {
    // Reinterprets the 32 bits without conversion, so a value written by BinWriter::f32 comes back
    // bit for bit.
    return std::bit_cast<float>(u32());
}

double BinReader::f64() {
    return std::bit_cast<double>(u64());
}

long double BinReader::extended() {
    ExtendedBytes b;
    // After a failure the ten bytes are zero, which decode to 0.
    readExact(b.data(), static_cast<qint64>(b.size()));
    return decodeExtended(b);
}

QByteArray BinReader::bytes(qint64 n) {
    if (!ok_) return QByteArray();
    // Rejected before any allocation: negative counts, counts above half of qsizetype's maximum,
    // and, on random-access devices, counts beyond remaining(). For example, with 100 bytes left,
    // n = 200 fails without reading.
    if (n < 0 || n > std::numeric_limits<qsizetype>::max() / 2 || (!dev_.isSequential() && n > remaining())) {
        ok_ = false;
        return QByteArray();
    }
    if (!dev_.isSequential()) {
        QByteArray data(n, Qt::Uninitialized);
        if (!readExact(data.data(), n)) return QByteArray();
        return data;
    }
    QByteArray data;
    // Grows in kPiece steps. For example, n = 150000 reads 65536, 65536, then 18928 bytes, so a
    // stream that ends early costs at most one extra piece of memory.
    while (data.size() < n) {
        const qint64 piece = std::min(kPiece, n - data.size());
        const qsizetype at = data.size();
        data.resize(at + piece);
        if (!readExact(data.data() + at, piece)) return QByteArray();
    }
    return data;
}

bool BinReader::skip(qint64 n) {
    if (!ok_) return false;
    if (n < 0 || (!dev_.isSequential() && n > remaining())) {
        ok_ = false;
        return false;
    }
    if (!dev_.isSequential()) return seek(pos() + n);
    // A sequential device cannot seek, so the skipped bytes are read into this buffer and
    // discarded.
    char buffer[4096];
    while (n > 0 && ok_) {
        const qint64 piece = std::min<qint64>(n, sizeof buffer);
        readExact(buffer, piece);
        n -= piece;
    }
    return ok_;
}

QByteArray BinReader::rawString() {
    // The count is signed, so a negative count from a corrupt stream makes bytes() fail instead of
    // allocating. If the count itself could not be read, the result is empty.
    const std::int32_t count = i32();
    return ok_ ? bytes(count) : QByteArray();
}

QString BinReader::string() {
    return fromCp949(rawString());
}

void BinWriter::bytes(const void* data, qint64 n) {
    if (!ok_) return;
    if (n < 0 || !dev_.isWritable()) {
        ok_ = false;
        return;
    }
    // A zero-length write succeeds without touching the device. A short write counts as a failure.
    if (n > 0 && dev_.write(static_cast<const char*>(data), n) != n) ok_ = false;
}

void BinWriter::bytes(const QByteArray& data) {
    bytes(data.constData(), data.size());
}

void BinWriter::u8(std::uint8_t v) {
    bytes(&v, 1);
}

void BinWriter::u16(std::uint16_t v) {
    uchar b[2];
    qToLittleEndian<quint16>(v, b);
    bytes(b, 2);
}

void BinWriter::u32(std::uint32_t v) {
    uchar b[4];
    qToLittleEndian<quint32>(v, b);
    bytes(b, 4);
}

void BinWriter::u64(std::uint64_t v) {
    uchar b[8];
    qToLittleEndian<quint64>(v, b);
    bytes(b, 8);
}

void BinWriter::f32(float v) {
    u32(std::bit_cast<std::uint32_t>(v));
}

void BinWriter::f64(double v) {
    u64(std::bit_cast<std::uint64_t>(v));
}

void BinWriter::extended(long double v) {
    const ExtendedBytes b = encodeExtended(v);
    bytes(b.data(), static_cast<qint64>(b.size()));
}

void BinWriter::rawString(const QByteArray& data) {
    // The length must fit the int32 count that rawString on the reading side expects.
    if (data.size() > std::numeric_limits<std::int32_t>::max()) {
        ok_ = false;
        return;
    }
    i32(static_cast<std::int32_t>(data.size()));
    bytes(data);
}

void BinWriter::string(const QString& text) {
    rawString(toCp949(text));
}

} // namespace platform
