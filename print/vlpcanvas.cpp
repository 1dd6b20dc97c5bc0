/*
 * Turns drawing calls made in a units code into print objects measured in hundredths and hands
 * each one to target_ through record. Each shape takes the canvas's current Brush, Pen, PenWidth
 * or Font at the moment of the call. The plain variants (Line, RoundRect, Draw) pass empty clip
 * shapes to their clipped forms. TextBox also lays out its text with a font at screen resolution,
 * so it can return the height the text needs and, when asked, store that height as the box's
 * bottom.
 */
#include "print/vlpcanvas.h"

#include "platform/gdiscreen.h"
#include "platform/rounding.h"
#include "print/eventpump.h"

namespace {

// Reads Brush, Pen and PenWidth from the canvas at call time, so a caller must set them before
// drawing. Later changes to the canvas only affect shapes drawn after them.
template <typename Shape>
std::unique_ptr<Shape> simpleShape(const TVLPCanvas& canvas, std::uint8_t units, long double left,
                                   long double top, long double right, long double bottom) {
    auto shape = std::make_unique<Shape>();
    shape->X = UnitsToHundredths(units, left);
    shape->Y = UnitsToHundredths(units, top);
    shape->Right = UnitsToHundredths(units, right);
    shape->Bottom = UnitsToHundredths(units, bottom);
    shape->Brush = canvas.Brush;
    shape->Pen = canvas.Pen;
    shape->PenWidth = canvas.PenWidth;
    return shape;
}

// Sets both clips together. The unclipped entry points pass default-constructed TVLPClipShape
// values here.
void setClips(TVLPBaseObject& object, const TVLPClipShape& outer, const TVLPClipShape& inner) {
    object.OuterClip = outer;
    object.InnerClip = inner;
}

// Unlike simpleShape, this takes no brush or pen from the canvas; only the geometry and the
// outline flag are set.
std::unique_ptr<TVLPGraphicObject> graphic(std::uint8_t units, long double left, long double top,
                                           long double right, long double bottom, int outline) {
    auto g = std::make_unique<TVLPGraphicObject>();
    g->X = UnitsToHundredths(units, left);
    g->Y = UnitsToHundredths(units, top);
    g->Right = UnitsToHundredths(units, right);
    g->Bottom = UnitsToHundredths(units, bottom);
    g->Outline = outline;
    return g;
}

// A length in hundredths back in the units code.
long double hundredthsInUnits(std::int32_t v, std::uint8_t units) {
    // An unknown code returns the raw hundredths. This mirrors UnitsToHundredths, which takes such
    // codes as hundredths already, so a round trip through both keeps the number.
    switch (units) {
    case kUnitsMillimeters:
        return HundredthsToMillimeters(v);
    case kUnitsCentimeters:
        return HundredthsToCentimeters(v);
    case kUnitsInches:
        return HundredthsToInches(v);
    default:
        return v;
    }
}

} // namespace

// The object is added to the target before any pending events run and before CanvasChanged is
// called, so both of those already see it. Only Rectangle, Table and GradientRect pass true here.
void TVLPCanvas::record(std::unique_ptr<TVLPBaseObject> object, bool letEventsRun) {
    target_.AddPrintObject(std::move(object));
    if (letEventsRun) print::EventPump::processPendingEvents();
    target_.CanvasChanged(*this);
}

// No clips are set, so the shape keeps whatever its clip fields default to.
void TVLPCanvas::Ellipse(std::uint8_t units, int outline, long double left, long double top,
                         long double right, long double bottom) {
    auto shape = simpleShape<TVLPEllipseShape>(*this, units, left, top, right, bottom);
    shape->Outline = outline;
    record(std::move(shape));
}

void TVLPCanvas::EllipseClipped(std::uint8_t units, const TVLPClipShape& outer, long double left,
                                long double top, long double right, long double bottom,
                                const TVLPClipShape& inner, int outline) {
    auto shape = simpleShape<TVLPEllipseShape>(*this, units, left, top, right, bottom);
    shape->Outline = outline;
    setClips(*shape, outer, inner);
    record(std::move(shape));
}

void TVLPCanvas::Line(std::uint8_t units, long double x1, long double y1, long double x2, long double y2) {
    LineClipped(units, TVLPClipShape{}, x1, y1, x2, y2, TVLPClipShape{});
}

