/*
 * Helpers shared by the shape objects. They sanitize lengths, set up pen, brush and label clipping
 * for painting, and place a shape in client pixels, thumbnail pixels and printed millimetres. They
 * also handle the properties action. ShapePaintScope pairs a painter save with its restore, and
 * ShapePrintPlace falls back to a default host when the shape has no designer.
 */
#include "objects/shapecommon.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "objects/labelclip.h"
#include "objects/texthost.h"
#include "platform/rounding.h"
#include "sheet/sheetgeometry.h"

#include <QPainter>
#include <cmath>

namespace objects {

long double ShapeLength(long double mm) {
    // NaN, infinities, zero and negatives all give 0.
    return std::isfinite(mm) && mm > 0 ? mm : 0;
}

ShapePaintScope::ShapePaintScope(platform::GdiCanvas& canvas, const TVLGraphic& object) : canvas_(canvas) {
    canvas.setPen(object.Pen().ToGdiPen());
    canvas.setBrush(object.Brush());
    const auto* clip = dynamic_cast<const TVLLabelClipHost*>(object.Designer());
    // Clipping applies only when the designer is a label-clip host and asks for it.
    if (clip && clip->ClipObjectsToLabel()) {
        // Saved before the clip so the destructor's restore removes it; pen and brush are set
        // before the save and stay.
        canvas.painter().save();
        canvas.setClipPath(clip->LabelRegion(), platform::GdiClipMode::kIntersect);
        clipped_ = true;
    }
}

ShapePaintScope::~ShapePaintScope() {
    // Restores only what the constructor saved, so save and restore stay paired.
    if (clipped_) canvas_.painter().restore();
}

platform::GdiRect ShapeDrawingRect(const TVLGraphic& object) {
    const int pw = std::max(object.Pen().Width, 0);
    const int left = object.Left() + pw / 2;
    const int top = object.Top() + pw / 2;
    const int grow = pw > 0 ? 1 : 0;
    // Insets by half the pen width so the stroke stays inside the object: left 10, width 20 and
    // pen 3 give left 11 and right 29, while pen 0 gives 10 to 30.
    return {left, top, left + grow + object.Width() - pw, top + grow + object.Height() - pw};
}

QPoint ShapeThumbnailPoint(const TVLObjectHost* host, long double scale, long double x, long double y) {
    // For design kinds 3 and 5 the point is taken relative to the label's top left: scale 0.5, x
    // 30 and label left 10 give 10.
    if (host && (host->DesignKind() == 3 || host->DesignKind() == 5)) {
        const TVLLabelGeometry label = host->Label();
        x -= label.Left;
        y -= label.Top;
    }
    return {platform::RoundPixel(scale * x), platform::RoundPixel(scale * y)};
}

platform::GdiRect ShapeThumbnailRect(const TVLGraphic& object, long double scale) {
    const TVLObjectHost* host = object.Designer();
    const QPoint topLeft = ShapeThumbnailPoint(host, scale, object.ObjectLeft(), object.ObjectTop());
    const QPoint bottomRight = ShapeThumbnailPoint(host, scale, object.ObjectLeft() + object.ObjectWidth(),
                                                   object.ObjectTop() + object.ObjectHeight());
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

void ShapeThumbnailStyle(platform::GdiCanvas& canvas, const TVLGraphic& object, long double scale) {
    platform::GdiPen pen = object.Pen().ToGdiPen();
    // The pen width is scaled like the geometry, so thumbnails keep their proportions.
    pen.width = platform::RoundPixel(scale * object.PenWidth());
    canvas.setPen(pen);
    canvas.setBrush(object.Brush());
}

QString ShapeDialogCaption(const QString& displayName) {
    return displayName + GetLangText(15);
}

void ShapeDialogConfirmed(TVLGraphic& object) {
    object.StyleChanged();
    // Only a text host is marked modified and gets its label thumbnail redrawn.
    if (auto* host = dynamic_cast<TVLTextHost*>(object.Designer())) {
        host->SetModified(true);
        host->UpdateLabelThumbnail();
    }
}

bool ShapeExecute(TVLGraphic& object, int action) {
    // Always returns true, for any action and whether or not the dialog was confirmed.
    if (action == kExecuteProperties && objects::OpenPropertyDialog(object)) ShapeDialogConfirmed(object);
    return true;
}

void ShapeOutlineStyle(platform::GdiCanvas& canvas) {
    canvas.setPen({platform::clBlack, platform::psDot, 1});
    canvas.setBrush({platform::clWhite, platform::bsClear});
}

bool ShapePathTouches(const QPainterPath& path, const platform::GdiRect& r) {
    // An empty rectangle touches nothing.
    if (r.isEmpty()) return false;
    return path.intersects(QRectF(r.left, r.top, r.width(), r.height()));
}

ShapePrintFrame ShapePrintPlace(const TVLGraphic& object, long double labelLeft, long double labelTop,
                                long double clipAdjustX, long double clipAdjustY) {
    static const TVLObjectHost noDesigner;
    // The default host lets a shape print with no designer at all.
    const TVLObjectHost& host = object.Designer() ? *object.Designer() : noDesigner;
    ShapePrintFrame frame;
    GetLabelClipShapes(host, frame.Outer, frame.Inner, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const TVLLabelGeometry label = host.Label();
    // The offset from the label's own left edge is placed at labelLeft: labelLeft 5, object 30 and
    // label 20 give 15, and width 10 then gives a right edge of 25.
    frame.Left = labelLeft + (object.ObjectLeft() - label.Left);
    frame.Top = labelTop + (object.ObjectTop() - label.Top);
    frame.Right = frame.Left + object.ObjectWidth();
    frame.Bottom = frame.Top + object.ObjectHeight();
    return frame;
}

} // namespace objects
