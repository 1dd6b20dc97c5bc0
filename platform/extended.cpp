#include "platform/extended.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ull;
constexpr std::uint64_t kQuietNaN = 0xC000000000000000ull;
// A denormal (exponent field 0) is significand * 2^(1 - bias - 63).
// Significands are rounded half to even with nearbyint; that only matters where long double is wider
// than 64 bits of significand (elsewhere the values are exact).
constexpr int kDenormalShift = kBias + 62;

ExtendedBytes pack(bool negative, int exponent, std::uint64_t significand) {
    ExtendedBytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned se = (negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent);
    b[8] = static_cast<std::uint8_t>(se);
    b[9] = static_cast<std::uint8_t>(se >> 8);
    return b;
}

} // namespace

ExtendedBytes encodeExtended(long double value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return pack(negative, kMaxExponent, kQuietNaN);
    if (std::isinf(value)) return pack(negative, kMaxExponent, kIntegerBit);
    if (value == 0) return pack(negative, 0, 0);

    int e = 0;
    const long double m = std::frexp(std::fabs(value), &e); // |value| = m * 2^e, m in [0.5, 1)
    int exponent = e - 1 + kBias;
    if (exponent <= 0) {
        // Too small for a normal extended value: a denormal, or zero when it rounds away.
        const long double sig = std::nearbyint(std::ldexp(m, e + kDenormalShift));
        const auto s = static_cast<std::uint64_t>(sig);
        return pack(negative, (s & kIntegerBit) ? 1 : 0, s); // rounding up may reach the smallest normal
    }
    long double sig = std::nearbyint(std::ldexp(m, 64));
    if (sig >= 0x1p64L) { // rounding carried into the next binade
        sig = 0x1p63L;
        ++exponent;
    }
    if (exponent >= kMaxExponent) return pack(negative, kMaxExponent, kIntegerBit);
    return pack(negative, exponent, static_cast<std::uint64_t>(sig));
}

long double decodeExtended(const std::uint8_t* bytes) {
    std::uint64_t sig = 0;
    for (int i = 7; i >= 0; --i) sig = (sig << 8) | bytes[i];
    const unsigned se = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (se & 0x8000u) != 0;
    const int exponent = static_cast<int>(se & 0x7FFFu);

    long double v;
    if (exponent == kMaxExponent) {
        // Only the fraction bits tell infinity from NaN; a clear integer bit (the old pseudo forms)
        // is read like the set one.
        v = (sig & ~kIntegerBit) == 0 ? std::numeric_limits<long double>::infinity()
                                      : std::numeric_limits<long double>::quiet_NaN();
    } else if (exponent == 0) {
        // Denormals, and pseudo-denormals whose integer bit is set, share one scale.
        v = std::ldexp(static_cast<long double>(sig), -kDenormalShift);
    } else {
        // Normal numbers; an unnormal (integer bit clear) is read by the same formula.
        v = std::ldexp(static_cast<long double>(sig), exponent - kBias - 63);
    }
    return negative ? -v : v;
}

} // namespace platform
