/*
 * Default text-style access that treats no object as text: IsText is false, getters give false or
 * zero and setters do nothing, so text property steps save nothing until a text-object access
 * replaces this one.
 */
#include "designer/undotext.h"

bool TVLTextStyleAccess::IsText(const TVLGraphic&) const {
    return false;
}

std::uint8_t TVLTextStyleAccess::Alignment(const TVLGraphic&) const {
    return 0;
}

void TVLTextStyleAccess::SetAlignment(TVLGraphic&, std::uint8_t) const {}

std::uint8_t TVLTextStyleAccess::Layout(const TVLGraphic&) const {
    return 0;
}

void TVLTextStyleAccess::SetLayout(TVLGraphic&, std::uint8_t) const {}

bool TVLTextStyleAccess::Transparent(const TVLGraphic&) const {
    return false;
}

void TVLTextStyleAccess::SetTransparent(TVLGraphic&, bool) const {}

platform::TColor TVLTextStyleAccess::Color(const TVLGraphic&) const {
    return 0;
}

void TVLTextStyleAccess::SetColor(TVLGraphic&, platform::TColor) const {}
