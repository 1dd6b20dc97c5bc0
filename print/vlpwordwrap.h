#pragma once
// The word wrap of text boxes, used both to measure and to draw them, on paper and on the screen.
// It breaks where the text no longer fits, back at the last blank when asked to, and always at "|"
// (which is consumed). It never breaks anywhere else: Hangul syllables stay together unless a
// single word is wider than the line, when the line takes as many characters as fit (at least one,
// a surrogate pair whole).
//
// Each line is measured through a window a little longer than the line being built, never through
// the whole rest of the text, so a long text costs time in proportion to its length.
#include "platform/gdiobjects.h"

#include <QString>
#include <QStringList>

// Appends the wrapped lines of one line of text; maxWidth in pixels of the font.
void WrapPrintText(const QString& text, QStringList& lines, const platform::GdiFont& font, bool breakAtBlanks,
                   int maxWidth);
// Each line of source: an empty one appended as it is, any other through WrapPrintText.
void WrapPrintLines(const QStringList& source, QStringList& lines, const platform::GdiFont& font,
                    bool breakAtBlanks, int maxWidth);

namespace print {

// How many characters from the start of piece fit into the line.
using TextFit = platform::TextFit;

// WrapPrintText measuring with fitOf: the lines are those of a fit asked of the whole rest of the
// text at every line, as long as a longer text never fits where a shorter start of it does not.
void WrapPrintTextBy(const QString& text, QStringList& lines, const TextFit& fitOf, bool breakAtBlanks);
// The text split at its line breaks (CR LF, LF or CR), as a string list reads it: an empty text has
// no lines and a final line break adds no empty line.
QStringList SplitTextLines(const QString& text);

} // namespace print
