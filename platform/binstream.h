#pragma once
// Little-endian binary reading and writing on a QIODevice (QFile, QBuffer).
// Readers and writers keep a sticky failure flag: after the first short read, bad count or failed write
// every further call does nothing and returns a zero value, and ok() stays false.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

class BinReader {
public:
    explicit BinReader(QIODevice& device) : dev_(device) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    // Bytes left between the current position and the end of the device (0 for sequential devices).
    qint64 remaining() const;
    qint64 pos() const { return dev_.pos(); }
    bool seek(qint64 pos);
    QIODevice& device() { return dev_; }

    std::uint8_t u8();
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64();
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    float f32();
    double f64();
    long double extended(); // 10 bytes
    bool boolean() { return u8() != 0; }

    // Exactly n bytes, or fails (n is checked against what remains before anything is allocated).
    QByteArray bytes(qint64 n);
    bool skip(qint64 n);

    // The stream string: int32 byte count, then that many CP949 bytes, no terminator.
    // A negative count or one larger than what remains fails cleanly.
    QString string();
    QByteArray rawString();

private:
    bool readExact(void* out, qint64 n);
    QIODevice& dev_;
    bool ok_ = true;
};

class BinWriter {
public:
    explicit BinWriter(QIODevice& device) : dev_(device) {}

    bool ok() const { return ok_; }
    QIODevice& device() { return dev_; }

    void u8(std::uint8_t v);
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void u16(std::uint16_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v);
    void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
    void f32(float v);
    void f64(double v);
    void extended(long double v);
    void boolean(bool v) { u8(v ? 1 : 0); }
    void bytes(const QByteArray& data);
    void bytes(const void* data, qint64 n);

    // int32 byte count + CP949 bytes.
    void string(const QString& text);
    void rawString(const QByteArray& bytes);

private:
    QIODevice& dev_;
    bool ok_ = true;
};

} // namespace platform
