#pragma once
// The text part the text kinds share: AutoSize, WordWrap, Alignment, Transparent, Color, Layout,
// WordWrapGubun, WordWrapBase, RowDist, the font, and from version 303 on the VLFontStyle byte.
#include "files/recordio.h"
#include "objects/textcustomlabel.h"

namespace files {

// The fields every text part starts with: AutoSize, WordWrap, Alignment, Transparent, Color, Layout.
struct TTextHead {
    bool AutoSize = false;
    bool WordWrap = false;
    std::uint8_t Alignment = 0;
    bool Transparent = false;
    std::int32_t Color = 0;
    std::uint8_t Layout = 0;
};
void WriteTextHead(TRecordOut& out, const TVLCustomLabel& label);
TTextHead ReadTextHead(platform::BinReader& in);
// Unknown alignment and layout bytes take their defaults; AutoSize only with storedAutoSize.
void ApplyTextHead(const TTextHead& head, TVLCustomLabel& label, bool storedAutoSize);

// withStyleByte: whether the VLFontStyle byte ends the part (the function label keeps it after
// its own fields instead).
void WriteTextPart(TRecordOut& out, const TVLCustomLabel& label, bool withStyleByte = true);
// storedAutoSize: whether a stored AutoSize of 1 is applied (text labels and vertical labels
// always load with it off).
bool ReadTextPart(TRecordIn& in, TVLCustomLabel& label, bool storedAutoSize, bool withStyleByte = true);

} // namespace files
