/*
 * Gives the place of the program's icon inside a user's data folder and the icon's own SVG bytes,
 * which the desktop setup writes there.
 */
#include "setup/programicon.h"

#include "platform/folders.h"

namespace setup {

// Example: dataHome "/home/u/.local/share" gives
// "/home/u/.local/share/icons/hicolor/scalable/apps/velmora-oravix.svg".
QString ProgramIconPath(const QString& dataHome) {
    // The file is named after kProgramIconName, so an icon lookup by that name in the hicolor
    // theme finds it.
    return platform::joinPath({dataHome, QStringLiteral("icons/hicolor/scalable/apps"),
                               QLatin1String(kProgramIconName) + QStringLiteral(".svg")});
}

// Every call returns the same fixed bytes of a 256 by 256 picture.
QByteArray ProgramIconSvg() {
    // The logo's disc with its hole, and a label being designed on it.
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="128" r="118" fill="#e8f0fb" stroke="#1f4e8c" stroke-width="12"/>
  <path d="M128 34 A94 94 0 0 1 222 128" fill="none" stroke="#7fa6d9" stroke-width="14" stroke-linecap="round"/>
  <path d="M128 222 A94 94 0 0 1 34 128" fill="none" stroke="#7fa6d9" stroke-width="14" stroke-linecap="round"/>
  <circle cx="128" cy="128" r="40" fill="#ffffff" stroke="#1f4e8c" stroke-width="10"/>
  <rect x="150" y="150" width="92" height="64" rx="10" fill="#1f4e8c"/>
  <rect x="164" y="166" width="64" height="10" rx="3" fill="#ffffff"/>
  <rect x="164" y="186" width="40" height="10" rx="3" fill="#ffffff"/>
</svg>
)");
}

} // namespace setup
