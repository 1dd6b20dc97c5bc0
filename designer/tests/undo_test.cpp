// The undo list: steps refer to objects by ids that survive a deletion and its undoing, the
// property sub-kinds on a mixed selection, the limit, added objects leaving their groups, and the
// refusals while a text is edited in place.
#include "designer/labeldesignfiles.h"
#include "designerfixture.h"
#include "objects/image.h"
#include "undofixture.h"

#include <QTemporaryDir>
#include <functional>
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
    // 1: a and b are grouped.
    select({a, b});
    model->GroupSelection();
    const Box aAt = BoxOf(*a), bAt = BoxOf(*b), cAt = BoxOf(*c), dAt = BoxOf(*d);

    // 2: the group and c move.
    model->AddToSelection(c);
    model->MoveSelection(8, 4);
    const Box aMoved = BoxOf(*a), bMoved = BoxOf(*b), cMoved = BoxOf(*c);
    ASSERT_NE(aMoved, aAt);
    TUndoObjectId aId = 0;
    for (const TUndoInfo& entry : undo->Steps().back().Entries)
        if (undo->ObjectOf(entry.Object) == a) aId = entry.Object;
    ASSERT_NE(aId, 0u);
    // 3: the group and c are deleted.
    model->DeleteSelection();
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_EQ(model->Groups().Count(), 0);
    EXPECT_EQ(undo->ObjectOf(aId), nullptr);
    // 4: a new object (often made where a freed one was); 5: it moves; 6: d moves.
    TVLGraphic* e = model->AddObject(otRect, {20, 20, 60, 60});
    ASSERT_NE(e, nullptr);
    model->MoveSelection(3, 3);
    select({d});
    model->MoveSelection(-5, 0);
    ASSERT_EQ(undo->StepCount(), 6);
    for (const TUndoInfo& entry : undo->Steps()[1].Entries) EXPECT_NE(undo->ObjectOf(entry.Object), e);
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
    // Each restored object is back at its place in the z-order, d above them.
    TVLGraphic* a2 = model->Object(0);
    TVLGraphic* b2 = model->Object(1);
    TVLGraphic* c2 = model->Object(2);
    EXPECT_EQ(model->Object(3), d);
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
    undo->Undo(); // the grouping, on the restored objects
    EXPECT_EQ(model->Groups().Count(), 0);
    EXPECT_EQ(a2->GroupId, 0);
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
        {99, 0, [](Look&, const Look&) {}}, // no such sub-kind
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
    // Nothing came back, so the design is still what was saved.
    EXPECT_FALSE(model->Modified());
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
        EXPECT_EQ(model->UndoLimit(), 1);
        model->MoveSelection(1, 0);
        model->MoveSelection(1, 0);
        EXPECT_EQ(undo->StepCount(), 1) << limit;
    }
    model->SetUndoLimit(0);
    model->MoveSelection(1, 0);
    EXPECT_EQ(undo->StepCount(), 1);
    undo->SetUndoLimit(100);
    EXPECT_EQ(model->UndoLimit(), 100);
}

TEST_F(UndoTest, UndoingAnAddedObjectTakesItOutOfItsGroupsAndDissolvesGroupsLeftAlone) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(30, 5, 10, 10);
    TVLGraphic* c = addRectMm(55, 5, 10, 10);
    TVLGraphic* added = model->AddObject(otRect, {200, 200, 240, 240});
    ASSERT_NE(added, nullptr);
    // Groups made past the undo list (as a design read from a file has them): {{a, added}, b} and
    // {c, added}, so undoing next frees the added object while groups list it.
    auto group = [&](std::vector<TDesignItem> members) {
        auto g = std::make_unique<TGroupInfo>();
        g->GroupId = model->NextGroupId();
        for (const TDesignItem& m : members) g->AddMember(m);
        return model->Groups().Add(std::move(g));
    };
    TGroupInfo* inner = group({TDesignItem::Of(a), TDesignItem::Of(added)});
    group({TDesignItem::Of(inner), TDesignItem::Of(b)});
    group({TDesignItem::Of(c), TDesignItem::Of(added)});
    ASSERT_EQ(undo->StepCount(), 1);
    undo->Undo();
    EXPECT_EQ(model->ObjectCount(), 3);
    EXPECT_TRUE(model->Selection().empty());
    // The inner group and the one c was in are left with one member each and go; a joins the outer.
    ASSERT_EQ(model->Groups().Count(), 1);
    std::vector<TVLGraphic*> members;
    model->Groups().GetItem(0)->GetObjects(members);
    EXPECT_EQ(std::set<TVLGraphic*>(members.begin(), members.end()), (std::set<TVLGraphic*>{a, b}));
    EXPECT_EQ(a->GroupId, model->Groups().GetItem(0)->GroupId);
    EXPECT_EQ(c->GroupId, 0);
    // The group still works: selecting a selects it, which deletes cleanly.
    model->AddToSelection(a);
    ASSERT_EQ(model->Selection().size(), 1u);
    model->DeleteSelection();
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_EQ(model->Groups().Count(), 0);
}

