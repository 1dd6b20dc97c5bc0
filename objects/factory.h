#pragma once
// The object factory by kind, as design-file readers, the clipboard, undo and the drawing tools
// use it. Kinds without a class give nothing (ot2DBarcode, otSheet, otDesigner, otGroupInfo,
// otNone, bytes past otNone); callers skip such records.
//
// Some kinds are only asked of the factory: otArrow makes a line with an end head, otRoundRect a
// rectangle with rounded corners, otClipArt and otCalClipArt pictures; the objects carry the kind
// of their class (otLine, otRect, otImage).
#include "objects/graphic.h"
#include "objects/objecthost.h"
#include "objects/objecttype.h"

#include <cstdint>
#include <memory>

namespace objects {

std::unique_ptr<TVLGraphic> CreateGraphic(TObjectType kind, TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> CreateGraphicFromByte(std::uint8_t kind, TVLObjectHost* designer);

} // namespace objects
