#pragma once
// What a label object needs of the designer that owns it. The designer implements this; every
// member has the value a missing designer stands for, so tests override only what they use.
#include "objects/labelsource.h"
#include "objects/pixelunits.h"
#include "objects/screen.h"
#include "platform/gdicanvas.h"

class TVLGraphic;

class TVLObjectHost {
public:
    virtual ~TVLObjectHost() = default;

    // Resolution and keyboard state (tests inject a fixed screen).
    virtual const TVLScreen& Screen() const { return SystemScreen(); }
    virtual int HorzScrollPos() const { return 0; }
    virtual int VertScrollPos() const { return 0; }
    // The unit a new object takes.
    virtual TRulerUnit RulerUnit() const { return ruMM; }
    // The layer tag a new object takes: 1 while the common layer is on the surface, else 10001.
    virtual int LayerTagBase() const { return 10001; }
    // 3 and 5 draw thumbnails relative to the label's top-left corner.
    virtual int DesignKind() const { return 5; }
    virtual TVLLabelGeometry Label() const { return {}; }
    // What the clip shapes of printed objects read: the label's shapes on a regular sheet, or on a
    // mixed sheet the values of the label being printed.
    virtual TVLLabelClipSource LabelClipSource() const { return {false, ckRoundRect, ckNone, Label(), {}}; }

    // Repaint this area of the surface (designer client pixels).
    virtual void InvalidateRect(const platform::GdiRect& area) { (void)area; }
    // Re-place the grab handles of the object (or of its group's selection entries).
    virtual void UpdateHandlesOf(TVLGraphic& object) { (void)object; }
};
