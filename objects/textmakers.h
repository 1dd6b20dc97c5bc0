#pragma once
// The factory's makers of the text kinds.
#include "objects/graphic.h"
#include "objects/objecthost.h"

#include <memory>

namespace objects {

std::unique_ptr<TVLGraphic> MakeLabel(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeVLabel(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeMemo(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeFxLabel(TVLObjectHost* designer);

} // namespace objects
