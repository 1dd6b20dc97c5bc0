/*
 * Tests BinWriter and BinReader from binstream. A value of each type is written to a buffer,
 * compared byte for byte with a fixed little-endian layout, then read back. The rest checks the
 * failure rule: once a reader or writer fails it stays failed, later reads give zero or empty, and
 * seeks are refused. Bad string counts are refused before any payload is read. Two small devices
 * bring in sources that cannot seek or tell their size, and sinks that run out of room.
 */
#include "platform/binstream.h"

#include <QBuffer>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// A pipe-like device: hands out its data in small pieces, cannot seek or tell its size, and records the
// largest read it was asked for.
class SequentialSource : public QIODevice {
public:
    // Unbuffered, so each readData call gets the size the reader asked for, not a size chosen by
    // QIODevice's own buffer; largestRequest depends on that.
    explicit SequentialSource(QByteArray data) : data_(std::move(data)) { open(ReadOnly | Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 largestRequest = 0;

protected:
    qint64 readData(char* out, qint64 max) override {
        largestRequest = std::max(largestRequest, max);
        // At most 7 bytes per call, so the reader must loop. The 10-byte string at 707 takes reads
        // of 7 and then 3.
        const qint64 n = std::min<qint64>({max, 7, data_.size() - at_});
        memcpy(out, data_.constData() + at_, n);
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 at_ = 0;
};

// A device that takes only a few bytes, like a full disk.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room) : room_(room) { open(WriteOnly | Unbuffered); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
        // Takes only what still fits. With room 5 after a u32, a u16 gets take 1 (a short write);
        // the next call gets take 0 and returns -1.
        const qint64 take = std::min(n, room_ - written.size());
        if (take <= 0) return -1;
        written.append(data, take);
        return take;
    }

private:
    qint64 room_;
};

// Little-endian throughout. Each string is a 4-byte count of its bytes, not its characters, then
// the bytes; "가나" is 4 bytes in CP949. The two booleans are true then false, one byte each.
const QByteArray kAllTypes = hex("AB"                    // u8
                                 "FE"                    // i8 -2
                                 "3412"                  // u16
                                 "FEFF"                  // i16 -2
                                 "78563412"              // u32
                                 "FFFFFFFF"              // i32 -1
                                 "EFCDAB8967452301"      // u64
                                 "0000000000000080"      // i64 min
                                 "0000C03F"              // f32 1.5
                                 "9A9999999999B9BF"      // f64 -0.1
                                 "333333333333 33CB0340" // extended 25.4
                                 "0100"                  // booleans
                                 "00000000"              // empty string
                                 "03000000 414243"       // "ABC"
                                 "04000000 B0A1B3AA"     // "가나" in CP949
                                 "02000000 80FF"         // raw bytes as a string
                                 "C0FFEE");              // plain bytes

// The written bytes are compared as hex so a mismatch shows where the layout differs. The same
// buffer is then read back value by value.
TEST(BinStream, EveryTypeRoundTripsByteExact) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinWriter w(buffer);
    w.u8(0xAB);
    w.i8(-2);
    w.u16(0x1234);
    w.i16(-2);
    w.u32(0x12345678);
    w.i32(-1);
    w.u64(0x0123456789ABCDEFull);
    w.i64(std::numeric_limits<std::int64_t>::min());
    w.f32(1.5f);
    w.f64(-0.1);
    w.extended(25.4L);
    w.boolean(true);
    w.boolean(false);
    w.string(QString());
    w.string("ABC");
    w.string(u("가나"));
    w.rawString(QByteArray("\x80\xFF"));
    w.bytes(hex("C0FFEE"));
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(buffer.data().toHex(), kAllTypes.toHex());

