/*
 * Computes a * b / c with a 64-bit product, which cannot overflow, and rounds the quotient half
 * away from zero.
 */
#include "platform/gdimath.h"

#include <limits>

namespace platform {

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t divisor = c;
    std::int64_t numerator = product;
    // A negative divisor passes its sign to the numerator: 7 * 1 / -2 becomes -7 / 2, which rounds
    // to -4.
    if (divisor < 0) {
        divisor = -divisor;
        numerator = -numerator;
    }
    // Half away from zero.
    const std::int64_t half = divisor / 2;
    const std::int64_t q = numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(q);
}

} // namespace platform
