#include "platform/extended.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace platform;

namespace {

ExtendedBytes bytesOf(std::initializer_list<int> list) {
    ExtendedBytes b{};
    int i = 0;
    for (int v : list) b[i++] = static_cast<std::uint8_t>(v);
    return b;
}

std::string show(const ExtendedBytes& b) {
    std::string s;
    char part[4];
    for (auto v : b) {
        std::snprintf(part, sizeof part, "%02X ", v);
        s += part;
    }
    return s;
}

bool sameBits(long double a, long double b) {
    return encodeExtended(a) == encodeExtended(b) && std::signbit(a) == std::signbit(b);
}

struct Pattern {
    const char* name;
    long double value;
    ExtendedBytes bytes;
};

void expectPatterns(std::initializer_list<Pattern> patterns) {
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(show(encodeExtended(p.value)), show(p.bytes));
        EXPECT_TRUE(sameBits(decodeExtended(p.bytes), p.value));
    }
}

// Values that any long double holds exactly.
TEST(Extended, FixedPatterns) {
    const long double inf = std::numeric_limits<long double>::infinity();
    expectPatterns({
        {"0", 0.0L, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"-0", -0.0L, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {"1", 1.0L, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"-2.5", -2.5L, bytesOf({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0})},
        {"0.75", 0.75L, bytesOf({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFE, 0x3F})},
        {"2^-1074", 0x1p-1074L, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
        {"+inf", inf, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
        {"-inf", -inf, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})},
    });
}

TEST(Extended, NaNIsQuietAndKeepsItsSign) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(show(encodeExtended(nan)), show(bytesOf({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})));
    EXPECT_EQ(show(encodeExtended(-nan)), show(bytesOf({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF})));
    EXPECT_EQ(show(encodeExtended(std::numeric_limits<long double>::signaling_NaN())),
              show(bytesOf({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})));
    const long double decoded = decodeExtended(bytesOf({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}));
    EXPECT_TRUE(std::isnan(decoded));
    EXPECT_TRUE(std::signbit(decoded));
}

// Forms that no encoder writes but a damaged file may hold: read without a fault, as the nearest meaning.
TEST(Extended, OddFormsDecodeWithoutFault) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // unnormal: exponent of 1, integer bit clear, top fraction bit set
    EXPECT_EQ(decodeExtended(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F})), 0.5L);
    EXPECT_EQ(decodeExtended(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x3F})), 0.0L); // unnormal zero
    EXPECT_EQ(decodeExtended(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F})), inf);  // pseudo-infinity
    EXPECT_TRUE(std::isnan(decodeExtended(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x7F})))); // pseudo-NaN
    // pseudo-denormal: exponent 0 with the integer bit set is the smallest normal
    EXPECT_EQ(decodeExtended(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00})), std::ldexp(1.0L, -16382));
}

#if LDBL_MANT_DIG == 64
// Values that need the full 64-bit significand and 15-bit exponent range.
TEST(Extended, FullPrecisionPatterns) {
    expectPatterns({
        {"25.4", 25.4L, bytesOf({0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xCB, 0x03, 0x40})},
        {"1e-300", 1e-300L, bytesOf({0xCA, 0xC6, 0x9A, 0xC7, 0x17, 0xFE, 0x70, 0xAB, 0x1A, 0x3C})},
        {"smallest denormal", std::numeric_limits<long double>::denorm_min(),
         bytesOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"largest denormal", LDBL_MIN - std::numeric_limits<long double>::denorm_min(),
         bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0})},
        {"smallest normal", LDBL_MIN, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00})},
        {"largest finite", LDBL_MAX, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F})},
        {"-largest finite", -LDBL_MAX, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF})},
        {"1 + 2^-63", 1.0L + 0x1p-63L, bytesOf({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
    });
}

// On x86-64 long double is the stored format itself: the explicit codec must agree with its bytes.
TEST(Extended, AgreesWithTheNativeFormat) {
    std::mt19937_64 random(20240601);
    auto native = [](long double v) {
        ExtendedBytes b;
        std::memcpy(b.data(), &v, b.size());
        return b;
    };
    for (int i = 0; i < 50000; ++i) {
        // Every valid encoding: any sign and exponent below the maximum, the integer bit set exactly for
        // normals.
        const std::uint64_t bits = random();
        const unsigned exponent = static_cast<unsigned>(random() % 0x7FFF);
        const std::uint64_t sig = exponent == 0 ? bits & 0x7FFFFFFFFFFFFFFFull : bits | 0x8000000000000000ull;
        ExtendedBytes b;
        for (int k = 0; k < 8; ++k) b[k] = static_cast<std::uint8_t>(sig >> (8 * k));
        const unsigned se = exponent | ((random() & 1) ? 0x8000u : 0u);
        b[8] = static_cast<std::uint8_t>(se);
        b[9] = static_cast<std::uint8_t>(se >> 8);

        const long double value = decodeExtended(b);
        ASSERT_EQ(show(native(value)), show(b));
        ASSERT_EQ(show(encodeExtended(value)), show(b));
    }
    // Values as the program computes them, around the usual magnitudes.
    std::uniform_real_distribution<double> mm(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        const long double value = static_cast<long double>(mm(random)) / 25.4L * 3.0L;
        ASSERT_EQ(show(encodeExtended(value)), show(native(value)));
        ASSERT_EQ(decodeExtended(native(value)), value);
    }
}
#endif

} // namespace
