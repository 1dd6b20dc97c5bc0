// The selection: groups stand for their members, one handle set per entry at exact pixel
// positions, the selection events, nested groups, deleting, and the rubber band.
#include "designer/clipboardstream.h"
#include "designerfixture.h"
#include "files/objectstream.h"
#include "modelfixture.h"
#include "platform/messagebox.h"

namespace {

using designertest::ModelTest;

// Rectangles that count their destruction.
struct CountedRect : TVLGraphic {
    int* freed;
    CountedRect(TVLObjectHost* host, int* counter) : TVLGraphic(host), freed(counter) {}
    ~CountedRect() override { ++*freed; }
};

TEST_F(DesignerTest, GroupMembersSelectTheirGroupOnceWithEightHandles) {
    TVLGraphic* a = addRect(10, 10, 40, 20);
    TVLGraphic* b = addRect(60, 30, 20, 30);
    TVLGraphic* c = addRect(120, 10, 11, 11);
    // Without outlines, so only the handles paint black.
    for (TVLGraphic* o : {a, b, c}) {
        TVLGraphicPen pen = o->Pen();
        pen.Style = platform::psClear;
        o->SetPen(pen);
    }
    designer->AddToSelection(a);
    designer->AddToSelection(b);
    designer->GroupSelection();
    ASSERT_EQ(designer->Groups().Count(), 1);
    TGroupInfo* group = designer->Groups().GetItem(0);
    EXPECT_EQ(a->GroupId, group->GroupId);
    EXPECT_EQ(b->GroupId, group->GroupId);
    EXPECT_EQ(c->GroupId, 0);

    designer->ClearSelection();
    selectionEvents = 0;
    designer->AddToSelection(a);
    EXPECT_EQ(selectionEvents, 1);
    designer->AddToSelection(b);
    designer->AddToSelection(TDesignItem::Of(group));
    EXPECT_EQ(selectionEvents, 1);
    ASSERT_EQ(designer->Selection().size(), 1u);
    EXPECT_EQ(designer->Selection()[0], TDesignItem::Of(group));
    ASSERT_EQ(designer->Handles().size(), 1u);

    // The group's rectangle is the union (10, 10) to (80, 60).
    const TGrabHandles& h = designer->Handles()[0];
    EXPECT_EQ(h.ItemRect(), (TObjectRect{10, 10, 70, 50}));
    const QPoint expected[] = {{10, 10}, {45, 10}, {80, 10}, {10, 35},
                               {80, 35}, {10, 60}, {45, 60}, {80, 60}};
    for (int p = kHandleTopLeft; p <= kHandleBottomRight; ++p)
        EXPECT_EQ(h.HandlePoint(static_cast<THandlePosition>(p)), expected[p - 1]) << "handle " << p;
    EXPECT_EQ(h.HandleRect(kHandleTop), (platform::GdiRect{42, 7, 49, 14}));

    // On the surface: a white square in a black frame centred on each point.
    const QImage image = designer->RenderSurface();
    for (const QPoint& p : expected) {
        EXPECT_EQ(pixel(image, p.x(), p.y()), 0xFFFFFFu) << p.x() << "," << p.y();
        EXPECT_EQ(pixel(image, p.x() - 3, p.y() - 3), 0u);
        EXPECT_EQ(pixel(image, p.x() + 3, p.y() + 3), 0u);
        EXPECT_NE(pixel(image, p.x() + 4, p.y() + 4), 0u);
    }

    // An odd width puts the middle handles at left + width div 2.
    designer->AddToSelection(c);
    EXPECT_EQ(selectionEvents, 2);
    ASSERT_EQ(designer->Handles().size(), 2u);
    EXPECT_EQ(designer->Handles()[1].HandlePoint(kHandleBottom), QPoint(125, 21));

    // The selected objects come out with the group expanded, members last to first.
    EXPECT_EQ(designer->SelectedObjects(), (std::vector<TVLGraphic*>{b, a, c}));
    EXPECT_TRUE(designer->IsSelected(a));
    EXPECT_TRUE(designer->PointInSelection(79, 59));
    EXPECT_FALSE(designer->PointInSelection(80, 60));
}

TEST_F(ModelTest, SelectionEventsRespectEventsEnabledAndSelectAllFiresOnce) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(40, 10, 20, 20);
    TVLGraphic* c = addRect(70, 10, 20, 20);
    model->AddToSelection(a);
    model->AddToSelection(b);
    model->GroupSelection();
    model->ClearSelection();

