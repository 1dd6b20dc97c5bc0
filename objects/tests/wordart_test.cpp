// Word art and the custom word: their angle writers, the shadow steps and circle layout of the
// shared renderer, the painted picture, the text region, fitting, style copies, the dialog
// answers of Execute, and what they record on the print canvas.
#include "objects/colors.h"
#include "objects/customword.h"
#include "objects/dialogregistry.h"
#include "objects/textlabel.h"
#include "objects/wordart.h"
#include "print/vlpcanvas.h"
#include "print/vlptextobjects.h"
#include "shaperecorder.h"
#include "textfixture.h"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace objectstest;
using platform::GdiRect;

namespace {

// Fixture for the word art tests. Every object is built on its own FakeTextHost, and tests set the
// host's frame, region, label, clipToLabel and thumbnail counter to steer how objects draw and
// what they report.
class WordArtTest : public TextTest {
protected:
    // Host shared by every object in one test. Tests change its fields between paints, so the
    // order of assignments and PaintObject calls matters.
    FakeTextHost host;
};

// The ARGB pixel a QImage reports where a colour written as 0x0000FF is painted. The tests use it
// to tell shadow pixels from text pixels.
constexpr QRgb kRedPixel = 0xFFFF0000;

// Builds an object of kind T on host with its box at (0, 0) and size w x h, sets its caption, and
// pins Liberation Sans 16 so pixel measurements repeat from run to run.
template <class T>
std::unique_ptr<T> Placed(FakeTextHost& host, const QString& text, int w = 200, int h = 100) {
    auto object = std::make_unique<T>(&host);
    PlaceAt(*object, 0, 0, w, h);
    object->Caption = text;
    object->SetFont(PinnedFont("Liberation Sans", 16));
    return object;
}

// SetAngle and SetRotateAngle reduce any int into 0..359 on both kinds: -30 becomes 330 and 725
// becomes 5 (725 - 720). INT_MIN leaves a remainder of -128, which plus 360 gives 232.
TEST_F(WordArtTest, AngleWritersBringTheAngleIntoOneTurn) {
    struct Case {
        int set;
        int stored;
    };
    const Case cases[] = {{-30, 330}, {725, 5}, {360, 0}, {359, 359}, {-720, 0}, {INT_MIN, 232}};
    for (const Case& c : cases) {
        TVLWordArt art(&host);
        art.SetAngle(c.set);
        art.SetRotateAngle(c.set);
        EXPECT_EQ(art.Angle, c.stored) << c.set;
        EXPECT_EQ(art.RotateAngle, c.stored) << c.set;
        TVLCustomWord word(&host);
        word.SetAngle(c.set);
        EXPECT_EQ(word.Angle, c.stored) << c.set;
    }
    TVLWordArt art(&host);
    // SetShadowAngle does no reduction, so 400 is kept as 400.
    art.SetShadowAngle(400); // kept as given
    EXPECT_EQ(art.ShadowAngle, 400);
}

// A fresh object carries these starting values, so tests that leave a field unset rely on them;
// for example Angle 30 is checked again after a partial style copy.
TEST_F(WordArtTest, NewObjectsStartWithTheirValues) {
    TVLWordArt art(&host);
    EXPECT_EQ(art.ObjectType(), otWordArt);
    EXPECT_EQ(art.DisplayName, QStringLiteral("워드아트"));
    EXPECT_EQ(art.Caption, QStringLiteral("내용을 입력하세요"));
    EXPECT_EQ(art.Angle, 30);
    EXPECT_EQ(art.ShadowColor, 12632256);
    EXPECT_EQ(art.ShadowAngle, 315);
    EXPECT_EQ(art.ShadowDistance, 1.0L);
    EXPECT_EQ(art.Total3DStep, 100);
    EXPECT_FALSE(art.ShowGuide);
    TVLCustomWord word(&host);
    EXPECT_EQ(word.ObjectType(), otCustomWord);
    EXPECT_EQ(word.DisplayName, QStringLiteral("문자열 회전"));
    EXPECT_EQ(word.Angle, 270);
    EXPECT_EQ(word.RotateAngle, 270);
    EXPECT_TRUE(word.ShowGuide);
}

// 1 mm in 99 steps at 96 ppi and zoom 100: only the steps 99, 91, 65 and 13 move the copy.
TEST_F(WordArtTest, ThreeDShadowStepsOfOneMillimetre) {
    // The direction passed in is (Angle + ShadowAngle) in radians, the same input the renderer
    // receives. Lengths in mm pass through the object's own MmToPx, so the expected step offsets
    // follow from 96 ppi and zoom 100.
    TVLWordArt art(&host);
    art.Angle = 0;
    art.ShowShadow = true;
    art.Shadow3D = true;
    art.ShadowColor = 0x0000FF;
    art.Shadow3DColor = 0xFF0000;
    const long double direction = (art.Angle + art.ShadowAngle) * 3.14159265358979323846L / 180;
    const auto pixels = [&](long double mm) { return art.MmToPx(mm); };
    const std::vector<print::TWordArtShadowCopy> copies =
        print::WordArtShadowCopies(art.Style(), direction, pixels);
    const std::vector<QPoint> offsets = {{3, -3}, {2, -2}, {1, -1}, {0, 0}}; // y up: to the lower right
    const std::vector<int> steps = {99, 91, 65, 13};
    ASSERT_EQ(copies.size(), offsets.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].Offset, offsets[i]) << i;
        // Each copy's colour is the blend of Shadow3DColor and ShadowColor at its step out of 99.
        // At step 99 that blend is ShadowColor itself, which the next check confirms for the
        // farthest copy.
        EXPECT_EQ(copies[i].Color, BlendColor(art.Shadow3DColor, art.ShadowColor, 99, steps[i])) << i;
    }
    EXPECT_EQ(copies.front().Color, art.ShadowColor);

    // With the line turned by 90 degrees the shadow falls to the upper right.
    const long double turned = (90 + art.ShadowAngle) * 3.14159265358979323846L / 180;
    // Only the sign of the far copy's offset is checked here, since adding 90 degrees moves the
    // direction into the other quadrant.
    const print::TWordArtShadowCopy far = print::WordArtShadowCopies(art.Style(), turned, pixels).front();
    EXPECT_GT(far.Offset.x(), 0);
    EXPECT_GT(far.Offset.y(), 0);
}

