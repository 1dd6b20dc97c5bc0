#include "print/wordartrender.h"

#include "platform/rounding.h"
#include "print/vlpobjects.h"
#include "print/vlptextobjects.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform;

namespace print {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

long double radians(long double degrees) {
    return degrees * kPi / 180.0L;
}

long double tenthsToRadians(long double tenths) {
    return radians(tenths / 10.0L);
}

void setTextColor(GdiCanvas& canvas, TColor color) {
    GdiFont f = canvas.font();
    f.color = color;
    canvas.setFont(f);
}

void setEscapement(GdiCanvas& canvas, int tenths) {
    GdiFont f = canvas.font();
    f.escapement = tenths;
    canvas.setFont(f);
}

// Whether the copies of a text can be drawn from one shaping of it: a raster device painted without
// a world transform, outside a path, on a transparent text background, with the text placed by
// the top-left corner of its cell and without underline or strike-out (glyphs carry no lines).
// Printers, PDF files and recorded pictures take each copy as text.
bool drawsCopiesFromGlyphs(GdiCanvas& canvas) {
    if (canvas.inPath() || canvas.bkMode() == OPAQUE || canvas.textAlign() != 0) return false;
    if (canvas.font().style & (fsUnderline | fsStrikeOut)) return false;
    const QPainter& painter = canvas.painter();
    const QPaintDevice* device = painter.device();
    if (!device || !painter.worldTransform().isIdentity()) return false;
    const int type = device->devType();
    return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

// A text shaped into glyphs, and where its baseline starts from the cell's top-left corner.
struct ShapedText {
    QList<QGlyphRun> Runs;
    QPointF Baseline;
};

// Circle text shapes the same few letters for every object on every repaint: the shapings are kept
// by font and text (GUI thread only, as all drawing), a bounded number of them.
const ShapedText& shaped(const GdiFont& font, const QFont& qf, const QString& text) {
    static QHash<QString, ShapedText> kept;
    constexpr qsizetype kKept = 2048;
    const QString key = qf.key() + QChar(0x1F) + QString::number(fontAscentOf(font)) + QChar(0x1F) + text;
    if (const auto it = kept.constFind(key); it != kept.constEnd()) return *it;
    if (kept.size() >= kKept) kept.clear();
    ShapedText result;
    QTextLayout layout(text, qf);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        result.Runs = line.glyphRuns();
        result.Baseline = QPointF(-line.position().x(), fontAscentOf(font) - line.ascent());
    }
    return *kept.insert(key, std::move(result));
}

// The copies of text (the text itself last) drawn from its glyphs shaped once, as the canvas draws
// text: the cell's top-left corner at the reference point, turned by the escapement about it.
void drawCopiesFromGlyphs(GdiCanvas& canvas, const std::vector<TWordArtShadowCopy>& copies, QPoint at,
                          const QString& text, const GdiRect* clip) {
    QPainter& painter = canvas.painter();
    const GdiFont& font = canvas.font();
    const QFont qf = keptQFontOf(font, painter.testRenderHint(QPainter::TextAntialiasing));
    const ShapedText& shape = shaped(font, qf, text);
    if (shape.Runs.isEmpty()) return;
    const QList<QGlyphRun>& runs = shape.Runs;
    const QPointF& baseline = shape.Baseline;
    painter.save();
    if (clip)
        painter.setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()), Qt::IntersectClip);
    for (const TWordArtShadowCopy& copy : copies) {
        QTransform turn;
        turn.translate(at.x() + copy.Offset.x(), at.y() - copy.Offset.y());
        if (font.escapement != 0) turn.rotate(-font.escapement / 10.0);
        painter.setTransform(turn);
        painter.setPen(toQColor(copy.Color));
        for (const QGlyphRun& run : runs) painter.drawGlyphRun(baseline, run);
    }
    painter.restore();
}

// The shadow copies and then the text itself at one reference point (y down on the canvas).
void drawWithShadow(GdiCanvas& canvas, const TWordArtStyle& style, const TShadowPixels& pixels,
                    long double direction, QPoint at, const QString& text, const GdiRect* clip) {
    const TColor textColor = canvas.font().color;
    const auto draw = [&](QPoint p) {
        if (clip)
            canvas.textRect(*clip, p.x(), p.y(), text);
        else
            canvas.textOut(p.x(), p.y(), text);
    };
    const std::vector<TWordArtShadowCopy> copies = WordArtShadowCopies(style, direction, pixels);
    // A stepped shadow repeats the text many times: on the screen it is shaped once for all copies.
    if (copies.size() > 1 && drawsCopiesFromGlyphs(canvas)) {
        std::vector<TWordArtShadowCopy> all = copies;
        all.push_back({QPoint(0, 0), textColor});
        drawCopiesFromGlyphs(canvas, all, at, text, clip);
        return;
    }
    for (const TWordArtShadowCopy& copy : copies) {
        setTextColor(canvas, copy.Color);
        draw({at.x() + copy.Offset.x(), at.y() - copy.Offset.y()});
    }
    setTextColor(canvas, textColor);
    draw(at);
}

