#pragma once
// The text part the text kinds share: AutoSize, WordWrap, Alignment, Transparent, Color, Layout,
// WordWrapGubun, WordWrapBase, RowDist, the font, and from version 303 on the VLFontStyle byte.
#include "files/recordio.h"
#include "objects/textcustomlabel.h"

namespace files {

void WriteTextPart(TRecordOut& out, const TVLCustomLabel& label);
// storedAutoSize: whether a stored AutoSize of 1 is applied (text labels and vertical labels
// always load with it off).
bool ReadTextPart(TRecordIn& in, TVLCustomLabel& label, bool storedAutoSize);

} // namespace files
