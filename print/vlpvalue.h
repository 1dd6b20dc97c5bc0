#pragma once
// Lengths of the print engine: whole hundredths of a millimetre, turned into device pixels only
// when something is drawn. Unit arithmetic is done in long double; Round is platform::Round (half to even).
#include "platform/gdicolor.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace platform {
class GdiCanvas;
}

using platform::TColor;

// Units codes that callers pass with lengths: 1 millimetres, 2 centimetres, 3 inches, any other
// value hundredths of a millimetre (only rounded).
inline constexpr std::uint8_t kUnitsMillimeters = 1;
inline constexpr std::uint8_t kUnitsCentimeters = 2;
inline constexpr std::uint8_t kUnitsInches = 3;
inline constexpr std::uint8_t kUnitsHundredths = 0;

class TVLPValue {
public:
    std::int32_t Value = 0;         // hundredths of a millimetre
    std::function<void()> OnChange; // after every unit setter

    void SetMillimeters(long double mm); // Round(mm x 100)
    void SetCentimeters(long double cm); // Round(cm x 100 x 10)
    void SetInches(long double inches);  // Round(inches x 100 x 25.4)
    long double GetMillimeters() const;  // Value / 100
    long double GetCentimeters() const;  // Value / 100 / 10
    long double GetInches() const;       // Value / 100 / 25.4
    int GetPixels() const;               // Round(Value / 2540 x screen pixels per inch)
};

// The length X in the given units as hundredths (values beyond 32 bits are clamped).
std::int32_t UnitsToHundredths(std::uint8_t units, long double x);
long double HundredthsToMillimeters(std::int32_t v);
long double HundredthsToCentimeters(std::int32_t v);
long double HundredthsToInches(std::int32_t v);
int HundredthsToScreenPixels(std::int32_t v);

namespace print {

// The device coordinate rule: Round(dpi x HundredthsToInches(v)) - origin.
int HundredthsToDevice(std::int32_t v, int dpi, int origin = 0);

} // namespace print

// The canvas device's own resolution (one figure for both axes).
int GetDeviceDpi(const platform::GdiCanvas& canvas);
// Round(mm x GetDeviceDpi(canvas) / 25.4).
int MillimetersToDevicePixels(const platform::GdiCanvas& canvas, long double mm);

// Font record of the print objects.
struct TVLPFont {
    TColor Color = platform::clBlack;
    QString Name = QStringLiteral("Arial");
    int Size = 14;          // points
    std::uint8_t Style = 0; // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
    bool operator==(const TVLPFont&) const = default;
};
