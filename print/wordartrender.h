#pragma once
// The one renderer of word art: the text along a straight line turned by an angle, or letter by
// letter around a circle, with a flat shadow or a stepped 3D shadow. The word-art print object,
// the word-art and custom-word objects on the design surface and in thumbnails, and the dialogs'
// previews all draw through it, so what the screen shows is what the printer prints.
#include "platform/gdicanvas.h"
#include "platform/gdicolor.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace print {

// What decides the drawing besides the text, the canvas font and the box.
struct TWordArtStyle {
    std::uint8_t WordartType = 0;  // 0 along a straight line, 1 around a circle
    int Angle = 0;                 // degrees: turn of the line, counter-clockwise
    int RotateAngle = 0;           // degrees: the circle text's middle lies at RotateAngle + 90
    std::uint8_t ArcDirection = 0; // 0 clockwise on the outer circle, 1 counter-clockwise inside
    bool ShowShadow = false;
    platform::TColor ShadowColor = platform::clSilver; // the flat shadow; the far end of the 3D one
    int ShadowAngle = 0;                               // degrees, relative to the text direction
    long double ShadowDistance = 0;                    // millimetres
    bool Shadow3D = false;
    platform::TColor Shadow3DColor = platform::clBlack; // the 3D step next to the text
    int Total3DStep = 0;                                // steps drawn: Total3DStep - 1
};

// Pixels of a shadow length in millimetres on the canvas drawn on: whole pixels on the screen and
// the printer, unrounded in thumbnails.
using TShadowPixels = std::function<long double(long double mm)>;

// One shadow copy: its offset from the text (x right, y up, pixels) and colour.
struct TWordArtShadowCopy {
    QPoint Offset;
    platform::TColor Color = 0;
    bool operator==(const TWordArtShadowCopy&) const = default;
};
// The shadow copies along direction (radians, counter-clockwise), farthest first. A 3D step that
// lands where the one before it was drawn is left out; at most kMaxWordArt3DSteps steps count.
std::vector<TWordArtShadowCopy> WordArtShadowCopies(const TWordArtStyle& style, long double direction,
                                                    const TShadowPixels& pixels);

// Where a line text of the given extent starts, relative to the box's top-left corner, so that the
// block turned by angle degrees is centred in the box.
QPoint WordArtLineStart(QSize box, QSize text, int angle);

// The characters of a text as the circle sets them: a surrogate pair stays one.
QStringList WordArtCharacters(const QString& text);

// One character on the circle: its escapement (tenths of a degree) and the reference point of its
// cell relative to the box's top-left corner.
struct TWordArtLetter {
    QString Text;
    int Escapement = 0;
    QPoint Position;
    bool operator==(const TWordArtLetter&) const = default;
};
// The letters of text around the circle of radius radius whose box is (0, 0)-(2 radius, 2 radius),
// in drawing order, with textWidth and textHeight the extent of the whole text and width the
// measure of one character. Empty when the circle is too small for the text's height.
std::vector<TWordArtLetter> WordArtCircleLayout(const QString& text, int textWidth, int textHeight,
                                                int radius, int rotateAngle, std::uint8_t arcDirection,
                                                const std::function<int(const QString&)>& width);

// Draws text in the canvas's font and its colour into box (device pixels of the canvas), then puts
// the canvas font back. Blank texts draw nothing.
void DrawWordArt(platform::GdiCanvas& canvas, const QString& text, const TWordArtStyle& style,
                 const platform::GdiRect& box, const TShadowPixels& pixels);

} // namespace print
