/*
 * A rectangle filled with a gradient from a start to an end colour in one of the gradient
 * directions, optionally framed. Each setter stores only a changed value and then calls
 * StyleChanged; an equal value does nothing. Screen painting and thumbnails share Fill, while
 * printing hands the same colours, direction, precision and frame flag to the print canvas's
 * gradient call.
 */
#include "objects/gradrect.h"

#include "common/langtext.h"
#include "objects/colors.h"
#include "objects/shapecommon.h"
#include "print/vlpcanvas.h"

TVLGradRect::TVLGradRect(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otGradRect);
    // Solid by default, unlike the clear-brushed ellipse.
    SetBrush({Brush().color, platform::bsSolid});
    DisplayName = GetLangText(23);
}

void TVLGradRect::SetStartColor(platform::TColor color) {
    if (color == startColor_) return;
    startColor_ = color;
    StyleChanged();
}

void TVLGradRect::SetEndColor(platform::TColor color) {
    if (color == endColor_) return;
    endColor_ = color;
    StyleChanged();
}

void TVLGradRect::SetDirection(std::uint8_t direction) {
    // A byte past gdBottomToTop falls back to gdLeftToRight; the comparison after the fallback
    // means such a byte changes nothing when the direction already is gdLeftToRight.
    const auto value = direction <= gdBottomToTop ? static_cast<TGradDirection>(direction) : gdLeftToRight;
    if (value == direction_) return;
    direction_ = value;
    StyleChanged();
}

void TVLGradRect::SetPrecision(int precision) {
    if (precision == precision_) return;
    // Any integer is stored as given; no range is checked here.
    precision_ = precision;
    StyleChanged();
}

void TVLGradRect::SetShowFrame(bool show) {
    if (show == showFrame_) return;
    showFrame_ = show;
    StyleChanged();
}

void TVLGradRect::Fill(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    // The bands change the canvas pen; the frame uses the one set before.
    const platform::GdiPen pen = canvas.pen();
    FillGradient(canvas, r, startColor_, precision_, direction_, endColor_);
    if (!showFrame_) return;
    canvas.setPen(pen);
    // The brush keeps its colour but turns clear, so the frame draws only its outline and leaves
    // the bands visible.
    canvas.setBrush({canvas.brush().color, platform::bsClear});
    canvas.rectangle(r.left, r.top, r.right, r.bottom);
}

void TVLGradRect::Paint(platform::GdiCanvas& canvas) {
    objects::ShapePaintScope scope(canvas, *this);
    // The paint scope sets the canvas up for the shape before the fill.
    Fill(canvas, objects::ShapeDrawingRect(*this));
}

bool TVLGradRect::Execute(int action) {
    return objects::ShapeExecute(*this, action);
}

void TVLGradRect::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    objects::ShapeThumbnailStyle(canvas, *this, scale);
    Fill(canvas, objects::ShapeThumbnailRect(*this, scale));
}

void TVLGradRect::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                          long double clipAdjustX, long double clipAdjustY) {
    // The base class prints its part first; the gradient and frame follow in millimetres.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f = objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    canvas.GradientRect(kUnitsMillimeters, startColor_, f.Left, f.Top, f.Right, f.Bottom, endColor_,
                        direction_, precision_, showFrame_, f.Outer, f.Inner);
}