    {
        const designer::DesignModel::MutedEvents muted(*model);
        selectionEvents = 0;
        model->AddToSelection(c);
        EXPECT_EQ(model->Selection().size(), 1u);
        EXPECT_EQ(selectionEvents, 0);
    }
    EXPECT_TRUE(model->EventsEnabled());

    model->SelectAll();
    EXPECT_EQ(selectionEvents, 1);
    ASSERT_EQ(model->Selection().size(), 2u);
    EXPECT_EQ(model->Selection()[0].Group, model->Groups().GetItem(0));
    EXPECT_EQ(model->Selection()[1].Object, c);

    model->RemoveFromSelection(a);
    ASSERT_EQ(model->Selection().size(), 1u);
    EXPECT_EQ(model->Selection()[0].Object, c);
}

TEST_F(DesignerTest, NestedGroupsAndUngrouping) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(40, 10, 20, 20);
    TVLGraphic* c = addRect(70, 10, 20, 20);
    designer->AddToSelection(a);
    designer->GroupSelection(); // one entry: nothing
    EXPECT_EQ(designer->Groups().Count(), 0);
    designer->AddToSelection(b);
    designer->GroupSelection();
    TGroupInfo* inner = designer->Groups().GetItem(0);
    designer->AddToSelection(c);
    designer->GroupSelection();
    ASSERT_EQ(designer->Groups().Count(), 2);
    TGroupInfo* outer = designer->Groups().GetItem(1);
    EXPECT_EQ(inner->ParentId, outer->GroupId);
    EXPECT_EQ(c->GroupId, outer->GroupId);
    EXPECT_EQ(a->GroupId, inner->GroupId);
    EXPECT_EQ(designer->Groups().GetTopGroup(a), outer);
    std::vector<TGroupInfo*> nested;
    outer->GetSubGroups(nested);
    EXPECT_EQ(nested, std::vector<TGroupInfo*>{inner});

    // Clicking a member of the inner group selects the outer one.
    designer->ClearSelection();
    designer->DesignMouseDown(Qt::LeftButton, 15, 15, {});
    designer->DesignMouseUp(Qt::LeftButton, 15, 15, {});
    ASSERT_EQ(designer->Selection().size(), 1u);
    EXPECT_EQ(designer->Selection()[0].Group, outer);

    // Ungrouping needs one selected group; it brings back the inner group as a whole.
    designer->AddToSelection(TDesignItem::Of(inner)); // a second entry
    designer->UngroupSelection();
    EXPECT_EQ(designer->Groups().Count(), 2);
    designer->ClearSelection();
    designer->AddToSelection(c);
    selectionEvents = 0;
    designer->UngroupSelection();
    EXPECT_EQ(selectionEvents, 1);
    ASSERT_EQ(designer->Groups().Count(), 1);
    EXPECT_EQ(designer->Groups().GetItem(0), inner);
    EXPECT_EQ(inner->ParentId, 0);
    EXPECT_EQ(c->GroupId, 0);
    ASSERT_EQ(designer->Selection().size(), 2u);
    EXPECT_EQ(designer->Selection()[0].Group, inner);
    EXPECT_EQ(designer->Selection()[1].Object, c);
}

TEST_F(ModelTest, DeletingANestedGroupFreesEveryObjectAndGroupOnce) {
    int freed = 0;
    model->SetObjectMaker([&](TObjectType, TVLObjectHost* host) -> std::unique_ptr<TVLGraphic> {
        return std::make_unique<CountedRect>(host, &freed);
    });
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(40, 10, 20, 20);
    TVLGraphic* c = addRect(70, 10, 20, 20);
    TVLGraphic* d = addRect(100, 10, 20, 20);
    model->AddToSelection(a);
    model->AddToSelection(b);
    model->GroupSelection();
    model->AddToSelection(c);
    model->GroupSelection();
    model->ClearSelection();
    model->AddToSelection(a);
    model->AddToSelection(d);
    model->DeleteSelection();
    EXPECT_EQ(freed, 4);
    EXPECT_EQ(recorder->released, 4);
    EXPECT_EQ(model->ObjectCount(), 0);
    EXPECT_EQ(model->Groups().Count(), 0);
    EXPECT_TRUE(model->Selection().empty());
    EXPECT_EQ(recorder->deletes, 1);
    EXPECT_TRUE(model->Modified());

    // An empty selection deletes nothing and records nothing.
    model->DeleteSelection();
    EXPECT_EQ(recorder->deletes, 1);
}

