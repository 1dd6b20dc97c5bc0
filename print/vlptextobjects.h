#pragma once
// The print objects that carry text: one line of text, a text box that wraps and aligns its text in
// a rectangle, and word art along a line or around a circle.
#include "print/vlpobjects.h"
#include "print/wordartrender.h"

#include <QString>

class TVLPTextObject : public TVLPBaseObject {
public:
    TVLPTextObject() : TVLPBaseObject(kPrintText) {}
    TVLPBrush Brush; // the text background; a clear brush leaves it untouched
    QString Text;
    TVLPFont Font;
    // Text boxes only:
    bool WordWrapGubun = false; // a wrapped line ends after the last blank that fits
    int WordWrapBase = 0;       // 1: RowDist is the gap between lines; other: top-to-top distance
    long double RowDist = 0;    // millimetres
    bool OutlineText = false;   // outlined letters (a stroked path)
    // Placeholders are expanded for page 1, as the preview always did for single texts.
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;

protected:
    explicit TVLPTextObject(int kind) : TVLPBaseObject(kind) {}
};

class TVLPTextBoxObject : public TVLPTextObject {
public:
    TVLPTextBoxObject() : TVLPTextObject(kPrintTextBox) {}
    std::uint8_t Alignment = 0; // 0 left, 1 right, 2 centred
    std::uint8_t Layout = 0;    // 0 top, 1 centred, 2 bottom
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    TVLPPen Pen;           // outlined text; its width is in screen pixels
    bool WordWrap = false; // lets a line that is still too wide break at blanks when drawn
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

class TVLPWordArtObject : public TVLPTextObject {
public:
    TVLPWordArtObject() : TVLPTextObject(kPrintWordArt) {}
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    TVLPPen Pen;
    std::uint8_t WordartType = 0;  // 0 along a straight line, 1 around a circle
    int Angle = 0;                 // degrees: slope of the line
    int RotateAngle = 0;           // degrees: turn of the circle's text
    std::uint8_t ArcDirection = 0; // 0 clockwise, 1 counter-clockwise
    bool ShowShadow = false;
    TColor ShadowColor = platform::clGray;
    int ShadowAngle = 0;                       // degrees, relative to the text
    long double ShadowDistance = 0;            // millimetres
    bool Shadow3D = false;                     // a run of copies instead of one
    TColor Shadow3DColor = platform::clSilver; // the copy nearest to the text
    int Total3DStep = 0;
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

// Most 3D shadow steps a word art draws (a stored count beyond it is clamped).
inline constexpr int kMaxWordArt3DSteps = 256;

namespace print {

// The layout of one text box at a resolution: its wrapped lines, the tops of the lines and the
// block height, as Draw uses them and the canvas measures them.
struct TVLPTextBoxLayout {
    QStringList Lines;
    int LineHeight = 0;  // height of "M"
    int Gap = 0;         // RowDist in pixels
    int BlockHeight = 0; // never negative
};
TVLPTextBoxLayout LayoutTextBoxLines(const QString& text, const platform::GdiFont& font, bool breakAtBlanks,
                                     int maxWidth, int wordWrapBase, int gapPixels);

// The drawing values of a recorded word art.
TWordArtStyle WordArtStyleOf(const TVLPWordArtObject& object);

} // namespace print
