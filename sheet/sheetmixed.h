#pragma once
// The per-label lists of a mixed sheet, read once into one value per label. One rule serves every
// reader: the values of a list are the texts between its "/" marks; label n takes value n, and a list
// shorter than the sheet repeats its last value; an empty list gives 0 (an empty type). A text after
// the last "/" counts as one more value.
#include "sheet/sheetgeometry.h"
#include "sheet/sheetinfo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace sheet {

// The catalogue key of each list, in the record's member order.
struct MixedListKey {
    const char* key;
    QString TVLMixLBLInfo::*member;
    bool numeric; // false for the two type lists
};
const std::array<MixedListKey, 14>& MixedListKeys();

// The values of one list, trimmed, in order.
QStringList SplitMixedList(const QString& list);

enum class MixedShape { kNone, kRoundRect, kEllipse };
// The one reading of a label or hole type, for every view and the print: "1" or "2" a rounded
// rectangle, "3" an ellipse, anything else (blanks around it aside) nothing.
MixedShape MixedShapeOf(const QString& type);

struct MixedLabel {
    QString Type;     // the label's type value, trimmed
    SheetMmRect Rect; // on the paper
    long double RoundWidth = 0;
    long double RoundHeight = 0;
    QString HoleType;         // empty when the hole list is empty
    long double HoleLeft = 0; // the hole's corner from the label's corner
    long double HoleTop = 0;
    SheetMmRect HoleRect; // on the paper (the label's corner plus the hole offsets)
    long double HoleRoundWidth = 0;
    long double HoleRoundHeight = 0;
    // Whether the label's own lengths (position, size, corners) and the hole's lengths are all
    // numbers; an empty value counts as 0.
    bool LabelNumbers = true;
    bool HoleNumbers = true;
    bool operator==(const MixedLabel&) const = default;
};

// One entry per label 1 .. count (count clamped to 0 .. MaxSheetLabels). Values that are not numbers
// read as 0 and clear LabelNumbers or HoleNumbers; CheckMixedLabels tells what is wrong.
std::vector<MixedLabel> ParseMixedLabels(const TVLMixLBLInfo& info, int count);

// The entry of label n (from 1) of a mixed sheet, as ParseMixedLabels makes it; nothing for a label
// the sheet does not have (n outside 1 .. MixedLabelCnt, or beyond MaxSheetLabels).
std::optional<MixedLabel> MixedLabelAt(const TVLSheetInfo& sheet, int label);

// Empty when the lists describe count labels (1 .. MaxSheetLabels): every length value is a number,
// the type and position and size lists hold at least one value, and every label has a positive width
// and height. Otherwise a short text saying what is wrong.
QString CheckMixedLabels(const TVLMixLBLInfo& info, int count);

} // namespace sheet
