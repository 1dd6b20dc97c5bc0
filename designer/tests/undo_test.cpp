// The undo list: steps refer to objects by ids that survive a deletion and its undoing, the
// property sub-kinds on a mixed selection, the limit, added objects leaving their groups, and the
// refusals while a text is edited in place.
#include "designerfixture.h"
#include "undofixture.h"

#include <QTemporaryDir>
#include <set>

namespace {

using namespace designertest;

TEST(UndoObjectIds, AnAddressUsedAgainGetsANewId) {
    TUndoObjectIds ids;
    TVLGraphic object(nullptr);
    const TUndoObjectId first = ids.IdOf(object);
    EXPECT_EQ(ids.IdOf(object), first);
    EXPECT_EQ(ids.Find(first), &object);
    // The object leaves the surface; whatever is made at its address later is someone else.
    ids.Forget(object);
    EXPECT_EQ(ids.Find(first), nullptr);
    const TUndoObjectId second = ids.IdOf(object);
    EXPECT_NE(second, first);
    EXPECT_EQ(ids.Find(first), nullptr);
    // Binding hands an old id to the object that came back.
    TVLGraphic restored(nullptr);
    ids.Bind(first, restored);
    EXPECT_EQ(ids.Find(first), &restored);
    EXPECT_EQ(ids.Find(second), &object);
    ids.Clear();
    EXPECT_EQ(ids.Find(first), nullptr);
    EXPECT_GT(ids.IdOf(object), second);
}

TEST(UndoDefault, EveryDesignerStartsWithItsUndoList) {
    TVLFixedScreen screen(96, false);
    designer::DesignModel model;
    model.SetScreen(&screen);
    designer::TVLUndoRecorder* undo = designer::UndoOf(model);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(model.AddObject(otRect, {10, 10, 50, 40}), nullptr);
    EXPECT_EQ(undo->StepCount(), 1);
    model.Undo();
    EXPECT_EQ(model.ObjectCount(), 0);
    // Another recorder in its place: no undo list to find.
    model.SetRecorder(std::make_unique<designer::TVLEditRecorder>());
    EXPECT_EQ(designer::UndoOf(model), nullptr);
    // The surface's model starts with one as well.
    TVLDesigner surface;
    EXPECT_NE(designer::UndoOf(surface), nullptr);
}

TEST_F(UndoTest, DeleteMoveUndoUndoWithAGroupAndAnObjectMadeAfterTheDelete) {
    TVLGraphic* a = addRectMm(10, 10, 20, 10);
    TVLGraphic* b = addRectMm(40, 10, 10, 10);
    TVLGraphic* c = addRectMm(10, 40, 15, 15);
    TVLGraphic* d = addRectMm(60, 60, 5, 5);
    select({a, b});
    model->GroupSelection();
    const Box aAt = BoxOf(*a), bAt = BoxOf(*b), cAt = BoxOf(*c), dAt = BoxOf(*d);

    // 1: the group and c move.
    model->AddToSelection(c);
    model->MoveSelection(8, 4);
    const Box aMoved = BoxOf(*a), bMoved = BoxOf(*b), cMoved = BoxOf(*c);
    ASSERT_NE(aMoved, aAt);
    TUndoObjectId aId = 0;
    for (const TUndoInfo& entry : undo->Steps().back().Entries)
        if (undo->ObjectOf(entry.Object) == a) aId = entry.Object;
    ASSERT_NE(aId, 0u);
    // 2: the group and c are deleted.
    model->DeleteSelection();
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_EQ(model->Groups().Count(), 0);
    EXPECT_EQ(undo->ObjectOf(aId), nullptr);
    // 3: a new object (often made where a freed one was); 4: it moves; 5: d moves.
    TVLGraphic* e = model->AddObject(otRect, {20, 20, 60, 60});
    ASSERT_NE(e, nullptr);
    model->MoveSelection(3, 3);
    select({d});
    model->MoveSelection(-5, 0);
    ASSERT_EQ(undo->StepCount(), 5);
    for (const TUndoInfo& entry : undo->Steps()[0].Entries) EXPECT_NE(undo->ObjectOf(entry.Object), e);
    const Box eMoved = BoxOf(*e);

    undo->Undo(); // d back
    EXPECT_EQ(BoxOf(*d), dAt);
    undo->Undo(); // e back to where it was drawn
    EXPECT_NE(BoxOf(*e), eMoved);
    undo->Undo(); // e gone
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_TRUE(model->Selection().empty());

    undo->Undo(); // the deletion: the group and c come back selected
    ASSERT_EQ(model->ObjectCount(), 4);
    ASSERT_EQ(model->Groups().Count(), 1);
    ASSERT_EQ(model->Selection().size(), 2u);
    TGroupInfo* group = model->Groups().GetItem(0);
    std::vector<TVLGraphic*> members;
    group->GetObjects(members);
    ASSERT_EQ(members.size(), 2u);
    // z-order is kept among the restored objects: a', b', c' on top of d.
    TVLGraphic* a2 = model->Object(1);
    TVLGraphic* b2 = model->Object(2);
    TVLGraphic* c2 = model->Object(3);
    EXPECT_EQ(BoxOf(*a2), aMoved);
    EXPECT_EQ(BoxOf(*b2), bMoved);
    EXPECT_EQ(BoxOf(*c2), cMoved);
    EXPECT_TRUE(group->Contains(a2) && group->Contains(b2));
    EXPECT_EQ(undo->ObjectOf(aId), a2);

    undo->Undo(); // the first move, on the restored objects
    EXPECT_EQ(BoxOf(*a2), aAt);
    EXPECT_EQ(BoxOf(*b2), bAt);
    EXPECT_EQ(BoxOf(*c2), cAt);
    EXPECT_EQ(BoxOf(*d), dAt);
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_EQ(lastStepCount, 0);
    EXPECT_TRUE(model->Modified());
    undo->Undo(); // nothing left: nothing happens
    EXPECT_EQ(model->ObjectCount(), 4);
}

// The values a property step can touch, on a rectangle and a text label.
struct Look {
    platform::GdiFont font;
    std::uint8_t alignment = 0;
    std::uint8_t layout = 0;
    bool transparent = false;
    platform::TColor color = 0;
    platform::GdiBrush textBrush, rectBrush;
    platform::TColor textPen = 0, rectPen = 0;
};

Look LookOf(const TVLCustomLabel& text, const TVLGraphic& rect) {
    return {text.Font(),  text.Alignment, text.Layout,      text.Transparent, text.Color,
            text.Brush(), rect.Brush(),   text.Pen().Color, rect.Pen().Color};
}

void Apply(const Look& look, TVLCustomLabel& text, TVLGraphic& rect) {
    text.SetLabelFont(look.font);
    text.SetAlignment(look.alignment);
    text.SetLayout(look.layout);
    text.SetTransparent(look.transparent);
    text.SetColor(look.color);
    text.SetBrush(look.textBrush);
    rect.SetBrush(look.rectBrush);
    TVLGraphicPen pen = text.Pen();
    pen.Color = look.textPen;
    text.SetPen(pen);
    pen = rect.Pen();
    pen.Color = look.rectPen;
    rect.SetPen(pen);
}

TEST_F(UndoTest, PropertyStepsSaveWhatTheirSubKindAppliesTo) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    TVLCustomLabel* text = addText(20, 5, 30, 8);
    ASSERT_NE(text, nullptr);
    auto fontOf = [&](const char* name, int points, platform::TColor color) {
        platform::GdiFont font = text->Font();
        font.name = QString::fromLatin1(name);
        font.setSize(points);
        font.color = color;
        return font;
    };
    const Look start{
        fontOf("Arial", 12, 0x0000FF), taCenter, tlCenter, true, 0xABCDEF, {0x778899, platform::bsClear},
        {0x112233, platform::bsSolid}, 0x0A0B0C, 0x445566};
    const Look other{fontOf("Liberation Serif", 20, 0x00FF00),
                     taRightJustify,
                     tlBottom,
                     false,
                     0x010101,
                     {0x040404, platform::bsClear},
                     {0x020202, platform::bsSolid},
                     0x050505,
                     0x030303};
    select({rect, text});

