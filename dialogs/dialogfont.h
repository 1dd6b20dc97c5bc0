#pragma once
// The font chooser's side of an object font: what the chooser is offered, and the object font its
// answer makes (the colour and resolution stay, as the font dialog does not show them).
#include "platform/gdiobjects.h"

#include <QFont>

namespace dialogs {

// A point-sized font of the face, size and style bits.
QFont OfferedFont(const platform::GdiFont& font);
// current with the chosen face, size and style bits.
platform::GdiFont ChosenFont(const QFont& chosen, const platform::GdiFont& current);

} // namespace dialogs
