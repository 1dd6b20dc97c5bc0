#pragma once
// Text on a PDF page that reads back as the characters drawn.
//
// Qt's PDF engine tells readers what a glyph says by the lowest code point its font maps to that
// glyph. The Nanum faces map the control codes to their blank glyph, so a blank drawn in them
// reads back as U+0001 and copying or searching the page fails. Such blanks are drawn in a face
// that names its blank glyph by the blank itself; a blank shows nothing, so the page looks the
// same. Every other device draws the text unchanged.
#include <QPointF>
#include <QString>

class QFont;
class QPainter;

namespace platform {

// Draws text in font with the start of its baseline at origin, as QPainter::drawText does.
void drawReadableText(QPainter& painter, QPointF origin, const QFont& font, const QString& text);

} // namespace platform
