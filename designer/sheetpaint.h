#pragma once
// What both sheet previews draw alike: the control's area with the paper and its shadow, and a
// label or hole outline.
#include "platform/gdicanvas.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetinfo.h"

namespace designer {

// Fills the control's width x height with background, then draws the paper with a 3-pixel shadow
// where place puts it. False when the paper has no size to draw.
bool PaintSheetPaper(platform::GdiCanvas& canvas, int width, int height, platform::TColor background,
                     const sheet::SheetPlacement& place, const TVLSheetInfo& sheet);

// An ellipse, or a rounded rectangle with the corner ellipse given.
void DrawSheetShape(platform::GdiCanvas& canvas, const platform::GdiRect& rect, bool ellipse, int cornerWidth,
                    int cornerHeight);

} // namespace designer
