#pragma once
// The text part the text kinds share: AutoSize, WordWrap, Alignment, Transparent, Color, Layout,
// WordWrapGubun, WordWrapBase, RowDist, the font, and from version 303 on the VLFontStyle byte.
#include "files/recordio.h"
#include "objects/textcustomlabel.h"

namespace files {

// withStyleByte: whether the VLFontStyle byte ends the part (the function label keeps it after
// its own fields instead).
void WriteTextPart(TRecordOut& out, const TVLCustomLabel& label, bool withStyleByte = true);
// storedAutoSize: whether a stored AutoSize of 1 is applied (text labels and vertical labels
// always load with it off).
bool ReadTextPart(TRecordIn& in, TVLCustomLabel& label, bool storedAutoSize, bool withStyleByte = true);

} // namespace files
