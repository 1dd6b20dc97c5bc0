/*
 * Makers for the factory: each builds one text kind for the given designer and returns it owned as
 * a TVLGraphic.
 */
#include "objects/textmakers.h"

#include "objects/fxlabel.h"
#include "objects/memo.h"
#include "objects/textlabel.h"
#include "objects/vlabel.h"

namespace objects {

std::unique_ptr<TVLGraphic> MakeLabel(TVLObjectHost* designer) {
    return std::make_unique<TVLLabel>(designer);
}

std::unique_ptr<TVLGraphic> MakeVLabel(TVLObjectHost* designer) {
    return std::make_unique<TVLVLabel>(designer);
}

std::unique_ptr<TVLGraphic> MakeMemo(TVLObjectHost* designer) {
    return std::make_unique<TVLMemo>(designer);
}

std::unique_ptr<TVLGraphic> MakeFxLabel(TVLObjectHost* designer) {
    return std::make_unique<TVLFxLabel>(designer);
}

} // namespace objects
