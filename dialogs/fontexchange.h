#pragma once
// Fonts between the objects (GDI fonts in points) and Qt's font dialog.
#include "platform/gdiobjects.h"

#include <QFont>

namespace dialogs {

// The font as the font dialog shows it: its face, points and style.
QFont DialogFontOf(const platform::GdiFont& font);
// The font the dialog gave, keeping base's colour, resolution and escapement.
platform::GdiFont GdiFontFrom(const QFont& chosen, const platform::GdiFont& base);
// A font of the given face and points at the screen's resolution, black.
platform::GdiFont MakeGdiFont(const QString& face, int points);

} // namespace dialogs
