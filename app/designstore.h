#pragma once
// The design on the main designer as the design files hold it: the label files of the designer's
// temporary folder, the design header made from its sheet, the design block written from it, and a
// block that was read put onto it. A block is read whole before anything changes, so a bad file
// leaves the design that was open.
#include "files/designblock.h"

#include <QString>

class TVLDesigner;

namespace app {

// The three name strings of the designer's label: the sheet code, the label description and the
// label name, taken from the sheet chooser when a sheet is applied and from the header of a design
// that is read.
struct TSheetNames {
    QString Code;
    QString Description;
    QString LabelName;
    bool operator==(const TSheetNames&) const = default;
};

// The data link of a design: the data file and its caption, kept by the main window from the design
// that was opened and handed to the designer before a save.
struct TDataLink {
    QString Caption;
    QString FileName;
    std::int32_t Int1 = 0;
    std::int32_t Int2 = 0;
    QString Text;
};

files::TDesignHeader DesignHeaderOf(const TVLDesigner& designer, const TSheetNames& names,
                                    const TDataLink& link);

// Puts the surface into its label files and gathers the block: the header and one entry per
// label that holds a design. False, with a message, when a label file cannot be written or read.
bool DesignBlockSourceOf(TVLDesigner& designer, const TSheetNames& names, const TDataLink& link,
                         files::TDesignBlockSource& source, QString* error = nullptr);

// A clean design: no objects, no groups, label 1 current with no label holding a design, the label
// hidden and no mixed labels.
void NewDesign(TVLDesigner& designer);

// The label of the designer's sheet record on the surface, upright or turned a quarter turn
// (landscape 1), in its shape and colour.
void ShowSheetLabel(TVLDesigner& designer, std::uint8_t landscape);

// Puts a block that was read on the designer: a new design, the header's sheet, the label designs
// in the label files and the common layer with label 1 on the surface (a single design's objects
// straight onto it; the block keeps none of them after). names gets the header's name strings. False, with a message, when a label file
// cannot be written (and then *unwritable set, as the design itself is sound) or its objects do
// not read; the designer then holds a new design.
bool AdoptDesignBlock(TVLDesigner& designer, files::TDesignBlockRead& read, TSheetNames& names,
                      QString* error = nullptr, bool* unwritable = nullptr);

} // namespace app
