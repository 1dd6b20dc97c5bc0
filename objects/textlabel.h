#pragma once
// TVLLabel: the text label of the palette's text tool. It is edited in place on the design surface
// and prints as a text box.
#include "objects/textcustomlabel.h"

class TVLLabel : public TVLCustomLabel {
public:
    explicit TVLLabel(TVLObjectHost* designer);

    // 1 (just drawn) true; 2 the property dialog, 3 start in-place editing, 4 end it, each false.
    bool Execute(int action) override;
    // The caption as a text box, wrapped and laid out by the print engine as on the screen.
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;

protected:
    // The vertical label is this object with another kind.
    TVLLabel(TVLObjectHost* designer, TObjectType kind);
};
