#pragma once
// Line breaking and measuring of the text objects on the design surface. The lines are exactly
// those the print engine's text boxes wrap, by the same routine (WrapPrintLines): a line ends where
// the text no longer fits, back after the last blank that fits when breaking by words, and always
// at "|", which is consumed; every line takes at least one character (a surrogate pair whole).
#include "platform/gdiobjects.h"

#include <QString>
#include <QStringList>

// Every line of lines wrapped into maxWidth pixels of the font: an empty one stays one empty
// line.
void WrapLines(const QStringList& lines, QStringList& out, const platform::GdiFont& font, bool byWord,
               int maxWidth);

namespace objects {

// The pixel height of a block of n lines with line height h and line spacing p: n x h + (n - 1) x p
// when wordWrapBase is 1, else (n - 1) x p + h; never negative.
int TextBlockHeight(qsizetype n, int h, int p, int wordWrapBase);
// How far the top of line i + 1 lies below that of line i.
int TextLinePitch(int h, int p, int wordWrapBase);
// The widest of the lines in the font's pixels (0 for none).
int WidestTextLine(const QStringList& lines, const platform::GdiFont& font);
// A width at which WrapLines breaks the paragraph at its "|" and nowhere else. A line that
// ends at a "|" must take the "|" in; breaking by words, where a blank before the "|" would pull
// the line back, it must also take in the word that follows the "|".
int UnbrokenWidth(const QString& paragraph, const platform::GdiFont& font, bool byWord);

} // namespace objects
