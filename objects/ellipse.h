#pragma once
// TVLEllipse: an ellipse in the object's bounds.
#include "objects/graphic.h"

class TVLEllipse : public TVLGraphic {
public:
    explicit TVLEllipse(TVLObjectHost* designer);

    void Paint(platform::GdiCanvas& canvas) override;
    // Within 4 px of the outline for a clear brush, anywhere inside (and 4 px around) otherwise.
    bool HitTest(int x, int y) const override;
    bool Execute(int action) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const override;
    bool IntersectsRect(const platform::GdiRect& r, bool partial) const override;
};
