#pragma once
// What a label object needs of the designer that owns it. The designer implements this; every
// member has the value a missing designer stands for, so tests override only what they use.
#include "objects/pixelunits.h"
#include "objects/screen.h"
#include "platform/gdicanvas.h"
#include "sheet/sheetinfo.h"
#include "sheet/sheetmixed.h"

#include <optional>

class TVLGraphic;

// The label on the design surface (the designer's TVLSheet), millimetres in the design area.
// The hole is relative to the label's top-left corner.
struct TVLLabelGeometry {
    long double Left = 0;
    long double Top = 0;
    long double Width = 90;
    long double Height = 100;
    long double RoundWidth = 0;
    long double RoundHeight = 0;
    long double HoleLeft = 0;
    long double HoleTop = 0;
    long double HoleWidth = 0;
    long double HoleHeight = 0;
    long double HoleRoundWidth = 0;
    long double HoleRoundHeight = 0;
};

class TVLObjectHost {
public:
    virtual ~TVLObjectHost() = default;

    // Resolution and keyboard state (tests inject a fixed screen).
    virtual const TVLScreen& Screen() const { return objects::SystemScreen(); }
    virtual int HorzScrollPos() const { return 0; }
    virtual int VertScrollPos() const { return 0; }
    // The unit a new object takes.
    virtual TRulerUnit RulerUnit() const { return ruMM; }
    // The layer tag a new object takes: 1 while the common layer is on the surface, else 10001.
    virtual int LayerTagBase() const { return 10001; }
    // 3 and 5 draw thumbnails relative to the label's top-left corner.
    virtual int DesignKind() const { return 5; }
    virtual TVLLabelGeometry Label() const { return {}; }
    // The sheet record (a regular A4 sheet without one).
    virtual const TVLSheetInfo& SheetInfo() const;
    // On a mixed sheet, the entry of the label being printed; nothing for a label the sheet lacks.
    virtual std::optional<sheet::MixedLabel> PrintingMixedLabel() const { return std::nullopt; }

    // Repaint this area of the surface (designer client pixels).
    virtual void InvalidateRect(const platform::GdiRect& area) { (void)area; }
    // Re-place the grab handles of the object (or of its group's selection entries).
    virtual void UpdateHandlesOf(TVLGraphic& object) { (void)object; }
    // Where the picture dialogs of clip art (and of calendar clip art) start; empty: the system
    // chooses.
    virtual QString ClipArtFolder(bool calendar) const {
        (void)calendar;
        return {};
    }
};