// Every character measures 10 px, the text is 30 x 12, and the circle radius is 50. Each expected
// letter holds its text, its escapement in tenths of a degree (130 and -130 for the outer
// letters), and its position.
TEST_F(WordArtTest, CircleLayoutPerCharacter) {
    const auto tenPixels = [](const QString&) { return 10; };
    struct Case {
        int rotateAngle;
        std::uint8_t direction;
        std::vector<print::TWordArtLetter> letters;
    };
    const Case cases[] = {
        // Centred at the top, read clockwise on the outer circle.
        {0, 0, {{"A", 130, {33, 3}}, {"B", 0, {44, 0}}, {"C", -130, {56, 0}}}},
        // Centred at the bottom on the inner circle, last letter first, read left to right.
        {180, 1, {{"C", 130, {54, 88}}, {"B", 0, {46, 88}}, {"A", -130, {37, 86}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print::WordArtCircleLayout("ABC", 30, 12, 50, c.rotateAngle, c.direction, tenPixels),
                  c.letters)
            << c.rotateAngle;
    // A circle no larger than half the text height has no length: nothing, and no division by it.
    EXPECT_TRUE(print::WordArtCircleLayout("ABC", 30, 12, 6, 0, 0, tenPixels).empty());
    // Radius 0 with the other direction is empty as well, so the guard does not depend on the
    // direction.
    EXPECT_TRUE(print::WordArtCircleLayout("ABC", 30, 12, 0, 0, 1, tenPixels).empty());
}

// With Angle 0 the ink of "HHHH" must centre within 1.5 px of the box centre (100) across. The
// vertical tolerance is wider because of the font's descent.
TEST_F(WordArtTest, LineTextAtAngleZeroIsCentred) {
    auto art = Placed<TVLWordArt>(host, QStringLiteral("HHHH"));
    art->Angle = 0;
    const QRect ink = InkBounds(PaintObject(*art, 200, 100));
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.left() + ink.width() / 2.0, 100, 1.5);
    EXPECT_NEAR(ink.top() + ink.height() / 2.0, 50, 3); // the cell's descent sits below the capitals
}

// ShadowDistance 2 mm is 8 px, so the shadow copy is offset by about Round(8 cos 315) = 6 px right
// and 6 px down. Red pixels are the shadow and pixels darker than grey 60 are the text; the test
// compares their right and bottom edges.
TEST_F(WordArtTest, FlatShadowFallsToTheLowerRight) {
    auto art = Placed<TVLWordArt>(host, QStringLiteral("I"));
    art->Angle = 0;
    art->ShowShadow = true;
    art->ShadowColor = 0x0000FF; // red
    art->ShadowDistance = 2;     // 8 px
    const QImage image = PaintObject(*art, 200, 100);
    QRect red, black;
    // The loops collect the bounding rect of each colour class one pixel at a time, so a single
    // stray pixel widens it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kRedPixel) red |= QRect(x, y, 1, 1);
            if (qGray(image.pixel(x, y)) < 60) black |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(red.isNull());
    ASSERT_FALSE(black.isNull());
    EXPECT_NEAR(red.right() - black.right(), 6, 1); // Round(8 cos 315)
    EXPECT_NEAR(red.bottom() - black.bottom(), 6, 1);
}

// On the screen the copies of a stepped shadow come from one shaping of the text: they must give
// the pixels of every copy drawn as text by the canvas.
TEST_F(WordArtTest, ShadowCopiesFromOneShapingMatchCopiesDrawnAsText) {
    // Mixes Latin letters, an umlaut, Korean syllables and a space, so shaping differences between
    // scripts would show up.
    const QString text = QStringLiteral("Wörd 아트");
    const GdiRect box{10, 10, 210, 130};
    // Both word art types, with and without antialiasing, and three font style sets: 18
    // combinations, each compared pixel for pixel.
    for (const std::uint8_t type : {0, 1})
        for (const bool smooth : {false, true})
            for (const std::uint8_t fontStyle :
                 {0, platform::fsBold | platform::fsItalic, platform::fsUnderline | platform::fsStrikeOut}) {
                print::TWordArtStyle style;
                style.WordartType = type;
                style.Angle = 30;
                style.RotateAngle = 20;
                style.ShowShadow = true;
                style.Shadow3D = true;
                style.Total3DStep = 12;
                // Through the rounding pixels function below, 8 here means 8 px.
                style.ShadowDistance = 8; // pixels below
                style.ShadowAngle = 315;
                style.Shadow3DColor = 0x0000FF;
                style.ShadowColor = 0xFF8000;
                // Rounds the mm value itself, so every style length acts directly as a pixel
                // count.
                const print::TShadowPixels pixels = [](long double mm) { return std::nearbyint(mm); };
                platform::GdiFont font = PinnedFont("Liberation Sans", 14);
                font.color = 0x008000;
                font.style = fontStyle;
                // Paints onto a fresh white 220 x 140 image with identical hints, resolution,
                // background mode and font. The rendered image and the reference therefore differ
                // only in the painting callback.
                const auto draw = [&](const std::function<void(platform::GdiCanvas&)>& paint) {
                    QImage image(220, 140, QImage::Format_ARGB32);
                    image.fill(kWhite);
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing, smooth);
                    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
                    platform::GdiCanvas canvas(painter, 96);
                    canvas.setBkMode(platform::TRANSPARENT);
                    canvas.setFont(font);
                    paint(canvas);
                    painter.end();
                    return image;
                };
                const QImage rendered = draw([&](platform::GdiCanvas& canvas) {
                    print::DrawWordArt(canvas, text, style, box, pixels);
                });
                // Each copy as text, by the same geometry.
                const auto asText = [&](platform::GdiCanvas& canvas, QPoint at, int escapement,
                                        const QString& piece, bool clipped) {
                    const long double direction =
                        (escapement / 10.0L + style.ShadowAngle) * 3.14159265358979323846L / 180;
                    platform::GdiFont f = font;
                    f.escapement = escapement;
                    for (const print::TWordArtShadowCopy& copy :
                         print::WordArtShadowCopies(style, direction, pixels)) {
                        f.color = copy.Color;
                        canvas.setFont(f);
                        const QPoint p(at.x() + copy.Offset.x(), at.y() - copy.Offset.y());
                        if (clipped)
                            canvas.textRect(box, p.x(), p.y(), piece);
                        else
                            canvas.textOut(p.x(), p.y(), piece);
                    }
                    f.color = font.color;
                    canvas.setFont(f);
                    if (clipped)
                        canvas.textRect(box, at.x(), at.y(), piece);
                    else
                        canvas.textOut(at.x(), at.y(), piece);
                };
                // The reference rebuilds the geometry by hand. Type 0 starts the whole line at
                // WordArtLineStart with escapement Angle * 10. Otherwise it lays out one letter at
                // a time on a circle of radius 60, reading in direction 0, with widths measured on
                // the same canvas.
                const QImage reference = draw([&](platform::GdiCanvas& canvas) {
                    if (type == 0) {
                        const QPoint start = print::WordArtLineStart({box.width(), box.height()},
                                                                     canvas.textExtent(text), style.Angle);
                        asText(canvas, {box.left + start.x(), box.top + start.y()}, style.Angle * 10, text,
                               true);
                        return;
                    }
                    const QSize extent = canvas.textExtent(text);
                    const auto width = [&](const QString& c) { return canvas.textExtent(c).width(); };
                    for (const print::TWordArtLetter& letter : print::WordArtCircleLayout(
                             text, extent.width(), extent.height(), 60, style.RotateAngle, 0, width))
                        asText(canvas, {box.left + letter.Position.x(), box.top + letter.Position.y()},
                               letter.Escapement, letter.Text, false);
                });
                // Keeps the comparison from passing with two blank images.
                ASSERT_FALSE(InkBounds(rendered).isNull());
                EXPECT_EQ(rendered, reference)
                    << "type " << int(type) << " smooth " << smooth << " style " << int(fontStyle);
            }
}

// A caption of blanks leaves the word art image empty even though the host frame is on. The empty
// custom word must show only the corner marks, each in 0xFFC0C0C0, so no red frame pixel may
// appear.
TEST_F(WordArtTest, BlankWordArtDrawsNothingButTheCustomWordKeepsItsMarks) {
    host.frame = {true, platform::clRed, 4};
    auto art = Placed<TVLWordArt>(host, QStringLiteral("   "), 20, 10);
    EXPECT_TRUE(InkBounds(PaintObject(*art, 30, 20)).isNull());

    auto word = Placed<TVLCustomWord>(host, QString(), 20, 10);
    const QImage image = PaintObject(*word, 30, 20);
    std::set<std::pair<int, int>> marks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) {
                EXPECT_EQ(image.pixel(x, y), 0xFFC0C0C0) << x << "," << y;
                marks.insert({x, y});
            }
    // From (0, 3) to (0, 0) to (3, 0) and so on, each segment without its end point.
    const std::set<std::pair<int, int>> expected = {
        {0, 3},  {0, 2},  {0, 1},  {0, 0},  {1, 0},  {2, 0},  // top left
        {16, 0}, {17, 0}, {18, 0}, {19, 0}, {19, 1}, {19, 2}, // top right
        {0, 6},  {0, 7},  {0, 8},  {0, 9},  {1, 9},  {2, 9},  // bottom left
        {16, 9}, {17, 9}, {18, 9}, {19, 9}, {19, 8}, {19, 7}, // bottom right
    };
    EXPECT_EQ(marks, expected);
}

