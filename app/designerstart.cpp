/*
 * Copies the start values derived from the main settings onto the designer. Plain fields are
 * assigned directly; the undo limit, the text frame options and the clip-art folder go through the
 * designer's setters. ApplySettingsToDesigner is the path from whole settings and derives the
 * values first.
 */
#include "app/designerstart.h"

#include "designer/designer.h"

namespace app {

void ApplyDesignerStartValues(TVLDesigner& designer, const setup::DesignerStartValues& values) {
    designer.PrinterLeftOffset = values.PrinterLeftOffset;
    designer.PrinterTopOffset = values.PrinterTopOffset;
    designer.OutlineWidth = values.OutlineWidth;
    designer.OutlineColor = values.OutlineColor;
    designer.SetUndoLimit(values.UndoLimit);
    designer.SetTextFrameOptions(values.TextFrameVisible, values.TextFrameLength, values.TextFrameColor);
    designer.SetClipArtFolder(values.ClipArtFolder);
    designer.TempFolder = values.TempFolder;
}

void ApplySettingsToDesigner(TVLDesigner& designer, const setup::MainSettings& settings) {
    ApplyDesignerStartValues(designer, setup::DesignerStartValuesFor(settings));
}

} // namespace app
