#include "objects/dialogregistry.h"

#include "objects/graphic.h"

#include <array>

namespace objects {

namespace {

std::array<TPropertyDialogOpener, kObjectTypeCount>& openers() {
    static std::array<TPropertyDialogOpener, kObjectTypeCount> table;
    return table;
}

} // namespace

void RegisterPropertyDialog(TObjectType kind, TPropertyDialogOpener opener) {
    if (kind >= kObjectTypeCount) return;
    openers()[kind] = std::move(opener);
}

bool HasPropertyDialog(TObjectType kind) {
    return kind < kObjectTypeCount && static_cast<bool>(openers()[kind]);
}

bool OpenPropertyDialog(TVLGraphic& object) {
    if (!HasPropertyDialog(object.ObjectType())) return false;
    // A copy, so an opener that registers another one while it runs stays alive.
    const TPropertyDialogOpener opener = openers()[object.ObjectType()];
    return opener(object);
}

} // namespace objects
