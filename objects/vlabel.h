#pragma once
// TVLVLabel: the vertical text label of older designs. It draws, edits and prints exactly as a text
// label; only its kind differs, which design files keep.
#include "objects/textlabel.h"

class TVLVLabel : public TVLLabel {
public:
    explicit TVLVLabel(TVLObjectHost* designer) : TVLLabel(designer, otVLabel) {}
};
