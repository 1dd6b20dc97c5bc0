// Painting the design surface: the label background with its shadow, the objects in z-order cut
// to the label, the drag outlines, the rubber band or the shape being drawn, and the handles.
#include "designer/designer.h"
#include "designer/designercanvas.h"
#include "designer/designmodel.h"
#include "platform/gdicanvas.h"
#include "sheet/sheetmixed.h"

#include <QPainter>

namespace {

QPainterPath roundRectPath(const QRect& box, int cornerWidth, int cornerHeight) {
    QPainterPath path;
    if (box.width() <= 0 || box.height() <= 0) return path;
    const qreal rx = std::max(0, cornerWidth) / 2.0;
    const qreal ry = std::max(0, cornerHeight) / 2.0;
    if (rx > 0 && ry > 0)
        path.addRoundedRect(QRectF(box), rx, ry);
    else
        path.addRect(QRectF(box));
    return path;
}

QPainterPath ellipsePath(const QRect& box) {
    QPainterPath path;
    if (box.width() > 0 && box.height() > 0) path.addEllipse(QRectF(box));
    return path;
}

} // namespace

std::optional<QPainterPath> designer::DesignModel::LabelRegion() const {
    if (!sheet_.Visible()) return std::nullopt;
    const int sx = HorzScrollPos();
    const int sy = VertScrollPos();
    const QRect box(MmToPx(sheet_.Left()) - sx, MmToPx(sheet_.Top()) - sy, MmToPx(sheet_.Width()),
                    MmToPx(sheet_.Height()));
    const int cornerW = MmToPx(2 * sheet_.RoundWidth());
    const int cornerH = MmToPx(2 * sheet_.RoundHeight());
    // A hole at (left, top) from the label's corner, as objects at those millimetres would lie.
    auto holeBox = [&](long double left, long double top, long double width, long double height) {
        return QRect(MmToPx(sheet_.Left() + left) - sx, MmToPx(sheet_.Top() + top) - sy, MmToPx(width),
                     MmToPx(height));
    };

    QPainterPath outer;
    QPainterPath hole;
    if (sheetInfo_.MixedLabelCnt < 1) {
        switch (sheet_.Style()) {
        case stEllipse:
        case stCDDisc:
            outer = ellipsePath(box);
            break;
        case stImage:
            outer = roundRectPath(box, 0, 0);
            break;
        case stRectangle:
        case stFree:
            outer = roundRectPath(box, cornerW, cornerH);
            break;
        }
        const QRect hb =
            holeBox(sheet_.HoleLeft(), sheet_.HoleTop(), sheet_.HoleWidth(), sheet_.HoleHeight());
        if (sheetInfo_.HoleStyle == hsRectangle)
            hole =
                roundRectPath(hb, MmToPx(2 * sheet_.HoleRoundWidth()), MmToPx(2 * sheet_.HoleRoundHeight()));
        else if (sheetInfo_.HoleStyle == hsEllipse)
            hole = ellipsePath(hb);
    } else {
        // The entry the print clip reads too, so both cut to the same shape.
        const std::optional<sheet::MixedLabel> m = sheet::MixedLabelAt(sheetInfo_, MixLabelIndex());
        if (!m || !m->LabelNumbers) return std::nullopt;
        switch (sheet::MixedShapeOf(m->Type)) {
        case sheet::MixedShape::kEllipse:
            outer = ellipsePath(box);
            break;
        case sheet::MixedShape::kRoundRect:
            outer = roundRectPath(box, cornerW, cornerH);
            break;
        case sheet::MixedShape::kNone:
            return std::nullopt;
        }
        // A hole whose values are not numbers is left out.
        const sheet::MixedShape holeShape =
            m->HoleNumbers ? sheet::MixedShapeOf(m->HoleType) : sheet::MixedShape::kNone;
        const QRect hb = holeBox(m->HoleLeft, m->HoleTop, m->HoleRect.Width, m->HoleRect.Height);
        if (holeShape == sheet::MixedShape::kEllipse)
            hole = ellipsePath(hb);
        else if (holeShape == sheet::MixedShape::kRoundRect)
            hole = roundRectPath(hb, MmToPx(2 * m->HoleRoundWidth), MmToPx(2 * m->HoleRoundHeight));
    }
    if (outer.isEmpty()) return std::nullopt;
    if (!hole.isEmpty()) outer = outer.subtracted(hole);
    return outer;
}