TEST_F(UndoTest, ToTheFrontAndToTheBackAreOneStepThatGivesTheOrderBack) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(10, 5, 10, 10);
    TVLGraphic* c = addRectMm(15, 5, 10, 10);
    const std::vector<TVLGraphic*> start = {a, b, c};
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "back");
        select({front ? a : c});
        const int steps = undo->StepCount();
        front ? model->BringToFront() : model->SendToBack();
        ASSERT_NE(model->Objects(), start);
        EXPECT_EQ(undo->StepCount(), steps + 1);
        EXPECT_EQ(undo->Steps().back().Kind, kUndoOrder);
        model->Undo();
        EXPECT_EQ(model->Objects(), start);
    }
}

TEST_F(UndoTest, GroupingAndUngroupingAreOneStepThatGivesGroupsAndSelectionBack) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(20, 5, 10, 10);
    TVLGraphic* c = addRectMm(35, 5, 10, 10);
    select({a, b});
    model->GroupSelection();
    select({c});
    model->AddToSelection(a); // the group of a and b
    model->GroupSelection();
    ASSERT_EQ(model->Groups().Count(), 2);
    const int outerId = model->Groups().GetItem(1)->GroupId;
    EXPECT_EQ(undo->StepCount(), 2);
    EXPECT_EQ(undo->Steps().back().Kind, kUndoGroups);

    // Ungrouping the outer group, then undoing it: the same groups, the same ids, it selected.
    model->UngroupSelection();
    ASSERT_EQ(model->Groups().Count(), 1);
    EXPECT_EQ(undo->StepCount(), 3);
    model->Undo();
    ASSERT_EQ(model->Groups().Count(), 2);
    TGroupInfo* outer = model->Groups().GetItem(1);
    EXPECT_EQ(outer->GroupId, outerId);
    EXPECT_EQ(model->Groups().GetItem(0)->ParentId, outerId);
    EXPECT_EQ(c->GroupId, outerId);
    ASSERT_EQ(model->Selection().size(), 1u);
    EXPECT_EQ(model->Selection().front().Group, outer);

    // Undoing the outer grouping: c and the inner group selected, as before it.
    model->Undo();
    ASSERT_EQ(model->Groups().Count(), 1);
    EXPECT_EQ(c->GroupId, 0);
    EXPECT_EQ(model->Groups().GetItem(0)->ParentId, 0);
    ASSERT_EQ(model->Selection().size(), 2u);
    EXPECT_EQ(model->Selection()[0].Object, c);
    EXPECT_EQ(model->Selection()[1].Group, model->Groups().GetItem(0));
    model->Undo();
    EXPECT_EQ(model->Groups().Count(), 0);
    EXPECT_EQ(a->GroupId, 0);
    EXPECT_EQ(b->GroupId, 0);
    EXPECT_EQ(model->Selection().size(), 2u);
}

TEST_F(UndoTest, LockingIsOnePropertyStep) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(20, 5, 10, 10);
    b->Locked = true;
    select({a, b});
    ASSERT_TRUE(model->SetSelectionLocked(true));
    EXPECT_TRUE(a->Locked);
    ASSERT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(undo->Steps().back().Kind, kUndoProperty);
    model->Undo();
    EXPECT_FALSE(a->Locked);
    EXPECT_TRUE(b->Locked);
}

