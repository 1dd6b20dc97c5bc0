/*
 * An ellipse filling the object's bounds, drawn with a clear brush by default so only its outline
 * shows. Painting, thumbnails and property actions go through the shared shape helpers; printing
 * draws the ellipse in millimetres within the frame the shape helper places.
 */
#include "objects/ellipse.h"

#include "common/langtext.h"
#include "objects/hittest.h"
#include "objects/shapecommon.h"
#include "print/vlpcanvas.h"

TVLEllipse::TVLEllipse(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otEllipse);
    // Only the style changes; the brush keeps its colour.
    SetBrush({Brush().color, platform::bsClear});
    DisplayName = GetLangText(26);
}

void TVLEllipse::Paint(platform::GdiCanvas& canvas) {
    objects::ShapePaintScope scope(canvas, *this);
    const platform::GdiRect r = objects::ShapeDrawingRect(*this);
    canvas.ellipse(r.left, r.top, r.right, r.bottom);
}

bool TVLEllipse::HitTest(int x, int y) const {
    // The clear-brush flag picks outline-only hit testing over testing the whole inside.
    return HitTestEllipse({Left(), Top()}, {Left() + Width(), Top() + Height()}, {x, y},
                          Brush().style == platform::bsClear, 4);
}

bool TVLEllipse::Execute(int action) {
    return objects::ShapeExecute(*this, action);
}

void TVLEllipse::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    objects::ShapeThumbnailStyle(canvas, *this, scale);
    const platform::GdiRect r = objects::ShapeThumbnailRect(*this, scale);
    canvas.ellipse(r.left, r.top, r.right, r.bottom);
}

void TVLEllipse::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                         long double clipAdjustX, long double clipAdjustY) {
    // The base class prints its part first, then the ellipse is drawn over it.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f = objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    canvas.EllipseClipped(kUnitsMillimeters, f.Outer, f.Left, f.Top, f.Right, f.Bottom, f.Inner, 0);
}

void TVLEllipse::DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    objects::ShapeOutlineStyle(canvas);
    canvas.ellipse(r.left, r.top, r.right, r.bottom);
}

bool TVLEllipse::IntersectsRect(const platform::GdiRect& r, bool partial) const {
    // Full containment is judged by the base class; a partial touch uses the ellipse's own path
    // instead of its bounding box.
    if (!partial) return TVLGraphic::IntersectsRect(r, partial);
    QPainterPath region;
    // The path is one pixel wider and taller than the object: a 100 by 50 object gives a 101 by 51
    // ellipse.
    region.addEllipse(QRectF(Left(), Top(), Width() + 1, Height() + 1));
    return objects::ShapePathTouches(region, r);
}
