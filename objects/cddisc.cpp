/*
 * Implements the disc outline object. Each setter normalises its input, stores it and calls
 * StyleChanged only when the stored value actually changes. Painting on the surface draws nothing,
 * and Execute always succeeds. PrintTo prints the base object first, then the chosen shape in
 * millimetres inside the frame from ShapePrintPlace. DrawOutline draws the same shape in pixels,
 * plus the centre hole.
 */
#include "objects/cddisc.h"

#include "common/langtext.h"
#include "objects/shapecommon.h"
#include "print/vlpcanvas.h"

#include <cmath>

TVLCDDisc::TVLCDDisc(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otCDDisc);
    SetBrush({Brush().color, platform::bsSolid});
    DisplayName = GetLangText(22);
}

void TVLCDDisc::SetCDStyle(std::uint8_t style) {
    // Any byte past cdHRoundRect becomes cdHCircle, so 7 is stored as cdHCircle. The comparison is
    // made after this mapping, so writing 7 to a circle disc does not repaint.
    const auto value = style <= cdHRoundRect ? static_cast<TCDLayout>(style) : cdHCircle;
    if (value == cdStyle_) return;
    cdStyle_ = value;
    StyleChanged();
}

void TVLCDDisc::SetValue(long double& field, long double mm) {
    // NaN and infinities are stored as 0. NaN never compares equal, so without this every NaN
    // write would repaint and leave NaN in the field.
    const long double value = std::isfinite(mm) ? mm : 0;
    if (value == field) return;
    field = value;
    StyleChanged();
}

void TVLCDDisc::Paint(platform::GdiCanvas&) {}

bool TVLCDDisc::Execute(int) {
    return true;
}

void TVLCDDisc::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                        long double clipAdjustX, long double clipAdjustY) {
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f = objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    switch (cdStyle_) {
    case cdHCircle:
        canvas.EllipseClipped(kUnitsMillimeters, f.Outer, f.Left, f.Top, f.Right, f.Bottom, f.Inner, 0);
        break;
    case cdHRect:
        canvas.Rectangle(kUnitsMillimeters, f.Outer, f.Left, f.Top, f.Right, f.Bottom, f.Inner);
        break;
    case cdHRoundRect:
        // The stored values are radii; twice each is passed as the corner's extent, the same
        // doubling the outline uses.
        canvas.RoundRectClipped(kUnitsMillimeters, f.Outer, f.Left, f.Top, f.Right, f.Bottom,
                                2 * objects::ShapeLength(cdRWidth_), 2 * objects::ShapeLength(cdRHeight_), f.Inner, 0);
        break;
    }
}

void TVLCDDisc::DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    // The outline style is set once, before the shape, so the shape and the hole both draw with
    // it.
    objects::ShapeOutlineStyle(canvas);
    switch (cdStyle_) {
    case cdHCircle:
        canvas.ellipse(r.left, r.top, r.right, r.bottom);
        break;
    case cdHRect:
        canvas.rectangle(r.left, r.top, r.right, r.bottom);
        break;
    case cdHRoundRect:
        canvas.roundRect(r.left, r.top, r.right, r.bottom, 2 * MmToPx(objects::ShapeLength(cdRWidth_)),
                         2 * MmToPx(objects::ShapeLength(cdRHeight_)));
        break;
    }
    const int hole = MmToPx(objects::ShapeLength(holeSize_));
    // The hole is centred with integer halves. With r.left 0, width 100 and a 20-pixel hole, left
    // is 40 and the hole spans 40 to 60; an odd leftover puts the extra pixel on the right.
    const int left = r.left + (r.width() - hole) / 2;
    const int top = r.top + (r.height() - hole) / 2;
    canvas.ellipse(left, top, left + hole, top + hole);
}
