#pragma once
// The label-kind list of a design read from a version-6 file: one entry per label of its sheet
// (index label - 1), true once that label's file holds current kind codes. Sized by the sheet's
// label count, whatever labels the file held; numbers outside it read false and are not written.
#include <vector>

namespace files {

std::vector<bool> NewLabelKinds(int labelCount);
bool LabelKindCurrent(const std::vector<bool>& kinds, int label);
void SetLabelKindCurrent(std::vector<bool>& kinds, int label);

} // namespace files