TEST_F(WordArtTest, NewCustomWordReadsDownAndItsCircleTextSitsOnTheRight) {
    // RotateAngle 270 by default. With the guide off and the region covering the box, the ink is
    // more than twice as tall as it is wide, so the text reads downwards. The 5 px inset copy
    // keeps edge marks out of the ink.
    auto word = Placed<TVLCustomWord>(host, QStringLiteral("ABCDEF"), 200, 200);
    word->ShowGuide = false;
    host.region.addRect(0, 0, 200, 200);
    const QRect line = InkBounds(PaintObject(*word, 200, 200).copy(5, 5, 190, 190));
    ASSERT_FALSE(line.isNull());
    EXPECT_GT(line.height(), 2 * line.width());

    // The custom word is cut to the label whether or not the designer cuts objects to it.
    host.region = QPainterPath();
    // The region covers only the top half and clipToLabel is false, yet the ink must end above row
    // 100.
    host.region.addRect(0, 0, 200, 100);
    host.clipToLabel = false;
    EXPECT_LT(InkBounds(PaintObject(*word, 200, 200)).bottom(), 100);
    host.region = QPainterPath();
    host.region.addRect(0, 0, 200, 200);

    // As an arc, the ink must lie right of x 150 and centre within 6 px of the middle row.
    word->SetCustomWordType(ctArc);
    const QRect arc = InkBounds(PaintObject(*word, 200, 200).copy(5, 5, 190, 190)).translated(5, 5);
    ASSERT_FALSE(arc.isNull());
    EXPECT_GT(arc.left(), 150);
    EXPECT_NEAR(arc.center().y(), 100, 6);
}

