#pragma once
// The font faces the designs name ("Arial", "굴림", ...) mapped onto the faces the project installs
// (Liberation and Nanum), so text measures the same on every machine.
#include <QString>
#include <utility>
#include <vector>

namespace platform {

// The table: design face -> installed face.
const std::vector<std::pair<QString, QString>>& fontSubstitutionTable();

// Registers the table with Qt (QFont::insertSubstitution); call once after the application exists.
void installFontSubstitutions();

} // namespace platform