    // Each sub-kind's step on {rectangle, text}; everything changes; undo brings back exactly what
    // the sub-kind saved.
    struct Case {
        int subKind;
        std::size_t entries;
        void (*expect)(Look& l, const Look& start);
    };
    const Case cases[] = {
        {kUndoFont, 1, [](Look& l, const Look& s) { l.font = s.font; }},
        {kUndoAlignment, 1, [](Look& l, const Look& s) { l.alignment = s.alignment; }},
        {kUndoLayout, 1, [](Look& l, const Look& s) { l.layout = s.layout; }},
        {kUndoFontColor, 1, [](Look& l, const Look& s) { l.font.color = s.font.color; }},
        {kUndoColor, 2,
         [](Look& l, const Look& s) {
             l.transparent = s.transparent;
             l.color = s.color;
             l.rectBrush = s.rectBrush;
             l.rectPen = s.rectPen;
         }},
        {kUndoBrushPen, 2,
         [](Look& l, const Look& s) {
             l.textBrush.color = s.textBrush.color;
             l.rectBrush = s.rectBrush;
             l.textPen = s.textPen;
             l.rectPen = s.rectPen;
         }},
        {70, 0, [](Look&, const Look&) {}},
    };
    for (const Case& c : cases) {
        Apply(start, *text, *rect);
        undo->RecordPropertyUndo(c.subKind);
        ASSERT_EQ(undo->Steps().back().Kind, kUndoProperty);
        EXPECT_EQ(undo->Steps().back().Entries.size(), c.entries) << c.subKind;
        Apply(other, *text, *rect);
        undo->Undo();
        Look expected = other;
        c.expect(expected, start);
        const Look now = LookOf(*text, *rect);
        EXPECT_EQ(now.font, expected.font) << c.subKind;
        EXPECT_EQ(now.alignment, expected.alignment) << c.subKind;
        EXPECT_EQ(now.layout, expected.layout) << c.subKind;
        EXPECT_EQ(now.transparent, expected.transparent) << c.subKind;
        EXPECT_EQ(now.color, expected.color) << c.subKind;
        EXPECT_EQ(now.textBrush.color, expected.textBrush.color) << c.subKind;
        // Only colours go back: the brush style stays as it is.
        EXPECT_EQ(now.textBrush.style, platform::bsClear) << c.subKind;
        EXPECT_EQ(now.rectBrush.color, expected.rectBrush.color) << c.subKind;
        EXPECT_EQ(now.textPen, expected.textPen) << c.subKind;
        EXPECT_EQ(now.rectPen, expected.rectPen) << c.subKind;
    }
    EXPECT_EQ(undo->StepCount(), 0);
}