void TVLPCanvas::LineClipped(std::uint8_t units, const TVLPClipShape& outer, long double x1, long double y1,
                             long double x2, long double y2, const TVLPClipShape& inner) {
    auto line = std::make_unique<TVLPLineObject>();
    line->X = UnitsToHundredths(units, x1);
    line->Y = UnitsToHundredths(units, y1);
    line->X2 = UnitsToHundredths(units, x2);
    line->Y2 = UnitsToHundredths(units, y2);
    line->Pen = Pen;
    line->PenWidth = PenWidth;
    setClips(*line, outer, inner);
    record(std::move(line));
}

// The start and end arrowhead sizes use the same units code as the points. They are written
// straight into the stored hundredths of StartSize and EndSize.
void TVLPCanvas::Arrow(std::uint8_t units, std::uint8_t startStyle, long double x1, long double y1,
                       long double x2, long double y2, long double startSize, std::uint8_t endStyle,
                       long double endSize, std::uint8_t direction, const TVLPClipShape& outer,
                       const TVLPClipShape& inner) {
    auto arrow = std::make_unique<TVLPArrowObject>();
    arrow->X = UnitsToHundredths(units, x1);
    arrow->Y = UnitsToHundredths(units, y1);
    arrow->X2 = UnitsToHundredths(units, x2);
    arrow->Y2 = UnitsToHundredths(units, y2);
    arrow->Pen = Pen;
    arrow->PenWidth = PenWidth;
    arrow->StartStyle = startStyle;
    arrow->StartSize.Value = UnitsToHundredths(units, startSize);
    arrow->EndStyle = endStyle;
    arrow->EndSize.Value = UnitsToHundredths(units, endSize);
    arrow->Direction = direction;
    setClips(*arrow, outer, inner);
    record(std::move(arrow));
}

// Passes true, so pending events are processed between adding the rectangle and signalling the
// change.
void TVLPCanvas::Rectangle(std::uint8_t units, const TVLPClipShape& outer, long double left, long double top,
                           long double right, long double bottom, const TVLPClipShape& inner) {
    auto shape = simpleShape<TVLPRectangleShape>(*this, units, left, top, right, bottom);
    setClips(*shape, outer, inner);
    record(std::move(shape), true);
}

// The table list is assigned onto the shape whole, after the geometry and the canvas's brush and
// pen.
void TVLPCanvas::Table(const TVLPTableList& list, std::uint8_t units, long double left, long double top,
                       long double right, long double bottom, const TVLPClipShape& outer,
                       const TVLPClipShape& inner) {
    auto table = simpleShape<TVLPTableShape>(*this, units, left, top, right, bottom);
    table->TableList = list;
    setClips(*table, outer, inner);
    record(std::move(table), true);
}

// Precision and ShowFrame are stored as given; nothing here checks their range.
void TVLPCanvas::GradientRect(std::uint8_t units, TColor startColor, long double left, long double top,
                              long double right, long double bottom, TColor endColor, std::uint8_t direction,
                              int precision, bool showFrame, const TVLPClipShape& outer,
                              const TVLPClipShape& inner) {
    auto shape = simpleShape<TVLPGradRectShape>(*this, units, left, top, right, bottom);
    shape->StartColor = startColor;
    shape->EndColor = endColor;
    shape->Direction = direction;
    shape->Precision = precision;
    shape->ShowFrame = showFrame;
    setClips(*shape, outer, inner);
    record(std::move(shape), true);
}

void TVLPCanvas::RoundRect(std::uint8_t units, int outline, long double left, long double top,
                           long double right, long double bottom, long double cornerWidth,
                           long double cornerHeight) {
    RoundRectClipped(units, TVLPClipShape{}, left, top, right, bottom, cornerWidth, cornerHeight,
                     TVLPClipShape{}, outline);
}

// The corner width and height are converted with the same units code as the edges.
void TVLPCanvas::RoundRectClipped(std::uint8_t units, const TVLPClipShape& outer, long double left,
                                  long double top, long double right, long double bottom,
                                  long double cornerWidth, long double cornerHeight,
                                  const TVLPClipShape& inner, int outline) {
    auto shape = simpleShape<TVLPRoundRectShape>(*this, units, left, top, right, bottom);
    shape->CornerWidth = UnitsToHundredths(units, cornerWidth);
    shape->CornerHeight = UnitsToHundredths(units, cornerHeight);
    shape->Outline = outline;
    setClips(*shape, outer, inner);
    record(std::move(shape));
}