TEST_F(ModelTest, FreeingAGroupedObjectLeavesNoEmptyGroupBehind) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(40, 10, 20, 20);
    model->AddToSelection(a);
    model->AddToSelection(b);
    model->GroupSelection();
    model->FreeObject(a);
    ASSERT_EQ(model->Groups().Count(), 1);
    EXPECT_EQ(model->Handles()[0].ItemRect(), (TObjectRect{40, 10, 20, 20}));
    model->FreeObject(b);
    EXPECT_EQ(model->Groups().Count(), 0);
    EXPECT_TRUE(model->Selection().empty());
}

TEST_F(DesignerTest, RubberBandSelectsInsideOrTouchingObjects) {
    TVLGraphic* inside = addRect(20, 20, 20, 20);
    TVLGraphic* touching = addRect(50, 50, 30, 30);
    TVLGraphic* outside = addRect(200, 200, 20, 20);
    TVLGraphic* earlier = addRect(300, 20, 20, 20);
    auto band = [&](Qt::KeyboardModifiers modifiers) {
        designer->DesignMouseDown(Qt::LeftButton, 10, 10, modifiers);
        designer->DesignMouseMove(40, 40, modifiers);
        designer->DesignMouseMove(60, 60, modifiers);
        designer->DesignMouseUp(Qt::LeftButton, 60, 60, modifiers);
    };
    designer->AddToSelection(earlier);
    band({});
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{inside});

    designer->ClearSelection();
    designer->AddToSelection(earlier);
    band(Qt::ControlModifier);
    EXPECT_EQ(designer->SelectedObjects(), (std::vector<TVLGraphic*>{earlier, inside, touching}));
    EXPECT_FALSE(designer->IsSelected(outside));

    // The band reaches the object's own rectangle only one pixel past its right and bottom.
    designer->ClearSelection();
    designer->SelectInRect({19, 19, 41, 41}, 0);
    EXPECT_TRUE(designer->IsSelected(inside));
    designer->ClearSelection();
    designer->SelectInRect({20, 20, 40, 40}, 0);
    EXPECT_FALSE(designer->IsSelected(inside));
}

TEST_F(DesignerTest, ShiftClickTogglesAndCtrlClickOnEmptySpaceKeepsTheSelection) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(40, 10, 20, 20);
    designer->SetModified(false); // the design as it stands is what its file holds
    auto click = [&](int x, int y, Qt::KeyboardModifiers m) {
        designer->DesignMouseDown(Qt::LeftButton, x, y, m);
        designer->DesignMouseUp(Qt::LeftButton, x, y, m);
    };
    click(15, 15, {});
    click(45, 15, Qt::ShiftModifier);
    EXPECT_EQ(designer->SelectedObjects(), (std::vector<TVLGraphic*>{a, b}));
    click(15, 15, Qt::ShiftModifier);
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{b});
    click(300, 300, Qt::ControlModifier);
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{b});
    click(300, 300, {});
    EXPECT_TRUE(designer->Selection().empty());
    // Clicks that move nothing are no change to the design.
    EXPECT_EQ(recorder->geometry, 0);
    EXPECT_FALSE(designer->Modified());
}

TEST_F(ModelTest, ZOrderKeepsTheRelativeOrder) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    TVLGraphic* b = addRect(15, 15, 20, 20);
    TVLGraphic* c = addRect(20, 20, 20, 20);
    TVLGraphic* d = addRect(25, 25, 20, 20);
    model->AddToSelection(c);
    model->AddToSelection(a);
    model->BringToFront();
    EXPECT_EQ(model->Objects(), (std::vector<TVLGraphic*>{b, d, a, c}));
    EXPECT_EQ(model->FindObjectAt(22, 22), c);
    model->SendToBack();
    EXPECT_EQ(model->Objects(), (std::vector<TVLGraphic*>{a, c, b, d}));
    EXPECT_EQ(model->FindObjectAt(22, 22), d);
}

TEST_F(DesignerTest, LockedObjectsNeitherMoveNorResize) {
    TVLGraphic* a = addRect(10, 10, 20, 20);
    designer->AddToSelection(a);
    EXPECT_TRUE(designer->SetSelectionLocked(true));
    const platform::GdiRect before = a->BoundsRect();
    designer->KeyDown(Qt::Key_Right, {});
    designer->KeyDown(Qt::Key_Down, Qt::ShiftModifier);
    designer->DesignMouseDown(Qt::LeftButton, 15, 15, {});
    designer->DesignMouseMove(40, 40, {});
    designer->DesignMouseUp(Qt::LeftButton, 40, 40, {});
    EXPECT_EQ(a->BoundsRect(), before);
    designer->ClearSelection();
    EXPECT_FALSE(designer->SetSelectionLocked(false));
}

