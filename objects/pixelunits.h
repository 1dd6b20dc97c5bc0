#pragma once
// Millimetres of the design model and screen pixels at a zoom. Lengths are millimetres held as
// long double; pixels are derived from them, never the other way round except where an operation
// says it starts from pixels.
#include <cstdint>

// The unit shown to the user. Only the published views of lengths use it; every stored and
// computed length stays in millimetres.
enum TRulerUnit : std::uint8_t { ruMM, ruInch };

namespace objects {

// Pixels per millimetre: PixelsPerInch / 25.4 * Zoom / 100, evaluated in that order.
long double PixelsPerMm(int pixelsPerInch, int zoom);

} // namespace objects

// Round(mm * PixelsPerMm), half to even, clamped to the pixel range of platform::RoundPixel (NaN gives 0),
// so lengths that are infinite or too large never overflow.
int MmToPx(long double mm, int pixelsPerInch, int zoom);
// px / PixelsPerMm, not rounded; 0 when the factor is not positive (zoom or resolution 0).
long double PxToMm(long double px, int pixelsPerInch, int zoom);

namespace objects {

// The ruler-unit views of a length: inches are mm / 25.4.
long double MmToRulerUnit(long double mm, TRulerUnit unit);
long double RulerUnitToMm(long double value, TRulerUnit unit);

} // namespace objects
