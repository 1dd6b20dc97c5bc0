/*
 * Converts between millimetres and screen pixels at a resolution and zoom, and between millimetres
 * and the ruler unit.
 */
#include "objects/pixelunits.h"

#include "platform/rounding.h"
#include "sheet/sheetgeometry.h"

long double objects::PixelsPerMm(int pixelsPerInch, int zoom) {
    return static_cast<long double>(pixelsPerInch) / 25.4L * zoom / 100;
}

int MmToPx(long double mm, int pixelsPerInch, int zoom) {
    // At 96 ppi and zoom 100, 10 mm is 37.8 px and rounds to 38.
    return platform::RoundPixel(objects::PixelsPerMm(pixelsPerInch, zoom) * mm);
}

long double PxToMm(long double px, int pixelsPerInch, int zoom) {
    const long double factor = objects::PixelsPerMm(pixelsPerInch, zoom);
    // A zoom or resolution of 0 or below gives a factor that is not positive, so the result is 0
    // rather than a division by 0 or a flipped sign.
    if (!(factor > 0)) return 0;
    return px / factor;
}

long double objects::MmToRulerUnit(long double mm, TRulerUnit unit) {
    return unit == ruInch ? mm / 25.4L : mm;
}

long double objects::RulerUnitToMm(long double value, TRulerUnit unit) {
    return unit == ruInch ? value * 25.4L : value;
}
