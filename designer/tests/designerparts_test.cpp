// The designer's links to the rest of the program: pop-up menus, bound rulers, the wheel,
// pictures handed over from outside, and clearing the design.
#include "designer/designopen.h"
#include "designerfixture.h"
#include "objects/dialogregistry.h"
#include "objects/image.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Each override only stores the value it was handed, so the test can read what the designer last
// pushed into the ruler. The starting values of -1 for scroll, indent and marker and 0 for zoom
// show whether a setter has run at all.
struct RulerProbe : designer::TVLRulerLink {
    int zoom = 0, scroll = -1, indent = -1, marker = -1;
    TRulerUnit unit = ruMM;
    bool visible = true;
    void SetRulerZoom(int z) override { zoom = z; }
    void SetRulerScrollPos(int p) override { scroll = p; }
    void SetRulerUnit(TRulerUnit u) override { unit = u; }
    void SetRulerIndent(int px) override { indent = px; }
    void SetRulerMarker(int px) override { marker = px; }
    void SetRulerVisible(bool v) override { visible = v; }
};

// Right-clicking b while a is selected replaces the selection with b and shows the object menu.
// The mode stays kMouseRightDown until the button comes up.
TEST_F(DesignerTest, RightClickSelectsTheObjectAndPopsUpItsMenu) {
    TVLGraphic* a = addRect(10, 10, 30, 30);
    TVLGraphic* b = addRect(100, 10, 30, 30);
    QMenu objectMenu;
    QMenu designerMenu;
    objectMenu.addAction(QStringLiteral("object"));
    designerMenu.addAction(QStringLiteral("designer"));
    designer->PopupObject = &objectMenu;
    designer->PopupDesigner = &designerMenu;
    designer->AddToSelection(a);
    designer->DesignMouseDown(Qt::RightButton, 110, 20, {});
    EXPECT_EQ(designer->MouseMode(), designer::kMouseRightDown);
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{b});
    EXPECT_TRUE(objectMenu.isVisible());
    // The menu is closed by hand here, because nothing else in the test closes it.
    objectMenu.hide();
    designer->DesignMouseUp(Qt::RightButton, 110, 20, {});
    EXPECT_EQ(designer->MouseMode(), designer::kMouseIdle);
    // The point (400, 300) hits no object, so the designer menu shows instead, and the selection
    // stays b.
    designer->DesignMouseDown(Qt::RightButton, 400, 300, {});
    EXPECT_TRUE(designerMenu.isVisible());
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{b});
    designerMenu.hide();
    designer->DesignMouseUp(Qt::RightButton, 400, 300, {});
}

// Binding a ruler pushes the current zoom and a scroll position of 0 at once. Later unit,
// visibility, marker and indent changes follow as they happen. The ruler stays bound only while
// the QObject passed with it lives.
TEST_F(DesignerTest, RulersGetZoomScrollUnitAndMarkersAndUnbindWhenGone) {
    RulerProbe top;
    auto life = std::make_unique<QObject>();
    designer->SetZoom(150);
    designer->SetTopRuler(&top, life.get());
    EXPECT_EQ(top.zoom, 150);
    EXPECT_EQ(top.scroll, 0);
    designer->SetRulerUnit(ruInch);
    EXPECT_EQ(top.unit, ruInch);
    designer->SetShowRuler(false);
    EXPECT_FALSE(top.visible);
    // Only the first of the two values is checked against the top ruler's marker.
    designer->UpdateRulerMarkers(33, 44);
    EXPECT_EQ(top.marker, 33);
    designer->Sheet().SetVisible(true);
    designer->Sheet().SetLeft(10);
    // The indent is the label's left edge of 10 mm, turned into pixels at the current zoom.
    EXPECT_EQ(top.indent, designer->MmToPx(10));
    designer->SetZoom(200); // the label edge moves with the zoom, and the ruler's zero with it
    EXPECT_EQ(top.zoom, 200);
    EXPECT_EQ(top.indent, designer->MmToPx(10));
    // Destroying the lifetime object unbinds the ruler, so TopRuler() becomes null.
    life.reset();
    EXPECT_EQ(designer->TopRuler(), nullptr);
    designer->SetZoom(100); // no call into the freed ruler
}

// The 500 mm rectangle makes the design tall enough to scroll. A delta of -240 is two notches of
// 120 downward, each worth 20 px, so the position is 40. One notch up then gives 40 - 20 = 20.
TEST_F(DesignerTest, WheelScrollsTwentyPixels) {
    addRectMm(10, 10, 10, 500);
    designer->FlushUpdates();
    // The range must exceed 40, or clamping at the maximum would hide the per-notch step.
    ASSERT_GT(designer->verticalScrollBar()->maximum(), 100);
    QWheelEvent down(QPointF(100, 100), QPointF(), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas(), &down);
    EXPECT_EQ(designer->VertScrollPos(), 40);
    QWheelEvent up(QPointF(100, 100), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas(), &up);
    EXPECT_EQ(designer->VertScrollPos(), 20);
}