TEST_F(UndoTest, AStepWithoutEntriesCountsUntilItIsUndone) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->RecordPropertyUndo(kUndoFont);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_TRUE(undo->Steps().back().Entries.empty());
    model->SetModified(false);
    undo->Undo();
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_TRUE(model->Modified());
    EXPECT_EQ(model->ObjectCount(), 1);
}

TEST_F(UndoTest, TheLimitKeepsTheNewestSteps) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->SetUndoLimit(2);
    model->MoveSelection(1, 0);
    undo->RecordPropertyUndo(kUndoBrushPen);
    model->ResizeSelection(2, 0);
    ASSERT_EQ(undo->StepCount(), 2);
    EXPECT_EQ(undo->Steps()[0].Kind, kUndoProperty);
    EXPECT_EQ(undo->Steps()[1].Kind, kUndoGeometry);
    EXPECT_EQ(lastStepCount, 2);

    undoEvents = 0;
    undo->SetUndoLimit(1);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(undo->Steps()[0].Kind, kUndoGeometry);
    EXPECT_EQ(undoEvents, 1);

    // A limit at or below 0 (from the settings) keeps one step, as does the field written directly.
    for (int limit : {0, -5}) {
        undo->SetUndoLimit(limit);
        EXPECT_EQ(model->UndoLimit, 1);
        model->MoveSelection(1, 0);
        model->MoveSelection(1, 0);
        EXPECT_EQ(undo->StepCount(), 1) << limit;
    }
    model->UndoLimit = 0;
    model->MoveSelection(1, 0);
    EXPECT_EQ(undo->StepCount(), 1);
    undo->SetUndoLimit(100);
    EXPECT_EQ(model->UndoLimit, 100);
}

