#pragma once
// The one way a design block comes onto a designer and goes back into one: the main window, the
// sample window and oravix-render open through it, and every save gathers its block from it. A
// block is read whole before anything changes, so a bad file leaves the design that was open.
#include "files/designblock.h"

#include <QString>
#include <cstdint>

class TVLDesigner;

namespace designer {

// A clean design: no objects, no groups, no label holding a design, label 1 current, the label
// hidden and no mixed labels; nothing to save yet and nothing to undo.
void NewDesign(TVLDesigner& designer);

// The label of the designer's sheet record on the surface, upright or turned a quarter turn
// (landscape 1), in its shape and colour.
void ShowSheetLabel(TVLDesigner& designer, std::uint8_t landscape);

// Puts a block that was read on the designer: a new design, the header's sheet, the label designs
// (a single design's objects as label 1's) in the document and the common layer with label 1 on the
// surface; the block keeps none of them after. False, with a message, when a label's objects do not
// read; the designer then holds a new design. A label file that cannot be written is told by the
// designer and loses nothing.
bool AdoptDesignBlock(TVLDesigner& designer, files::TDesignBlockRead& read, QString* error = nullptr);

// The block a save writes, with this header, gathered from the document once the surface is in it.
// A data-linked design keeps its link; it is saved as one design (kind 1) only while label 1 is all
// it holds, and otherwise with its labels, so that no object the user made is left out. False, with
// a message, when the surface cannot be written.
bool DesignBlockOf(TVLDesigner& designer, const files::TDesignHeader& header,
                   files::TDesignBlockSource& source, QString* error = nullptr);

} // namespace designer
