/*
 * Converts lengths between whole hundredths of a millimetre, the stored unit, and millimetres,
 * centimetres, inches, screen pixels and device pixels. Each TVLPValue unit setter rounds to whole
 * hundredths and then calls OnChange if it is set. UnitsToHundredths picks a setter by units code
 * on a temporary value, and the free functions convert stored hundredths without any value object.
 */
#include "print/vlpvalue.h"

#include "platform/gdicanvas.h"
#include "platform/gdiscreen.h"
#include "platform/rounding.h"

#include <cmath>
#include <cstdint>

void TVLPValue::SetMillimeters(long double mm) {
    // 0.125 mm gives 12.5 hundredths, which rounds half to even to 12.
    Value = platform::Round(mm * 100.0L);
    if (OnChange) OnChange();
}

void TVLPValue::SetCentimeters(long double cm) {
    Value = platform::Round(cm * 100.0L * 10.0L);
    if (OnChange) OnChange();
}

void TVLPValue::SetInches(long double inches) {
    // One inch gives 2540 hundredths.
    Value = platform::Round(inches * 100.0L * 25.4L);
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
    case kUnitsMillimeters:
        v.SetMillimeters(x);
        break;
    case kUnitsCentimeters:
        v.SetCentimeters(x);
        break;
    case kUnitsInches:
        v.SetInches(x);
        break;
    default:
        // An unknown units code takes x as hundredths and only rounds it.
        v.Value = platform::Round(x);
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
    // There are 2540 hundredths in an inch, so 2540 at 96 screen pixels per inch gives 96.
    return platform::Round(static_cast<long double>(v) / 2540.0L * platform::screenPixelsPerInch());
}

int print::HundredthsToDevice(std::int32_t v, int dpi, int origin) {
    // Rounded before the origin is taken off (halves go to even on the page, not on the device).
    const long long device =
        static_cast<long long>(platform::Round(static_cast<long double>(dpi) * HundredthsToInches(v)));
    return platform::Round(static_cast<long double>(device - origin));
}

int GetDeviceDpi(const platform::GdiCanvas& canvas) {
    return canvas.dpi();
}

int MillimetersToDevicePixels(const platform::GdiCanvas& canvas, long double mm) {
    // For example, 25.4 mm at 600 dpi gives 600 pixels.
    return platform::Round(mm * GetDeviceDpi(canvas) / 25.4L);
}
