/*
 * Builds a black GDI font from a face name and point size, and splits a plain-text memo into its
 * lines.
 */
#include "dialogs/fontexchange.h"

#include "dialogs/dialogframe.h"

#include <QPlainTextEdit>

namespace dialogs {

platform::GdiFont MakeGdiFont(const QString& face, int points) {
    platform::GdiFont font;
    font.name = face;
    font.setSize(points);
    font.color = platform::clBlack;
    return font;
}

QStringList MemoLines(const QPlainTextEdit& memo) {
    const QString text = memo.toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo returns an empty list
    // instead.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace dialogs
