#pragma once
// Names that come from the update server or from the update work list end up as file names in our
// folders; only a plain name (no folder part, no "..", nothing a path could be built from) is used.
#include <QString>

namespace common {

bool IsPlainFileName(const QString& name);

} // namespace common