// The coordinates are always read as millimetres, since there is no units parameter. PenWidth is
// zeroed after simpleShape has copied the canvas's width.
void TVLPCanvas::ZipBarcode(const QString& text, TColor barColor, long double left, long double top,
                            long double right, long double bottom, TColor backColor, bool transparent,
                            const TVLPClipShape& outer, const TVLPClipShape& inner) {
    auto zip = simpleShape<TVLPZipBarcode>(*this, kUnitsMillimeters, left, top, right, bottom);
    zip->PenWidth = 0;
    zip->Text = text;
    zip->BarColor = barColor;
    zip->BackColor = backColor;
    zip->Transparent = transparent;
    setClips(*zip, outer, inner);
    record(std::move(zip));
}

void TVLPCanvas::Draw(const QImage& bitmap, std::uint8_t units, long double left, long double top,
                      long double right, long double bottom, int outline) {
    DrawClipped(bitmap, units, left, top, right, bottom, TVLPClipShape{}, TVLPClipShape{}, outline);
}

void TVLPCanvas::Draw(std::shared_ptr<const platform::GdiMetafile> metafile, std::uint8_t units,
                      long double left, long double top, long double right, long double bottom, int outline) {
    DrawClipped(std::move(metafile), units, left, top, right, bottom, TVLPClipShape{}, TVLPClipShape{},
                outline);
}

// GraphicKind is 1 for a non-null image and 0 for a null one.
void TVLPCanvas::DrawClipped(const QImage& bitmap, std::uint8_t units, long double left, long double top,
                             long double right, long double bottom, const TVLPClipShape& outer,
                             const TVLPClipShape& inner, int outline) {
    auto g = graphic(units, left, top, right, bottom, outline);
    g->Bitmap = bitmap; // shared, not copied
    g->GraphicKind = bitmap.isNull() ? 0 : 1;
    setClips(*g, outer, inner);
    record(std::move(g));
}

// The pointer is tested before it is moved. Reversing these two lines would leave source empty at
// the test and always give kind 0.
void TVLPCanvas::DrawClipped(std::shared_ptr<const TVLPImageSource> source, std::uint8_t units,
                             long double left, long double top, long double right, long double bottom,
                             const TVLPClipShape& outer, const TVLPClipShape& inner, int outline) {
    auto g = graphic(units, left, top, right, bottom, outline);
    g->GraphicKind = source ? 1 : 0;
    g->Source = std::move(source);
    setClips(*g, outer, inner);
    record(std::move(g));
}

// Kind 0 marks a metafile graphic. NotDrawn is the text stored alongside it.
void TVLPCanvas::DrawClipped(std::shared_ptr<const platform::GdiMetafile> metafile, std::uint8_t units,
                             long double left, long double top, long double right, long double bottom,
                             const TVLPClipShape& outer, const TVLPClipShape& inner, int outline,
                             const QString& notDrawn) {
    auto g = graphic(units, left, top, right, bottom, outline);
    g->Metafile = std::move(metafile);
    g->NotDrawn = notDrawn;
    g->GraphicKind = 0;
    setClips(*g, outer, inner);
    record(std::move(g));
}

// Only the anchor point is set, with no right, bottom or clip. The page number is the target's
// current page at the moment of the call.
void TVLPCanvas::TextOut(const QString& text, std::uint8_t units, long double x, long double y) {
    auto t = std::make_unique<TVLPTextObject>();
    t->X = UnitsToHundredths(units, x);
    t->Y = UnitsToHundredths(units, y);
    t->Text = text;
    t->Brush = Brush;
    t->Font = Font;
    t->PageNo = target_.CurrentPageNumber();
    record(std::move(t));
}

