// What the designer sets on new objects of particular kinds.
#include "designer/designer.h"
#include "objects/image.h"
#include "objects/textcustomlabel.h"

void TVLDesigner::PrepareTextObject(TVLGraphic& object, TObjectType kind, bool atDefaultSize) {
    auto* text = dynamic_cast<TVLCustomLabel*>(&object);
    if (text == nullptr) return;
    // A text drawn by a click keeps the default box and wraps in it; a function label centres.
    const bool wraps = kind == otLabel || kind == otData || kind == otDF || kind == otAutoCD ||
                       kind == otVLabel || (!atDefaultSize && kind == otFxLabel);
    if (wraps) {
        text->SetAutoSize(false);
        text->SetWordWrap(true);
        UpdateHandlesOf(object);
    }
    if (atDefaultSize && kind == otFxLabel) text->SetAlignment(taCenter);
}

QString TVLDesigner::DataFieldName(const TVLGraphic& object) const {
    (void)object;
    return {};
}

void TVLDesigner::SetPictureFitMode(TVLGraphic& object, int fitMode) {
    if (auto* image = dynamic_cast<TVLImage*>(&object)) image->FitMode = fitMode;
}

void TVLDesigner::ApplySuppliedPicture(TVLGraphic& object, bool pending) {
    auto* image = dynamic_cast<TVLImage*>(&object);
    if (image == nullptr) return;
    if (pending)
        image->TakePendingPicture(SuppliedPicture);
    else
        image->SetPicture(SuppliedPicture);
}
