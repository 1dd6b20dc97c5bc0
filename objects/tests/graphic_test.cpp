// The graphic object base: geometry, ruler-unit views, hit test, rubber band, keyboard moves and
// sizes, dragging, style copy and printing set-up, on a fake designer at 96 ppi.
#include "fakehost.h"
#include "objects/graphic.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

using namespace objectstest;

namespace {

// The fixture object is built before each test body runs, so any host setting read at construction
// must be set first and used on a freshly built object.
class GraphicTest : public ::testing::Test {
protected:
    FakeHost host;
    TVLGraphic object{&host};
};

// The ruler unit and layer tag base are read when an object is built, which is why this test
// builds fresh after changing them.
TEST_F(GraphicTest, StartsAsTheDesignerSays) {
    host.rulerUnit = ruInch;
    host.layerTagBase = 1;
    TVLGraphic fresh(&host);
    EXPECT_EQ(fresh.ObjectType(), otNone);
    EXPECT_EQ(fresh.Zoom(), 100);
    EXPECT_EQ(fresh.RulerUnit(), ruInch);
    EXPECT_EQ(fresh.LayerTag, 1);
    EXPECT_EQ(fresh.Tag, 10001);
    EXPECT_FALSE(fresh.Visible());
    // 0.2 mm whatever the unit, and a one-pixel pen at 96 ppi.
    EXPECT_EQ(fresh.PenWidth(), 0.2L);
    // 0.2 mm at 96 ppi is 0.756 px, which rounds to a 1 px pen.
    EXPECT_EQ(fresh.Pen().Width, 1);
    EXPECT_EQ(fresh.Font().name, QStringLiteral("굴림"));
    EXPECT_EQ(fresh.Font().size(), 10);
}

TEST_F(GraphicTest, PixelBoundsFollowMillimetresAndScroll) {
    host.horzScroll = 5;
    host.vertScroll = 7;
    object.SetObjectBounds(10, 25.4L, 10, 25.4L);
    // 10 mm at 96 ppi is 37.8 px, which rounds to 38, and 25.4 mm is 96 px; the scroll offsets
    // shift the position only, never the size.
    EXPECT_EQ(object.BoundsRect(), (platform::GdiRect{38 - 5, 96 - 7, 38 - 5 + 38, 96 - 7 + 96}));
    object.SetZoom(150);
    // At zoom 150, 10 mm becomes 56.7 px, which rounds to 57, and the left edge is the same 57
    // minus the scroll of 5.
    EXPECT_EQ(object.Width(), 57);
    EXPECT_EQ(object.Left(), 57 - 5);
    // A zoom of 0 is refused; the bounds stay those of the zoom in force.
    object.SetZoom(0);
    EXPECT_EQ(object.Zoom(), 150);
    EXPECT_EQ(object.Width(), 57);
}

TEST_F(GraphicTest, InchViewsStoreMillimetres) {
    object.SetRulerUnit(ruInch);
    // A width of 1 inch is stored as 25.4 mm and read back as 1 inch, which is 96 px.
    object.SetObjectWidthInUnit(1.0L);
    EXPECT_EQ(object.ObjectWidth(), 25.4L);
    EXPECT_EQ(object.ObjectWidthInUnit(), 1.0L);
    EXPECT_EQ(object.Width(), 96);
    // 0.01 inch is 0.254 mm, which is 0.96 px at 96 ppi and rounds to 1; the check is near rather
    // than equal because the stored long double need not be exact.
    object.SetPenWidthInUnit(0.01L);
    EXPECT_NEAR(static_cast<double>(object.PenWidth()), 0.254, 1e-15);
    EXPECT_EQ(object.Pen().Width, 1);
}

TEST_F(GraphicTest, BadLengthsNeverReachThePixels) {
    // A NaN left and an infinite top count as 0, so widths of -10 and -20 turn over to a left of
    // -10, a top of -20 and sizes of 10 and 20.
    object.SetObjectBounds(std::numeric_limits<long double>::quiet_NaN(),
                           std::numeric_limits<long double>::infinity(), -10, -20);
    // NaN and infinity count as 0; a negative size turns over.
    EXPECT_EQ(object.ObjectLeft(), -10);
    EXPECT_EQ(object.ObjectTop(), -20);
    EXPECT_EQ(object.ObjectWidth(), 10);
    EXPECT_EQ(object.ObjectHeight(), 20);
    // An enormous width in millimetres is clamped to the largest pixel value, not overflowed.
    object.SetObjectWidth(1e300L);
    EXPECT_EQ(object.Width(), platform::kMaxPixel);
    // A negative pen width is clamped to 0 mm, which gives a 0 px pen.
    object.SetPenWidth(-1);
    EXPECT_EQ(object.PenWidth(), 0);
    EXPECT_EQ(object.Pen().Width, 0);
}

// The object covers x 100 to 120 and y 100 to 110, and hits reach from x 96 to 124 and down to y
// 114, four pixels past each edge.
TEST_F(GraphicTest, HitTestReachesFourPixelsOutside) {
    PlaceAt(object, 100, 100, 20, 10);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{96, 105, true}, {95, 105, false}, {124, 105, true}, {125, 105, false},
                 {110, 96, true}, {110, 95, false}, {110, 114, true}, {110, 115, false}};
    for (const Case& c : cases) EXPECT_EQ(object.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

// Without the flag the band must cover the object plus the extra pixel at right and bottom: 31
// passes and 30 fails; with the flag touching at 30 is enough, but starting at 31 misses.
TEST_F(GraphicTest, RubberBandCountsTheExtraPixel) {
    PlaceAt(object, 10, 10, 20, 20);
    EXPECT_TRUE(object.IntersectsRect({10, 10, 31, 31}, false));
    EXPECT_FALSE(object.IntersectsRect({10, 10, 30, 30}, false));
    EXPECT_TRUE(object.IntersectsRect({10, 10, 30, 30}, true));
    EXPECT_TRUE(object.IntersectsRect({30, 30, 40, 40}, true));
    EXPECT_FALSE(object.IntersectsRect({31, 10, 40, 40}, true));
}

TEST_F(GraphicTest, ObjectRectCarriesWidthAndHeight) {
    PlaceAt(object, 10, 20, 30, 40);
    // TObjectRect holds left, top, width and height, not right and bottom.
    EXPECT_EQ(object.GetObjectRect(), (TObjectRect{10, 20, 30, 40}));
}

TEST_F(GraphicTest, ResizeByRefusesNegativeSizes) {
    // The width is 30 px plus 0.01 mm that rounds away in pixels, and the height is an uneven 7.77
    // mm.
    object.SetObjectBounds(10, 10, PxMm(30) + 0.01L, 7.77L);
    const long double heightBefore = object.ObjectHeight();
    // A resize by zero reports false, and so does one that would take the width below zero,
    // leaving it at 30 px.
    EXPECT_FALSE(object.ResizeBy(0, 0));
    EXPECT_FALSE(object.ResizeBy(-31, 0));
    EXPECT_EQ(object.Width(), 30);
    // Exactly -30 reaches zero and is accepted, and the stored millimetres become 0 as well, with
    // no trace of the extra 0.01 mm.
    EXPECT_TRUE(object.ResizeBy(-30, 0));
    EXPECT_EQ(object.Width(), 0);
    EXPECT_EQ(object.ObjectWidth(), 0);
    // The height was not resized and keeps its millimetres exactly.
    EXPECT_EQ(object.ObjectHeight(), heightBefore);
    // A locked object refuses any resize.
    object.Locked = true;
    EXPECT_FALSE(object.ResizeBy(5, 5));
}

TEST_F(GraphicTest, MoveByChangesOnlyTheMovedAxis) {
    // With a horizontal scroll of 20, the stored left is converted from the pixel left plus the
    // scroll, that is left + 3 + 20 px.
    host.horzScroll = 20;
    object.SetObjectBounds(10.01L, 10.01L, 5.55L, 6.66L);
    const int left = object.Left();
    object.MoveBy(3, 0);
    EXPECT_EQ(object.Left(), left + 3);
    EXPECT_EQ(object.ObjectLeft(), object.PxToMm(left + 3 + 20));
    // Top and width keep their exact millimetres because only the x axis moved.
    EXPECT_EQ(object.ObjectTop(), 10.01L);
    EXPECT_EQ(object.ObjectWidth(), 5.55L);
    // A locked object ignores MoveBy, so the left edge stays where the first move put it.
    object.Locked = true;
    object.MoveBy(3, 3);
    EXPECT_EQ(object.Left(), left + 3);
}

TEST_F(GraphicTest, EndMoveKeepsTheSizeInMillimetres) {
    // At zoom 25 a pixel spans about 1.06 mm, so any size recomputed from pixels would drift
    // visibly; the checks below show that the sizes keep their exact millimetres.
    object.SetZoom(25);
    object.SetObjectBounds(10.3L, 20.7L, 33.3L, 44.4L);
    const int left = object.Left();
    const int top = object.Top();

    // A click and release without moving changes nothing at all.
    object.BeginMove(50, 50);
    object.EndMove(50, 50);
    EXPECT_EQ(object.ObjectLeft(), 10.3L);
    EXPECT_EQ(object.ObjectTop(), 20.7L);

    // The drag ends at (55, 52), five pixels right of and two below the press at (50, 50), and the
    // object moves by that much.
    object.BeginMove(50, 50);
    object.Moving(53, 52);
    object.Moving(55, 52);
    object.EndMove(55, 52);
    EXPECT_EQ(object.Left(), left + 5);
    EXPECT_EQ(object.Top(), top + 2);
    // Only the position is converted back from pixels; width and height keep their stored
    // millimetres.
    EXPECT_EQ(object.ObjectLeft(), object.PxToMm(left + 5));
    EXPECT_EQ(object.ObjectWidth(), 33.3L);
    EXPECT_EQ(object.ObjectHeight(), 44.4L);
    EXPECT_FALSE(object.FeedbackOutline().has_value());
}

TEST_F(GraphicTest, MoveFeedbackIsPaintedFromState) {
    PlaceAt(object, 10, 10, 20, 20);
    object.BeginMove(15, 15);
    // The first step only records the position.
    object.Moving(18, 15);
    EXPECT_FALSE(object.FeedbackOutline().has_value());
    // The outline is the bounds shifted by (20 - 15, 17 - 15) = (5, 2), and the host has been
    // asked to repaint.
    object.Moving(20, 17);
    ASSERT_TRUE(object.FeedbackOutline().has_value());
    EXPECT_EQ(*object.FeedbackOutline(), (platform::GdiRect{15, 12, 35, 32}));
    EXPECT_FALSE(host.invalidated.empty());
    // Cancelling drops the outline and leaves the bounds as they were before the drag.
    object.CancelMove();
    EXPECT_FALSE(object.FeedbackOutline().has_value());
    EXPECT_EQ(object.BoundsRect(), (platform::GdiRect{10, 10, 30, 30}));
}

// A locked object ignores whole drags, whether moving or resizing.
TEST_F(GraphicTest, LockedObjectsIgnoreDrags) {
    PlaceAt(object, 10, 10, 20, 20);
    object.Locked = true;
    object.BeginMove(0, 0);
    object.Moving(5, 5);
    object.Moving(9, 9);
    object.EndMove(9, 9);
    object.BeginResize(0, 0, kHandleBottomRight);
    object.Resizing(9, 9);
    object.EndResize(9, 9);
    EXPECT_EQ(object.BoundsRect(), (platform::GdiRect{10, 10, 30, 30}));
    EXPECT_FALSE(object.FeedbackOutline().has_value());
}

// A 1 mm pen width on the source gives a 4 px pen, since 96 / 25.4 is 3.78.
TEST_F(GraphicTest, AssignStyleCopiesThePenWidthInMillimetres) {
    TVLGraphic source(&host);
    source.SetPenWidth(1.0L);
    source.SetPen({platform::clRed, platform::psDash, pmNotXor, source.Pen().Width});
    source.SetBrush({platform::clBlue, platform::bsClear});

    // Only the flagged parts are copied: brush colour, pen colour and pen width; brush style, pen
    // style and pen mode keep their defaults.
    EXPECT_TRUE(object.AssignStyle(source, kStyleBrushColor | kStylePenColor | kStylePenWidth));
    EXPECT_EQ(object.Brush().color, platform::clBlue);
    EXPECT_EQ(object.Brush().style, platform::bsSolid);
    EXPECT_EQ(object.Pen().Color, platform::clRed);
    EXPECT_EQ(object.Pen().Style, platform::psSolid);
    EXPECT_EQ(object.Pen().Mode, pmCopy);
    EXPECT_EQ(object.PenWidth(), 1.0L);
    EXPECT_EQ(object.Pen().Width, 4);
    // The copied width survives a new zoom.
    object.SetZoom(200);
    EXPECT_EQ(object.Pen().Width, 8);

    // The other three flags copy the remaining parts: brush style, pen mode and pen style.
    object.AssignStyle(source, kStyleBrushStyle | kStylePenMode | kStylePenStyle);
    EXPECT_EQ(object.Brush().style, platform::bsClear);
    EXPECT_EQ(object.Pen().Style, platform::psDash);
    EXPECT_EQ(object.Pen().Mode, pmNotXor);
}

TEST_F(GraphicTest, FitAndCentreOnTheLabel) {
    // The 20 x 10 object centres on the 60 x 40 label: 12.5 + (60 - 20) / 2 = 32.5 and 7.25 + (40
    // - 10) / 2 = 22.25.
    host.label.Left = 12.5L;
    host.label.Top = 7.25L;
    host.label.Width = 60;
    host.label.Height = 40;
    object.SetObjectBounds(0, 0, 20, 10);
    object.CenterOnLabel();
    EXPECT_EQ(object.ObjectLeft(), 12.5L + 20);
    EXPECT_EQ(object.ObjectTop(), 7.25L + 15);
    EXPECT_EQ(object.ObjectWidth(), 20);
    object.FitToLabel();
    EXPECT_EQ(object.ObjectLeft(), 12.5L);
    EXPECT_EQ(object.ObjectTop(), 7.25L);
    EXPECT_EQ(object.ObjectWidth(), 60);
    EXPECT_EQ(object.ObjectHeight(), 40);
    // Centring and fitting each ask the host once to update the object's handles.
    EXPECT_EQ(host.handleUpdates, 2);
}

// The target only counts print objects, so the test can check that PrintTo adds none.
class RecordingTarget : public TVLPCanvasTarget {
public:
    int CurrentPageNumber() const override { return 1; }
    void AddPrintObject(std::unique_ptr<TVLPBaseObject>) override { ++recorded; }
    void CanvasChanged(TVLPCanvas&) override {}
    int recorded = 0;
};

TEST_F(GraphicTest, PrintToPreparesTheCanvasOnly) {
    RecordingTarget target;
    TVLPCanvas canvas(target);
    // Zoom 300 is set to show that the printing pen does not follow the zoom.
    object.SetZoom(300);
    object.SetPenWidth(0.8L);
    object.SetPen({platform::clGreen, platform::psDot, pmCopy, object.Pen().Width});
    object.SetBrush({platform::clYellow, platform::bsCross});
    object.PrintTo(canvas, 10, 10, 0, 0);
    EXPECT_EQ(canvas.Brush, (TVLPBrush{platform::clYellow, platform::bsCross}));
    // Screen pixels whatever the zoom: Round(96 / 25.4 * 0.8) = 3.
    EXPECT_EQ(canvas.Pen, (TVLPPen{platform::clGreen, platform::psDot, 3}));
    EXPECT_EQ(canvas.PenWidth, 0.8L);
    EXPECT_EQ(target.recorded, 0);
}

// The protected printing helpers, as the printing objects use them.
class PrintingObject : public TVLGraphic {
public:
    using TVLGraphic::LabelClipShapes;
    using TVLGraphic::PrintPlace;
    using TVLGraphic::TVLGraphic;
};

TEST(GraphicPrinting, PlaceAndClipFollowTheLabel) {
    FakeHost host;
    host.label.Left = 12;
    host.label.Top = 4;
    host.label.Width = 50;
    host.label.Height = 30;
    PrintingObject object(&host);
    object.SetObjectBounds(30, 10, 5, 6);
    // The place is the print origin plus the object's offset from the label: 100 + (30 - 12) = 118
    // and 50 + (10 - 4) = 56, with the size unchanged.
    EXPECT_EQ(object.PrintPlace(100, 50), (sheet::SheetMmRect{118, 56, 5, 6}));
    TVLPClipShape outer, inner;
    // With 0.5 and 0 as the last two arguments, the outer round rect covers 99.5 to 150.5 across
    // and 50 to 80 down; it is widened by 0.5 on the left and right only, and there is no inner
    // shape.
    object.LabelClipShapes(outer, inner, 100, 50, 0.5L, 0);
    EXPECT_EQ(outer.Kind, kClipRoundRect);
    EXPECT_EQ(outer.TopLeft, (TVLPExtPoint{99.5L, 50}));
    EXPECT_EQ(outer.BottomRight, (TVLPExtPoint{150.5L, 80}));
    EXPECT_EQ(inner.Kind, kClipNone);
}

// The thumbnail rectangle at 2 px per mm, drawn with the canvas's pen and brush.
QImage thumbnail(FakeHost& host) {
    // The label sits at (10, 5) mm and the object at (15, 10) mm, 5 x 3 mm in size, drawn at 2 px
    // per mm.
    host.label.Left = 10;
    host.label.Top = 5;
    TVLGraphic object(&host);
    object.SetObjectBounds(15, 10, 5, 3);
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    canvas.setPen({platform::clBlack, platform::psSolid, 1});
    canvas.setBrush({platform::clRed, platform::bsSolid});
    // The thumbnail is drawn with whatever pen and brush the canvas holds, here a black frame and
    // a red fill.
    object.DrawThumbnail(canvas, 2);
    return image;
}

TEST(GraphicThumbnail, RectangleRelativeToTheLabel) {
    FakeHost host;
    const QImage relative = thumbnail(host);
    // (15 - 10, 10 - 5) mm to (20 - 10, 13 - 5) mm: pixels (10, 10) to (20, 16), right and bottom outside.
    EXPECT_EQ(relative.pixel(10, 10), qRgb(0, 0, 0));
    // The right and bottom edges are exclusive, so (19, 15) is the last black frame pixel and (20,
    // 16) is white.
    EXPECT_EQ(relative.pixel(19, 15), qRgb(0, 0, 0));
    EXPECT_EQ(relative.pixel(15, 13), qRgb(255, 0, 0));
    EXPECT_EQ(relative.pixel(20, 16), qRgb(255, 255, 255));
    EXPECT_EQ(relative.pixel(9, 9), qRgb(255, 255, 255));

    // With design kind 1 instead of 5 the rectangle is not made relative to the label: (15, 10) mm
    // lands at (30, 20) px.
    host.designKind = 1;
    const QImage absolute = thumbnail(host);
    EXPECT_EQ(absolute.pixel(30, 20), qRgb(0, 0, 0));
    EXPECT_EQ(absolute.pixel(10, 10), qRgb(255, 255, 255));
}

} // namespace
