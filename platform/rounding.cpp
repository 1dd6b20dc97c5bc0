#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// A whole value within low .. high; NaN gives 0.
std::int32_t saturate(long double whole, long double low, long double high) {
    if (std::isnan(whole)) return 0;
    return static_cast<std::int32_t>(std::clamp(whole, low, high));
}

constexpr long double kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr long double kInt32Max = std::numeric_limits<std::int32_t>::max();

} // namespace

// rint rounds halves to even in the default rounding mode, like nearbyint, without the cost of
// saving and restoring the floating-point environment.
std::int32_t Round(long double value) {
    return saturate(std::rint(value), kInt32Min, kInt32Max);
}

std::int32_t Trunc(long double value) {
    return saturate(std::trunc(value), kInt32Min, kInt32Max);
}

int RoundPixel(long double value) {
    return saturate(std::rint(value), -kMaxPixel, kMaxPixel);
}

int TruncPixel(long double value) {
    return saturate(std::trunc(value), -kMaxPixel, kMaxPixel);
}

} // namespace platform
