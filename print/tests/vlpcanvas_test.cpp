/*
 * Tests that TVLPCanvas turns each drawing call into exactly one object handed to a
 * RecordingTarget, with coordinates stored in hundredths of a millimetre. The tests also check
 * that the canvas copies its current brush, pen, font and the target's page into those objects.
 * CanvasTest gives every test a fresh target and a canvas bound to it, and the tests then read
 * target.objects and target.changes directly. Further tests cover which calls pump pending events,
 * how a text box measures its height at 96 pixels per inch, how pictures are shared, and replay
 * through Draw at different dpi values.
 */
#include "print/vlpcanvas.h"

#include "drawsupport.h"
#include "print/eventpump.h"

#include <QFontMetrics>
#include <functional>

using namespace printtest;
using namespace platform;

namespace {

// Builds a clip shape of the given raw kind with fixed, distinct corner and rounding values, so a
// whole-shape comparison can tell whether the canvas copied it unchanged.
TVLPClipShape clipOf(std::uint8_t kind) {
    TVLPClipShape s;
    s.Kind = kind;
    s.TopLeft = {1, 2};
    s.BottomRight = {30, 40};
    s.Round = {3, 4};
    return s;
}

// X, Y and the far corner (Right/Bottom or X2/Y2) of any recorded object.
struct Box {
    std::int32_t x, y, right, bottom;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.x << "," << b.y << "," << b.right << "," << b.bottom;
}

// Picks the far corner from whichever field pair the object's type stores it in. A type not listed
// here, such as the plain text object, keeps zeros for the far corner, which is why the text case
// expects {150, 250, 0, 0}.
Box boxOf(const TVLPBaseObject& o) {
    if (auto* l = dynamic_cast<const TVLPLineObject*>(&o)) return {l->X, l->Y, l->X2, l->Y2};
    if (auto* s = dynamic_cast<const TVLPSimpleShape*>(&o)) return {s->X, s->Y, s->Right, s->Bottom};
    if (auto* g = dynamic_cast<const TVLPGraphicObject*>(&o)) return {g->X, g->Y, g->Right, g->Bottom};
    if (auto* t = dynamic_cast<const TVLPTextBoxObject*>(&o)) return {t->X, t->Y, t->Right, t->Bottom};
    if (auto* w = dynamic_cast<const TVLPWordArtObject*>(&o)) return {w->X, w->Y, w->Right, w->Bottom};
    return {o.X, o.Y, 0, 0};
}

// Declared in this order, target is built before the canvas that holds a reference to it.
class CanvasTest : public ScreenPpi {
protected:
    RecordingTarget target;
    TVLPCanvas canvas{target};
};

} // namespace

