#pragma once
// Hands the settings read at start to a designer: its printer offsets, label outline, undo limit,
// text frame, clip-art folder and temp folder.
#include "setup/settings.h"

template <typename Designer> void ApplyDesignerStartValues(Designer& designer, const DesignerStartValues& v) {
    designer.PrinterLeftOffset = v.PrinterLeftOffset;
    designer.PrinterTopOffset = v.PrinterTopOffset;
    designer.OutlineWidth = v.OutlineWidth;
    designer.OutlineColor = v.OutlineColor;
    if constexpr (requires { designer.SetUndoLimit(v.UndoLimit); })
        designer.SetUndoLimit(v.UndoLimit);
    else
        designer.UndoLimit = v.UndoLimit;
    designer.SetTextFrameOptions(v.TextFrameVisible, v.TextFrameLength, v.TextFrameColor);
    designer.ClipArtFolder = v.ClipArtFolder;
    designer.TempFolder = v.TempFolder;
}

template <typename Designer> void ApplySettingsToDesigner(Designer& designer, const MainSettings& s) {
    ApplyDesignerStartValues(designer, DesignerStartValuesFor(s));
}
