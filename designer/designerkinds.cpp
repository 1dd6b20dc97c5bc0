// What the designer sets on new objects of particular kinds.
#include "designer/designer.h"
#include "objects/image.h"

void TVLDesigner::PrepareTextObject(TVLGraphic& object, TObjectType kind, bool atDefaultSize) {
    (void)object;
    (void)kind;
    (void)atDefaultSize;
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
