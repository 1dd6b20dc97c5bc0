#pragma once
// The factory's makers of the shape and picture kinds.
#include "objects/graphic.h"
#include "objects/objecthost.h"

#include <memory>

namespace objects {

std::unique_ptr<TVLGraphic> MakeLine(TVLObjectHost* designer);
// A line with a solid head at its end.
std::unique_ptr<TVLGraphic> MakeArrow(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeRect(TVLObjectHost* designer);
// A rectangle with 2 mm corner radii.
std::unique_ptr<TVLGraphic> MakeRoundRect(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeEllipse(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeGradRect(TVLObjectHost* designer);
// A 3 x 3 table of automatic rows and columns.
std::unique_ptr<TVLGraphic> MakeTable(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeCDDisc(TVLObjectHost* designer);
// Pictures. None of them starts with the designer's pending picture: the designer hands that to
// the one object it adds for it (TVLImage::TakePendingPicture), so objects made by readers, paste
// and undo never get it.
std::unique_ptr<TVLGraphic> MakeImage(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeClipArt(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeCalClipArt(TVLObjectHost* designer);

} // namespace objects
