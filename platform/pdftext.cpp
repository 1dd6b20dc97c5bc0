#include "platform/pdftext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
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

// A glyph run placed along the baseline: its glyphs' positions start at 0, so that the painter puts
// its underline and strike-out under these glyphs (it draws them from the run's position).
struct PdfRun {
    qreal x = 0;
    QGlyphRun glyphs;
};

// A piece of a text in a decorated font, drawn as a text: Qt ends the underline of a glyph run at its
// last glyph's rounded advance, a hair off the end of the same text drawn as text.
struct PdfPiece {
    qreal x = 0;
    QString text;
    QFont font;
};

// A text as it goes on a PDF page in one font, laid out once: glyph runs, or pieces for a decorated
// font, placed from the start of the baseline, and the decorations of the blanks drawn in the blank
// face (Qt draws those of the other runs with them).
struct PdfLine {
    std::vector<PdfRun> runs;
    std::vector<PdfPiece> pieces;
    std::vector<std::pair<qreal, qreal>> blankDecorations; // [x0, x1) along the baseline
};

// A run's glyphs moved by dx.
QList<QPointF> shifted(const QList<QPointF>& positions, qreal dx) {
    QList<QPointF> result;
    result.reserve(positions.size());
    for (const QPointF& p : positions) result.append(QPointF(p.x() + dx, p.y()));
    return result;
}

// The glyph runs of text in font on device, from the start of the baseline at x.
void appendRuns(std::vector<PdfRun>& runs, const QString& text, const QFont& font, QPaintDevice* device,
                qreal x) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    line.setPosition(QPointF(0, -line.ascent()));
    for (QGlyphRun& run : line.glyphRuns()) {
        if (run.positions().isEmpty()) continue;
        const qreal start = run.positions().first().x();
        run.setPositions(shifted(run.positions(), -start));
        runs.push_back({x + start, run});
    }
}

// What a face says about its blanks, looked up once per face: a sheet draws the same few fonts on
// every label.
class FaceBlanks {
public:
    explicit FaceBlanks(const QFont& font) : face_(QRawFont::fromFont(font)) {}
    bool names(QChar ch) {
        auto it = named_.constFind(ch.unicode());
        if (it == named_.constEnd()) it = named_.insert(ch.unicode(), namesItself(face_, ch));
        return *it;
    }

private:
    QRawFont face_;
    QHash<char16_t, bool> named_;
};

// Runs in one face one after the other become one: each run on a PDF page costs a text object of
// its own with its colour and state, and a line broken at its blanks would have many.
std::vector<PdfRun> merged(const std::vector<PdfRun>& runs) {
    std::vector<PdfRun> result;
    for (const PdfRun& run : runs) {
        if (!result.empty()) {
            PdfRun& last = result.back();
            if (last.glyphs.rawFont() == run.glyphs.rawFont() && last.glyphs.flags() == run.glyphs.flags()) {
                last.glyphs.setGlyphIndexes(last.glyphs.glyphIndexes() + run.glyphs.glyphIndexes());
                last.glyphs.setPositions(last.glyphs.positions() +
                                         shifted(run.glyphs.positions(), run.x - last.x));
                continue;
            }
        }
        result.push_back(run);
    }
    return result;
}

PdfLine layOut(QPaintDevice* device, const QFont& font, const QString& text, FaceBlanks& faceBlanks,
               FaceBlanks& blankFaceBlanks, const QFont& blankFont) {
    PdfLine result;
    std::vector<bool> apart(static_cast<std::size_t>(text.size()), false);
    bool anyApart = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isSpace() && !faceBlanks.names(ch)) apart[static_cast<std::size_t>(i)] = anyApart = true;
    }
    const bool decorated = font.underline() || font.overline() || font.strikeOut();
    const auto append = [&](const QString& piece, const QFont& pieceFont, qreal x) {
        if (decorated)
            result.pieces.push_back({x, piece, pieceFont});
        else
            appendRuns(result.runs, piece, pieceFont, device, x);
    };
    if (!anyApart) {
        append(text, font, 0);
        return result;
    }
    // Every run sits where the whole line puts it.
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    for (qsizetype start = 0; start < text.size();) {
        const bool blanks = apart[static_cast<std::size_t>(start)];
        qsizetype end = start + 1;
        while (end < text.size() && apart[static_cast<std::size_t>(end)] == blanks) ++end;
        const QString run = text.mid(start, end - start);
        const qreal x = line.cursorToX(static_cast<int>(start));
        if (!blanks) {
            append(run, font, x);
        } else {
            if (decorated) result.blankDecorations.emplace_back(x, line.cursorToX(static_cast<int>(end)));
            QString named;
            for (const QChar ch : run) named.append(blankFaceBlanks.names(ch) ? ch : QChar(QChar::Space));
            append(named, blankFont, x);
        }
        start = end;
    }
    result.runs = merged(result.runs);
    return result;
}

// Lines laid out before, by font, device resolution and text: the same captions go on every label of
// a sheet and on every copy. GUI thread only, as all painting.
class PdfLines {
public:
    const PdfLine& of(QPaintDevice* device, const QFont& font, const QString& text) {
        const Key key{font, device->logicalDpiX(), device->logicalDpiY(), text};
        if (const auto it = lines_.constFind(key); it != lines_.constEnd()) return *it;
        if (lines_.size() >= kMaxLines) lines_.clear();
        if (faces_.size() >= kMaxFaces) faces_.clear();
        QFont blankFont = font;
        blankFont.setFamilies({kBlankFamily});
        blankFont.setUnderline(false);
        blankFont.setOverline(false);
        blankFont.setStrikeOut(false);
        for (const QFont& f : {font, blankFont})
            if (!faces_.contains(f)) faces_.emplace(f, f);
        // Looked up after both are in: an insertion may move the others.
        FaceBlanks& face = *faces_.find(font);
        FaceBlanks& blankFace = *faces_.find(blankFont);
        return *lines_.insert(key, layOut(device, font, text, face, blankFace, blankFont));
    }

private:
    struct Key {
        QFont font;
        int dpiX;
        int dpiY;
        QString text;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.font, key.dpiX, key.dpiY, key.text);
    }

    static constexpr qsizetype kMaxLines = 4096;
    static constexpr qsizetype kMaxFaces = 64;
    QHash<Key, PdfLine> lines_;
    QHash<QFont, FaceBlanks> faces_;
};

} // namespace

void drawReadableText(QPainter& painter, QPointF origin, const QFont& font, const QString& text) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Pdf || text.isRightToLeft()) {
        painter.setFont(font);
        painter.drawText(origin, text);
        return;
    }
    static auto* const lines = new PdfLines; // kept for the program's life
    const PdfLine& line = lines->of(painter.device(), font, text);
    for (const PdfRun& run : line.runs) painter.drawGlyphRun(origin + QPointF(run.x, 0), run.glyphs);
    for (const PdfPiece& piece : line.pieces) {
        painter.setFont(piece.font);
        painter.drawText(QPointF(origin.x() + piece.x, origin.y()), piece.text);
    }
    for (const auto& [x0, x1] : line.blankDecorations)
        drawDecorations(painter, font, origin.x() + x0, origin.x() + x1, origin.y());
}

} // namespace platform
