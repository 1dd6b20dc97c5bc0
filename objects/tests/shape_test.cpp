// Rectangles, ellipses, gradients and the disc outline: corner pixels, clear versus filled hits,
// the gradient frame, recorded print objects and values from files.
#include "fakehost.h"
#include "objects/cddisc.h"
#include "objects/ellipse.h"
#include "objects/factory.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "print/vlpcanvas.h"
#include "shaperecorder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

using namespace objectstest;

namespace {

// Exact RGB values that the painted pixels are compared against.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);

// Paints the object onto a white image of the given size, so any pixel the object leaves untouched
// reads as kWhite.
QImage paint(TVLGraphic& object, int width = 160, int height = 120) {
    return PaintedOnWhite(object, width, height);
}

// A solid red 100 x 60 rectangle at (10, 10): without radii its corner pixel is outline black, and
// with 3 mm radii the corner is cut away.
TEST(Rect, RoundedCornersOnScreen) {
    FakeHost host;
    TVLRect rect(&host);
    rect.SetBrush({platform::clRed, platform::bsSolid});
    PlaceAt(rect, 10, 10, 100, 60);
    const QImage plain = paint(rect);
    EXPECT_EQ(plain.pixel(10, 10), Black);
    EXPECT_EQ(plain.pixel(60, 40), Red);

    rect.RoundWidth = rect.RoundHeight = 3; // corner ellipse 2 x px(3 mm) = 22 px
    // px(3 mm) is 3 × 96 / 25.4 ≈ 11.34, which rounds to 11, so each axis of the corner ellipse is
    // 22 px.
    EXPECT_EQ(rect.CornerEllipse(), QSize(22, 22));
    const QImage rounded = paint(rect);
    // (10, 10) and (12, 12) lie outside the 11 px corner arc, so they keep the background colour.
    EXPECT_EQ(rounded.pixel(10, 10), kWhite);
    EXPECT_EQ(rounded.pixel(12, 12), kWhite);
    EXPECT_EQ(rounded.pixel(60, 10), Black); // the straight part of the top edge
    EXPECT_EQ(rounded.pixel(10, 40), Black);
    EXPECT_EQ(rounded.pixel(16, 16), Red);     // inside the corner arc
    EXPECT_EQ(rounded.pixel(109, 69), kWhite); // the far corner too
}

TEST(Rect, OneRadiusMakesItRoundedButNotTheRoundedDialog) {
    FakeHost host;
    TVLRect rect(&host);
    rect.RoundHeight = 3;
    EXPECT_TRUE(rect.IsRounded());
    // Only the radius that is set contributes: the width is 0 and the height 22 px, yet IsRounded
    // already reports true.
    EXPECT_EQ(rect.CornerEllipse(), QSize(0, 22));
    EXPECT_EQ(rect.PropertyDialogCaption(), QStringLiteral("사각형 등록정보"));
    rect.RoundWidth = 1;
    // The caption switches to the rounded-rectangle dialog only once both radii are set.
    EXPECT_EQ(rect.PropertyDialogCaption(), QStringLiteral("둥근사각형 등록정보"));
    // Radii from a file that are not numbers or negative draw as a plain rectangle.
    rect.RoundWidth = std::numeric_limits<long double>::quiet_NaN();
    rect.RoundHeight = -4;
    EXPECT_FALSE(rect.IsRounded());
}

// Both shapes sit at (100, 100) sized 80 x 60. With a clear brush only points within a few pixels
// of the outline hit, and a solid brush makes the interior hit as well.
TEST(Shapes, ClearBrushHitsNearTheOutlineOnlyFilledAnywhere) {
    FakeHost host;
    TVLRect rect(&host);
    TVLEllipse ellipse(&host);
    for (TVLGraphic* shape : {static_cast<TVLGraphic*>(&rect), static_cast<TVLGraphic*>(&ellipse)}) {
        PlaceAt(*shape, 100, 100, 80, 60);
        EXPECT_FALSE(shape->HitTest(140, 130)); // middle, clear brush
        EXPECT_TRUE(shape->HitTest(140, 103));  // 3 px inside the top of the outline
        EXPECT_TRUE(shape->HitTest(140, 97));   // 3 px outside
        // 10 px above the top edge is beyond the outline tolerance.
        EXPECT_FALSE(shape->HitTest(140, 90));
        shape->SetBrush({platform::clRed, platform::bsSolid});
        EXPECT_TRUE(shape->HitTest(140, 130));
    }
}

// The label's origin at (5, 5) mm is subtracted from the object's position and PrintTo's 100 and
// 200 are added, all recorded in hundredths.
TEST(Rect, PrintsTheCornerRoundingTheScreenShows) {
    FakeHost host;
    host.label.Left = 5;
    host.label.Top = 5;
    TVLRect rect(&host);
    rect.RoundWidth = 2;
    rect.RoundHeight = 1.5L;
    rect.SetObjectBounds(15, 25, 40, 20);
    ShapeRecorder target;
    TVLPCanvas canvas(target);
    rect.PrintTo(canvas, 100, 200, 0, 0);
    ASSERT_EQ(target.objects.size(), 1u);
    const auto* shape = dynamic_cast<const TVLPRoundRectShape*>(target.objects[0].get());
    ASSERT_NE(shape, nullptr);
    // The corner ellipse is twice the radius, in hundredths, as on the screen.
    EXPECT_EQ(shape->CornerWidth, 400);
    EXPECT_EQ(shape->CornerHeight, 300);
    // (15 − 5) + 100 gives 110, recorded as 11000; the right edge adds the 40 mm width to give
    // 15000, and the bottom adds 20 mm to 22000.
    EXPECT_EQ(shape->X, 11000);
    EXPECT_EQ(shape->Y, 22000);
    EXPECT_EQ(shape->Right, 15000);
    EXPECT_EQ(shape->Bottom, 24000);
    EXPECT_EQ(shape->Outline, 0);
    EXPECT_EQ(shape->OuterClip.Kind, kClipRoundRect);

    // Printed at the screen's resolution it draws the screen's corner.
    QImage printed(200, 100, QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        QPainter painter(&printed);
        platform::GdiCanvas gdi(painter, 96);
        // The offset places the recorded shape's origin at device pixel (10, 10), where the screen
        // rectangle below is placed.
        shape->Draw(
            gdi, 96,
            QPoint(print::HundredthsToDevice(11000, 96) - 10, print::HundredthsToDevice(22000, 96) - 10),
            nullptr);
    }
    // The same rectangle is moved to the label's origin and placed at pixel (10, 10) with its own
    // pixel size, so the two images line up pixel for pixel.
    rect.SetObjectBounds(0, 0, 40, 20);
    PlaceAt(rect, 10, 10, rect.Width(), rect.Height());
    rect.RoundWidth = 2;
    rect.RoundHeight = 1.5L;
    const QImage screen = paint(rect, 200, 100);
    // The first ten diagonal pixels cross the corner arc, so matching them shows that the printed
    // corner equals the screen corner.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(printed.pixel(10 + i, 10 + i), screen.pixel(10 + i, 10 + i)) << i;
}

// A default gradient runs from black to white, left to right, in 100 bands; a frame is drawn only
// after SetShowFrame and lies on top of the bands.
TEST(GradRect, BandsUnderItsFrame) {
    FakeHost host;
    TVLGradRect gradient(&host);
    EXPECT_EQ(gradient.StartColor(), platform::clBlack);
    EXPECT_EQ(gradient.EndColor(), platform::clWhite);
    EXPECT_EQ(gradient.Precision(), 100);
    EXPECT_EQ(gradient.Direction(), gdLeftToRight);
    PlaceAt(gradient, 10, 10, 100, 50);
    QImage bands = paint(gradient);
    EXPECT_EQ(bands.pixel(10, 30), Black);
    EXPECT_EQ(bands.pixel(109, 30), kWhite);
    EXPECT_EQ(bands.pixel(10, 10), Black);
    // Red rises across the bands, so a pixel further to the right is lighter.
    EXPECT_LT(qRed(bands.pixel(40, 30)), qRed(bands.pixel(80, 30)));

    gradient.SetShowFrame(true);
    gradient.SetPen({platform::clRed, platform::psSolid, pmCopy, 1});
    const QImage framed = paint(gradient);
    EXPECT_EQ(framed.pixel(60, 10), Red);
    EXPECT_EQ(framed.pixel(109, 30), Red);
    EXPECT_EQ(framed.pixel(60, 59), Red);
    EXPECT_LT(qRed(framed.pixel(11, 30)), 10); // the bands go on under the frame
    EXPECT_GT(qRed(framed.pixel(108, 30)), 245);

    // Values from a file: an unknown direction, no bands or a huge count still paint.
    gradient.SetDirection(9);
    // An out-of-range direction reads back as gdLeftToRight.
    EXPECT_EQ(gradient.Direction(), gdLeftToRight);
    gradient.SetPrecision(-5);
    // A negative band count still paints: the right edge stays black, the start colour.
    EXPECT_EQ(paint(gradient).pixel(108, 30), Black);
    gradient.SetPrecision(std::numeric_limits<int>::max());
    // The largest int count still paints, with the right edge close to white.
    EXPECT_GT(qRed(paint(gradient).pixel(108, 30)), 245);
}

// The disc accepts both the drawn and the properties actions; painted on screen, its left-middle
// edge pixel stays white.
TEST(CDDisc, InvisibleKeptAndPrintedWithItsRounding) {
    FakeHost host;
    TVLCDDisc disc(&host);
    EXPECT_EQ(disc.HoleSize(), 17.5L);
    EXPECT_EQ(disc.CDRHeight(), 28.0L);
    EXPECT_TRUE(disc.Execute(kExecuteDrawn));
    EXPECT_TRUE(disc.Execute(kExecuteProperties));
    PlaceAt(disc, 10, 10, 100, 100);
    const QImage image = paint(disc);
    EXPECT_EQ(image.pixel(10, 60), kWhite);

    disc.SetCDStyle(7);
    // Style 7 is out of range and reads back as cdHCircle.
    EXPECT_EQ(disc.CDStyle(), cdHCircle);
    disc.SetCDStyle(cdHRoundRect);
    disc.SetCDRWidth(3);
    disc.SetCDRHeight(4);
    ShapeRecorder target;
    TVLPCanvas canvas(target);
    disc.PrintTo(canvas, 0, 0, 0, 0);
    ASSERT_EQ(target.objects.size(), 1u);
    const auto* shape = dynamic_cast<const TVLPRoundRectShape*>(target.objects[0].get());
    ASSERT_NE(shape, nullptr);
    // The corner sizes are twice the radii in hundredths: 2 × 3 mm gives 600 and 2 × 4 mm gives
    // 800.
    EXPECT_EQ(shape->CornerWidth, 600);
    EXPECT_EQ(shape->CornerHeight, 800);

    // Its drag outline: the shape and the hole in the middle.
    QImage outline(160, 160, QImage::Format_RGB32);
    outline.fill(Qt::white);
    {
        QPainter painter(&outline);
        platform::GdiCanvas gdi(painter, 96);
        disc.SetHoleSize(10); // 38 px
        disc.DrawOutline(gdi, {10, 10, 130, 130});
    }
    // The 38 px hole has radius 19 and is centred at (70, 70) in the 10..130 outline, so its top
    // edge is row 51.
    EXPECT_EQ(outline.pixel(70, 51), Black); // top of the hole: 70 - 19
}

// otRoundRect and otArrow are construction variants. They create a TVLRect with 2 mm radii and a
// TVLLine with a solid end arrow, but report the base types otRect and otLine.
TEST(Factory, MakesTheShapeAndPictureKinds) {
    FakeHost host;
    auto round = objects::CreateGraphic(otRoundRect, &host);
    ASSERT_NE(dynamic_cast<TVLRect*>(round.get()), nullptr);
    EXPECT_EQ(round->ObjectType(), otRect);
    EXPECT_EQ(static_cast<TVLRect&>(*round).RoundWidth, 2.0L);
    EXPECT_EQ(static_cast<TVLRect&>(*round).RoundHeight, 2.0L);

    auto arrow = objects::CreateGraphic(otArrow, &host);
    ASSERT_NE(dynamic_cast<TVLLine*>(arrow.get()), nullptr);
    EXPECT_EQ(arrow->ObjectType(), otLine);
    EXPECT_EQ(static_cast<TVLLine&>(*arrow).EndArrowStyle, asSolidArrow);
    EXPECT_EQ(static_cast<TVLLine&>(*arrow).LineDirection, ldNone);
    EXPECT_EQ(arrow->DisplayName, QStringLiteral("선"));

    // Each case pairs a requested kind with the type the created object reports and its display
    // name; both clip-art kinds come out as otImage objects.
    struct Case {
        TObjectType kind;
        TObjectType carried;
        QString name;
    } cases[] = {
        {otLine, otLine, QStringLiteral("선")},
        {otRect, otRect, QStringLiteral("사각형")},
        {otEllipse, otEllipse, QStringLiteral("원")},
        {otGradRect, otGradRect, QStringLiteral("그라데이션")},
        {otCDDisc, otCDDisc, QStringLiteral("CD Disc 레이아웃")},
        {otImage, otImage, QStringLiteral("이미지")},
        {otClipArt, otImage, QStringLiteral("클립아트")},
        {otCalClipArt, otImage, QStringLiteral("달력 클립아트")},
    };
    for (const Case& c : cases) {
        auto object = objects::CreateGraphic(c.kind, &host);
        ASSERT_NE(object, nullptr) << int(c.kind);
        EXPECT_EQ(object->ObjectType(), c.carried);
        EXPECT_EQ(object->DisplayName, c.name);
    }
    // Clip art from the factory is flagged as clip art but not as calendar clip art, has no
    // pending picture and uses fit mode 1.
    auto clipArt = objects::CreateGraphic(otClipArt, &host);
    auto& image = static_cast<TVLImage&>(*clipArt);
    EXPECT_TRUE(image.IsClipArt());
    EXPECT_FALSE(image.IsCalendarClipArt());
    EXPECT_FALSE(image.PendingPicture);
    EXPECT_EQ(image.FitMode, 1);
}

} // namespace
