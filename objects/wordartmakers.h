#pragma once
// The factory's makers of word art and the custom word.
#include "objects/graphic.h"
#include "objects/objecthost.h"

#include <memory>

namespace objects {

std::unique_ptr<TVLGraphic> MakeWordArt(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeCustomWord(TVLObjectHost* designer);

} // namespace objects
