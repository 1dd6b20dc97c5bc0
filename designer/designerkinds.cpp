// What the designer sets on new objects of particular kinds.
#include "designer/designer.h"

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
    (void)object;
    (void)fitMode;
}

void TVLDesigner::ApplySuppliedPicture(TVLGraphic& object, TObjectType kind) {
    (void)object;
    (void)kind;
}
