/*
 * Checks the length value type and its free conversion helpers, which keep a length as a whole
 * number of hundredths of a millimetre. The tests cover the unit setters and getters, the
 * unit-code table used by the canvas, and the conversion to screen and device pixels. Halves round
 * to even, and any result past the 32-bit range is clamped.
 */
#include "print/vlpvalue.h"

#include "drawsupport.h"

#include <cmath>
#include <limits>

using printtest::ScreenPpi;

TEST(VLPValue, SettersRoundHalfToEven) {
    struct Case {
        const char* what;
        // Points at one of the unit setters, so every case runs through the same check.
        void (TVLPValue::*set)(long double);
        long double input;
        std::int32_t stored;
    };
    const Case cases[] = {
        {"0.125 mm", &TVLPValue::SetMillimeters, 0.125L, 12},
        {"0.375 mm", &TVLPValue::SetMillimeters, 0.375L, 38},
        {"-0.125 mm", &TVLPValue::SetMillimeters, -0.125L, -12},
        {"1 in", &TVLPValue::SetInches, 1.0L, 2540},
        {"8.5 in", &TVLPValue::SetInches, 8.5L, 21590},
        {"2.5 cm", &TVLPValue::SetCentimeters, 2.5L, 2500},
        {"0.0125 cm", &TVLPValue::SetCentimeters, 0.0125L, 12},
        {"huge mm", &TVLPValue::SetMillimeters, 1e30L, std::numeric_limits<std::int32_t>::max()},
        {"huge negative in", &TVLPValue::SetInches, -1e30L, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        TVLPValue v;
        int changes = 0;
        // Each setter must fire OnChange exactly once, including when the stored value is clamped.
        v.OnChange = [&] { ++changes; };
        (v.*c.set)(c.input);
        EXPECT_EQ(v.Value, c.stored) << c.what;
        EXPECT_EQ(changes, 1) << c.what;
    }
}

TEST(VLPValue, GettersAreExact) {
    TVLPValue v;
    v.Value = 2540;
    EXPECT_EQ(v.GetInches(), 1.0L);
    EXPECT_EQ(v.GetMillimeters(), 25.4L);
    EXPECT_EQ(v.GetCentimeters(), 2.54L);
    v.Value = -150;
    EXPECT_EQ(v.GetMillimeters(), -1.5L);
}

// Code 1 is millimetres, 2 centimetres and 3 inches. Any other code takes x as hundredths already,
// so 123.5 rounds to 124 and 122.5 to 122. A NaN input stores 0.
TEST(VLPValue, UnitsToHundredthsTable) {
    struct Case {
        std::uint8_t units;
        long double x;
        std::int32_t hundredths;
    };
    const Case cases[] = {
        {0, 123.5L, 124},
        {7, 122.5L, 122},
        {255, -2.5L, -2},
        {1, 10.0L, 1000},
        {1, 0.005L, 0},
        {1, 0.015L, 2},
        {2, 1.5L, 1500},
        {3, 2.0L, 5080},
        {3, 0.5L, 1270},
        {1, 21474836.48L, 2147483647},
        {1, 1e12L, 2147483647},
        {1, -1e12L, std::numeric_limits<std::int32_t>::min()},
        {1, std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitsToHundredths(c.units, c.x), c.hundredths) << int(c.units) << " " << double(c.x);
}

// The fixture fixes the screen at 96 pixels per inch, so 2540 hundredths (one inch) is 96 pixels.
// 1000 hundredths is 10 mm, or 37.795 pixels, which rounds to 38.
TEST_F(ScreenPpi, PixelsAtScreenAndDeviceResolution) {
    TVLPValue v;
    v.Value = 2540;
    EXPECT_EQ(v.GetPixels(), 96);
    EXPECT_EQ(HundredthsToScreenPixels(1000), 38); // 37.795...
    EXPECT_EQ(HundredthsToScreenPixels(-1000), -38);
    EXPECT_EQ(print::HundredthsToDevice(2540, 254), 254);
    // A third argument of 10 takes ten pixels off the 254 that one inch gives at 254 dpi.
    EXPECT_EQ(print::HundredthsToDevice(2540, 254, 10), 244);
    EXPECT_EQ(print::HundredthsToDevice(5, 254), 0);  // 0.5 px rounds to even
    EXPECT_EQ(print::HundredthsToDevice(15, 254), 2); // 1.5 px rounds to even
    EXPECT_EQ(print::HundredthsToDevice(std::numeric_limits<std::int32_t>::max(), 10000, -1000),
              std::numeric_limits<int>::max()); // clamped, not wrapped
    // The test surface reports 254 dpi, so 1 mm is 10 pixels and 0.25 mm is 2.5 pixels, which
    // rounds to even as 2.
    printtest::Surface s(4, 4);
    EXPECT_EQ(GetDeviceDpi(*s.canvas), 254);
    EXPECT_EQ(MillimetersToDevicePixels(*s.canvas, 1.0L), 10);
    EXPECT_EQ(MillimetersToDevicePixels(*s.canvas, 0.25L), 2);
}
