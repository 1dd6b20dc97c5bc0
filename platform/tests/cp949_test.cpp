#include "platform/cp949.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}
QByteArray b(const char* bytes) {
    return QByteArray(bytes);
}

TEST(Cp949, KnownTextsBothWays) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"", QByteArray()},
        {"Velmora 7", b("Velmora 7")},
        {"가", b("\xB0\xA1")},
        {"굴림", b("\xB1\xBC\xB8\xB2")},
        {"알림", b("\xBE\xCB\xB8\xB2")},
        {"갂", b("\x81\x41")},           // extended Hangul, ASCII-range trail byte
        {"좥", b("\xA1\x41")},           // extended Hangul behind a symbol lead byte
        {"一", b("\xEC\xE9")},           // Hanja
        {"漢字", b("\xF9\xD3\xED\xAE")}, // Hanja pair
        {"€", b("\xA2\xE6")},
        {"　", b("\xA1\xA1")}, // ideographic space
        {"A가\r\nB", b("A\xB0\xA1\r\nB")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toCp949(u(c.text)), c.bytes);
        EXPECT_EQ(fromCp949(c.bytes), u(c.text));
        EXPECT_EQ(fromCp949(c.bytes.constData(), c.bytes.size()), u(c.text));
    }
}

TEST(Cp949, EveryHangulSyllableRoundTrips) {
    QString all;
    for (char16_t c = 0xAC00; c <= 0xD7A3; ++c) all.append(QChar(c));
    const QByteArray bytes = toCp949(all);
    EXPECT_EQ(bytes.size(), all.size() * 2);
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(fromCp949(bytes), all);
}

TEST(Cp949, EveryValidPairRoundTrips) {
    // Every two-byte code that decodes to a real character encodes back to the same two bytes.
    int valid = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const QString text = fromCp949(pair, 2);
            if (text.size() != 1 || text[0] == QChar(0xFFFD)) continue;
            ++valid;
            ASSERT_EQ(toCp949(text), QByteArray(pair, 2)) << std::hex << lead << ' ' << trail;
        }
    EXPECT_GT(valid, 17000); // 11172 syllables, 4888 Hanja, symbols and jamo
}

TEST(Cp949, FixedFieldsEndAtTheirFirstZeroByte) {
    const QByteArray name = platform::toCp949(QStringLiteral("주소"));
    EXPECT_EQ(platform::fromCp949Field(name + QByteArray(5, '\0') + "junk"), QStringLiteral("주소"));
    EXPECT_EQ(platform::fromCp949Field(name), QStringLiteral("주소"));
    EXPECT_EQ(platform::fromCp949Field(QByteArray(4, '\0')), QString());
}

TEST(Cp949, AsciiIsUnchanged) {
    QByteArray bytes;
    for (int c = 0; c < 0x80; ++c) bytes.append(char(c));
    const QString text = fromCp949(bytes);
    ASSERT_EQ(text.size(), 0x80);
    for (int c = 0; c < 0x80; ++c) EXPECT_EQ(text[c].unicode(), c);
    EXPECT_EQ(toCp949(text), bytes);
}

TEST(Cp949, InvalidBytesDecodeToReplacementAndDecodingGoesOn) {
    const QString r(QChar(0xFFFD));
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {b("\x80"), r},
        {b("\xFF"), r},
        {b("A\x80"
           "B"),
         "A" + r + "B"},
        {b("\xB0"), r}, // truncated at the end
        {b("A\xB0"), "A" + r},
        {b("\xB0\xA1\xB0"), u("가") + r},
        {b("\xB0\n"), r + "\n"}, // lead byte before a line end keeps the line end
        {b("\xC9=x"), r + "=x"}, // lead byte before an unmappable ASCII trail
        {b("\xC9\xA1"
           "A"),
         r + "A"}, // unmapped pair (user-defined area): one character
        {b("\xFE\xFE\xB0\xA1"), r + u("가")},
        {b("\xB0\xFF\xB0\xA1"), r + r + u("가")}, // 0xFF is never a trail byte
        {b("\x80\x80\x80"), r + r + r},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(fromCp949(c.bytes), c.text);
    }
}

TEST(Cp949, EmbeddedNulIsKept) {
    const QByteArray bytes("a\0\xB0\xA1", 4);
    EXPECT_EQ(fromCp949(bytes), QString(u("a") + QChar(0) + u("가")));
    EXPECT_EQ(toCp949(fromCp949(bytes)), bytes);
}

TEST(Cp949, UnencodableCharactersBecomeQuestionMarks) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {u("é"), b("?")},
        {u("a😀b"), b("a?b")}, // a surrogate pair is one character
        {u("가ÿ나"), b("\xB0\xA1?\xB3\xAA")},
        {QString(QChar(0xD800)) + "x", b("?x")},   // lone high surrogate
        {"x" + QString(QChar(0xDC00)), b("x?")},   // lone low surrogate
        {u("가") + QChar(0xD800), b("\xB0\xA1?")}, // lone high surrogate at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toCp949(c.text), c.bytes);
    }
}

TEST(Cp949, NullAndEmptyInput) {
    EXPECT_TRUE(fromCp949(nullptr, 5).isEmpty());
    EXPECT_TRUE(fromCp949("x", 0).isEmpty());
    EXPECT_TRUE(fromCp949(QByteArray()).isEmpty());
    EXPECT_TRUE(toCp949(QString()).isEmpty());
}

TEST(Cp949, LargeMixedInput) {
    // Several MB with invalid bytes spread through it: exact length and content after the round trip.
    QByteArray unit("\xB0\xA1"
                    "ab\xEC\xE9\x80");
    const int repeats = 600000;
    QByteArray bytes = unit.repeated(repeats);
    const QString text = fromCp949(bytes);
    ASSERT_EQ(text.size(), 5 * repeats);
    const QString expectUnit = u("가ab一") + QChar(0xFFFD);
    EXPECT_EQ(text.left(5), expectUnit);
    EXPECT_EQ(text.right(5), expectUnit);
    const QByteArray back = toCp949(text);
    EXPECT_EQ(back, QByteArray("\xB0\xA1"
                               "ab\xEC\xE9?")
                        .repeated(repeats));
}

} // namespace