TEST_F(UndoTest, UndoingAnAddedObjectTakesItOutOfItsGroups) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(30, 5, 10, 10);
    TVLGraphic* added = model->AddObject(otRect, {200, 200, 240, 240});
    ASSERT_NE(added, nullptr);
    // Grouping records nothing, so undoing next frees the added object while groups list it.
    select({a, added});
    model->GroupSelection();
    model->AddToSelection(b);
    model->GroupSelection();
    ASSERT_EQ(model->Groups().Count(), 2);
    undo->Undo();
    EXPECT_EQ(model->ObjectCount(), 2);
    EXPECT_TRUE(model->Selection().empty());
    for (int i = 0; i < model->Groups().Count(); ++i) {
        std::vector<TVLGraphic*> members;
        model->Groups().GetItem(i)->GetObjects(members);
        for (TVLGraphic* m : members) EXPECT_TRUE(m == a || m == b);
    }
    // The groups still work: selecting a selects the outer group, which deletes cleanly.
    model->AddToSelection(a);
    ASSERT_EQ(model->Selection().size(), 1u);
    model->DeleteSelection();
    EXPECT_EQ(model->ObjectCount(), 0);
    EXPECT_EQ(model->Groups().Count(), 0);
}

TEST_F(UndoTest, NothingIsUndoneOrPastedWhileATextIsEdited) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->CopySelection();
    model->MoveSelection(5, 0);
    const Box moved = BoxOf(*rect);
    model->Editing = true;
    model->Undo();
    model->PasteObjects(true);
    model->CopySelection();
    model->CutSelection();
    EXPECT_EQ(BoxOf(*rect), moved);
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(clipboardEvents, 1);
    model->Editing = false;
    model->Undo();
    EXPECT_NE(BoxOf(*rect), moved);
}

TEST_F(UndoTest, ClearingTheDesignClearsTheSteps) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    model->MoveSelection(5, 0);
    ASSERT_EQ(undo->StepCount(), 1);
    const TUndoObjectId id = undo->Steps().back().Entries.front().Object;
    model->ClearObjects();
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_EQ(lastStepCount, 0);
    EXPECT_EQ(undo->ObjectOf(id), nullptr);
}