// What a view is told of adopted objects: the bounding box of the areas to repaint, how many
// areas, and how often the design area must be measured again.
struct AdoptionView : designer::DesignModelView {
    std::optional<platform::GdiRect> repainted;
    int areaEvents = 0;
    int extentEvents = 0;
    void AreaChanged(const platform::GdiRect& a) override {
        ++areaEvents;
        repainted =
            !repainted ? a
                       : platform::GdiRect{std::min(repainted->left, a.left), std::min(repainted->top, a.top),
                                           std::max(repainted->right, a.right),
                                           std::max(repainted->bottom, a.bottom)};
    }
    void ExtentChanged() override { ++extentEvents; }
};

TEST(ModelAdoption, AdoptingManyAtOnceEndsAsAdoptingThemOneByOneAndTellsTheViewOnce) {
    TVLFixedScreen screen{96, false};
    struct Side {
        designer::DesignModel model;
        AdoptionView view;
    };
    Side single;
    Side batch;
    // Objects made at zoom 100 and adopted at 200: the surface's zoom decides their pixels. The
    // hidden one and the null one need no repaint.
    const auto make = [](designer::DesignModel& model) {
        std::vector<std::unique_ptr<TVLGraphic>> objects;
        const long double boxes[][4] = {{5, 5, 10, 4}, {40, 2, 3, 30}, {1, 60, 8, 8}, {90, 90, 5, 5}};
        for (const auto& b : boxes) {
            {
                const designer::DesignModel::NotLive notLive(model);
                objects.push_back(model.CreateObject(otRect));
            }
            objects.back()->SetObjectBounds(b[0], b[1], b[2], b[3]);
            objects.back()->SetVisible(true);
        }
        objects.back()->SetVisible(false);
        objects.push_back(nullptr);
        return objects;
    };
    for (Side* side : {&single, &batch}) {
        side->model.SetScreen(&screen);
        side->model.SetZoom(200);
        side->model.SetView(&side->view);
    }
    std::vector<std::unique_ptr<TVLGraphic>> one = make(single.model);
    std::vector<std::unique_ptr<TVLGraphic>> all = make(batch.model);
    for (Side* side : {&single, &batch}) side->view = {};
    for (std::unique_ptr<TVLGraphic>& o : one) single.model.AdoptObject(std::move(o));
    const std::vector<TVLGraphic*> adopted = batch.model.AdoptObjects(std::move(all));

    ASSERT_EQ(adopted.size(), 5u);
    EXPECT_EQ(adopted.back(), nullptr);
    ASSERT_EQ(batch.model.ObjectCount(), single.model.ObjectCount());
    for (int i = 0; i < batch.model.ObjectCount(); ++i) {
        EXPECT_EQ(batch.model.Object(i), adopted[static_cast<std::size_t>(i)]);
        EXPECT_EQ(batch.model.Object(i)->BoundsRect(), single.model.Object(i)->BoundsRect()) << i;
        EXPECT_EQ(batch.model.Object(i)->Zoom(), 200);
    }
    // The objects at their new pixels, the hidden one left out.
    ASSERT_TRUE(batch.view.repainted);
    EXPECT_EQ(*batch.view.repainted, (platform::GdiRect{8, 15, 325, 514}));
    EXPECT_EQ(batch.view.areaEvents, 1);
    EXPECT_EQ(single.view.extentEvents, 4);
    EXPECT_EQ(batch.view.extentEvents, 1);
    EXPECT_TRUE(batch.model.AdoptObjects({}).empty());
    EXPECT_EQ(batch.view.extentEvents, 1) << "nothing adopted, nothing to measure";
}

} // namespace

