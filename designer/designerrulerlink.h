#pragma once
// What the designer tells a ruler bound to it: zoom, scroll position (across for the top ruler,
// down for the left one), unit, the label's indent and the pointer marker, in client pixels.
#include "objects/pixelunits.h"

namespace designer {

class TVLRulerLink {
public:
    virtual ~TVLRulerLink() = default;
    virtual void SetRulerZoom(int zoom) = 0;
    virtual void SetRulerScrollPos(int pos) = 0;
    virtual void SetRulerUnit(TRulerUnit unit) = 0;
    virtual void SetRulerIndent(int px) = 0;
    virtual void SetRulerMarker(int px) = 0;
    virtual void SetRulerVisible(bool visible) = 0;
};

} // namespace designer
