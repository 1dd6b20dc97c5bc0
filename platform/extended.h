#pragma once
// The 80-bit extended float that the file formats store as 10 little-endian bytes:
// 64-bit significand with explicit integer bit, 15-bit biased exponent, sign bit.
// The conversion is explicit (not a memcpy) so it also works where long double is narrower.
#include <array>
#include <cstdint>

namespace platform {

using ExtendedBytes = std::array<std::uint8_t, 10>;

ExtendedBytes encodeExtended(long double value);
long double decodeExtended(const std::uint8_t* bytes); // reads exactly 10 bytes
inline long double decodeExtended(const ExtendedBytes& bytes) { return decodeExtended(bytes.data()); }

} // namespace platform
