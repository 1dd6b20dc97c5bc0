/*
 * Keeps one flag per label of a sheet in a list sized to the clamped label count, with label n at
 * index n - 1. For example, with count 3, labels 0 and 4 read false, and setting them changes
 * nothing.
 */
#include "files/labelkinds.h"

#include "sheet/sheetinfo.h"

#include <algorithm>

namespace files {

std::vector<bool> NewLabelKinds(int labelCount) {
    return std::vector<bool>(static_cast<std::size_t>(std::clamp(labelCount, 0, MaxSheetLabels)), false);
}

bool LabelKindCurrent(const std::vector<bool>& kinds, int label) {
    return label >= 1 && static_cast<std::size_t>(label) <= kinds.size() &&
           kinds[static_cast<std::size_t>(label - 1)];
}

void SetLabelKindCurrent(std::vector<bool>& kinds, int label) {
    if (label >= 1 && static_cast<std::size_t>(label) <= kinds.size())
        kinds[static_cast<std::size_t>(label - 1)] = true;
}

} // namespace files
