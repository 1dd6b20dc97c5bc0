#include "print/previewpage.h"

#include "print/preview.h"

#include <QPainter>

void TVLPPage::AddPrintObject(std::unique_ptr<TVLPBaseObject> object) {
    Objects.push_back(std::move(object));
}

void TVLPPage::ClearPrintObjects() {
    Objects.clear();
    Objects.shrink_to_fit();
}

void TVLPPage::SetMetafileSize(platform::GdiMetafile& metafile, int dpi) const {
    metafile.setSize(VLPRound(HundredthsToInches(preview_.PageWidth().Value) * dpi),
                     VLPRound(HundredthsToInches(preview_.PageHeight().Value) * dpi));
}

void TVLPPage::drawObjects(platform::GdiCanvas& canvas, int dpi, QPoint origin, bool withOutlines) const {
    for (const auto& object : Objects) {
        if (object->Outline == 1 && !withOutlines) continue;
        if (preview_.ClippingEnabled)
            SetClip(canvas, dpi, *object, origin, preview_.ClipInner, preview_.ClipOuter);
        object->Draw(canvas, dpi, origin, &preview_);
    }
    // The header and footer are never clipped by the last object's label shape.
    canvas.removeClip();
    if (preview_.Header().Visible()) preview_.Header().Draw(canvas, dpi, origin, *this);
    if (preview_.Footer().Visible()) preview_.Footer().Draw(canvas, dpi, origin, *this);
}

void TVLPPage::RenderToMetafile(platform::GdiMetafile& metafile, int dpi) const {
    metafile.clear();
    SetMetafileSize(metafile, dpi);
    QPainter painter(&metafile.picture());
    platform::GdiCanvas canvas(painter, dpi);
    canvas.setDeviceRect(QRect(0, 0, metafile.width(), metafile.height()));
    drawObjects(canvas, dpi, QPoint(0, 0), true);
}

void TVLPPage::PrintOnPrinter(platform::GdiCanvas& canvas, int dpi, QPoint origin) const {
    drawObjects(canvas, dpi, origin, preview_.PrintOutlines);
}