TEST_F(UndoTest, EachPasteIsOneStepAndUndoRevertsOnlyTheLastStep) {
    TVLGraphic* a = addRectMm(10, 10, 20, 10);
    TVLGraphic* b = addRectMm(40, 10, 10, 10);
    TVLGraphic* c = addRectMm(10, 40, 15, 15);
    select({c});
    model->CopySelection();
    select({a, b});
    model->GroupSelection();
    const Box aAt = BoxOf(*a), bAt = BoxOf(*b);
    model->MoveSelection(8, 4);
    const Box aMoved = BoxOf(*a);
    ASSERT_NE(aMoved, aAt);
    const int steps = undo->StepCount();

    model->PasteObjects(true);
    ASSERT_EQ(model->ObjectCount(), 4);
    EXPECT_EQ(undo->StepCount(), steps + 1);
    EXPECT_EQ(lastStepCount, steps + 1);
    TVLGraphic* pasted = model->Object(3);
    EXPECT_TRUE(model->IsSelected(pasted));

    model->Undo(); // the paste goes, the move stays
    ASSERT_EQ(model->ObjectCount(), 3);
    EXPECT_EQ(model->IndexOfObject(pasted), -1);
    EXPECT_TRUE(model->Selection().empty());
    EXPECT_EQ(BoxOf(*a), aMoved);
    EXPECT_EQ(undo->StepCount(), steps);

    model->Undo(); // then the move
    EXPECT_EQ(BoxOf(*a), aAt);
    EXPECT_EQ(BoxOf(*b), bAt);
    EXPECT_EQ(model->ObjectCount(), 3);

    // A pasted group goes as a whole, its group with it.
    select({a, b});
    model->CopySelection();
    const int groups = model->Groups().Count();
    model->PasteObjects(true);
    ASSERT_EQ(model->ObjectCount(), 5);
    EXPECT_EQ(model->Groups().Count(), groups + 1);
    model->Undo();
    EXPECT_EQ(model->ObjectCount(), 3);
    EXPECT_EQ(model->Groups().Count(), groups);
}

TEST_F(UndoTest, AClipFileLoadedOntoTheSurfaceIsOneStep) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TVLGraphic* a = addRectMm(10, 10, 20, 10);
    addRectMm(40, 10, 10, 10);
    model->SelectAll();
    const QString clip = dir.filePath(QStringLiteral("all.clp"));
    ASSERT_TRUE(SaveSelectionToFile(*model, clip));
    select({a});
    model->MoveSelection(5, 0);
    const Box aMoved = BoxOf(*a);
    const int steps = undo->StepCount();
    ASSERT_TRUE(LoadObjectsFromFile(*model, clip, true).Ok);
    ASSERT_EQ(model->ObjectCount(), 4);
    EXPECT_EQ(undo->StepCount(), steps + 1);
    model->Undo();
    EXPECT_EQ(model->ObjectCount(), 2);
    EXPECT_EQ(BoxOf(*a), aMoved);
}

// The keys on a shown surface with the real undo list.
class UndoSurfaceTest : public DesignerTest {
protected:
    designer::TVLUndoRecorder* undo = nullptr;

    void SetUp() override {
        DesignerTest::SetUp();
        auto real = std::make_unique<designer::TVLUndoRecorder>(*designer);
        undo = real.get();
        designer->SetRecorder(std::move(real));
    }
};

TEST_F(UndoSurfaceTest, ShortcutsOnTheRunningSurface) {
    TVLGraphic* rect = addRect(20, 20, 40, 30);
    const QPoint inside(40, 35);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, inside);
    ASSERT_TRUE(designer->IsSelected(rect));
    QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(undo->HasClipboard());
    QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(designer->ObjectCount(), 2);
    TVLGraphic* pasted = designer->Object(1);
    EXPECT_EQ(BoxOf(*pasted), BoxOf(*rect));
    EXPECT_TRUE(designer->IsSelected(pasted));
    EXPECT_FALSE(designer->IsSelected(rect));
    const int steps = undo->StepCount();
    QTest::keyClick(canvas(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_EQ(undo->StepCount(), steps + 1);
    QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier); // the cut comes back, selected
    ASSERT_EQ(designer->ObjectCount(), 2);
    EXPECT_EQ(BoxOf(*designer->Object(1)), BoxOf(*rect));
    EXPECT_TRUE(designer->IsSelected(designer->Object(1)));
    EXPECT_EQ(undo->StepCount(), steps);
    // The clipboard still holds the copy: pasting again gives a third one.
    QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(designer->ObjectCount(), 3);
    EXPECT_EQ(undo->StepCount(), steps + 1);
}

} // namespace