TEST_F(CanvasTest, RecordsKindLengthsOutlineAndClips) {
    const TVLPClipShape outer = clipOf(kClipEllipse);
    const TVLPClipShape inner = clipOf(kClipRoundRect);
    const TVLPClipShape none;
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    TVLPTableList table;
    table.SetRowCount(2);
    table.SetColumnCount(3);
    // Each row names a canvas call and the one object it must record: its Kind, its box in
    // hundredths of a millimetre, its Outline value and the raw Kind numbers of its outer and
    // inner clips.
    struct Case {
        const char* what;
        std::function<void(TVLPCanvas&)> call;
        int kind;
        Box box;
        int outline;
        std::uint8_t outerKind, innerKind;
    };
    // The first numeric argument picks the unit: 1 is millimetres (10 mm gives 1000), 2 is
    // centimetres (4.5 cm gives 4500) and 3 is inches (1 inch gives 2540). Calls that take no clip
    // arguments record the same clip kind as a default TVLPClipShape, as the arrow's inner `none`
    // shows.
    const Case cases[] = {
        {"ellipse",
         [](TVLPCanvas& c) { c.Ellipse(1, 1, 10, 10, 30, 20); },
         kPrintEllipse,
         {1000, 1000, 3000, 2000},
         1,
         2,
         2},
        {"ellipse clipped",
         [&](TVLPCanvas& c) { c.EllipseClipped(1, outer, 1, 2, 3, 4, inner, 1); },
         kPrintEllipse,
         {100, 200, 300, 400},
         1,
         1,
         0},
        {"line in inches",
         [](TVLPCanvas& c) { c.Line(3, 1, 1, 2, 1); },
         kPrintLine,
         {2540, 2540, 5080, 2540},
         0,
         2,
         2},
        {"line clipped in cm",
         [&](TVLPCanvas& c) { c.LineClipped(2, outer, 1, 2, 3, 4.5L, inner); },
         kPrintLine,
         {1000, 2000, 3000, 4500},
         0,
         1,
         0},
        {"arrow",
         [&](TVLPCanvas& c) { c.Arrow(1, asArrow, 1, 2, 3, 4, 2, asEllipse, 3, ldRBLT, outer, none); },
         kPrintArrow,
         {100, 200, 300, 400},
         0,
         1,
         2},
        {"rectangle",
         [&](TVLPCanvas& c) { c.Rectangle(1, outer, 1, 2, 3, 4, inner); },
         kPrintRectangle,
         {100, 200, 300, 400},
         0,
         1,
         0},
        {"table",
         [&](TVLPCanvas& c) { c.Table(table, 1, 1, 2, 3, 4, outer, inner); },
         kPrintTable,
         {100, 200, 300, 400},
         0,
         1,
         0},
        {"gradient",
         [&](TVLPCanvas& c) {
             // The clip arguments run outer first, then inner: `none` becomes the outer clip here
             // and `inner` the inner one.
             c.GradientRect(1, clRed, 1, 2, 3, 4, clBlue, gdTopToBottom, 8, true, none, inner);
         },
         kPrintGradRect,
         {100, 200, 300, 400},
         0,
         2,
         0},
        {"round rect",
         [](TVLPCanvas& c) { c.RoundRect(1, 1, 1, 2, 3, 4, 0.5L, 0.25L); },
         kPrintRoundRect,
         {100, 200, 300, 400},
         1,
         2,
         2},
        {"round rect clipped",
         [&](TVLPCanvas& c) { c.RoundRectClipped(3, outer, 1, 1, 2, 2, 0.1L, 0.1L, inner, 0); },
         kPrintRoundRect,
         {2540, 2540, 5080, 5080},
         0,
         1,
         0},
        {"postal barcode in mm",
         [&](TVLPCanvas& c) { c.ZipBarcode("6543219", clBlack, 1, 2, 71, 6, clWhite, false, outer, inner); },
         kPrintZipBarcode,
         {100, 200, 7100, 600},
         0,
         1,
         0},
        {"picture",
         [&](TVLPCanvas& c) { c.Draw(picture, 1, 1, 2, 3, 4, 1); },
         kPrintGraphic,
         {100, 200, 300, 400},
         1,
         2,
         2},
        {"picture clipped",
         [&](TVLPCanvas& c) { c.DrawClipped(picture, 1, 1, 2, 3, 4, outer, inner, 0); },
         kPrintGraphic,
         {100, 200, 300, 400},
         0,
         1,
         0},
        {"text",
         [](TVLPCanvas& c) { c.TextOut("abc", 1, 1.5L, 2.5L); },
         kPrintText,
         {150, 250, 0, 0},
         0,
         2,
         2},
        {"text box",
         [&](TVLPCanvas& c) {
             // Unlike TextOut, the text box keeps its far corner, so 30 and 40 mm come back as
             // 3000 and 4000.
             c.TextBox("abc", 0, 1, 2, 30, 40, 0, true, true, false, 1, 0, 1, outer, inner, false);
         },
         kPrintTextBox,
         {100, 200, 3000, 4000},
         0,
         1,
         0},
        {"word art",
         [&](TVLPCanvas& c) {
             // A zero bottom is recorded as 0 for word art, not measured as the text box bottom
             // is.
             c.WordArt("abc", 0, 1, 2, 30, 0, 10, 0, 0, false, clGray, 0, 0, false, clSilver, 5, 1, outer,
                       inner);
         },
         kPrintWordArt,
         {100, 200, 3000, 0},
         0,
         1,
         0},
    };
    for (const Case& c : cases) {
        // Cleared before every call so that the size check counts only this call's object.
        target.objects.clear();
        c.call(canvas);
        ASSERT_EQ(target.objects.size(), 1u) << c.what;
        const TVLPBaseObject& o = *target.objects.front();
        EXPECT_EQ(o.Kind, c.kind) << c.what;
        EXPECT_EQ(boxOf(o), c.box) << c.what;
        EXPECT_EQ(o.Outline, c.outline) << c.what;
        EXPECT_EQ(o.OuterClip.Kind, c.outerKind) << c.what;
        EXPECT_EQ(o.InnerClip.Kind, c.innerKind) << c.what;
        // The full comparison runs only where the outer clip was passed in; elsewhere only the
        // kind is checked.
        if (c.outerKind != kClipNone) {
            EXPECT_EQ(o.OuterClip, outer) << c.what;
        }
    }
    // Every call in the table bumps the change count exactly once.
    EXPECT_EQ(target.changes, static_cast<int>(std::size(cases)));
}

