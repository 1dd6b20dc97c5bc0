#pragma once
// Print objects: what the recording canvas records and the preview draws, once at screen
// resolution and once on the printer. Geometry is held in hundredths of a millimetre; Draw paints at
// a given resolution, less an origin in device pixels, through the drawing layer.
//
// The keyed stream forms of the objects are free functions of their own (keyedstream.h); they read
// and write the public fields below and dispatch on Kind.
#include "platform/gdicanvas.h"
#include "platform/gdimetafile.h"
#include "print/vlpclipshape.h"
#include "print/vlpvalue.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Kind codes of the print objects.
enum TVLPObjectKind : int {
    kPrintText = 1,
    kPrintLine = 2,
    kPrintEllipse = 3,
    kPrintRectangle = 4,
    kPrintRoundRect = 5,
    kPrintTextBox = 6,
    kPrintGraphic = 9,
    kPrintZipBarcode = 21,
    kPrintArrow = 22,
    kPrintWordArt = 23,
    kPrintGradRect = 24,
    kPrintTable = 25,
};

// Enumerations of the label objects, by ordinal.
enum TArrowStyle : std::uint8_t { asNone, asArrow, asSolidArrow, asSolidArrow2, asDiamond, asEllipse };
// The corner where the line starts and the one where it ends.
enum TLineDirection : std::uint8_t { ldLTRB, ldLBRT, ldRBLT, ldRTLB, ldNone };
enum TGradDirection : std::uint8_t { gdLeftToRight, gdRightToLeft, gdTopToBottom, gdBottomToTop };

struct TVLPBrush {
    TColor Color = platform::clWhite;
    std::uint8_t Style = platform::bsSolid; // TBrushStyle ordinal
    bool operator==(const TVLPBrush&) const = default;
};

struct TVLPPen {
    TColor Color = platform::clBlack;
    std::uint8_t Style = platform::psSolid; // TPenStyle ordinal
    int Width = 1;                          // device pixels
    bool operator==(const TVLPPen&) const = default;
};

// What Draw may look at of the preview that owns the object. A null context draws as the screen
// preview does and leaves placeholders as they are.
class TVLPDrawContext {
public:
    virtual ~TVLPDrawContext() = default;
    // 2 while printing, 0 otherwise.
    virtual int PrintingState() const = 0;
    // Not 0: bitmaps go to the printer through their device-independent bits.
    virtual int ImagePrintMode() const = 0;
    // {DATE}, {TIME}, {PAGE} and {NUMPAGES} expanded for page pageNo (1-based); a number outside the
    // pages uses the current page. Never shows a message: it is called while painting.
    virtual QString ExpandPlaceholders(const QString& text, int pageNo) const = 0;
};

class TVLPBaseObject {
public:
    explicit TVLPBaseObject(int kind) : Kind(kind) {}
    virtual ~TVLPBaseObject() = default;
    TVLPBaseObject(const TVLPBaseObject&) = delete;
    TVLPBaseObject& operator=(const TVLPBaseObject&) = delete;

    int Kind;
    std::int32_t X = 0; // left, or the first end of a line
    std::int32_t Y = 0; // top
    int PageNo = 0;
    int Outline = 0; // 1: a label's cut line, printed only when asked to
    TVLPClipShape OuterClip;
    TVLPClipShape InnerClip;

    // Paints on canvas for a device of dpi pixels per inch, origin subtracted from every coordinate.
    virtual void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
                      const TVLPDrawContext* preview) const = 0;
};

class TVLPLineObject : public TVLPBaseObject {
public:
    TVLPLineObject() : TVLPBaseObject(kPrintLine) {}
    TVLPPen Pen;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    long double PenWidth = 0; // millimetres
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;

protected:
    explicit TVLPLineObject(int kind) : TVLPBaseObject(kind) {}
};

