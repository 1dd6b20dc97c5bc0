// The undo list: steps refer to objects by ids that survive a deletion and its undoing, the
// property sub-kinds on a mixed selection, the limit, added objects leaving their groups, and the
// refusals while a text is edited in place.
#include "undofixture.h"

#include <set>

namespace {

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

TEST_F(UndoTest, DeleteMoveUndoUndoWithAGroupAndAnObjectMadeAfterTheDelete) {
    TVLGraphic* a = addRectMm(10, 10, 20, 10);
    TVLGraphic* b = addRectMm(40, 10, 10, 10);
    TVLGraphic* c = addRectMm(10, 40, 15, 15);
    TVLGraphic* d = addRectMm(60, 60, 5, 5);
    select({a, b});
    designer->GroupSelection();
    const Box aAt = BoxOf(*a), bAt = BoxOf(*b), cAt = BoxOf(*c), dAt = BoxOf(*d);

    // 1: the group and c move.
    designer->AddToSelection(c);
    designer->MoveSelection(8, 4);
    const Box aMoved = BoxOf(*a), bMoved = BoxOf(*b), cMoved = BoxOf(*c);
    ASSERT_NE(aMoved, aAt);
    TUndoObjectId aId = 0;
    for (const TUndoInfo& entry : undo->Steps().back().Entries)
        if (undo->ObjectOf(entry.Object) == a) aId = entry.Object;
    ASSERT_NE(aId, 0u);
    // 2: the group and c are deleted.
    designer->DeleteSelection();
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_EQ(designer->Groups().Count(), 0);
    EXPECT_EQ(undo->ObjectOf(aId), nullptr);
    // 3: a new object (often made where a freed one was); 4: it moves; 5: d moves.
    TVLGraphic* e = designer->AddObject(otRect, {20, 20, 60, 60});
    ASSERT_NE(e, nullptr);
    designer->MoveSelection(3, 3);
    select({d});
    designer->MoveSelection(-5, 0);
    ASSERT_EQ(undo->StepCount(), 5);
    for (const TUndoInfo& entry : undo->Steps()[0].Entries) EXPECT_NE(undo->ObjectOf(entry.Object), e);
    const Box eMoved = BoxOf(*e);

    undo->Undo(); // d back
    EXPECT_EQ(BoxOf(*d), dAt);
    undo->Undo(); // e back to where it was drawn
    EXPECT_NE(BoxOf(*e), eMoved);
    undo->Undo(); // e gone
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_TRUE(designer->Selection().empty());

    undo->Undo(); // the deletion: the group and c come back selected
    ASSERT_EQ(designer->ObjectCount(), 4);
    ASSERT_EQ(designer->Groups().Count(), 1);
    ASSERT_EQ(designer->Selection().size(), 2u);
    TGroupInfo* group = designer->Groups().GetItem(0);
    std::vector<TVLGraphic*> members;
    group->GetObjects(members);
    ASSERT_EQ(members.size(), 2u);
    // z-order is kept among the restored objects: a', b', c' on top of d.
    TVLGraphic* a2 = designer->Object(1);
    TVLGraphic* b2 = designer->Object(2);
    TVLGraphic* c2 = designer->Object(3);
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
    EXPECT_TRUE(designer->Modified());
    undo->Undo(); // nothing left: nothing happens
    EXPECT_EQ(designer->ObjectCount(), 4);
}

TEST_F(UndoTest, PropertyStepsSaveWhatTheirSubKindAppliesTo) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    FakeText* text = addText(20, 5, 30, 8);
    rect->SetBrush({0x112233, platform::bsSolid});
    rect->SetPen({0x445566, platform::psSolid, pmCopy, 1});
    text->SetBrush({0x778899, platform::bsClear});
    text->SetPen({0x0A0B0C, platform::psSolid, pmCopy, 1});
    platform::GdiFont font = text->Font();
    font.name = QStringLiteral("Arial");
    font.setSize(12);
    font.color = 0x0000FF;
    text->SetFont(font);
    text->alignment = 2;
    text->layout = 1;
    text->transparent = true;
    text->color = 0xABCDEF;
    select({rect, text});