// The second argument of IntersectsRect selects the rule. With true, a rect that overlaps the text
// counts. With false, only a rect that encloses the text counts: {95, 0, 150, 100} cuts through
// the text and fails.
TEST_F(WordArtTest, TextRegionOfLineAndCircle) {
    auto art = Placed<TVLWordArt>(host, QStringLiteral("HH"), 200, 100);
    art->Angle = 0;
    EXPECT_TRUE(art->HitTest(100, 50));
    EXPECT_FALSE(art->HitTest(5, 5)); // inside the box, outside the short text
    EXPECT_FALSE(art->HitTest(250, 50));
    EXPECT_TRUE(art->IntersectsRect({90, 40, 110, 60}, true));
    EXPECT_FALSE(art->IntersectsRect({0, 0, 20, 20}, true));
    EXPECT_TRUE(art->IntersectsRect({50, 0, 150, 100}, false));
    EXPECT_FALSE(art->IntersectsRect({95, 0, 150, 100}, false));

    art->Caption = QStringLiteral(" ");
    EXPECT_TRUE(art->HitTest(5, 5)); // a blank text: the whole box
    EXPECT_TRUE(art->IntersectsRect({0, 0, 20, 20}, false));

    art->WordartType = wtArc; // the ring of the left 100 x 100 square
    art->Caption = QStringLiteral("HH");
    EXPECT_TRUE(art->HitTest(50, 3));   // top of the ring, where the text is
    EXPECT_FALSE(art->HitTest(50, 97)); // bottom of the ring: outside the short text's sector
    EXPECT_FALSE(art->HitTest(50, 50)); // the middle
    art->Caption.clear();
    EXPECT_TRUE(art->HitTest(50, 97)); // no text: the whole ring
}

