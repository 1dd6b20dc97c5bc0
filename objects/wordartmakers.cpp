/*
 * Factory entries that create new word art or custom word objects, each bound to the given
 * designer.
 */
#include "objects/wordartmakers.h"

#include "objects/customword.h"
#include "objects/wordart.h"

namespace objects {

std::unique_ptr<TVLGraphic> MakeWordArt(TVLObjectHost* designer) {
    return std::make_unique<TVLWordArt>(designer);
}

std::unique_ptr<TVLGraphic> MakeCustomWord(TVLObjectHost* designer) {
    return std::make_unique<TVLCustomWord>(designer);
}

} // namespace objects