TEST_F(UndoTest, ARecordsStepGivesTheObjectsBackInPlaceAndOnlyWhenTheyChanged) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLCustomLabel* t = addText(20, 5, 30, 10);
    TVLGraphic* c = addRectMm(60, 5, 10, 10);
    select({a, t});
    model->GroupSelection();
    model->AddToSelection(c);
    const Box tAt = BoxOf(*t);
    model->MoveSelection(2, 0); // an older step that must still reach the restored objects
    const QByteArray before = SaveLayerToStream(*model, 0).Bytes();
    const int steps = undo->StepCount();

    // Nothing changed: no step.
    { const designer::TRecordsUndoScope scope(model->Recorder(), model->SelectedObjects()); }
    EXPECT_EQ(undo->StepCount(), steps);

    {
        const designer::TRecordsUndoScope scope(model->Recorder(), model->SelectedObjects());
        t->Caption = QStringLiteral("changed");
        t->SetRowDist(3);
        t->SetObjectBounds(21, 6, 40, 12);
    }
    ASSERT_EQ(undo->StepCount(), steps + 1);
    EXPECT_EQ(undo->Steps().back().Kind, kUndoRecords);
    EXPECT_EQ(undo->Steps().back().Entries.size(), 1u); // only the text changed
    model->Undo();
    EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
    // The restored text stands where the old one stood: its z-place, its group, the selection.
    TVLGraphic* restored = model->Object(1);
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(dynamic_cast<TVLCustomLabel*>(restored), nullptr);
    EXPECT_EQ(model->Groups().GetTopGroup(restored), model->Groups().GetItem(0));
    EXPECT_TRUE(model->IsSelected(restored));
    const Box moved = BoxOf(*restored);
    model->Undo(); // the move reaches it
    EXPECT_NE(BoxOf(*restored), moved);
    EXPECT_EQ(BoxOf(*restored), tAt);
}

TEST_F(UndoTest, ADeletionThatCannotBeSavedForUndoIsNotMade) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    // An object without a stream record cannot be written into the undo step.
    TVLGraphic* plain = model->AdoptObject(std::make_unique<TVLGraphic>(model.get()));
    plain->SetObjectBounds(20, 5, 5, 5);
    plain->SetVisible(true);
    select({rect, plain});
    model->SetModified(false);
    model->DeleteSelection();
    ASSERT_EQ(model->ObjectCount(), 2);
    EXPECT_EQ(model->Object(0), rect);
    EXPECT_EQ(model->Object(1), plain);
    EXPECT_TRUE(model->IsSelected(rect));
    EXPECT_TRUE(model->IsSelected(plain));
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_FALSE(model->Modified());
    EXPECT_FALSE(undo->LastError().isEmpty());

    // What can be saved is deleted as before, as one step that gives it back.
    const Box at = BoxOf(*rect);
    select({rect});
    model->DeleteSelection();
    ASSERT_EQ(model->ObjectCount(), 1);
    ASSERT_EQ(undo->StepCount(), 1);
    model->Undo();
    ASSERT_EQ(model->ObjectCount(), 2);
    EXPECT_EQ(BoxOf(*model->Object(0)), at);
    EXPECT_EQ(model->Object(1), plain);
    EXPECT_EQ(undo->StepCount(), 0);
}

TEST_F(UndoTest, ARecordsScopeOpenedInsideAnotherIsPartOfItsStep) {
    TVLCustomLabel* t = addText(20, 5, 30, 10);
    TVLGraphic* r = addRectMm(60, 5, 10, 10);
    select({t, r});
    model->MoveSelection(2, 0); // the older step a second undo must take
    const QByteArray before = SaveLayerToStream(*model, 0).Bytes();
    const int steps = undo->StepCount();
    {
        const designer::TRecordsUndoScope outer(model->Recorder(), {t});
        t->Caption = QStringLiteral("outer");
        {
            // The inner one also holds an object the outer one does not.
            const designer::TRecordsUndoScope inner(model->Recorder(), {t, r});
            t->SetRowDist(3);
            r->SetBrush({platform::clRed, platform::bsSolid});
        }
        EXPECT_EQ(undo->StepCount(), steps);
        t->Caption = QStringLiteral("outer again");
    }
    ASSERT_EQ(undo->StepCount(), steps + 1);
    EXPECT_EQ(undo->Steps().back().Kind, kUndoRecords);
    model->Undo();
    EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
    EXPECT_EQ(undo->StepCount(), steps);

    // Nested scopes that change nothing make no step.
    {
        const designer::TRecordsUndoScope outer(model->Recorder(), {model->Object(0)});
        const designer::TRecordsUndoScope inner(model->Recorder(), model->SelectedObjects());
    }
    EXPECT_EQ(undo->StepCount(), steps);
}

