// Draw of word art: the shared word-art renderer at the device's resolution.
#include "print/vlptextobjects.h"
#include "print/vlpvalue.h"
#include "print/wordartrender.h"

using namespace platform;

namespace print {

// Copies only the shape and shadow settings. The text and box are passed to the renderer
// separately, and the font and pen go through the canvas.
TWordArtStyle WordArtStyleOf(const TVLPWordArtObject& o) {
    TWordArtStyle style;
    style.WordartType = o.WordartType;
    style.Angle = o.Angle;
    style.RotateAngle = o.RotateAngle;
    style.ArcDirection = o.ArcDirection;
    style.ShowShadow = o.ShowShadow;
    style.ShadowColor = o.ShadowColor;
    style.ShadowAngle = o.ShadowAngle;
    style.ShadowDistance = o.ShadowDistance;
    style.Shadow3D = o.Shadow3D;
    style.Shadow3DColor = o.Shadow3DColor;
    style.Total3DStep = o.Total3DStep;
    return style;
}

} // namespace print

void TVLPWordArtObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    // Text made only of blanks draws nothing, not even the brush background.
    if (Text.trimmed().isEmpty()) return;
    ApplyBrush(canvas, Brush);
    ApplyFont(canvas, Font, dpi);
    ApplyPen(canvas, Pen);
    const GdiRect box{print::HundredthsToDevice(X, dpi, origin.x()),
                      print::HundredthsToDevice(Y, dpi, origin.y()),
                      print::HundredthsToDevice(Right, dpi, origin.x()),
                      print::HundredthsToDevice(Bottom, dpi, origin.y())};
    // The brush keeps its colour but is cleared after ApplyBrush, so the renderer's outlines are
    // not filled by it.
    canvas.setBrush(GdiBrush{canvas.brush().color, bsClear});
    // The lambda converts the renderer's millimetre values, such as ShadowDistance, into this
    // canvas's pixels.
    print::DrawWordArt(canvas, Text, print::WordArtStyleOf(*this), box,
                       [&canvas](long double mm) { return MillimetersToDevicePixels(canvas, mm); });
}
