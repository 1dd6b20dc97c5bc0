/*
 * Turns the slash-separated per-label lists of a mixed sheet into one MixedLabel per label, and
 * checks them. A fixed key table ties each catalogue key to a member of TVLMixLBLInfo. SplitLists
 * splits all fourteen lists once, in that order, and ListIndex names the same positions, so the
 * table and the enum must stay in step. labelAt builds one label, and the parsing, lookup and
 * check functions all go through it.
 */
#include "sheet/sheetmixed.h"

#include "sheet/sheetnumber.h"

#include <algorithm>

namespace sheet {

// The entry order must match ListIndex below; numeric is false only for the two type lists, which
// are never parsed as numbers.
const std::array<MixedListKey, 14>& MixedListKeys() {
    static const std::array<MixedListKey, 14> keys{{
        {"LABL_TYPE", &TVLMixLBLInfo::LabelTypes, false},
        {"MAGN_LEFT", &TVLMixLBLInfo::Lefts, true},
        {"MAGN_TOPX", &TVLMixLBLInfo::Tops, true},
        {"LABL_HIGT", &TVLMixLBLInfo::Heights, true},
        {"LABL_WIDT", &TVLMixLBLInfo::Widths, true},
        {"ROND_HIGT", &TVLMixLBLInfo::RoundHeights, true},
        {"ROND_WIDT", &TVLMixLBLInfo::RoundWidths, true},
        {"HOLE_TYPE", &TVLMixLBLInfo::HoleTypes, false},
        {"HOLE_LEFT", &TVLMixLBLInfo::HoleLefts, true},
        {"HOLE_TOPX", &TVLMixLBLInfo::HoleTops, true},
        {"HOLE_HIGT", &TVLMixLBLInfo::HoleHeights, true},
        {"HOLE_WIDT", &TVLMixLBLInfo::HoleWidths, true},
        {"HOLO_HIGT", &TVLMixLBLInfo::HoleRoundHeights, true},
        {"HOLO_WIDT", &TVLMixLBLInfo::HoleRoundWidths, true},
    }};
    return keys;
}

QStringList SplitMixedList(const QString& list) {
    QStringList values = list.split(u'/');
    // The "/" behind the last value leaves one empty piece; a text after it is one more value.
    if (!values.isEmpty() && values.last().trimmed().isEmpty()) values.removeLast();
    for (QString& v : values) v = v.trimmed();
    return values;
}

MixedShape MixedShapeOf(const QString& type) {
    const QString t = type.trimmed();
    if (t == u"1" || t == u"2") return MixedShape::kRoundRect;
    if (t == u"3") return MixedShape::kEllipse;
    return MixedShape::kNone;
}

namespace {

// Value i of a list, the last one for labels beyond its end, "" for an empty list.
const QString& valueAt(const QStringList& values, int i) {
    static const QString empty;
    if (values.isEmpty()) return empty;
    // Clamping the index repeats the last value: with values 5 and 7, labels 0, 1 and 2 get 5, 7
    // and 7.
    return values[std::min<qsizetype>(i, values.size() - 1)];
}

// Value i as a number: 0 for an empty value; 0 and numbers cleared for a text that is no number.
long double numberAt(const QStringList& values, int i, bool& numbers) {
    const QString& text = valueAt(values, i);
    // Returns early because ParseSheetDecimal rejects an empty text and would otherwise clear the
    // flag.
    if (text.isEmpty()) return 0;
    const std::optional<long double> value = ParseSheetDecimal(text);
    if (!value) numbers = false;
    return value.value_or(0.0L);
}

struct SplitLists {
    std::array<QStringList, 14> lists;
    explicit SplitLists(const TVLMixLBLInfo& info) {
        const auto& keys = MixedListKeys();
        for (std::size_t k = 0; k < keys.size(); ++k) lists[k] = SplitMixedList(info.*keys[k].member);
    }
    const QStringList& operator[](std::size_t k) const { return lists[k]; }
};

enum ListIndex : std::size_t {
    kType,
    kLeft,
    kTop,
    kHeight,
    kWidth,
    kRoundHeight,
    kRoundWidth,
    kHoleType,
    kHoleLeft,
    kHoleTop,
    kHoleHeight,
    kHoleWidth,
    kHoleRoundHeight,
    kHoleRoundWidth
};

// Label i (from 0) of the split lists.
MixedLabel labelAt(const SplitLists& l, int i) {
    MixedLabel m;
    // These are references into the result, so numberAt clears LabelNumbers or HoleNumbers
    // directly when a value fails to parse.
    bool& own = m.LabelNumbers;
    bool& hole = m.HoleNumbers;
    m.Type = valueAt(l[kType], i);
    // SheetMmRect runs Left, Top, Width, Height, so width is taken before height here, unlike the
    // list order.
    m.Rect = {numberAt(l[kLeft], i, own), numberAt(l[kTop], i, own), numberAt(l[kWidth], i, own),
              numberAt(l[kHeight], i, own)};
    m.RoundWidth = numberAt(l[kRoundWidth], i, own);
    m.RoundHeight = numberAt(l[kRoundHeight], i, own);
    m.HoleType = valueAt(l[kHoleType], i);
    m.HoleLeft = numberAt(l[kHoleLeft], i, hole);
    m.HoleTop = numberAt(l[kHoleTop], i, hole);
    // The hole's paper position adds its offsets to the label's corner: a label at 10, 20 with
    // hole offsets 3, 4 has its hole at 13, 24.
    m.HoleRect = {m.Rect.Left + m.HoleLeft, m.Rect.Top + m.HoleTop, numberAt(l[kHoleWidth], i, hole),
                  numberAt(l[kHoleHeight], i, hole)};
    m.HoleRoundWidth = numberAt(l[kHoleRoundWidth], i, hole);
    m.HoleRoundHeight = numberAt(l[kHoleRoundHeight], i, hole);
    return m;
}

} // namespace

std::vector<MixedLabel> ParseMixedLabels(const TVLMixLBLInfo& info, int count) {
    // A negative count gives an empty vector, and 600 gives 500 entries.
    count = std::clamp(count, 0, MaxSheetLabels);
    const SplitLists l(info);
    std::vector<MixedLabel> labels;
    labels.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) labels.push_back(labelAt(l, i));
    return labels;
}

