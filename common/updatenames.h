#pragma once
// Names that come from the update server or from the update work list end up as file names in our
// folders; only a plain name (no folder part, no "..", nothing a path could be built from) is used.
// Some plain names are the programs' own: the files they run or load, and the files they keep in a
// Temp folder, which no update may take the place of.
#include "common/reservednames.h"

#include <QLatin1String>
#include <QString>

namespace common {

// The plug-ins the designer loads from its own folder.
inline constexpr QLatin1String kWebPagesPluginName("liboravix-webpages.so");
inline constexpr QLatin1String kMagickPluginName("liboravix-magick.so");

bool IsPlainFileName(const QString& name);

} // namespace common