namespace {

// A chain of groups, each the only group in the next, every one with an object of its own; the
// groups listed innermost first, as the designer lists them. Its objects go to objects.
std::vector<std::unique_ptr<TGroupInfo>> Chain(int levels,
                                               std::vector<std::unique_ptr<TVLGraphic>>& objects) {
    std::vector<std::unique_ptr<TGroupInfo>> chain;
    for (int level = 0; level < levels; ++level) {
        auto group = std::make_unique<TGroupInfo>();
        group->GroupId = level + 1;
        objects.push_back(std::make_unique<TVLGraphic>(nullptr));
        group->AddMember(TDesignItem::Of(objects.back().get()));
        if (!chain.empty()) group->AddMember(TDesignItem::Of(chain.back().get()));
        chain.push_back(std::move(group));
    }
    return chain;
}

// Groups nest as deep as a file holds them and deeper; every walk of them keeps its order without
// recursing, so a chain of 200,000 levels is walked as a short one is.
TEST(GroupWalks, NestedGroupsAreWalkedInTheirOrderAtAnyDepth) {
    // The order on a small tree: members from the last to the first, nested groups expanded in
    // place (objects), or listed after what they hold (groups).
    TVLGraphic a(nullptr), b(nullptr), c(nullptr), d(nullptr);
    TGroupInfo inner, middle, outer;
    inner.GroupId = 1;
    middle.GroupId = 2;
    outer.GroupId = 3;
    inner.AddMember(TDesignItem::Of(&a));
    inner.AddMember(TDesignItem::Of(&b));
    middle.AddMember(TDesignItem::Of(&inner));
    middle.AddMember(TDesignItem::Of(&c));
    outer.AddMember(TDesignItem::Of(&middle));
    outer.AddMember(TDesignItem::Of(&d));
    std::vector<TVLGraphic*> objects;
    outer.GetObjects(objects);
    EXPECT_EQ(objects, (std::vector<TVLGraphic*>{&d, &c, &b, &a}));
    std::vector<TGroupInfo*> nested;
    outer.GetSubGroups(nested);
    EXPECT_EQ(nested, (std::vector<TGroupInfo*>{&inner, &middle}));
    EXPECT_TRUE(outer.Contains(&a));
    EXPECT_FALSE(inner.Contains(&c));
    EXPECT_EQ(outer.Depth(), 3);
    EXPECT_EQ(inner.Depth(), 1);

    constexpr int kLevels = 200000;
    std::vector<std::unique_ptr<TVLGraphic>> owned;
    std::vector<std::unique_ptr<TGroupInfo>> chain = Chain(kLevels, owned);
    const TGroupInfo& top = *chain.back();
    objects.clear();
    top.GetObjects(objects);
    ASSERT_EQ(objects.size(), std::size_t{kLevels});
    EXPECT_EQ(objects.front(), owned.front().get()); // the innermost group's, reached first
    EXPECT_EQ(objects.back(), owned.back().get());
    nested.clear();
    top.GetSubGroups(nested);
    ASSERT_EQ(nested.size(), std::size_t{kLevels - 1});
    EXPECT_EQ(nested.front(), chain.front().get());
    EXPECT_TRUE(top.Contains(owned.front().get()));
    EXPECT_EQ(top.Depth(), kLevels);

    TGroups groups;
    for (auto& g : chain) groups.Add(std::move(g));
    EXPECT_EQ(groups.GetTopGroup(owned.front().get()), &top);
    EXPECT_EQ(groups.TopGroups().at(owned.front().get()), &top);
    EXPECT_EQ(groups.DeleteGroups({const_cast<TGroupInfo*>(&top)}).size(), std::size_t{kLevels});
    EXPECT_EQ(groups.Count(), 0);
}

// The designer groups no deeper than a file may nest, so whatever it saves opens again.
TEST_F(DesignerTest, GroupingDeeperThanAFileMayNestIsRefused) {
    std::vector<TVLGraphic*> objects;
    for (int i = 0; i <= files::kMaxGroupNesting + 1; ++i) objects.push_back(addRect(10 + i % 50, 10, 4, 4));
    platform::ScopedRecordingBoxes boxes;
    designer->AddToSelection(objects[0]);
    for (int level = 1; level <= files::kMaxGroupNesting; ++level) {
        designer->AddToSelection(objects[static_cast<std::size_t>(level)]);
        designer->GroupSelection();
        ASSERT_EQ(designer->Selection().size(), 1u) << level;
    }
    TGroupInfo* deepest = designer->Selection()[0].Group;
    ASSERT_EQ(deepest->Depth(), files::kMaxGroupNesting);
    EXPECT_TRUE(boxes.boxes.shown.empty());
    designer->AddToSelection(objects.back());
    designer->GroupSelection();
    EXPECT_EQ(designer->Selection().size(), 2u);
    EXPECT_EQ(designer->Groups().Count(), files::kMaxGroupNesting);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("묶음을 1000단계보다 깊게 묶을 수 없습니다."));
    // The group at the limit saves and comes back whole.
    designer->SelectAll();
    const files::TSessionStream clip = SaveSelectionToStream(*designer);
    designer->Model().ClearObjects();
    ASSERT_TRUE(LoadObjectsFromStream(*designer, clip, true).Ok);
    EXPECT_EQ(designer->Groups().Count(), files::kMaxGroupNesting);
    ASSERT_EQ(designer->Selection().size(), 2u);
    EXPECT_EQ(designer->Selection()[0].Group->Depth(), files::kMaxGroupNesting);
}

} // namespace
