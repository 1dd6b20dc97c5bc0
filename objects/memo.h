#pragma once
// TVLMemo: multi-line text of older designs. It is stored, drawn, moved and sized like the other
// text objects but prints nothing.
#include "objects/textcustomlabel.h"

class TVLMemo : public TVLCustomLabel {
public:
    explicit TVLMemo(TVLObjectHost* designer);

    // Records nothing, not even the canvas's pen and brush.
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
};