    // Each sub-kind's step, then everything changed, then undone.
    struct Case {
        int subKind;
        std::size_t entries;
    };
    for (const Case c : {Case{upFont, 1}, Case{upAlignment, 1}, Case{upLayout, 1}, Case{upFontColor, 1},
                         Case{upColor, 2}, Case{upBrushPen, 2}, Case{70, 0}}) {
        undo->RecordPropertyUndo(c.subKind);
        ASSERT_EQ(undo->Steps().back().Kind, ukProperty);
        EXPECT_EQ(undo->Steps().back().Entries.size(), c.entries) << c.subKind;
        platform::GdiFont other = text->Font();
        other.name = QStringLiteral("Liberation Serif");
        other.setSize(20);
        other.color = 0x00FF00;
        text->SetFont(other);
        text->alignment = 0;
        text->layout = 2;
        text->transparent = false;
        text->color = 0x010101;
        rect->SetBrush({0x020202, platform::bsSolid});
        rect->SetPen({0x030303, platform::psSolid, pmCopy, 1});
        text->SetBrush({0x040404, platform::bsClear});
        text->SetPen({0x050505, platform::psSolid, pmCopy, 1});
        undo->Undo();
        const bool textColours = c.subKind == upColor;
        const bool brushPen = c.subKind == upBrushPen || c.subKind == upColor;
        EXPECT_EQ(text->Font().name == QStringLiteral("Arial"), c.subKind == upFont) << c.subKind;
        EXPECT_EQ(text->Font().color == 0x0000FF, c.subKind == upFont || c.subKind == upFontColor)
            << c.subKind;
        EXPECT_EQ(text->alignment == 2, c.subKind == upAlignment) << c.subKind;
        EXPECT_EQ(text->layout == 1, c.subKind == upLayout) << c.subKind;
        EXPECT_EQ(text->transparent && text->color == 0xABCDEF, textColours) << c.subKind;
        EXPECT_EQ(rect->Brush().color == 0x112233 && rect->Pen().Color == 0x445566, brushPen) << c.subKind;
        // Sub-kind 50 keeps a text object's brush and pen; 60 takes them back.
        EXPECT_EQ(text->Brush().color == 0x778899 && text->Pen().Color == 0x0A0B0C, c.subKind == upBrushPen)
            << c.subKind;
        // Only the colours go back: the styles stay as they are.
        EXPECT_EQ(text->Brush().style, platform::bsClear);
        // Back to the start for the next case.
        text->SetFont(font);
        text->alignment = 2;
        text->layout = 1;
        text->transparent = true;
        text->color = 0xABCDEF;
        rect->SetBrush({0x112233, platform::bsSolid});
        rect->SetPen({0x445566, platform::psSolid, pmCopy, 1});
        text->SetBrush({0x778899, platform::bsClear});
        text->SetPen({0x0A0B0C, platform::psSolid, pmCopy, 1});
    }
    EXPECT_EQ(undo->StepCount(), 0);
}

TEST_F(UndoTest, AStepWithoutEntriesCountsUntilItIsUndone) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->RecordPropertyUndo(upFont);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_TRUE(undo->Steps().back().Entries.empty());
    designer->SetModified(false);
    undo->Undo();
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_TRUE(designer->Modified());
    EXPECT_EQ(designer->ObjectCount(), 1);
}

TEST_F(UndoTest, TheLimitKeepsTheNewestSteps) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->SetUndoLimit(2);
    designer->MoveSelection(1, 0);
    undo->RecordPropertyUndo(upBrushPen);
    designer->ResizeSelection(2, 0);
    ASSERT_EQ(undo->StepCount(), 2);
    EXPECT_EQ(undo->Steps()[0].Kind, ukProperty);
    EXPECT_EQ(undo->Steps()[1].Kind, ukGeometry);
    EXPECT_EQ(lastStepCount, 2);

    undoEvents = 0;
    undo->SetUndoLimit(1);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(undo->Steps()[0].Kind, ukGeometry);
    EXPECT_EQ(undoEvents, 1);

    // A limit at or below 0 (from the settings) keeps one step, as does the field written directly.
    for (int limit : {0, -5}) {
        undo->SetUndoLimit(limit);
        EXPECT_EQ(designer->UndoLimit, 1);
        designer->MoveSelection(1, 0);
        designer->MoveSelection(1, 0);
        EXPECT_EQ(undo->StepCount(), 1) << limit;
    }
    designer->UndoLimit = 0;
    designer->MoveSelection(1, 0);
    EXPECT_EQ(undo->StepCount(), 1);
    undo->SetUndoLimit(100);
    EXPECT_EQ(designer->UndoLimit, 100);
}

TEST_F(UndoTest, UndoingAnAddedObjectTakesItOutOfItsGroups) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(30, 5, 10, 10);
    TVLGraphic* added = designer->AddObject(otRect, {200, 200, 240, 240});
    ASSERT_NE(added, nullptr);
    // Grouping records nothing, so undoing next frees the added object while groups list it.
    select({a, added});
    designer->GroupSelection();
    designer->AddToSelection(b);
    designer->GroupSelection();
    ASSERT_EQ(designer->Groups().Count(), 2);
    undo->Undo();
    EXPECT_EQ(designer->ObjectCount(), 2);
    EXPECT_TRUE(designer->Selection().empty());
    for (int i = 0; i < designer->Groups().Count(); ++i) {
        std::vector<TVLGraphic*> members;
        designer->Groups().GetItem(i)->GetObjects(members);
        for (TVLGraphic* m : members) EXPECT_TRUE(m == a || m == b);
    }
    // The groups still work: selecting a selects the outer group, which deletes cleanly.
    designer->AddToSelection(a);
    ASSERT_EQ(designer->Selection().size(), 1u);
    designer->DeleteSelection();
    EXPECT_EQ(designer->ObjectCount(), 0);
    EXPECT_EQ(designer->Groups().Count(), 0);
}

TEST_F(UndoTest, NothingIsUndoneOrPastedWhileATextIsEdited) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->CopySelection();
    designer->MoveSelection(5, 0);
    const Box moved = BoxOf(*rect);
    designer->Editing = true;
    designer->Undo();
    designer->PasteObjects(true);
    designer->CopySelection();
    designer->CutSelection();
    EXPECT_EQ(BoxOf(*rect), moved);
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(clipboardEvents, 1);
    designer->Editing = false;
    designer->Undo();
    EXPECT_NE(BoxOf(*rect), moved);
}

TEST_F(UndoTest, ClearingTheDesignClearsTheSteps) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    designer->MoveSelection(5, 0);
    ASSERT_EQ(undo->StepCount(), 1);
    const TUndoObjectId id = undo->Steps().back().Entries.front().Object;
    designer->ClearObjects();
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_EQ(lastStepCount, 0);
    EXPECT_EQ(undo->ObjectOf(id), nullptr);
}

TEST_F(UndoTest, ShortcutsOnTheRunningSurface) {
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
    EXPECT_EQ(undo->StepCount(), steps);
}

} // namespace
