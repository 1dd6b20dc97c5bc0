#pragma once
// The program's icon: the disc label of its logo as a scalable picture, installed into the user's
// icon theme beside the desktop entry and set on the program's windows.
#include <QByteArray>
#include <QString>

namespace setup {

// The name the desktop entry's Icon line and the theme's file use.
inline constexpr char kProgramIconName[] = "velmora-oravix";

// <dataHome>/icons/hicolor/scalable/apps/velmora-oravix.svg: the icon in the user's theme.
QString ProgramIconPath(const QString& dataHome);

// The icon as SVG text.
QByteArray ProgramIconSvg();

} // namespace setup
