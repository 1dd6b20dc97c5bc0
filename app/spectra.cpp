/*
 * Turns a wavelength into a colour in three steps: baseOf gives each channel's share by linear
 * ramps between band edges, intensityOf dims the two ends of the visible range, and channel
 * multiplies the two, raises the product to the power 0.8 and scales it to 0..255. Both lookups
 * pick their band by the rounded wavelength n but ramp with the exact value.
 */
#include "app/spectra.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace {

struct Channels {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

Channels baseOf(double wavelength, int n) {
    if (n >= 380 && n < 440) return {-(wavelength - 440.0) / 60.0, 0.0, 1.0};
    if (n >= 440 && n < 490) return {0.0, (wavelength - 440.0) / 50.0, 1.0};
    if (n >= 490 && n < 510) return {0.0, 1.0, -(wavelength - 510.0) / 20.0};
    if (n >= 510 && n < 580) return {(wavelength - 510.0) / 70.0, 1.0, 0.0};
    if (n >= 580 && n <= 644) return {1.0, -(wavelength - 645.0) / 65.0, 0.0};
    if (n >= 645 && n <= 780) return {1.0, 0.0, 0.0};
    return {};
}

double intensityOf(double wavelength, int n) {
    if (n >= 380 && n < 420) return 0.3 + 0.7 * (wavelength - 380.0) / 40.0;
    if (n >= 420 && n <= 700) return 1.0;
    if (n > 700 && n <= 780) return 0.3 + 0.7 * (780.0 - wavelength) / 80.0;
    return 0.0;
}

std::uint8_t channel(double base, double intensity) {
    if (base == 0.0) return 0;
    // The rounded wavelength picks the band, so a value just past a band's end can give a slightly
    // negative base; it is taken as nothing of that channel.
    const double level = std::max(0.0, intensity * base);
    return static_cast<std::uint8_t>(std::clamp(platform::Round(255.0L * std::pow(level, 0.8)), 0, 255));
}

} // namespace

void WavelengthToRGB(double wavelength, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    // A NaN or infinite wavelength becomes n = 0, which no band holds, so all three channels are
    // 0.
    const int n = std::isfinite(wavelength) ? platform::Round(static_cast<long double>(wavelength)) : 0;
    const Channels base = baseOf(wavelength, n);
    const double intensity = intensityOf(wavelength, n);
    red = channel(base.red, intensity);
    green = channel(base.green, intensity);
    blue = channel(base.blue, intensity);
}

platform::TColor WavelengthToColor(double wavelength) {
    std::uint8_t red = 0, green = 0, blue = 0;
    WavelengthToRGB(wavelength, red, green, blue);
    return static_cast<platform::TColor>(0x02000000u | platform::RGB(red, green, blue));
}