void drawAlongLine(GdiCanvas& canvas, const QString& text, const TWordArtStyle& style, const GdiRect& box,
                   const TShadowPixels& pixels) {
    const QPoint start = WordArtLineStart({box.width(), box.height()}, canvas.textExtent(text), style.Angle);
    setEscapement(canvas, Round(static_cast<long double>(style.Angle) * 10));
    const long double direction = radians(static_cast<long double>(style.Angle) + style.ShadowAngle);
    drawWithShadow(canvas, style, pixels, direction, {box.left + start.x(), box.top + start.y()}, text, &box);
}

void drawAroundCircle(GdiCanvas& canvas, const QString& text, const TWordArtStyle& style, const GdiRect& box,
                      const TShadowPixels& pixels) {
    const QSize extent = canvas.textExtent(text);
    const int radius = std::min(box.width(), box.height()) / 2;
    const auto width = [&](const QString& letter) { return canvas.textExtent(letter).width(); };
    for (const TWordArtLetter& letter : WordArtCircleLayout(text, extent.width(), extent.height(), radius,
                                                            style.RotateAngle, style.ArcDirection, width)) {
        setEscapement(canvas, letter.Escapement);
        const long double direction =
            tenthsToRadians(static_cast<long double>(letter.Escapement) + style.ShadowAngle * 10.0L);
        drawWithShadow(canvas, style, pixels, direction,
                       {box.left + letter.Position.x(), box.top + letter.Position.y()}, letter.Text, nullptr);
    }
}

} // namespace

std::vector<TWordArtShadowCopy> WordArtShadowCopies(const TWordArtStyle& style, long double direction,
                                                    const TShadowPixels& pixels) {
    std::vector<TWordArtShadowCopy> copies;
    if (!style.ShowShadow) return copies;
    const long double cosine = std::cos(direction), sine = std::sin(direction);
    const auto offsetAt = [&](long double d) { return QPoint(Round(cosine * d), Round(sine * d)); };
    if (!style.Shadow3D) {
        copies.push_back({offsetAt(pixels(style.ShadowDistance)), style.ShadowColor});
        return copies;
    }
    const int steps = std::min(style.Total3DStep, kMaxWordArt3DSteps);
    if (steps < 2) return copies;
    QPoint previous(0, 0);
    for (int n = steps - 1; n >= 1; --n) {
        const QPoint offset = offsetAt(pixels(style.ShadowDistance / (steps - 1) * n));
        if (offset == previous) continue;
        previous = offset;
        copies.push_back({offset, StepColor(style.Shadow3DColor, style.ShadowColor, steps - 1, n)});
    }
    return copies;
}

QPoint WordArtLineStart(QSize box, QSize text, int angle) {
    const long double a = radians(angle);
    const long double w = text.width();
    const long double h = text.height();
    return {Trunc((box.width() - w * std::cos(a) - h * std::sin(a)) / 2),
            Trunc((box.height() - h * std::cos(a) + w * std::sin(a)) / 2)};
}

QStringList WordArtCharacters(const QString& text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out << text.mid(i, 2);
            ++i;
        } else {
            out << QString(text.at(i));
        }
    }
    return out;
}

std::vector<TWordArtLetter> WordArtCircleLayout(const QString& text, int textWidth, int textHeight,
                                                int radius, int rotateAngle, std::uint8_t arcDirection,
                                                const std::function<int(const QString&)>& width) {
    std::vector<TWordArtLetter> letters;
    // The length of the circle through the middle of the letters; a circle too small for the
    // text's height has none to lay them on (and the angles below would divide by it).
    const long double length = (radius - textHeight / 2.0L) * 2 * kPi;
    if (radius <= 0 || !(length > 0)) return letters;
    const auto at = [&](long double tenths, long double r) {
        return QPoint(radius + Round(r * std::cos(tenthsToRadians(tenths))),
                      radius - Round(r * std::sin(tenthsToRadians(tenths))));
    };
    long double a =
        static_cast<long double>(rotateAngle) * 10 + 900 + Round(textWidth * 3600.0L / length / 2);
    const QStringList characters = WordArtCharacters(text);
    if (arcDirection == 0) {
        for (const QString& c : characters) {
            const int cw = width(c);
            const long double e = a - Round(cw * 1800.0L / length) - 900;
            letters.push_back({c, Round(e), at(a, radius)});
            a -= Round(cw * 3600.0L / length);
        }
    } else {
        const int inner = radius - textHeight;
        for (qsizetype i = characters.size() - 1; i >= 0; --i) {
            const int cw = width(characters.at(i));
            a -= Round(cw * 3600.0L / length);
            const long double e = a + Round(cw * 1800.0L / length) - 2700;
            letters.push_back({characters.at(i), Round(e), at(a, inner)});
        }
    }
    return letters;
}

void DrawWordArt(GdiCanvas& canvas, const QString& text, const TWordArtStyle& style, const GdiRect& box,
                 const TShadowPixels& pixels) {
    if (text.trimmed().isEmpty()) return;
    const GdiFont own = canvas.font();
    if (style.WordartType == 0)
        drawAlongLine(canvas, text, style, box, pixels);
    else if (style.WordartType == 1)
        drawAroundCircle(canvas, text, style, box, pixels);
    canvas.setFont(own);
}

} // namespace print
