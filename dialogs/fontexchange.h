#pragma once
// Fonts between the objects (GDI fonts in points) and Qt's font dialog, and the lines of a
// chooser's result memo.
#include "dialogs/dialogfont.h"
#include "platform/gdiobjects.h"

#include <QFont>
#include <QStringList>
#include <optional>

class QPlainTextEdit;
class QWidget;

namespace dialogs {

// A font of the given face and points at the screen's resolution, black.
platform::GdiFont MakeGdiFont(const QString& face, int points);
// The memo's lines; none for an empty memo.
QStringList MemoLines(const QPlainTextEdit& memo);

} // namespace dialogs
