#pragma once
// Design files of the generation before the previous one ("VelmoraLumoCraft 5.0 Design File"): a
// header with the sheet's measures in tenths of a millimetre, then records of shapes, lines,
// texts, barcodes, data fields and pictures, with group starts that count their members. The
// reader converts them into a single design of the current kinds.
#include "files/designblock.h"

#include <QIODevice>

namespace files {

// The font size in points of a logical-font height in that format.
int Version5FontSize(int height);

// The barcode of a version-5 record, handed to the barcode object.
struct TVersion5Barcode {
    bool FieldLinked = false; // the text comes from a data field
    int TypeIndex = 0;        // the stored type, 0 .. 38
    QString Text;             // the fixed text
    QString Field;            // the data field
    platform::GdiFont Font;
    platform::TColor BrushColor = platform::clWhite;
    platform::TColor LinesColor = platform::clBlack;
    platform::TColor BackgroundColor = platform::clWhite;
    bool ShowLabels = true;
};
// The data field of a version-5 record, handed to the data object.
struct TVersion5DataField {
    QString Field;
    platform::GdiFont Font;
    platform::TColor Color = platform::clWhite;
    bool Transparent = false;
    std::uint8_t Alignment = 0; // TAlignment
    bool AutoSize = false;
};
// Fill the objects the factory made for these records; false when the object is not of the kind
// (the record then produces nothing).
bool ApplyVersion5Barcode(TVLGraphic& object, const TVersion5Barcode& barcode);
bool ApplyVersion5DataField(TVLGraphic& object, const TVersion5DataField& field);

// Reads the whole file from the start of device into a block of design kind 1 (the objects in
// design-surface millimetres, with their groups). Every count, length and nesting is checked
// against what remains; any such error fails the whole read. A record kind the reader does not
// know ends the reading: the block keeps what was read before it (UnreadFrom says where).
TDesignBlockRead ReadVersion5Design(QIODevice& device, const TStreamReadOptions& options);

} // namespace files
