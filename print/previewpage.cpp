#include "print/previewpage.h"

#include "platform/rounding.h"
#include "print/preview.h"

void TVLPPage::AddPrintObject(std::unique_ptr<TVLPBaseObject> object) {
    Objects.push_back(std::move(object));
}

void TVLPPage::ClearPrintObjects() {
    Objects.clear();
    Objects.shrink_to_fit();
}

QSize TVLPPage::PixelSize(int dpi) const {
    return QSize(platform::Round(HundredthsToInches(preview_.PageWidth().Value) * dpi),
                 platform::Round(HundredthsToInches(preview_.PageHeight().Value) * dpi));
}

void TVLPPage::draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, bool withOutlines) const {
    // The objects of one label follow each other with the same clip shapes: the clip is set when
    // they change, not for every object (no object's drawing leaves the clip changed).
    const TVLPBaseObject* clipOf = nullptr;
    for (const auto& object : Objects) {
        if (object->Outline == 1 && !withOutlines) continue;
        if (preview_.ClippingEnabled && (clipOf == nullptr || object->OuterClip != clipOf->OuterClip ||
                                         object->InnerClip != clipOf->InnerClip)) {
            SetClip(canvas, dpi, *object, origin, preview_.ClipInner, preview_.ClipOuter);
            clipOf = object.get();
        }
        object->Draw(canvas, dpi, origin, &preview_);
    }
    // The header and footer are never clipped by the last object's label shape.
    canvas.removeClip();
    if (preview_.Header().Visible()) preview_.Header().Draw(canvas, dpi, origin, *this);
    if (preview_.Footer().Visible()) preview_.Footer().Draw(canvas, dpi, origin, *this);
}

void TVLPPage::RenderOn(platform::GdiCanvas& canvas, int dpi, QPoint origin) const {
    draw(canvas, dpi, origin, true);
}

void TVLPPage::PrintOnPrinter(platform::GdiCanvas& canvas, int dpi, QPoint origin) const {
    draw(canvas, dpi, origin, preview_.PrintOutlines);
}
