#pragma once
// Texts from outside (a design's names, a file's name) shown in the window's own lines: captions,
// the status bar, headers, menus, message boxes. A text is cut to what can be shown before any of
// it is measured or shaped, so a name of megabytes costs what a line costs.
#include <QFontMetrics>
#include <QString>

namespace common {

// More characters than any one line of a window shows.
inline constexpr qsizetype kChromeTextChars = 1024;

// text, or its first maxChars characters and "…" (never splitting a surrogate pair).
QString PreCutText(const QString& text, qsizetype maxChars = kChromeTextChars);
// text cut to width pixels in metrics' font, "…" at the end where it was cut.
QString FittedText(const QString& text, const QFontMetrics& metrics, int width);

} // namespace common