// The 64 x 32 red image is encoded as PNG in memory and read back as a picture at 96 dpi.
TEST_F(DesignerTest, PictureHandedOverBecomesASelectedPictureOrNothing) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    const std::optional<TVLPicture> picture = TVLPicture::FromData(png, 96);
    ASSERT_TRUE(picture.has_value());

    // The dialog for the picture is cancelled: nothing stays and nothing is recorded.
    objects::RegisterPropertyDialog(otImage, [](TVLGraphic&) { return false; });
    // A cancelled dialog returns null and leaves no object and no recorded add.
    EXPECT_EQ(designer->AddPictureObject(*picture, otImage), nullptr);
    EXPECT_EQ(designer->ObjectCount(), 0);
    EXPECT_EQ(recorder->adds, 0);

    // An accepted dialog keeps the object, selects it alone, records one add and sets the drawing
    // tool back to otNone.
    objects::RegisterPropertyDialog(otImage, [](TVLGraphic&) { return true; });
    designer->DrawObjectType = otImage;
    TVLGraphic* o = designer->AddPictureObject(*picture, otImage);
    // Registering an empty handler right after the call keeps the accepting handler out of the
    // rest of the test.
    objects::RegisterPropertyDialog(otImage, {});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{o});
    EXPECT_EQ(recorder->adds, 1);
    EXPECT_EQ(designer->DrawObjectType, otNone);
    EXPECT_EQ(static_cast<TVLImage*>(o)->Picture().Width(), 64);
    // Inside the box centred on the client area.
    const TObjectRect r = o->GetObjectRect();
    // With the client centre at 320, the picture's left edge must be at 220 or more, and its right
    // edge at 420 or less.
    EXPECT_GE(r.Left, 320 - 100);
    EXPECT_LE(r.Left + r.Width, 320 + 100);

    // Pictures made later by the user start with it; objects read from files do not.
    auto later = designer->CreateObject(otImage);
    EXPECT_EQ(static_cast<TVLImage&>(*later).Picture().Width(), 64);
    // While the NotLive guard lives, new objects count as read from a file, so they get no
    // picture.
    const designer::DesignModel::NotLive notLive(designer->Model());
    auto read = designer->CreateObject(otImage);
    EXPECT_TRUE(static_cast<TVLImage&>(*read).Picture().IsEmpty());
}

// ClearObjects drops objects, groups and selection, and resets the group id counter to 0. It
// records one clear and releases both objects.
TEST_F(DesignerTest, ClearingTheDesignForgetsObjectsGroupsAndUndo) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(40, 10, 20, 20);
    designer->AddToSelection(a);
    designer->AddToSelection(b);
    designer->GroupSelection();
    designer->SetModified(true);
    designer->ClearObjects();
    EXPECT_EQ(designer->ObjectCount(), 0);
    EXPECT_EQ(designer->Groups().Count(), 0);
    EXPECT_TRUE(designer->Selection().empty());
    EXPECT_EQ(designer->GroupIdCounter(), 0);
    EXPECT_EQ(recorder->clears, 1);
    EXPECT_EQ(recorder->released, 2);
    // A new design holds nothing to save, and nothing of a mixed sheet shown before.
    designer->AddObject(otRect, {10, 10, 40, 30});
    // These steps build a mixed sheet of two labels and show label 2. They copy label 1's stream
    // into label 0 and give label 1 a thumbnail, all of which NewDesign must undo.
    designer->Sheet().MixLBLCount = 2;
    ASSERT_TRUE(designer->LabelDesigns().ShowLabel(2).Ok);
    ASSERT_EQ(designer->MixLabelIndex(), 2);
    designer->LabelDesigns().PutStream(0, designer->LabelDesigns().Stream(1));
    designer->SetLabelThumbnail(1, QImage(4, 4, QImage::Format_RGB32));
    designer::NewDesign(*designer);
    EXPECT_EQ(designer->ObjectCount(), 0);
    EXPECT_FALSE(designer->Modified());
    EXPECT_EQ(designer->Sheet().MixLBLCount, 0);
    // After a new design, both the mixed label index and the current label are back at 1.
    EXPECT_EQ(designer->MixLabelIndex(), 1);
    EXPECT_EQ(designer->CurrentLabel(), 1);
    for (int label : {0, 1}) {
        EXPECT_FALSE(designer->LabelHasContent(label)) << label;
        EXPECT_TRUE(designer->LabelThumbnail(label).isNull()) << label;
    }
}

} // namespace
