#pragma once
// Fonts between the objects (GDI fonts in points) and Qt's font dialog, and the lines of a
// chooser's result memo.
#include "platform/gdiobjects.h"

#include <QFont>
#include <QStringList>
#include <optional>

class QPlainTextEdit;
class QWidget;

namespace dialogs {

// The font as the font dialog shows it: its face, points and style.
QFont DialogFontOf(const platform::GdiFont& font);
// The font the dialog gave, keeping base's colour, resolution and escapement.
platform::GdiFont GdiFontFrom(const QFont& chosen, const platform::GdiFont& base);
// A font of the given face and points at the screen's resolution, black.
platform::GdiFont MakeGdiFont(const QString& face, int points);
// Offers font in the font dialog (ChooseFont); on OK font takes the choice, which is also given.
std::optional<QFont> ChooseGdiFont(platform::GdiFont& font, QWidget* parent);
// The memo's lines; none for an empty memo.
QStringList MemoLines(const QPlainTextEdit& memo);

} // namespace dialogs