// Returns the measured height in the caller's units, whatever bottom was given. If record is
// false, nothing is added and the call only measures.
long double TVLPCanvas::TextBox(const QString& text, std::uint8_t alignment, long double left,
                                long double top, long double right, long double bottom, std::uint8_t layout,
                                bool wordWrap, bool record, bool wordWrapGubun, int wordWrapBase,
                                long double rowDist, std::uint8_t units, const TVLPClipShape& outer,
                                const TVLPClipShape& inner, bool outlineText) {
    auto box = std::make_unique<TVLPTextBoxObject>();
    box->X = UnitsToHundredths(units, left);
    box->Y = UnitsToHundredths(units, top);
    box->Right = UnitsToHundredths(units, right);
    box->Text = text;
    // Empty text is laid out as a single space, so it still measures one line. A nonzero bottom on
    // the next step overrides this collapsed bottom.
    if (text.isEmpty()) {
        box->Bottom = box->Y;
        box->Text = QStringLiteral(" ");
    }
    // Bottom 0 asks for the measured height; any other value is where the box ends.
    if (bottom != 0) box->Bottom = UnitsToHundredths(units, bottom);
    box->Alignment = alignment;
    box->Brush = Brush;
    box->Font = Font;
    box->Pen = Pen;
    box->PageNo = target_.CurrentPageNumber();
    box->WordWrapGubun = wordWrapGubun;
    box->WordWrapBase = wordWrapBase;
    box->RowDist = rowDist;
    box->Layout = layout;
    box->WordWrap = wordWrap;
    box->OutlineText = outlineText;

    // Measured at the screen's resolution with the wrap and line pitch the drawing uses.
    const int s = platform::screenPixelsPerInch();
    platform::GdiFont font;
    font.pixelsPerInch = s;
    font.name = Font.Name;
    font.setSize(Font.Size);
    font.style = Font.Style;
    // The wrap width is r - l in screen pixels; box->Bottom plays no part in the layout.
    const int l = HundredthsToScreenPixels(box->X);
    const int t = HundredthsToScreenPixels(box->Y);
    const int r = HundredthsToScreenPixels(box->Right);
    // rowDist is read in millimetres: times s over 25.4 gives pixels. With rowDist 2.54 and s 96,
    // that is 9.6, which rounds to 10.
    const print::TVLPTextBoxLayout lines = print::LayoutTextBoxLines(
        box->Text, font, wordWrapGubun, r - l, wordWrapBase, platform::Round(rowDist * s / 25.4L));
    TVLPValue measured;
    // The sum is widened before adding so a large top plus the block height cannot overflow an
    // int. With s 96, t 96 and a block height of 48, this gives 1.5 in, stored as 3810 hundredths.
    measured.SetInches(static_cast<long double>(static_cast<long long>(t) + lines.BlockHeight) / s);
    // Both ends come from rounded hundredths, so the height carries that rounding. In the example
    // above, in millimetres, it is 38.10 - 25.40 = 12.70.
    const long double height = hundredthsInUnits(measured.Value, units) - hundredthsInUnits(box->Y, units);
    // Only a zero bottom is replaced by the measured one; a given bottom is kept, even when the
    // text needs more room.
    if (bottom == 0) box->Bottom = measured.Value;

    // The bool parameter named record hides the member function, so the call has to go through
    // this->record.
    if (record) {
        setClips(*box, outer, inner);
        this->record(std::move(box));
    }
    return height;
}

void TVLPCanvas::WordArt(const QString& text, std::uint8_t wordartType, long double left, long double top,
                         long double right, long double bottom, int angle, int rotateAngle,
                         std::uint8_t arcDirection, bool showShadow, TColor shadowColor, int shadowAngle,
                         long double shadowDistance, bool shadow3D, TColor shadow3DColor, int total3DStep,
                         std::uint8_t units, const TVLPClipShape& outer, const TVLPClipShape& inner) {
    auto art = std::make_unique<TVLPWordArtObject>();
    art->X = UnitsToHundredths(units, left);
    art->Y = UnitsToHundredths(units, top);
    art->Right = UnitsToHundredths(units, right);
    // Empty text collapses the box to its top. A bottom of zero or less is stored as 0, so a
    // negative bottom never reaches UnitsToHundredths. No measuring is done here, unlike TextBox.
    if (text.isEmpty())
        art->Bottom = art->Y;
    else if (bottom > 0)
        art->Bottom = UnitsToHundredths(units, bottom);
    else
        art->Bottom = 0;
    art->Text = text;
    art->Brush = Brush;
    art->Font = Font;
    art->Pen = Pen;
    art->PageNo = target_.CurrentPageNumber();
    art->WordartType = wordartType;
    art->Angle = angle;
    art->RotateAngle = rotateAngle;
    art->ArcDirection = arcDirection;
    art->ShowShadow = showShadow;
    art->ShadowColor = shadowColor;
    art->ShadowAngle = shadowAngle;
    // The shadow distance is stored as given and is not converted through the units code.
    art->ShadowDistance = shadowDistance;
    art->Shadow3D = shadow3D;
    art->Shadow3DColor = shadow3DColor;
    art->Total3DStep = total3DStep;
    setClips(*art, outer, inner);
    record(std::move(art));
}