    QBuffer in(&buffer.buffer());
    in.open(QIODevice::ReadOnly);
    BinReader r(in);
    // A seekable buffer tells its size, so remaining is the whole layout; a sequential source
    // gives 0 here, as at 702.
    EXPECT_EQ(r.remaining(), kAllTypes.size());
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i8(), -2);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.i32(), -1);
    EXPECT_EQ(r.u64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(r.i64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.f64(), -0.1);
    EXPECT_EQ(r.extended(), 25.4L);
    EXPECT_TRUE(r.boolean());
    EXPECT_FALSE(r.boolean());
    EXPECT_EQ(r.string(), QString());
    EXPECT_EQ(r.string(), "ABC");
    EXPECT_EQ(r.string(), u("가나"));
    EXPECT_EQ(r.rawString(), QByteArray("\x80\xFF"));
    EXPECT_EQ(r.bytes(3), hex("C0FFEE"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0);
    // Reading past the end gives 0 and sets the failure; ok stays false from here on.
    EXPECT_EQ(r.u8(), 0); // reading past the end fails and sticks
    EXPECT_FALSE(r.ok());
}

TEST(BinStream, StringBytesAreDecodedWithReplacement) {
    QByteArray data = hex("05000000 41 80 B0A1 B0");
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    BinReader r(in);
    // Traced from the expectation: 41 gives "A", the lone 80 gives U+FFFD, B0A1 gives "가", and the
    // final B0 has no second byte and gives U+FFFD. The reader stays ok, since bad bytes are not a
    // stream failure.
    EXPECT_EQ(r.string(), "A" + QString(QChar(0xFFFD)) + u("가") + QChar(0xFFFD));
    EXPECT_TRUE(r.ok());
}

TEST(BinStream, BadStringCountsFailWithoutReading) {
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"minus one", hex("FFFFFFFF 41424344")}, {"int32 min", hex("00000080 41424344")},
        {"int32 max", hex("FFFFFF7F 41424344")}, {"one more than remains", hex("05000000 41424344")},
        {"count cut short", hex("0400")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray data = c.data;
        QBuffer in(&data);
        in.open(QIODevice::ReadOnly);
        BinReader r(in);
        EXPECT_TRUE(r.string().isEmpty());
        EXPECT_FALSE(r.ok());
        // Only the count is consumed, or less: "count cut short" stops after 2 bytes. The
        // following reads then give 0 or empty without touching the payload.
        EXPECT_LE(in.pos(), 4); // the payload was not touched
        EXPECT_EQ(r.u8(), 0);   // and nothing reads after the failure
        EXPECT_TRUE(r.rawString().isEmpty());
        EXPECT_FALSE(r.ok());
    }
}

TEST(BinStream, HugeCountOnSequentialDeviceReadsInBoundedPieces) {
    // A count of 0x7FFFFFFF followed by 100000 bytes fails at the end of the data. No single
    // request exceeds 64 KiB, so the count never sets the size of one read.
    SequentialSource source(hex("FFFFFF7F") + QByteArray(100000, 'x'));
    BinReader r(source);
    EXPECT_EQ(r.remaining(), 0);
    EXPECT_TRUE(r.rawString().isEmpty());
    EXPECT_FALSE(r.ok());
    EXPECT_LE(source.largestRequest, 64 * 1024);

    SequentialSource exact(hex("0A000000") + "0123456789" + hex("0200"));
    BinReader ok(exact);
    EXPECT_EQ(ok.rawString(), "0123456789");
    EXPECT_EQ(ok.u16(), 2);
    EXPECT_TRUE(ok.ok());
    // A failed seek on a pipe also fails the reader, like any other refused operation.
    EXPECT_FALSE(ok.seek(0)); // a pipe cannot seek
    EXPECT_FALSE(ok.ok());
}