// Canvas fields set before the calls must appear in the recorded objects, and so must the argument
// values that are stored rather than converted.
TEST_F(CanvasTest, CopiesTheCanvasStateAndTheArguments) {
    canvas.Brush = TVLPBrush{clRed, bsCross};
    canvas.Pen = TVLPPen{clBlue, psDot, 3};
    canvas.PenWidth = 0.75L;
    // A non-Latin face name checks that the font name is carried over as it stands.
    canvas.Font = TVLPFont{clGreen, QStringLiteral("굴림"), 9, fsBold};
    target.page = 4;
    TVLPTableList table;
    table.SetRowCount(1);
    table.Rows(0) = TVLPTableLine{true, 2.5L, false, clYellow};
    // The table's row list is copied whole, so the recorded row compares equal to the caller's.
    canvas.Table(table, 1, 0, 0, 10, 10, TVLPClipShape{}, TVLPClipShape{});
    canvas.Arrow(1, asSolidArrow, 0, 0, 10, 0, 1.5L, asArrow, 2, ldLBRT, TVLPClipShape{}, TVLPClipShape{});
    canvas.GradientRect(1, clRed, 0, 0, 1, 1, clBlue, gdBottomToTop, 77, true, TVLPClipShape{},
                        TVLPClipShape{});
    canvas.TextOut("x", 1, 0, 0);
    canvas.WordArt("x", 1, 0, 0, 10, 10, 15, 30, 1, true, clGray, 45, 0.5L, true, clSilver, 6, 1,
                   TVLPClipShape{}, TVLPClipShape{});
    ASSERT_EQ(target.objects.size(), 5u);
    const auto& t = dynamic_cast<const TVLPTableShape&>(*target.objects[0]);
    EXPECT_EQ(t.Brush, canvas.Brush);
    EXPECT_EQ(t.Pen, canvas.Pen);
    EXPECT_EQ(t.PenWidth, 0.75L);
    ASSERT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.TableList.Rows(0), table.Rows(0));
    const auto& a = dynamic_cast<const TVLPArrowObject&>(*target.objects[1]);
    // Start and end sizes of 1.5 mm and 2 mm are converted like coordinates, to 150 and 200
    // hundredths.
    EXPECT_EQ(a.StartSize.Value, 150);
    EXPECT_EQ(a.EndSize.Value, 200);
    EXPECT_EQ(a.StartStyle, asSolidArrow);
    EXPECT_EQ(a.Direction, ldLBRT);
    const auto& g = dynamic_cast<const TVLPGradRectShape&>(*target.objects[2]);
    EXPECT_EQ(g.Precision, 77);
    EXPECT_EQ(g.Direction, gdBottomToTop);
    EXPECT_TRUE(g.ShowFrame);
    const auto& text = dynamic_cast<const TVLPTextObject&>(*target.objects[3]);
    // The page comes from target.page at the time of the call, not from the canvas.
    EXPECT_EQ(text.PageNo, 4);
    EXPECT_EQ(text.Font, canvas.Font);
    const auto& w = dynamic_cast<const TVLPWordArtObject&>(*target.objects[4]);
    EXPECT_EQ(w.PageNo, 4);
    EXPECT_EQ(w.Angle, 15);
    EXPECT_EQ(w.RotateAngle, 30);
    EXPECT_EQ(w.ShadowAngle, 45);
    EXPECT_EQ(w.Total3DStep, 6);
    // A given 10 mm bottom is converted to 1000.
    EXPECT_EQ(w.Bottom, 1000);
}

// Of the nine calls, only Rectangle, Table and GradientRect let pending events run, one pass each,
// so the pump counts 3.
TEST_F(CanvasTest, PendingEventsRunOnlyAfterRectanglesTablesAndGradients) {
    print::EventPump pump;
    const TVLPClipShape none;
    canvas.Ellipse(1, 0, 0, 0, 1, 1);
    canvas.Line(1, 0, 0, 1, 1);
    canvas.Rectangle(1, none, 0, 0, 1, 1, none);
    canvas.Table(TVLPTableList{}, 1, 0, 0, 1, 1, none, none);
    canvas.GradientRect(1, clRed, 0, 0, 1, 1, clBlue, 0, 2, false, none, none);
    canvas.RoundRect(1, 0, 0, 0, 1, 1, 0, 0);
    canvas.TextOut("a", 1, 0, 0);
    canvas.TextBox("a", 0, 0, 0, 10, 10, 0, false, true, false, 1, 0, 1, none, none, false);
    canvas.WordArt("a", 0, 0, 0, 10, 10, 0, 0, 0, false, 0, 0, 0, false, 0, 0, 1, none, none);
    EXPECT_EQ(pump.passes(), 3);
}