// Judging by the numbers, the label is 120 x 120 at (10, 20). The circle takes that square less
// 0.3 on each side: 119.4 wide and high, with its corner at 10.3, 20.3.
TEST_F(WordArtTest, FittingACircleToALabel) {
    host.label = {10, 20, 120, 120};
    TVLWordArt art(&host);
    art.WordartType = wtArc;
    art.FitToLabel();
    EXPECT_NEAR(static_cast<double>(art.ObjectWidth()), 119.4, 1e-12);
    EXPECT_NEAR(static_cast<double>(art.ObjectHeight()), 119.4, 1e-12);
    EXPECT_NEAR(static_cast<double>(art.ObjectLeft()), 10.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(art.ObjectTop()), 20.3, 1e-12);

    // A 30 x 50 arc becomes a 30 x 30 square, the smaller side, centred on the label: left 10 +
    // (120 - 30) / 2 = 55 and top 20 + 45 = 65.
    TVLCustomWord word(&host);
    word.CustomWordType = ctArc;
    word.SetObjectBounds(0, 0, 30, 50);
    word.CenterOnLabel();
    EXPECT_EQ(word.ObjectWidth(), 30);
    EXPECT_EQ(word.ObjectHeight(), 30);
    EXPECT_EQ(word.ObjectLeft(), 55);
    EXPECT_EQ(word.ObjectTop(), 65);
}

// kStyleFontColor alone copies only the font colour, so Angle keeps its start value of 30. The
// all-ones mask copies angle, shadow and steps between word arts. A custom word takes the font
// colour but keeps its own Angle of 270.
TEST_F(WordArtTest, StyleCopiesTakeTheOwnValuesOnlyFromTheirKindWithAllFlags) {
    TVLWordArt source(&host);
    source.Angle = 45;
    source.ShowShadow = true;
    source.Total3DStep = 7;
    platform::GdiFont font = source.Font();
    font.color = 0x00FF00;
    source.SetFont(font);

    TVLWordArt some(&host);
    some.AssignStyle(source, kStyleFontColor);
    EXPECT_EQ(some.Font().color, 0x00FF00);
    EXPECT_EQ(some.Angle, 30);
    TVLWordArt all(&host);
    all.AssignStyle(source, 0xFFFF);
    EXPECT_EQ(all.Angle, 45);
    EXPECT_TRUE(all.ShowShadow);
    EXPECT_EQ(all.Total3DStep, 7);
    TVLCustomWord word(&host);
    word.AssignStyle(source, 0xFFFF);
    EXPECT_EQ(word.Angle, 270);
    EXPECT_EQ(word.Font().color, 0x00FF00);
}

