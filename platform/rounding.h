#pragma once
// Round and Trunc of extended values to whole numbers. Round is half to even (2.5 gives 2, 3.5
// gives 4, -2.5 gives -2), Trunc cuts toward zero; both work on the long double itself, so 80-bit
// values near a half are not first turned into doubles. One rule for values without a whole number:
// NaN gives 0, and a value beyond the range (infinities included) gives the nearer end of it.
#include <cstdint>

namespace platform {

// The range of screen pixels.
inline constexpr int kMaxPixel = 1 << 24;

// Print lengths and device pixels: the whole int32 range. A TVLPValue holds any int32 of
// hundredths and the files store it as such, so the pixel range (167 m of hundredths) would change
// stored and printed lengths; it must not be used here.
std::int32_t Round(long double value);
std::int32_t Trunc(long double value);

// Screen pixels: the same rounding within -kMaxPixel .. kMaxPixel. Callers add an origin, a scroll
// position or a size to the result, which would overflow int next to the int32 ends; the print pair
// above has no such headroom.
int RoundPixel(long double value);
int TruncPixel(long double value);

} // namespace platform
