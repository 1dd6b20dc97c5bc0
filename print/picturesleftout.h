#pragma once
// The pictures a preview leaves out (beyond the limits, or more than the memory left could hold
// when a page was drawn), each by its page and place, for the programs that must say so.
#include "print/preview.h"

#include <QString>
#include <vector>

namespace print {

struct TPictureLeftOut {
    int Page = 0;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0; // hundredths of a millimetre
    TVLPImageSource::TLeftOut Why = TVLPImageSource::TLeftOut::kNone;
};

// Those known now: beyond the limits always, out of memory once a drawing of the page tried.
std::vector<TPictureLeftOut> PicturesLeftOut(TVLPPreview& preview);

// In English, for the tools: "page 1: the picture at 10.00 mm, 20.00 mm (40.00 x 30.00 mm) ...".
QString PictureLeftOutLine(const TPictureLeftOut& picture);

} // namespace print
