#include "sheet/sheetmixed.h"

#include "sheet/sheetnumber.h"

#include <algorithm>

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
    if (t == u"1" || t == u"2") return MixedShape::RoundRect;
    if (t == u"3") return MixedShape::Ellipse;
    return MixedShape::None;
}

namespace {

// Value i of a list, the last one for labels beyond its end, "" for an empty list.
const QString& valueAt(const QStringList& values, int i) {
    static const QString empty;
    if (values.isEmpty()) return empty;
    return values[std::min<qsizetype>(i, values.size() - 1)];
}

long double numberAt(const QStringList& values, int i) {
    return ParseSheetDecimal(valueAt(values, i)).value_or(0.0L);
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
    iType,
    iLeft,
    iTop,
    iHeight,
    iWidth,
    iRoundHeight,
    iRoundWidth,
    iHoleType,
    iHoleLeft,
    iHoleTop,
    iHoleHeight,
    iHoleWidth,
    iHoleRoundHeight,
    iHoleRoundWidth
};

} // namespace

std::vector<MixedLabel> ParseMixedLabels(const TVLMixLBLInfo& info, int count) {
    count = std::clamp(count, 0, MaxSheetLabels);
    const SplitLists l(info);
    std::vector<MixedLabel> labels;
    labels.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        MixedLabel m;
        m.Type = valueAt(l[iType], i);
        m.Rect = {numberAt(l[iLeft], i), numberAt(l[iTop], i), numberAt(l[iWidth], i),
                  numberAt(l[iHeight], i)};
        m.RoundWidth = numberAt(l[iRoundWidth], i);
        m.RoundHeight = numberAt(l[iRoundHeight], i);
        m.HoleType = valueAt(l[iHoleType], i);
        m.HoleRect = {m.Rect.Left + numberAt(l[iHoleLeft], i), m.Rect.Top + numberAt(l[iHoleTop], i),
                      numberAt(l[iHoleWidth], i), numberAt(l[iHoleHeight], i)};
        m.HoleRoundWidth = numberAt(l[iHoleRoundWidth], i);
        m.HoleRoundHeight = numberAt(l[iHoleRoundHeight], i);
        labels.push_back(m);
    }
    return labels;
}

QString CheckMixedLabels(const TVLMixLBLInfo& info, int count) {
    if (count < 1 || count > MaxSheetLabels)
        return QStringLiteral("라벨 수 %1은(는) 1에서 %2 사이여야 합니다.").arg(count).arg(MaxSheetLabels);
    const auto& keys = MixedListKeys();
    const SplitLists l(info);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const QString key = QString::fromLatin1(keys[k].key);
        if (k <= iWidth && l[k].isEmpty()) return QStringLiteral("%1 목록이 비어 있습니다.").arg(key);
        if (!keys[k].numeric) continue;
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