// Turning on AutoSize and lengthening the caption keep the 40 x 30 box, while the flag itself is
// still stored.
TEST_F(WordArtTest, AutomaticSizingLeavesTheSize) {
    TVLWordArt art(&host);
    PlaceAt(art, 0, 0, 40, 30);
    art.SetAutoSize(true);
    art.SetCaption(QStringLiteral("a much longer text than the box"));
    EXPECT_EQ(art.Width(), 40);
    EXPECT_EQ(art.Height(), 30);
    EXPECT_TRUE(art.AutoSize);
}

// Each kind gets a dialog stub that returns answer. The cancelled first run does not refresh the
// thumbnail, and the two accepted runs do, which makes 2. Registering an empty function afterwards
// keeps the stub away from later tests.
TEST_F(WordArtTest, ExecuteGivesTheDialogsAnswer) {
    for (TObjectType kind : {otWordArt, otCustomWord}) {
        std::unique_ptr<objects::TurnedTextLabel> object;
        if (kind == otWordArt)
            object = std::make_unique<TVLWordArt>(&host);
        else
            object = std::make_unique<TVLCustomWord>(&host);
        bool answer = false;
        objects::RegisterPropertyDialog(kind, [&](TVLGraphic&) { return answer; });
        host.thumbnailUpdates = 0;
        EXPECT_FALSE(object->Execute(kExecuteDrawn)) << int(kind); // cancelled: the new object goes
        answer = true;
        EXPECT_TRUE(object->Execute(kExecuteDrawn));
        EXPECT_TRUE(object->Execute(kExecuteProperties));
        EXPECT_EQ(host.thumbnailUpdates, 2) << int(kind); // both kinds refresh the label thumbnail
        EXPECT_FALSE(object->Execute(kExecuteStartEdit));
        EXPECT_FALSE(object->Execute(kExecuteEndEdit));
        objects::RegisterPropertyDialog(kind, {});
    }
}

// A thumbnail at 2 px per mm: the text turned in the object's rectangle there, with the shadow
// lengths in unrounded thumbnail pixels; nothing for a blank text.
TEST_F(WordArtTest, ThumbnailDrawsInTheObjectsRectangle) {
    // At 2 px per mm, bounds (10, 20) sized 40 x 30 map to (20, 40)-(100, 100). The ink must lie
    // inside that 80 x 60 rect and centre near (60, 70).
    host.label = {0, 0, 100, 100};
    auto art = Placed<TVLWordArt>(host, QStringLiteral("HHHH"));
    art->SetObjectBounds(10, 20, 40, 30); // (20, 40)-(100, 100) in the thumbnail
    art->Angle = 0;
    art->ShowShadow = true;
    art->ShadowColor = 0x0000FF;
    // 2 mm at 2 px per mm is 4 thumbnail pixels.
    art->ShadowDistance = 2; // 4 thumbnail pixels
    const auto thumbnail = [&] {
        QImage image(120, 120, QImage::Format_ARGB32);
        image.fill(kWhite);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        platform::GdiCanvas canvas(painter, 96);
        art->DrawThumbnail(canvas, 2);
        painter.end();
        return image;
    };
    const QImage image = thumbnail();
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(20, 40, 80, 60).contains(ink));
    EXPECT_NEAR(ink.center().x(), 60, 4);
    EXPECT_NEAR(ink.center().y(), 70, 4);
    bool red = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) red = red || image.pixel(x, y) == kRedPixel;
    EXPECT_TRUE(red);

    // A caption of blanks draws nothing in the thumbnail either.
    art->Caption = QStringLiteral("  ");
    EXPECT_TRUE(InkBounds(thumbnail()).isNull());
}

// What the print canvas records.
class WordArtPrint : public WordArtTest {
protected:
    // Collects every object that the print canvas records, in order, so index 0 is the first
    // PrintTo of a test.
    ShapeRecorder recorder;
    TVLPCanvas canvas{recorder};

