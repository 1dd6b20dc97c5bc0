// Round (half to even) and Trunc (toward zero) of extended values, and the one rule for values that
// have no int: NaN gives 0, beyond the range gives its nearer end.
#include "platform/rounding.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kPx = platform::kMaxPixel;

struct Case {
    long double value;
    std::int32_t round, trunc;  // the print pair, int32 range
    int roundPixel, truncPixel; // the pixel pair, -kMaxPixel .. kMaxPixel
};

TEST(Rounding, HalvesToEvenCutsTowardZeroAndSaturates) {
    const Case cases[] = {
        {0.0L, 0, 0, 0, 0},
        {-0.0L, 0, 0, 0, 0},
        {0.5L, 0, 0, 0, 0},
        {1.5L, 2, 1, 2, 1},
        {2.5L, 2, 2, 2, 2},
        {3.5L, 4, 3, 4, 3},
        {-0.5L, 0, 0, 0, 0},
        {-1.5L, -2, -1, -2, -1},
        {-2.5L, -2, -2, -2, -2},
        {-3.5L, -4, -3, -4, -3},
        {2.7L, 3, 2, 3, 2},
        {-2.7L, -3, -2, -3, -2},
        // The nearest long double below a half rounds down: no detour through double.
        {2.5L - 1e-18L, 2, 2, 2, 2},
        {3.5L - 1e-18L, 3, 3, 3, 3},
        {kNaN, 0, 0, 0, 0},
        {-kNaN, 0, 0, 0, 0},
        {kInf, kMax, kMax, kPx, kPx},
        {-kInf, kMin, kMin, -kPx, -kPx},
        // The ends of each range are reached exactly; one past them saturates.
        {kPx + 0.4L, kPx, kPx, kPx, kPx},
        {kPx + 1.0L, kPx + 1, kPx + 1, kPx, kPx},
        {-kPx - 1.0L, -kPx - 1, -kPx - 1, -kPx, -kPx},
        {2147483647.0L, kMax, kMax, kPx, kPx},
        {2147483647.5L, kMax, kMax, kPx, kPx},
        {2147483648.0L, kMax, kMax, kPx, kPx},
        {-2147483648.0L, kMin, kMin, -kPx, -kPx},
        {-2147483649.0L, kMin, kMin, -kPx, -kPx},
        {1e40L, kMax, kMax, kPx, kPx},
        {-1e40L, kMin, kMin, -kPx, -kPx},
    };
    for (const Case& c : cases) {
        const double v = static_cast<double>(c.value);
        EXPECT_EQ(platform::Round(c.value), c.round) << v;
        EXPECT_EQ(platform::Trunc(c.value), c.trunc) << v;
        EXPECT_EQ(platform::RoundPixel(c.value), c.roundPixel) << v;
        EXPECT_EQ(platform::TruncPixel(c.value), c.truncPixel) << v;
    }
}

} // namespace
