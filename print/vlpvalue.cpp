#include "print/vlpvalue.h"

#include "platform/gdicanvas.h"
#include "platform/gdiscreen.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::int32_t clampToInt32(long double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

} // namespace

std::int32_t VLPRound(long double value) {
    // rint rounds halves to even in the default rounding mode, like nearbyint, without the cost of
    // saving and restoring the floating-point environment.
    return clampToInt32(std::rint(value));
}

std::int32_t VLPTrunc(long double value) {
    return clampToInt32(std::trunc(value));
}

void TVLPValue::SetMillimeters(long double mm) {
    Value = VLPRound(mm * 100.0L);
    if (OnChange) OnChange();
}

void TVLPValue::SetCentimeters(long double cm) {
    Value = VLPRound(cm * 100.0L * 10.0L);
    if (OnChange) OnChange();
}

void TVLPValue::SetInches(long double inches) {
    Value = VLPRound(inches * 100.0L * 25.4L);
    if (OnChange) OnChange();
}

long double TVLPValue::GetMillimeters() const {
    return HundredthsToMillimeters(Value);
}
long double TVLPValue::GetCentimeters() const {
    return HundredthsToCentimeters(Value);
}
long double TVLPValue::GetInches() const {
    return HundredthsToInches(Value);
}
int TVLPValue::GetPixels() const {
    return HundredthsToScreenPixels(Value);
}

std::int32_t UnitsToHundredths(std::uint8_t units, long double x) {
    TVLPValue v;
    switch (units) {
    case vuMillimeters:
        v.SetMillimeters(x);
        break;
    case vuCentimeters:
        v.SetCentimeters(x);
        break;
    case vuInches:
        v.SetInches(x);
        break;
    default:
        v.Value = VLPRound(x);
        break;
    }
    return v.Value;
}

long double HundredthsToMillimeters(std::int32_t v) {
    return static_cast<long double>(v) / 100.0L;
}
long double HundredthsToCentimeters(std::int32_t v) {
    return static_cast<long double>(v) / 100.0L / 10.0L;
}
long double HundredthsToInches(std::int32_t v) {
    return static_cast<long double>(v) / 100.0L / 25.4L;
}

int HundredthsToScreenPixels(std::int32_t v) {
    return VLPRound(static_cast<long double>(v) / 2540.0L * platform::screenPixelsPerInch());
}

int HundredthsToDevice(std::int32_t v, int dpi, int origin) {
    // Rounded before the origin is taken off (halves go to even on the page, not on the device).
    const long long device =
        static_cast<long long>(VLPRound(static_cast<long double>(dpi) * HundredthsToInches(v)));
    return clampToInt32(static_cast<long double>(device - origin));
}

int GetDeviceDpi(const platform::GdiCanvas& canvas) {
    return canvas.dpi();
}

int MillimetersToDevicePixels(const platform::GdiCanvas& canvas, long double mm) {
    return VLPRound(mm * GetDeviceDpi(canvas) / 25.4L);
}