void TVLDesigner::PaintSheet(platform::GdiCanvas& canvas) {
    MixShapeCode = 0;
    if (!Sheet().Visible()) return;
    const std::optional<QPainterPath> region = LabelRegion();
    if (!region) return;
    if (SheetInfo().MixedLabelCnt >= 1) {
        const QString type = GetMixLabelInfo(MixLabelIndex()).LabelTypes;
        MixShapeCode = sheet::MixedShapeOf(type) == sheet::MixedShape::kEllipse ? 1 : 2;
    }
    QPainter& painter = canvas.painter();
    const int left = MmToPx(Sheet().Left()) - HorzScrollPos();
    const int top = MmToPx(Sheet().Top()) - VertScrollPos();
    const int width = MmToPx(Sheet().Width());
    const int height = MmToPx(Sheet().Height());
    painter.save();
    if (SheetInfo().MixedLabelCnt < 1 && Sheet().Style() == stImage) {
        painter.setClipPath(*region);
        const platform::GdiRect box{left, top, left + width, top + height};
        if (!Sheet().Picture().IsEmpty()) {
            Sheet().Picture().Draw(canvas, box);
        } else {
            canvas.setBrush(Sheet().Brush());
            canvas.fillRect(box);
        }
    } else {
        const platform::GdiRect box{left, top, left + width + 3, top + height + 3};
        painter.setClipPath(region->translated(3, 3));
        canvas.fillRect(box, Sheet().ShadowColor());
        painter.setClipPath(*region);
        canvas.setBrush(Sheet().Brush());
        canvas.fillRect(box);
    }
    painter.restore();
}

void TVLDesigner::PaintDrawingFeedback(platform::GdiCanvas& canvas) {
    if (mouseMode_ != designer::kMouseLeftDown || lastPoint_ == startPoint_) return;
    const int x0 = startPoint_.x();
    const int y0 = startPoint_.y();
    const int x1 = lastPoint_.x();
    const int y1 = lastPoint_.y();
    if (rubberBand_) {
        canvas.setPen({platform::clBlack, platform::psDot, 1});
        canvas.setBrush({platform::clWhite, platform::bsClear});
        canvas.rectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
        return;
    }
    if (!drawing_) return;
    canvas.setPen({platform::clBlack, platform::psSolid, 1});
    canvas.setBrush({platform::clWhite, platform::bsClear});
    switch (DrawObjectType) {
    case otLine:
    case otArrow:
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
        break;
    case otEllipse:
        canvas.ellipse(x0, y0, x1, y1);
        break;
    case otRoundRect:
        canvas.roundRect(x0, y0, x1, y1, RulerUnitsToPixels(4), RulerUnitsToPixels(4));
        break;
    default:
        canvas.rectangle(x0, y0, x1, y1);
        break;
    }
}

void TVLDesigner::PaintSurface(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(area);
    platform::GdiCanvas canvas(painter, Screen().PixelsPerInch());
    canvas.fillRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, 0x999999);
    PaintSheet(canvas);

    // Objects that reach into the area, with room for wide pens and text frames.
    const std::optional<QPainterPath> region = ClipObjectsToLabel ? LabelRegion() : std::nullopt;
    painter.save();
    if (region) painter.setClipPath(*region, Qt::IntersectClip);
    for (int i = 0; i < ObjectCount(); ++i) {
        TVLGraphic* o = Object(i);
        if (!o->Visible()) continue;
        const int margin = 8 + o->Pen().Width;
        const QRect r(o->Left() - margin, o->Top() - margin, o->Width() + 2 * margin,
                      o->Height() + 2 * margin);
        if (!r.intersects(area)) continue;
        painter.save();
        o->Paint(canvas);
        painter.restore();
    }
    painter.restore();

    for (TVLGraphic* o : dragList_)
        if (const auto& outline = o->FeedbackOutline()) o->DrawOutline(canvas, *outline);
    PaintDrawingFeedback(canvas);
    for (const TGrabHandles& h : Handles()) {
        const platform::GdiRect a = h.Area();
        if (QRect(a.left, a.top, a.width(), a.height()).intersects(area)) h.Paint(canvas);
    }
    painter.restore();
}

QImage TVLDesigner::RenderSurface() {
    FlushUpdates();
    QImage image(canvas_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSurface(painter, image.rect());
    return image;
}