TEST(BinStream, ShortReadsOfEveryWidthFail) {
    const struct {
        const char* name;
        int width;
        std::function<bool(BinReader&)> readIsZero;
    } cases[] = {
        {"u8", 1, [](BinReader& r) { return r.u8() == 0; }},
        {"i8", 1, [](BinReader& r) { return r.i8() == 0; }},
        {"boolean", 1, [](BinReader& r) { return !r.boolean(); }},
        {"u16", 2, [](BinReader& r) { return r.u16() == 0; }},
        {"i16", 2, [](BinReader& r) { return r.i16() == 0; }},
        {"u32", 4, [](BinReader& r) { return r.u32() == 0; }},
        {"i32", 4, [](BinReader& r) { return r.i32() == 0; }},
        {"f32", 4, [](BinReader& r) { return r.f32() == 0; }},
        {"u64", 8, [](BinReader& r) { return r.u64() == 0; }},
        {"i64", 8, [](BinReader& r) { return r.i64() == 0; }},
        {"f64", 8, [](BinReader& r) { return r.f64() == 0; }},
        {"extended", 10, [](BinReader& r) { return r.extended() == 0; }},
        {"bytes", 5, [](BinReader& r) { return r.bytes(5).isEmpty(); }},
        {"string", 4, [](BinReader& r) { return r.string().isEmpty(); }},
    };
    // Every length shorter than the width, from 0 up, is tried on a seekable buffer and on a pipe.
    // For a string the width is its 4-byte count.
    for (const auto& c : cases)
        for (int have = 0; have < c.width; ++have) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(have) + " bytes");
            // The data is 0xFF, so a value built from a partial read would be non-zero and could
            // not pass as the zero result.
            QByteArray data(have, '\xFF');
            QBuffer in(&data);
            in.open(QIODevice::ReadOnly);
            BinReader r(in);
            EXPECT_TRUE(c.readIsZero(r));
            EXPECT_FALSE(r.ok());

            SequentialSource pipe(QByteArray(have, '\xFF'));
            BinReader p(pipe);
            EXPECT_TRUE(c.readIsZero(p));
            EXPECT_FALSE(p.ok());
        }
}

TEST(BinStream, FailureSticksUntilTheEnd) {
    QByteArray data = hex("0102030405060708");
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    BinReader r(in);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_TRUE(r.skip(2));
    EXPECT_EQ(r.u8(), 4);
    // Asking for 5 when 4 remain fails, and the position stays at 4: a failed skip does not move.
    EXPECT_FALSE(r.skip(5)); // more than remains
    EXPECT_EQ(r.pos(), 4);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_FALSE(r.seek(0));
    EXPECT_FALSE(r.ok());

    // Fresh readers on the same buffer start unfailed. Seeking to the end (8) is allowed and
    // beyond it (9) is not; a negative byte count or skip fails; after fail() even seek(0) is
    // refused.
    BinReader r2(in);
    EXPECT_TRUE(r2.seek(8));
    EXPECT_FALSE(r2.seek(9));
    BinReader r3(in);
    EXPECT_TRUE(r3.bytes(-1).isEmpty());
    EXPECT_FALSE(r3.ok());
    BinReader r4(in);
    EXPECT_FALSE(r4.skip(-1));
    BinReader r5(in);
    r5.fail();
    EXPECT_FALSE(r5.seek(0));
}

TEST(BinStream, WriteFailuresStick) {
    FullDevice full(5);
    BinWriter w(full);
    w.u32(0x11223344);
    EXPECT_TRUE(w.ok());
    w.u16(0x5566); // only one byte fits
    EXPECT_FALSE(w.ok());
    w.u8(0x77);
    w.string("more");
    EXPECT_FALSE(w.ok());
    // Holds the u32 and the one byte of 0x5566 that fit, its low byte 66 first; nothing written
    // after the failure reaches the device.
    EXPECT_EQ(full.written, hex("4433221166"));

    // A QBuffer that was never opened fails both the writer and the reader.
    QBuffer closed;
    BinWriter c(closed);
    c.extended(1.0L);
    EXPECT_FALSE(c.ok());
    BinReader cr(closed);
    EXPECT_EQ(cr.u8(), 0);
    EXPECT_FALSE(cr.ok());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinWriter n(buffer);
    // A negative length fails the writer without writing any byte.
    n.bytes("x", -1);
    EXPECT_FALSE(n.ok());
    EXPECT_TRUE(buffer.data().isEmpty());
}

} // namespace