// Commands run a second time on what the first one left change nothing: no step, and the design
// is not marked modified by them.
TEST_F(UndoTest, ACommandThatChangesNothingRecordsNoStep) {
    struct Case {
        const char* Name;
        std::function<void()> Run;
    };
    const Case cases[] = {
        {"lock", [this] { model->SetSelectionLocked(true); }},
        {"align left", [this] { model->AlignSelection(11); }},
        {"align bottom", [this] { model->AlignSelection(23); }},
        {"size to label", [this] { model->SizeSelectionToLabel(); }},
        {"centre on label", [this] { model->CenterSelectionToLabel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        model->ClearObjects();
        TVLGraphic* a = addRectMm(5, 5, 10, 10);
        TVLGraphic* b = addRectMm(20, 12, 14, 8);
        select({a, b});
        undo->ClearUndo();
        c.Run();
        EXPECT_EQ(undo->StepCount(), 1);
        const QByteArray before = SaveLayerToStream(*model, 0).Bytes();
        model->SetModified(false);
        c.Run();
        EXPECT_EQ(undo->StepCount(), 1);
        EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
        EXPECT_FALSE(model->Modified());
    }

    // Nudging or sizing locked objects moves nothing.
    model->ClearObjects();
    TVLGraphic* locked = addRectMm(5, 5, 10, 10);
    locked->Locked = true;
    select({locked});
    undo->ClearUndo();
    model->SetModified(false);
    model->MoveSelection(5, 0);
    model->ResizeSelection(0, 5);
    EXPECT_EQ(undo->StepCount(), 0);
    EXPECT_FALSE(model->Modified());
}

// Fitting to the label changes more than the bounds: a text's AutoSize goes off, a picture's fit
// mode turns to stretch. Undo gives back every byte of each object.
TEST_F(UndoTest, UndoingSizeToLabelGivesBackEveryPropertyTheFitChanged) {
    TVLCustomLabel* text = addText(5, 5, 10, 4);
    ASSERT_NE(text, nullptr);
    text->SetAutoSize(true);
    auto* picture = dynamic_cast<TVLImage*>(model->AdoptObject(model->CreateObject(otImage)));
    ASSERT_NE(picture, nullptr);
    picture->SetObjectBounds(20, 6, 8, 6);
    picture->SetVisible(true);
    picture->FitMode = 0;
    TVLGraphic* line = model->AdoptObject(model->CreateObject(otLine));
    line->SetObjectBounds(4, 20, 12, 0);
    line->SetVisible(true);
    TVLGraphic* rect = addRectMm(30, 14, 6, 5);
    const QByteArray before = SaveLayerToStream(*model, 0).Bytes();
    select({text, picture, line, rect});
    undo->ClearUndo();

    model->SizeSelectionToLabel();
    ASSERT_EQ(undo->StepCount(), 1);
    EXPECT_FALSE(text->AutoSize);
    EXPECT_EQ(picture->FitMode, 2);
    EXPECT_NE(SaveLayerToStream(*model, 0).Bytes(), before);

    model->Undo();
    // Undo puts each object back as it was recorded, in its place.
    const auto* textBack = dynamic_cast<const TVLCustomLabel*>(model->Object(0));
    const auto* pictureBack = dynamic_cast<const TVLImage*>(model->Object(1));
    ASSERT_NE(textBack, nullptr);
    ASSERT_NE(pictureBack, nullptr);
    EXPECT_TRUE(textBack->AutoSize);
    EXPECT_EQ(pictureBack->FitMode, 0);
    EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
    EXPECT_EQ(undo->StepCount(), 0);
}

TEST_F(UndoTest, UndoingADeletionPutsEachObjectBackAtItsPlace) {
    TVLGraphic* a = addRectMm(5, 5, 10, 10);
    TVLGraphic* b = addRectMm(20, 5, 10, 10);
    TVLGraphic* c = addRectMm(35, 5, 10, 10);
    addRectMm(50, 5, 10, 10);
    const QByteArray before = SaveLayerToStream(*model, 0).Bytes();
    select({c, a});
    model->DeleteSelection();
    ASSERT_EQ(model->ObjectCount(), 2);
    model->Undo();
    EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
    EXPECT_EQ(model->Object(1), b);
}

// A label of a many-label design with the common layer shown under it: common-layer objects
// (layer tag 1) and the label's own (10001) mixed in the z-order, groups in each layer, one group
// nested in another. Every step that brings objects back must give back each one's layer,
// z-position and group, and the groups' places in the list: the design's bytes, and each layer's.
class UndoLayersTest : public UndoTest {
protected:
    // c1 l1 c2 c3 l2 c4 l3 l4 in z-order; groups, in list order: G1 {c1 c2}, G2 {l2 l3},
    // G3 {G2 l4}. c3 is a text that sizes itself to its text.
    void Build() {
        // An empty document with label 1 over the common layer on the surface.
        model->ClearObjects();
        model->LabelDesigns().Clear();
        ASSERT_TRUE(model->LabelDesigns().SetCommonLayerUnder(true).Ok);
        auto add = [this](int tag, long double left) {
            TVLGraphic* o = addRectMm(left, 5 + left / 4, 8, 6);
            o->LayerTag = tag;
            return o;
        };
        TVLGraphic* c1 = add(1, 2);
        add(10001, 12);
        TVLGraphic* c2 = add(1, 22);
        TVLCustomLabel* c3 = addText(32, 20, 30, 8);
        ASSERT_NE(c3, nullptr);
        c3->LayerTag = 1;
        c3->SetAutoSize(true);
        TVLGraphic* l2 = add(10001, 42);
        add(1, 52);
        TVLGraphic* l3 = add(10001, 62);
        TVLGraphic* l4 = add(10001, 72);
        select({c1, c2});
        model->GroupSelection();
        select({l2, l3});
        model->GroupSelection();
        model->ClearSelection();
        model->AddToSelection(l2);
        model->AddToSelection(l4);
        model->GroupSelection();
        model->ClearSelection();
        ASSERT_EQ(model->Groups().Count(), 3);
        undo->ClearUndo();
    }
    // The objects at these z-positions, each standing for its top group; all of them for none.
    void SelectAt(const std::vector<int>& positions) {
        if (positions.empty()) {
            model->SelectAll();
            return;
        }
        model->ClearSelection();
        for (int i : positions) model->AddToSelection(model->Object(i));
    }
    std::vector<QByteArray> Layers() {
        return {SaveLayerToStream(*model, 0).Bytes(), SaveLayerToStream(*model, -1).Bytes(),
                SaveLayerToStream(*model, -2).Bytes()};
    }
};

TEST_F(UndoLayersTest, EveryStepThatBringsObjectsBackKeepsTheirLayersPlacesAndGroups) {
    struct Selection {
        const char* Name;
        std::vector<int> Positions;
    };
    const Selection selections[] = {
        {"common layer", {0, 3}},  // G1 and the text
        {"label layer", {1, 6}},   // l1 and G3 with G2 nested
        {"mixed", {0, 1, 5}},      // G1, l1 and c4
        {"the lowest group", {0}}, // G1, first in the list of groups
        {"everything", {}},
    };
    struct Step {
        const char* Name;
        std::function<void()> Run;
        // Makes the selection one the step acts on.
        std::function<void()> Prepare = {};
        // The step refuses the selection, and changes and records nothing.
        std::function<bool()> Refuses = [] { return false; };
    };
    const Step steps[] = {
        {"delete", [this] { model->DeleteSelection(); }},
        {"cut", [this] { model->CutSelection(); }},
        {"a dialog's OK (records)",
         [this] {
             const std::vector<TVLGraphic*> chosen = model->SelectedObjects();
             const designer::TRecordsUndoScope records(*undo, chosen);
             for (TVLGraphic* o : chosen) {
                 o->SetObjectBounds(o->ObjectLeft() + 1, o->ObjectTop(), o->ObjectWidth() + 2,
                                    o->ObjectHeight());
                 o->Locked = !o->Locked;
             }
         }},
        {"paste",
         [this] {
             model->CopySelection();
             model->PasteObjects(true);
         }},
        // Groups of both layers are refused: no file could keep them.
        {"group", [this] { model->GroupSelection(); },
         [this] {
             if (model->Selection().size() < 2) model->AddToSelection(model->Object(3));
         },
         [this] { return !model->GroupRefusal().isEmpty(); }},
        {"ungroup", [this] { model->UngroupSelection(); },
         [this] {
             if (model->Selection().size() > 1) model->GroupSelection();
             undo->ClearUndo();
         },
         [this] { return model->Selection().size() != 1 || !model->Selection()[0].IsGroup(); }},
    };
    for (const Step& step : steps)
        for (const Selection& selection : selections) {
            SCOPED_TRACE(std::string(step.Name) + ", " + selection.Name);
            Build();
            // Twice: the objects the first undo brought back go through the step again.
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                SelectAt(selection.Positions);
                if (step.Prepare) step.Prepare();
                const std::vector<QByteArray> before = Layers();
                if (step.Refuses()) {
                    step.Run();
                    EXPECT_EQ(undo->StepCount(), 0);
                    EXPECT_EQ(Layers(), before);
                    continue;
                }
                step.Run();
                ASSERT_EQ(undo->StepCount(), 1);
                EXPECT_NE(Layers(), before);
                model->Undo();
                EXPECT_EQ(undo->StepCount(), 0);
                EXPECT_EQ(Layers(), before);
            }
        }
}

// Cut objects pasted go back into the layers they were cut from, where those layers are on the
// surface; copies take the layer being edited.
TEST_F(UndoLayersTest, PastedObjectsKeepTheLayerTheyWereCutFromAndCopiesTakeTheEditedOne) {
    struct Case {
        const char* Name;
        bool Cut;
        // Where the paste happens: 1 a label over the common layer, 2 a label without it, 0 the
        // common layer's own page.
        int Surface;
        int CommonTo; // the layer tag the cut or copied common objects get
        int OwnTo;    // and the label's own objects
    };
    const Case cases[] = {
        {"cut, pasted on the label", true, 1, 1, 10001},
        {"cut, common layer no longer shown", true, 2, 10001, 10001},
        {"cut, pasted on the common layer's page", true, 0, 1, 1},
        {"copied, pasted on the label", false, 1, 10001, 10001},
        {"copied, pasted on the common layer's page", false, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Build();
        model->SelectAll();
        const std::vector<QByteArray> before = Layers();
        if (c.Cut)
            model->CutSelection();
        else
            model->CopySelection();
        model->ClearObjects();
        if (c.Surface == 0) {
            ASSERT_TRUE(model->LabelDesigns().ShowLabel(0).Ok);
        }
        if (c.Surface == 2) {
            ASSERT_TRUE(model->LabelDesigns().SetCommonLayerUnder(false).Ok);
        }
        ASSERT_EQ(model->LayerTagBase(), c.Surface == 0 ? 1 : 10001);
        model->PasteObjects(true);
        ASSERT_EQ(model->ObjectCount(), 8);
        // c1 l1 c2 c3 l2 c4 l3 l4 as they were, but where both layers come back the common objects
        // lie below the label's own, the order the label files keep.
        const std::vector<bool> cut = {true, false, true, true, false, true, false, false};
        const std::vector<bool> back = {true, true, true, true, false, false, false, false};
        const std::vector<bool>& common = c.CommonTo != c.OwnTo ? back : cut;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(model->Object(i)->LayerTag, common[static_cast<std::size_t>(i)] ? c.CommonTo : c.OwnTo)
                << i;
        // Back where everything came from, each layer is what it was but for the groups' new ids.
        if (c.Cut && c.Surface == 1) {
            const std::vector<QByteArray> after = Layers();
            for (std::size_t layer = 0; layer < after.size(); ++layer)
                EXPECT_EQ(after[layer].size(), before[layer].size()) << layer;
            EXPECT_EQ(model->Groups().Count(), 3);
        }
    }

    // A copy made after a cut is a copy again.
    Build();
    model->SelectAll();
    model->CutSelection();
    model->PasteObjects(true);
    model->SelectAll();
    model->CopySelection();
    model->ClearObjects();
    model->PasteObjects(true);
    ASSERT_EQ(model->ObjectCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(model->Object(i)->LayerTag, 10001) << i;
}

TEST_F(UndoTest, NothingIsUndoneOrPastedWhileATextIsEdited) {
    TVLGraphic* rect = addRectMm(5, 5, 10, 10);
    select({rect});
    undo->CopySelection();
    model->MoveSelection(5, 0);
    const Box moved = BoxOf(*rect);
    model->SetEditing(true);
    model->Undo();
    model->PasteObjects(true);
    model->CopySelection();
    model->CutSelection();
    EXPECT_EQ(BoxOf(*rect), moved);
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(clipboardEvents, 1);
    model->SetEditing(false);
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

TEST_F(UndoSurfaceTest, ATextEditedInPlaceIsOneStepOfItsOwn) {
    auto* text = dynamic_cast<TVLCustomLabel*>(designer->AdoptObject(designer->CreateObject(otLabel)));
    ASSERT_NE(text, nullptr);
    text->SetCaption(QStringLiteral("before"));
    text->SetObjectBounds(10, 10, 40, 10);
    text->SetVisible(true);
    addRect(200, 200, 20, 20);
    designer->AddToSelection(text);
    designer->MoveSelection(2, 0); // the step an undo must not take in the edit's place
    const QByteArray before = SaveLayerToStream(*designer, 0).Bytes();
    const int steps = undo->StepCount();

    text->Execute(kExecuteStartEdit);
    ASSERT_TRUE(designer->Editing());
    text->SetCaption(QStringLiteral("after"));
    text->Execute(kExecuteEndEdit);
    ASSERT_FALSE(designer->Editing());
    ASSERT_EQ(undo->StepCount(), steps + 1);
    designer->Undo();
    EXPECT_EQ(SaveLayerToStream(*designer, 0).Bytes(), before);
    EXPECT_EQ(undo->StepCount(), steps);
    // An edit that changes nothing is no step.
    auto* restored = dynamic_cast<TVLCustomLabel*>(designer->Object(0));
    ASSERT_NE(restored, nullptr);
    restored->Execute(kExecuteStartEdit);
    restored->Execute(kExecuteEndEdit);
    EXPECT_EQ(undo->StepCount(), steps);
}

} // namespace

namespace {

using namespace designertest;

// Thousands of groups, some nested, some objects alone, deleted and brought back: every object at
// its place, every group with its id at its place in the list; the bytes as before.
TEST_F(UndoTest, DeletingManyGroupsAndUndoingGivesTheDesignBack) {
    constexpr int kGroups = 3000;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    files::TStreamContent content;
    std::vector<files::TGroupRecord> records;
    for (int g = 1; g <= kGroups; ++g) {
        // Pairs in group g; every third pair nested with the next one's group in an outer group.
        for (int k = 0; k < 2; ++k) {
            objects.push_back(model->CreateObject(otRect));
            objects.back()->SetObjectBounds(1 + g % 70, 1 + (g + k) % 50, 3, 2);
            objects.back()->GroupId = g;
            if (g % 7 == 0) objects.push_back(model->CreateObject(otRect)); // one alone
        }
    }
    for (int g = 1; g <= kGroups; ++g) {
        if (g % 3 == 1 && g < kGroups)
            records.push_back({{g, kGroups + g}, {g + 1, kGroups + g}, {kGroups + g, 0}});
        else if (g % 3 != 2)
            records.push_back({{g, 0}});
    }
    for (const auto& o : objects) content.Objects.push_back(o.get());
    content.Groups = records;
    ASSERT_TRUE(LoadObjectsFromStream(*model, files::TSessionStream::Of(content, {}), false).Ok);
    undo->ClearUndo();
    const QByteArray before = SaveLayerToStream(*model, 0).Bytes();
    const int groups = model->Groups().Count();
    ASSERT_GT(groups, kGroups);

    const struct {
        const char* name;
        std::function<void()> select;
    } selections[] = {
        {"everything", [this] { model->SelectAll(); }},
        {"every other entry",
         [this] {
             model->SelectAll();
             std::vector<TVLGraphic*> chosen;
             const std::vector<TDesignItem> all = model->Selection();
             for (std::size_t i = 0; i < all.size(); i += 2) {
                 std::vector<TVLGraphic*> members;
                 if (all[i].Group != nullptr) all[i].Group->GetObjects(members);
                 chosen.push_back(all[i].Object != nullptr ? all[i].Object : members.front());
             }
             model->SelectObjects(chosen);
         }},
    };
    for (const auto& s : selections) {
        SCOPED_TRACE(s.name);
        s.select();
        model->DeleteSelection();
        EXPECT_LT(model->Groups().Count(), groups);
        ASSERT_EQ(undo->StepCount(), 1);
        model->Undo();
        EXPECT_EQ(model->Groups().Count(), groups);
        EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
        // Again, on what came back.
        s.select();
        model->DeleteSelection();
        model->Undo();
        EXPECT_EQ(SaveLayerToStream(*model, 0).Bytes(), before);
    }
}

} // namespace
