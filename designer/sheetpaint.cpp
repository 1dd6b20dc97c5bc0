/*
 * Draws what both sheet previews share: the control's background, the paper with a shadow offset 3
 * pixels right and down, and a label or hole outline drawn as an ellipse or a rounded rectangle.
 */
#include "designer/sheetpaint.h"

namespace designer {

bool PaintSheetPaper(platform::GdiCanvas& c, int width, int height, platform::TColor background,
                     const sheet::SheetPlacement& place, const TVLSheetInfo& s) {
    c.fillRect(platform::GdiRect{0, 0, width, height}, background);
    // The background is filled even for a paper with no size, so an empty sheet still clears the
    // control.
    if (place.Width <= 0 || place.Height <= 0) return false;
    const int x0 = place.X0;
    const int y0 = place.Y0;
    c.setPen({s.ShadowColor});
    c.setBrush({s.ShadowColor});
    // The shadow is drawn first, so the paper drawn over it leaves only a 3-pixel strip showing at
    // the right and bottom.
    c.rectangle(x0 + 3, y0 + 3, x0 + place.Width + 3, y0 + place.Height + 3);
    c.setPen({s.SheetColor});
    c.setBrush({s.SheetColor});
    c.rectangle(x0, y0, x0 + place.Width, y0 + place.Height);
    return true;
}

void DrawSheetShape(platform::GdiCanvas& c, const platform::GdiRect& r, bool ellipse, int cornerWidth,
                    int cornerHeight) {
    if (ellipse)
        c.ellipse(r.left, r.top, r.right, r.bottom);
    else
        c.roundRect(r.left, r.top, r.right, r.bottom, cornerWidth, cornerHeight);
}

} // namespace designer