class TVLPArrowObject : public TVLPLineObject {
public:
    TVLPArrowObject() : TVLPLineObject(kPrintArrow) {}
    std::uint8_t StartStyle = asNone; // TArrowStyle
    TVLPValue StartSize;
    std::uint8_t EndStyle = asNone;
    TVLPValue EndSize;
    std::uint8_t Direction = ldLTRB; // TLineDirection
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

class TVLPSimpleShape : public TVLPBaseObject {
public:
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    TVLPBrush Brush;
    TVLPPen Pen;
    long double PenWidth = 0; // millimetres

protected:
    explicit TVLPSimpleShape(int kind) : TVLPBaseObject(kind) {}
};

class TVLPEllipseShape : public TVLPSimpleShape {
public:
    TVLPEllipseShape() : TVLPSimpleShape(kPrintEllipse) {}
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

class TVLPRectangleShape : public TVLPSimpleShape {
public:
    TVLPRectangleShape() : TVLPSimpleShape(kPrintRectangle) {}
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

class TVLPRoundRectShape : public TVLPSimpleShape {
public:
    TVLPRoundRectShape() : TVLPSimpleShape(kPrintRoundRect) {}
    std::int32_t CornerWidth = 0;  // hundredths: width of the corner ellipse
    std::int32_t CornerHeight = 0; // hundredths: height of the corner ellipse
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

class TVLPGradRectShape : public TVLPSimpleShape {
public:
    TVLPGradRectShape() : TVLPSimpleShape(kPrintGradRect) {}
    TColor StartColor = platform::clWhite;
    TColor EndColor = platform::clBlack;
    std::uint8_t Direction = gdLeftToRight; // TGradDirection
    int Precision = 0;                      // number of colour bands
    bool ShowFrame = false;
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

// Postal-code barcode: six bar places per digit; characters other than digits are skipped.
class TVLPZipBarcode : public TVLPSimpleShape {
public:
    TVLPZipBarcode() : TVLPSimpleShape(kPrintZipBarcode) {}
    QString Text;
    TColor BarColor = platform::clBlack;
    TColor BackColor = platform::clWhite;
    bool Transparent = false;
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

// One row or column of a table.
struct TVLPTableLine {
    bool Fixed = false;               // Size is used
    long double Size = 0;             // millimetres
    bool Transparent = true;          // not filled
    TColor Color = platform::clWhite; // its fill
    bool operator==(const TVLPTableLine&) const = default;
};

class TVLPTableList {
public:
    int AddRow(); // index of the new record
    int AddColumn();
    void DeleteRow(int index); // nothing on an empty list; an index past either end is clamped
    void DeleteColumn(int index);
    void SetRowCount(int n); // n below 0 counts as 0
    void SetColumnCount(int n);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TVLPTableLine& Rows(int i) { return rows_.at(static_cast<std::size_t>(i)); }
    const TVLPTableLine& Rows(int i) const { return rows_.at(static_cast<std::size_t>(i)); }
    TVLPTableLine& Columns(int i) { return columns_.at(static_cast<std::size_t>(i)); }
    const TVLPTableLine& Columns(int i) const { return columns_.at(static_cast<std::size_t>(i)); }
    bool AllRowsFixed() const; // true for an empty list
    bool AllColumnsFixed() const;
    int AutoRowCount() const; // records that are not fixed
    int AutoColumnCount() const;

private:
    std::vector<TVLPTableLine> rows_;
    std::vector<TVLPTableLine> columns_;
};

namespace print {

// Size of one automatic line and the total, both in millimetres.
struct TVLPTableLayout {
    long double AutoSize = 0;
    long double Total = 0;
};
// Available: the length in millimetres the lines share.
TVLPTableLayout TableLineLayout(const std::vector<const TVLPTableLine*>& lines, long double available);

} // namespace print

class TVLPTableShape : public TVLPSimpleShape {
public:
    TVLPTableShape() : TVLPSimpleShape(kPrintTable) {}
    TVLPTableList TableList;
    int RowCount() const { return TableList.RowCount(); }
    void SetRowCount(int n) { TableList.SetRowCount(n); }
    int ColumnCount() const { return TableList.ColumnCount(); }
    void SetColumnCount(int n) { TableList.SetColumnCount(n); }
    print::TVLPTableLayout RowLayout() const;    // over (Bottom - Y) / 100 mm
    print::TVLPTableLayout ColumnLayout() const; // over (Right - X) / 100 mm
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

// A picture: a bitmap (shared with whoever recorded it; never changed after recording) or a
// metafile. GraphicKind is for the stream forms: 1 bitmap, 0 metafile.
// A picture decoded when it is drawn, at the size it is drawn at: a page of photographs holds their
// file bytes, not their pixels, until a device draws it.
class TVLPImageSource {
public:
    virtual ~TVLPImageSource() = default;
    // The picture for a device rectangle of that size (an empty size: the whole picture); a null
    // image when it cannot be decoded.
    virtual QImage ImageFor(QSize devicePixels) const = 0;
    // Why a picture is left out by a bound: more pixels than any picture may have (known from its
    // header), more than the memory left could hold when it was drawn, or a metafile that draws
    // more than any may.
    enum class TLeftOut { kNone, kTooLarge, kNoMemory, kTooComplex };
    virtual TLeftOut LeftOut() const { return TLeftOut::kNone; }
};

class TVLPGraphicObject : public TVLPBaseObject {
public:
    TVLPGraphicObject() : TVLPBaseObject(kPrintGraphic) {}
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    QImage Bitmap;                                 // null when absent
    std::shared_ptr<const TVLPImageSource> Source; // in place of Bitmap; null when absent
    bool HasBitmap() const { return !Bitmap.isNull() || Source != nullptr; }
    // Bitmap, or Source's picture for a device rectangle of that size.
    QImage BitmapFor(QSize devicePixels) const;
    std::shared_ptr<const platform::GdiMetafile> Metafile; // null when absent
    // Not empty: the picture stands in for an object that could not be drawn, and says why.
    QString NotDrawn;
    std::uint8_t GraphicKind = 0;
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin,
              const TVLPDrawContext* preview) const override;
};

// Shared drawing routines.
void ApplyBrush(platform::GdiCanvas& canvas, const TVLPBrush& brush);
void ApplyPen(platform::GdiCanvas& canvas, const TVLPPen& pen);
// The font at the canvas font's resolution (fontPpi): height := -MulDiv(Size, fontPpi, 72).
void ApplyFont(platform::GdiCanvas& canvas, const TVLPFont& font, int fontPpi);
TVLPBrush ReadBrush(const platform::GdiBrush& brush);
TVLPPen ReadPen(const platform::GdiPen& pen);
TVLPFont ReadFont(const platform::GdiFont& font);
namespace print {

platform::GdiBrush ToGdiBrush(const TVLPBrush& brush);
platform::GdiPen ToGdiPen(const TVLPPen& pen);

} // namespace print

// The colour i steps of n from c1 to c2 (0x00BBGGRR, system colours resolved).
TColor StepColor(TColor c1, TColor c2, int n, int i);
// Colour bands over rect; bands is clamped to the rectangle's extent (at least 2 for the four
// directions); an unknown direction fills the rectangle with the last colour once.
void GradientFill(platform::GdiCanvas& canvas, const platform::GdiRect& rect, TColor startColor,
                  TColor endColor, std::uint8_t direction, int bands);
// The bitmap's pixels stretched into rect as a plain copy.
void DrawDIB(platform::GdiCanvas& canvas, const platform::GdiRect& rect, const QImage& bitmap);
// Selects the object's clip (outer shape less hole) into the canvas, or removes the clip.
void SetClip(platform::GdiCanvas& canvas, int dpi, const TVLPBaseObject& object, QPoint origin, bool innerOn,
             bool outerOn);
namespace print {

// The pen width rule of lines and shapes: solid pens Round(dpi x penWidth / 25.4), at least 1;
// other styles 1.
void ApplyPenWidthRule(platform::GdiCanvas& canvas, const TVLPPen& pen, long double penWidth, int dpi);

} // namespace print
