#pragma once
// What a preview's pages could not draw, each by its page and place, for the programs that must say
// so: pictures left out (beyond the limits, or more than the memory left could hold when a page was
// drawn) and objects printed as a crossed-out frame in their place (a barcode its type cannot hold).
// The one list every print path and tool reads, whatever kind of object it was.
#include "print/preview.h"

#include <QString>
#include <vector>

namespace print {

struct TNotDrawn {
    int Page = 0;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0; // hundredths of a millimetre
    // A picture left out: why. kNone for any other object, which says why in Reason.
    TVLPImageSource::TLeftOut PictureWhy = TVLPImageSource::TLeftOut::kNone;
    QString Reason;
    bool IsPicture() const { return PictureWhy != TVLPImageSource::TLeftOut::kNone; }
};

// Those known now: beyond the limits and stand-ins always, out of memory once a drawing of the page
// tried.
std::vector<TNotDrawn> ObjectsNotDrawn(TVLPPreview& preview);

// For the tools: "page 1: the picture at 10.00 mm, 20.00 mm (40.00 x 30.00 mm) is left out: ...".
QString NotDrawnLine(const TNotDrawn& item);

} // namespace print
