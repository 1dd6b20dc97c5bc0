/*
 * Tests the conversions between millimetres and pixels at 96 pixels per inch and a zoom
 * percentage. MmToPx rounds half to even and clamps inputs that are not usable lengths. PxToMm
 * converts back without rounding. The ruler helpers map inch and millimetre values. Each test
 * builds its own inputs and shares no state.
 */
#include "objects/pixelunits.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// One conversion case: a length in millimetres, a zoom percentage and the expected whole pixel
// count.
struct MmCase {
    long double mm;
    int zoom;
    int px;
};

TEST(MmToPx, RoundsAtNinetySixPixelsPerInch) {
    const MmCase cases[] = {
        {10.0L, 100, 38},
        {10.0L, 150, 57},
        {25.4L, 100, 96},
        {0.2L, 100, 1},
        {0.0L, 100, 0},
        {-10.0L, 100, -38},
        {254.0L, 50, 480},
        // Exact halves at zoom 25 (0.944... px per mm): 4.5 goes to 4 and 1.5 to 2, never away from 0.
        {4.7625L, 25, 4},
        {1.5875L, 25, 2},
        {-4.7625L, 25, -4},
    };
    for (const MmCase& c : cases)
        EXPECT_EQ(MmToPx(c.mm, 96, c.zoom), c.px) << static_cast<double>(c.mm) << " mm at zoom " << c.zoom;
}

// NaN gives 0, infinities and huge values give plus or minus platform::kMaxPixel, and a zero zoom
// gives 0.
TEST(MmToPx, ClampsValuesThatAreNoLength) {
    EXPECT_EQ(MmToPx(std::numeric_limits<long double>::quiet_NaN(), 96, 100), 0);
    EXPECT_EQ(MmToPx(std::numeric_limits<long double>::infinity(), 96, 100), platform::kMaxPixel);
    EXPECT_EQ(MmToPx(-std::numeric_limits<long double>::infinity(), 96, 100), -platform::kMaxPixel);
    EXPECT_EQ(MmToPx(1e30L, 96, 100), platform::kMaxPixel);
    EXPECT_EQ(MmToPx(10, 96, 0), 0);
}

TEST(PxToMm, InvertsWithoutRounding) {
    EXPECT_NEAR(static_cast<double>(PxToMm(96, 96, 100)), 25.4, 1e-12);
    // 38 px is 38 × 25.4 / 96 = 10.054166... mm, left unrounded rather than snapped back to 10.
    EXPECT_NEAR(static_cast<double>(PxToMm(38, 96, 100)), 10.054166, 1e-6);
    EXPECT_EQ(MmToPx(PxToMm(57, 96, 150), 96, 150), 57);
    // No factor, no length (rather than a division by zero).
    EXPECT_EQ(PxToMm(10, 96, 0), 0);
    EXPECT_EQ(PxToMm(10, 0, 100), 0);
}

TEST(RulerUnit, InchViewsKeepMillimetres) {
    EXPECT_EQ(objects::RulerUnitToMm(1.0L, ruInch), 25.4L);
    EXPECT_EQ(objects::MmToRulerUnit(objects::RulerUnitToMm(1.0L, ruInch), ruInch), 1.0L);
    EXPECT_EQ(objects::RulerUnitToMm(3.5L, ruMM), 3.5L);
    EXPECT_EQ(objects::MmToRulerUnit(3.5L, ruMM), 3.5L);
}

} // namespace