    // Casts the i-th recorded object to a word art record. The EXPECT_NE fails the test when the
    // record is of another kind.
    const TVLPWordArtObject& recorded(std::size_t i) {
        const auto* art = dynamic_cast<const TVLPWordArtObject*>(recorder.objects.at(i).get());
        EXPECT_NE(art, nullptr);
        return *art;
    }
};

// The position is the box relative to the label, plus the origin passed in, times 100. X is (12 -
// 2 + 100) * 100 = 11000 and Y is (15 - 3 + 50) * 100 = 6200. Right and Bottom add 40 and 30 the
// same way: 15000 and 9200. wtArc and adCCW are recorded as 1.
TEST_F(WordArtPrint, WordArtRecordsItsValuesAndPlace) {
    host.label.Left = 2;
    host.label.Top = 3;
    TVLWordArt art(&host);
    art.SetObjectBounds(12, 15, 40, 30);
    art.Caption = QStringLiteral("둥근 글");
    art.WordartType = wtArc;
    art.RotateAngle = 90;
    art.ArcDirection = adCCW;
    art.ShowShadow = true;
    art.Shadow3D = true;
    art.Total3DStep = 20;
    art.ShadowDistance = 0.5L;
    art.PrintTo(canvas, 100, 50, 0, 0);
    const TVLPWordArtObject& o = recorded(0);
    EXPECT_EQ(o.Text, QStringLiteral("둥근 글"));
    EXPECT_EQ(o.X, 11000);
    EXPECT_EQ(o.Y, 6200);
    EXPECT_EQ(o.Right, 15000);
    EXPECT_EQ(o.Bottom, 9200);
    EXPECT_EQ(o.WordartType, 1);
    EXPECT_EQ(o.RotateAngle, 90);
    EXPECT_EQ(o.ArcDirection, 1);
    EXPECT_TRUE(o.ShowShadow);
    EXPECT_TRUE(o.Shadow3D);
    EXPECT_EQ(o.Total3DStep, 20);
    EXPECT_EQ(o.ShadowDistance, 0.5L);
    EXPECT_EQ(o.ShadowAngle, 315);
    EXPECT_EQ(o.Font.Name, art.Font().name);
}

// A custom word records the same fields as a word art with the same caption, box, angles and arc
// direction and with every shadow value zeroed. This is checked for both the line and the arc
// form.
TEST_F(WordArtPrint, CustomWordRecordsWhatAShadowlessWordArtRecords) {
    for (const bool arc : {false, true}) {
        // Cleared on each pass, so indices 0 and 1 always belong to this pass's two prints.
        recorder.objects.clear();
        TVLCustomWord word(&host);
        word.SetObjectBounds(12, 15, 40, 30);
        word.Caption = QStringLiteral("ABC");
        word.CustomWordType = arc ? ctArc : ctLine;
        word.CWArcDirection = cadCCW;
        TVLWordArt art(&host);
        art.SetObjectBounds(12, 15, 40, 30);
        art.Caption = word.Caption;
        art.WordartType = arc ? wtArc : wtLine;
        art.Angle = word.Angle;
        art.RotateAngle = word.RotateAngle;
        art.ArcDirection = adCCW;
        art.ShadowColor = 0;
        art.ShadowAngle = 0;
        art.ShadowDistance = 0;
        art.Total3DStep = 0;
        word.PrintTo(canvas, 0, 0, 0, 0);
        art.PrintTo(canvas, 0, 0, 0, 0);
        const TVLPWordArtObject& a = recorded(0);
        const TVLPWordArtObject& b = recorded(1);
        const auto fields = [](const TVLPWordArtObject& o) {
            return std::make_tuple(o.Text, o.X, o.Y, o.Right, o.Bottom, o.WordartType, o.Angle, o.RotateAngle,
                                   o.ArcDirection, o.ShowShadow, o.ShadowColor, o.ShadowAngle,
                                   o.ShadowDistance, o.Shadow3D, o.Shadow3DColor, o.Total3DStep, o.Font.Name,
                                   o.Font.Size, o.Font.Color, o.Brush.Style, o.Brush.Color);
        };
        EXPECT_EQ(fields(a), fields(b)) << arc;
        EXPECT_FALSE(a.ShowShadow);
        EXPECT_EQ(a.Total3DStep, 0);
    }
}

} // namespace
