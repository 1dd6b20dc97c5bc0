#pragma once
// The font chooser's side of an object font: what the chooser is offered (the face drawn for its
// name, in points), and the object font its answer makes, which keeps its colour, resolution and
// turn and, while the face is not changed, the name it is stored under.
#include "platform/gdiobjects.h"

#include <QFont>
#include <optional>

class QWidget;

namespace dialogs {

QFont ChooserFont(const platform::GdiFont& font);
platform::GdiFont FontFromChooser(const QFont& chosen, const platform::GdiFont& current);
// Offers another font through ChooseFont; on OK font takes the choice, which is also given. The
// font stays as it is when the user cancels.
std::optional<QFont> ChooseTextFont(platform::GdiFont& font, QWidget* parent);

} // namespace dialogs
