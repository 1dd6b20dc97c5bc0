#pragma once
// What the text objects ask of the designer beyond TVLObjectHost. The designer implements it beside
// TVLObjectHost (its SetModified, ShowHandlesOf, HideHandlesOf and Canvas already match); a host
// without it is not a designer to the text objects: nothing is marked modified, no text frames
// are drawn and no editor gets a parent.
#include "platform/gdicolor.h"

class QWidget;
class TVLGraphic;

// The design-time frame drawn in the corners of text objects.
struct TVLTextFrameOptions {
    bool Visible = true;
    platform::TColor Color = 0x808080;
    int Width = 4; // arm length in pixels; 999 draws the whole frame
};

class TVLTextHost {
public:
    virtual ~TVLTextHost() = default;

    // Marks the design modified (or not).
    virtual void SetModified(bool modified) { (void)modified; }
    virtual TVLTextFrameOptions TextFrameOptions() const { return {}; }

    // In-place editing: the designer's editing flag, the selection's grab handles, the label
    // thumbnail, and the widget that hosts the editor (client pixels of the design surface).
    virtual void SetEditing(bool editing) { (void)editing; }
    // A text's in-place editing begins and ends: what it changed in between is one undo step.
    virtual void TextEditStarting(TVLGraphic& object) { (void)object; }
    virtual void TextEditEnded(TVLGraphic& object) { (void)object; }
    virtual void ShowHandlesOf(TVLGraphic& object) { (void)object; }
    virtual void HideHandlesOf(TVLGraphic& object) { (void)object; }
    virtual void UpdateLabelThumbnail() {}
    virtual QWidget* Canvas() const { return nullptr; }
};