// A text box with bottom 0 gets its bottom from the text height measured with a 96 ppi font of the
// same point size, and the call returns the height in its own unit.
TEST_F(CanvasTest, TextBoxMeasuresAtScreenResolution) {
    const TVLPClipShape none;
    canvas.Font = TVLPFont{clBlack, QStringLiteral("Arial"), 14, 0};
    GdiFont screen;
    screen.pixelsPerInch = 96;
    screen.setSize(14);
    // The height of a capital M serves as the measured line height.
    const int line = textExtentOf(screen, QStringLiteral("M")).height();
    // Empty text, bottom 0: one blank, the bottom of one measured line.
    const long double h =
        canvas.TextBox(QString(), 0, 10, 10, 60, 0, 0, false, true, false, 1, 0, 1, none, none, false);
    ASSERT_EQ(target.objects.size(), 1u);
    const auto& box = dynamic_cast<const TVLPTextBoxObject&>(*target.objects[0]);
    EXPECT_EQ(box.Text, QStringLiteral(" "));
    // The 10 mm top is converted to screen pixels before a line height in pixels is added, and the
    // sum is converted back through inches.
    const int top = HundredthsToScreenPixels(1000);
    TVLPValue bottom;
    bottom.SetInches(static_cast<long double>(top + line) / 96);
    EXPECT_EQ(box.Bottom, bottom.Value);
    // The returned height is the new bottom minus the 10 mm top, in millimetres.
    EXPECT_EQ(h, bottom.GetMillimeters() - 10.0L);

    // Two lines with a row gap of 2 mm (8 px at 96 ppi), in centimetres; not recorded.
    const long double h2 =
        canvas.TextBox("a|b", 0, 1, 1, 6, 0, 0, false, false, false, 1, 2, 2, none, none, false);
    // This call's recording flag is off, so the object count stays at one.
    EXPECT_EQ(target.objects.size(), 1u);
    TVLPValue two;
    // Two line heights plus the 8 px gap, on top of the 1 cm top; the result is read back in
    // centimetres.
    two.SetInches(static_cast<long double>(HundredthsToScreenPixels(1000) + 2 * line + 8) / 96);
    EXPECT_EQ(h2, two.GetCentimeters() - 1.0L);

    // A given bottom is kept.
    canvas.TextBox("a|b|c|d", 0, 10, 10, 60, 12, 0, false, true, false, 1, 0, 1, none, none, false);
    // The bottom of 12 mm stays 1200 even though four lines might need more room.
    EXPECT_EQ(dynamic_cast<const TVLPTextBoxObject&>(*target.objects.back()).Bottom, 1200);
}

// Five hundred draws of each kind must not copy the picture: every recorded QImage points at the
// caller's pixel data, and every metafile object holds the same shared pointer.
TEST_F(CanvasTest, PicturesRecordedManyTimesShareOneImage) {
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const uchar* bits = picture.constBits();
    auto metafile = std::make_shared<GdiMetafile>(10, 10);
    for (int i = 0; i < 500; ++i) {
        canvas.Draw(picture, 1, i, 0, i + 1, 1, 0);
        canvas.Draw(metafile, 1, i, 0, i + 1, 1, 0);
    }
    ASSERT_EQ(target.objects.size(), 1000u);
    for (std::size_t i = 0; i < target.objects.size(); i += 2) {
        const auto& bitmap = dynamic_cast<const TVLPGraphicObject&>(*target.objects[i]);
        // Equal constBits means the recorded image shares the caller's data through Qt's implicit
        // sharing.
        ASSERT_EQ(bitmap.Bitmap.constBits(), bits);
        EXPECT_EQ(bitmap.GraphicKind, 1);
        const auto& meta = dynamic_cast<const TVLPGraphicObject&>(*target.objects[i + 1]);
        ASSERT_EQ(meta.Metafile.get(), metafile.get());
        EXPECT_EQ(meta.GraphicKind, 0);
    }
    // Changing the caller's picture later leaves the recorded one as it was.
    picture.fill(Qt::red);
    EXPECT_EQ(dynamic_cast<const TVLPGraphicObject&>(*target.objects[0]).Bitmap.pixel(0, 0), qRgb(0, 255, 0));
}

// A recorded rectangle from (1, 1) to (3, 2) mm drawn at 254 and 127 dpi must land on the device
// pixels of that size. With a zero pen width its ink stays inside the box.
TEST_F(CanvasTest, RecordedObjectsReplayAtAnyResolution) {
    canvas.Pen = TVLPPen{clBlack, psSolid, 1};
    canvas.Brush = TVLPBrush{clRed, bsSolid};
    canvas.PenWidth = 0;
    canvas.Rectangle(1, TVLPClipShape{}, 1, 1, 3, 2, TVLPClipShape{});
    for (int dpi : {254, 127}) {
        Surface s(60, 60);
        target.objects.front()->Draw(*s.canvas, dpi, QPoint(0, 0), nullptr);
        // At 254 dpi k is 2, giving 10 px per mm and ink from 10 to 29 across; at 127 dpi k is 1,
        // giving 5 to 14.
        const int k = dpi / 127; // 1 mm is 5 k pixels
        EXPECT_EQ(inkBounds(s.done()), QRect(QPoint(5 * k, 5 * k), QPoint(15 * k - 1, 10 * k - 1))) << dpi;
    }
}
