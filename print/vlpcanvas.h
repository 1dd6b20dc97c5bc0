#pragma once
// The recording canvas: everything printable is written to it. It draws nothing; each call
// creates one print object with its lengths in hundredths of a millimetre and the canvas's current
// brush, pen, font and pen width copied in, appends it to the current page of its target (the
// preview) and tells the target the canvas changed.
//
// Lengths come with a units code (1 millimetres, 2 centimetres, 3 inches, any other hundredths).
// Only Ellipse, EllipseClipped, RoundRect, RoundRectClipped, Draw and DrawClipped take an Outline
// argument; every other call records Outline 0. Calls without clip shapes record clip kind 2.
// Rectangle, Table and GradientRect let pending events run (EventPump) after recording.
#include "print/vlpobjects.h"
#include "print/vlptextobjects.h"

#include <QImage>
#include <QString>
#include <memory>

class TVLPCanvas;

// What the canvas needs of the preview that owns it.
class TVLPCanvasTarget {
public:
    virtual ~TVLPCanvasTarget() = default;
    virtual int CurrentPageNumber() const = 0;
    // Appends to the current page, which takes ownership.
    virtual void AddPrintObject(std::unique_ptr<TVLPBaseObject> object) = 0;
    // OnCanvasChange, the canvas as sender.
    virtual void CanvasChanged(TVLPCanvas& sender) = 0;
};

class TVLPCanvas {
public:
    explicit TVLPCanvas(TVLPCanvasTarget& target) : target_(target) {}
    TVLPCanvas(const TVLPCanvas&) = delete;
    TVLPCanvas& operator=(const TVLPCanvas&) = delete;

    // Set by the callers before each call: brush and pen of the object, the pen's Width in screen
    // pixels (Round(screen ppi / 25.4 x mm)), PenWidth in millimetres; text objects set Font.
    TVLPBrush Brush;
    TVLPPen Pen;
    TVLPFont Font; // "Arial" 14 points at creation
    long double PenWidth = 0;

    void Ellipse(std::uint8_t units, int outline, long double left, long double top, long double right,
                 long double bottom);
    void EllipseClipped(std::uint8_t units, const TVLPClipShape& outer, long double left, long double top,
                        long double right, long double bottom, const TVLPClipShape& inner, int outline);
    void Line(std::uint8_t units, long double x1, long double y1, long double x2, long double y2);
    void LineClipped(std::uint8_t units, const TVLPClipShape& outer, long double x1, long double y1,
                     long double x2, long double y2, const TVLPClipShape& inner);
    void Arrow(std::uint8_t units, std::uint8_t startStyle, long double x1, long double y1, long double x2,
               long double y2, long double startSize, std::uint8_t endStyle, long double endSize,
               std::uint8_t direction, const TVLPClipShape& outer, const TVLPClipShape& inner);
    void Rectangle(std::uint8_t units, const TVLPClipShape& outer, long double left, long double top,
                   long double right, long double bottom, const TVLPClipShape& inner);
    void Table(const TVLPTableList& list, std::uint8_t units, long double left, long double top,
               long double right, long double bottom, const TVLPClipShape& outer, const TVLPClipShape& inner);
    void GradientRect(std::uint8_t units, TColor startColor, long double left, long double top,
                      long double right, long double bottom, TColor endColor, std::uint8_t direction,
                      int precision, bool showFrame, const TVLPClipShape& outer, const TVLPClipShape& inner);
    void RoundRect(std::uint8_t units, int outline, long double left, long double top, long double right,
                   long double bottom, long double cornerWidth, long double cornerHeight);
    void RoundRectClipped(std::uint8_t units, const TVLPClipShape& outer, long double left, long double top,
                          long double right, long double bottom, long double cornerWidth,
                          long double cornerHeight, const TVLPClipShape& inner, int outline);
    // Lengths always in millimetres.
    void ZipBarcode(const QString& text, TColor barColor, long double left, long double top,
                    long double right, long double bottom, TColor backColor, bool transparent,
                    const TVLPClipShape& outer, const TVLPClipShape& inner);
    // Pictures: the object shares the image (or the metafile) instead of copying it, so a picture
    // recorded on every label of a sheet is held once. An icon is passed as its image.
    void Draw(const QImage& bitmap, std::uint8_t units, long double left, long double top, long double right,
              long double bottom, int outline);
    void Draw(std::shared_ptr<const platform::GdiMetafile> metafile, std::uint8_t units, long double left,
              long double top, long double right, long double bottom, int outline);
    void DrawClipped(const QImage& bitmap, std::uint8_t units, long double left, long double top,
                     long double right, long double bottom, const TVLPClipShape& outer,
                     const TVLPClipShape& inner, int outline);
    void DrawClipped(std::shared_ptr<const TVLPImageSource> source, std::uint8_t units, long double left,
                     long double top, long double right, long double bottom, const TVLPClipShape& outer,
                     const TVLPClipShape& inner, int outline);
    // notDrawn: why the metafile stands in for what could not be drawn (a barcode its type cannot
    // hold, shown as a crossed-out frame), kept on the print object so printing can name it.
    void DrawClipped(std::shared_ptr<const platform::GdiMetafile> metafile, std::uint8_t units,
                     long double left, long double top, long double right, long double bottom,
                     const TVLPClipShape& outer, const TVLPClipShape& inner, int outline,
                     const QString& notDrawn = QString());
    void TextOut(const QString& text, std::uint8_t units, long double x, long double y);
    // Records a text box when record is set and returns its measured height below top, in units
    // (measured at the screen's resolution with the same wrap and line pitch as the drawing). With
    // bottom 0 the recorded bottom is the measured one; an empty text records one blank.
    long double TextBox(const QString& text, std::uint8_t alignment, long double left, long double top,
                        long double right, long double bottom, std::uint8_t layout, bool wordWrap,
                        bool record, bool wordWrapGubun, int wordWrapBase, long double rowDist,
                        std::uint8_t units, const TVLPClipShape& outer, const TVLPClipShape& inner,
                        bool outlineText);
    void WordArt(const QString& text, std::uint8_t wordartType, long double left, long double top,
                 long double right, long double bottom, int angle, int rotateAngle, std::uint8_t arcDirection,
                 bool showShadow, TColor shadowColor, int shadowAngle, long double shadowDistance,
                 bool shadow3D, TColor shadow3DColor, int total3DStep, std::uint8_t units,
                 const TVLPClipShape& outer, const TVLPClipShape& inner);

private:
    void record(std::unique_ptr<TVLPBaseObject> object, bool letEventsRun = false);

    TVLPCanvasTarget& target_;
};
