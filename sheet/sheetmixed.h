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
#include <vector>

// The catalogue key of each list, in the record's member order.
struct MixedListKey {
    const char* key;
    QString TVLMixLBLInfo::*member;
    bool numeric; // false for the two type lists
};
const std::array<MixedListKey, 14>& MixedListKeys();

// The values of one list, trimmed, in order.
QStringList SplitMixedList(const QString& list);

enum class MixedShape { None, RoundRect, Ellipse };
// "1" or "2" a rounded rectangle, "3" an ellipse, anything else nothing.
MixedShape MixedShapeOf(const QString& type);

struct MixedLabel {
    QString Type;     // the label's type value, trimmed
    SheetMmRect Rect; // on the paper
    long double RoundWidth = 0;
    long double RoundHeight = 0;
    QString HoleType;     // empty when the hole list is empty
    SheetMmRect HoleRect; // on the paper (the label's corner plus the hole offsets)
    long double HoleRoundWidth = 0;
    long double HoleRoundHeight = 0;
    bool operator==(const MixedLabel&) const = default;
};

// One entry per label 1 .. count (count clamped to 0 .. MaxSheetLabels). Values that are not numbers
// read as 0; CheckMixedLabels tells them apart.
std::vector<MixedLabel> ParseMixedLabels(const TVLMixLBLInfo& info, int count);

// Empty when the lists describe count labels (1 .. MaxSheetLabels): every length value is a number,
// the type and position and size lists hold at least one value, and every label has a positive width
// and height. Otherwise a short text saying what is wrong.
QString CheckMixedLabels(const TVLMixLBLInfo& info, int count);
