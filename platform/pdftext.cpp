#include "platform/pdftext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

namespace platform {

namespace {

// The face that draws the blanks a text face cannot name; the project installs it.
const QString kBlankFamily = QStringLiteral("Liberation Sans");

// True when no code point below ch maps to ch's glyph in face, so the glyph reads back as ch.
bool namesItself(const QRawFont& face, QChar ch) {
    if (!face.isValid() || !face.supportsCharacter(ch)) return false;
    quint32 glyph = 0;
    int count = 1;
    if (!face.glyphIndexesForChars(&ch, 1, &glyph, &count) || glyph == 0) return false;
    std::vector<QChar> lower;
    lower.reserve(ch.unicode());
    for (char16_t c = 0; c < ch.unicode(); ++c) lower.emplace_back(c);
    std::vector<quint32> glyphs(lower.size());
    count = static_cast<int>(glyphs.size());
    face.glyphIndexesForChars(lower.data(), static_cast<int>(lower.size()), glyphs.data(), &count);
    for (int i = 0; i < count; ++i)
        if (glyphs[static_cast<std::size_t>(i)] == glyph) return false;
    return true;
}

// The underline, overline and strike-out of font over [x0, x1) of a baseline at y, as Qt draws
// them under the glyphs of a run.
void drawDecorations(QPainter& painter, const QFont& font, qreal x0, qreal x1, qreal y) {
    const QFontMetricsF metrics(font, painter.device());
    const qreal thickness = metrics.lineWidth();
    const auto line = [&](qreal offset) {
        painter.fillRect(QRectF(x0, y + offset - thickness / 2, x1 - x0, thickness), painter.pen().brush());
    };
    if (font.underline()) line(metrics.underlinePos());
    if (font.overline()) line(-metrics.overlinePos());
    if (font.strikeOut()) line(-metrics.strikeOutPos());
}

} // namespace

void drawReadableText(QPainter& painter, QPointF origin, const QFont& font, const QString& text) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Pdf || text.isRightToLeft()) {
        painter.setFont(font);
        painter.drawText(origin, text);
        return;
    }
    const QRawFont face = QRawFont::fromFont(font);
    // A line repeats its few kinds of blank: each is looked up in the face once.
    QHash<char16_t, bool> named;
    const auto faceNames = [&](QChar ch) {
        auto it = named.constFind(ch.unicode());
        if (it == named.constEnd()) it = named.insert(ch.unicode(), namesItself(face, ch));
        return *it;
    };
    std::vector<bool> apart(static_cast<std::size_t>(text.size()), false);
    bool anyApart = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isSpace() && !faceNames(ch)) apart[static_cast<std::size_t>(i)] = anyApart = true;
    }
    painter.setFont(font);
    if (!anyApart) {
        painter.drawText(origin, text);
        return;
    }

    // Every run sits where the whole line puts it.
    QTextLayout layout(text, font, painter.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QFont blankFont = font;
    blankFont.setFamilies({kBlankFamily});
    blankFont.setUnderline(false);
    blankFont.setOverline(false);
    blankFont.setStrikeOut(false);
    const QRawFont blankFace = QRawFont::fromFont(blankFont);

    for (qsizetype start = 0; start < text.size();) {
        const bool blanks = apart[static_cast<std::size_t>(start)];
        qsizetype end = start + 1;
        while (end < text.size() && apart[static_cast<std::size_t>(end)] == blanks) ++end;
        const QString run = text.mid(start, end - start);
        const qreal x = origin.x() + line.cursorToX(static_cast<int>(start));
        if (!blanks) {
            painter.drawText(QPointF(x, origin.y()), run);
        } else {
            drawDecorations(painter, font, x, origin.x() + line.cursorToX(static_cast<int>(end)), origin.y());
            QString named;
            for (const QChar ch : run) named.append(namesItself(blankFace, ch) ? ch : QChar(QChar::Space));
            painter.setFont(blankFont);
            painter.drawText(QPointF(x, origin.y()), named);
            painter.setFont(font);
        }
        start = end;
    }
}

} // namespace platform