std::optional<MixedLabel> MixedLabelAt(const TVLSheetInfo& sheet, int label) {
    if (label < 1 || label > std::min(sheet.MixedLabelCnt, MaxSheetLabels)) return std::nullopt;
    return labelAt(SplitLists(sheet.MixedLabelInfo), label - 1);
}

QString CheckMixedLabels(const TVLMixLBLInfo& info, int count) {
    if (count < 1 || count > MaxSheetLabels)
        return QStringLiteral("라벨 수 %1은(는) 1에서 %2 사이여야 합니다.").arg(count).arg(MaxSheetLabels);
    const auto& keys = MixedListKeys();
    const SplitLists l(info);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const QString key = QString::fromLatin1(keys[k].key);
        // Only the first five lists (type, left, top, height, width) must hold a value; the
        // rounding and hole lists may be empty.
        if (k <= kWidth && l[k].isEmpty()) return QStringLiteral("%1 목록이 비어 있습니다.").arg(key);
        if (!keys[k].numeric) continue;
        // Every value is checked, including values beyond count; an empty piece, as in the middle
        // of "1//2", is rejected here although numberAt would read it as 0.
        for (const QString& v : l[k])
            if (!ParseSheetDecimal(v))
                return QStringLiteral("%1 목록의 값 \"%2\"은(는) 숫자가 아닙니다.").arg(key, v);
    }
    const std::vector<MixedLabel> labels = ParseMixedLabels(info, count);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].Rect.Width <= 0 || labels[i].Rect.Height <= 0)
            return QStringLiteral("%1번 라벨의 크기가 0 이하입니다.").arg(i + 1);
    return {};
}

} // namespace sheet
