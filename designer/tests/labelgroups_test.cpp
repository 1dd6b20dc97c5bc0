// Groups in the label files: a label's groups come back when the user switches away and back and
// when a per-label design is saved and loaded again; a group that would reach into the other layer
// is refused, and the order commands keep each layer where its file puts it; a label without groups
// writes the bytes it always wrote.
#include "designer/clipboardstream.h"
#include "designer/labeldesigns.h"
#include "designerfixture.h"
#include "files/designblock.h"
#include "platform/messagebox.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// The groups of a designer as text, ids left out: every outermost group as "(members)", an object
// by its left offset on the label, members sorted; ungrouped objects are not listed.
std::string Describe(const TVLDesigner& d, const TGroupInfo& g) {
    std::vector<std::string> parts;
    for (const TDesignItem& m : g.Members)
        parts.push_back(m.Object != nullptr
                            ? std::to_string(static_cast<int>(m.Object->ObjectLeft() - d.Sheet().Left()))
                            : Describe(d, *m.Group));
    std::sort(parts.begin(), parts.end());
    std::string text = "(";
    for (const std::string& p : parts) text += (text.size() > 1 ? " " : "") + p;
    return text + ")";
}

std::multiset<std::string> Structure(const TVLDesigner& d) {
    std::multiset<std::string> groups;
    for (int i = 0; i < d.Groups().Count(); ++i)
        if (d.Groups().GetItem(i)->ParentId == 0) groups.insert(Describe(d, *d.Groups().GetItem(i)));
    return groups;
}

// Every id once, every member pointing at the group that lists it, every object's group listed.
void ExpectConsistentGroups(const TVLDesigner& d) {
    std::map<int, const TGroupInfo*> byId;
    for (int i = 0; i < d.Groups().Count(); ++i) {
        const TGroupInfo* g = d.Groups().GetItem(i);
        EXPECT_NE(g->GroupId, 0);
        EXPECT_TRUE(byId.emplace(g->GroupId, g).second) << "group id " << g->GroupId << " twice";
    }
    for (const auto& [id, g] : byId) {
        EXPECT_TRUE(g->ParentId == 0 || byId.contains(g->ParentId)) << "group " << id;
        for (const TDesignItem& m : g->Members)
            EXPECT_EQ(m.Object != nullptr ? m.Object->GroupId : m.Group->ParentId, id);
    }
    for (const TVLGraphic* o : d.Objects())
        EXPECT_TRUE(o->GroupId == 0 || (byId.contains(o->GroupId) && byId[o->GroupId]->Contains(o)));
}

class LabelGroupsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        UseTwoByTwo(*designer);
    }

    static void UseTwoByTwo(TVLDesigner& d) {
        d.SetSheetInfo(TwoByTwo());
        d.Sheet().SetVisible(true);
        d.SetDesignKind(2);
        SetOrientation(d, 0);
    }

    // A rectangle dx mm from the label's left edge, in the layer of the tag.
    TVLGraphic* Add(int dx, int layerTag = 10001) {
        TVLGraphic* o = designer->AdoptObject(designer->CreateObject(otRect));
        o->SetObjectBounds(designer->Sheet().Left() + dx, designer->Sheet().Top() + 5, 4, 3);
        o->LayerTag = layerTag;
        o->SetVisible(true);
        return o;
    }

    TGroupInfo* Group(std::initializer_list<TDesignItem> items) {
        designer->ClearSelection();
        for (const TDesignItem& item : items) designer->AddToSelection(item);
        designer->GroupSelection();
        EXPECT_EQ(designer->Selection().size(), 1u);
        return designer->Selection().empty() ? nullptr : designer->Selection()[0].Group;
    }

    // What the label switch of the preview does: the surface into its files, the other label on it.
    void SwitchTo(int label) {
        QString error;
        const designer::TLabelFilesResult shown = designer->LabelDesigns().ShowLabel(label);
        ASSERT_TRUE(shown.Ok) << shown.Error.toStdString();
    }

    QByteArray LabelFile(int label) const {
        QFile f(designer->LabelFileName(label));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LabelGroupsTest, NestedGroupsComeBackAfterSwitchingAwayAndBack) {
    TVLGraphic* a = Add(1);
    TVLGraphic* b = Add(2);
    TVLGraphic* c = Add(3);
    Add(4); // not grouped
    TVLGraphic* common = Add(9, 1);
    TGroupInfo* inner = Group({TDesignItem::Of(a), TDesignItem::Of(b)});
    Group({TDesignItem::Of(inner), TDesignItem::Of(c)});
    const std::multiset<std::string> before = Structure(*designer);
    ASSERT_EQ(before, (std::multiset<std::string>{"((1 2) 3)"}));
    designer->SetModified(false);

    SwitchTo(2);
    ASSERT_EQ(designer->ObjectCount(), 1); // the common layer alone
    EXPECT_EQ(designer->Objects()[0]->LayerTag, 1);
    EXPECT_EQ(designer->Groups().Count(), 0);
    SwitchTo(1);

    EXPECT_EQ(designer->ObjectCount(), 5);
    EXPECT_EQ(Structure(*designer), before);
    ExpectConsistentGroups(*designer);
    EXPECT_FALSE(designer->Modified());
    (void)common;

    // Twice more: the ids handed out stay distinct and the structure the same.
    SwitchTo(2);
    SwitchTo(1);
    EXPECT_EQ(Structure(*designer), before);
    ExpectConsistentGroups(*designer);
}

// Each layer is saved in a file of its own, and a group in one file only: a group reaching into
// both is refused with a word, and what each layer holds comes back after a label switch.
TEST_F(LabelGroupsTest, AGroupAcrossBothLayersIsRefusedAndEachLayerKeepsItsOwn) {
    TVLGraphic* a = Add(1);
    TVLGraphic* b = Add(2);
    TVLGraphic* f = Add(3);
    TVLGraphic* c = Add(7, 1);
    TVLGraphic* d = Add(8, 1);
    TVLGraphic* e = Add(9, 1);
    TGroupInfo* own = Group({TDesignItem::Of(a), TDesignItem::Of(b)});
    TGroupInfo* shared = Group({TDesignItem::Of(c), TDesignItem::Of(d)});
    designer->SetModified(false);
    platform::ScopedRecordingBoxes boxes;
    const std::vector<std::vector<TDesignItem>> mixed = {
        {TDesignItem::Of(own), TDesignItem::Of(shared)},
        {TDesignItem::Of(own), TDesignItem::Of(e)},
        {TDesignItem::Of(f), TDesignItem::Of(shared)},
        {TDesignItem::Of(f), TDesignItem::Of(e)},
    };
    for (const std::vector<TDesignItem>& items : mixed) {
        designer->ClearSelection();
        for (const TDesignItem& item : items) designer->AddToSelection(item);
        boxes.boxes.shown.clear();
        designer->GroupSelection();
        EXPECT_EQ(designer->Selection(), items);
        EXPECT_EQ(designer->Groups().Count(), 2);
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text,
                  QStringLiteral("공통 디자인의 개체와 이 라벨의 개체는 함께 묶을 수 없습니다."));
        EXPECT_FALSE(designer->Modified());
    }
    ASSERT_EQ(Structure(*designer), (std::multiset<std::string>{"(1 2)", "(7 8)"}));
    SwitchTo(2);
    EXPECT_EQ(Structure(*designer), (std::multiset<std::string>{"(7 8)"}));
    SwitchTo(1);
    EXPECT_EQ(Structure(*designer), (std::multiset<std::string>{"(1 2)", "(7 8)"}));
    ExpectConsistentGroups(*designer);

    // Groups within one layer still form, on either layer and nested.
    const auto at = [this](int offset) {
        for (TVLGraphic* o : designer->Objects())
            if (static_cast<int>(o->ObjectLeft() - designer->Sheet().Left()) == offset) return o;
        return static_cast<TVLGraphic*>(nullptr);
    };
    boxes.boxes.shown.clear();
    ASSERT_NE(Group({TDesignItem::Of(at(9)), TDesignItem::Of(at(7))}), nullptr);
    ASSERT_NE(Group({TDesignItem::Of(at(3)), TDesignItem::Of(at(1))}), nullptr);
    EXPECT_TRUE(boxes.boxes.shown.empty());
    EXPECT_EQ(Structure(*designer), (std::multiset<std::string>{"((1 2) 3)", "((7 8) 9)"}));
}

// The common layer is read onto the surface before the label's own, so it always lies below it:
// the order commands move an object within its own layer, and what the surface shows is what a
// label switch brings back.
TEST_F(LabelGroupsTest, OrderCommandsKeepTheCommonLayerBelowTheLabels) {
    Add(7, 1);
    Add(8, 1);
    Add(1);
    Add(2);
    // The surface as the files bring it: common objects first.
    SwitchTo(2);
    SwitchTo(1);
    const auto order = [this] {
        std::vector<int> offsets;
        for (const TVLGraphic* o : designer->Objects())
            offsets.push_back(static_cast<int>(o->ObjectLeft() - designer->Sheet().Left()));
        return offsets;
    };
    ASSERT_EQ(order(), (std::vector<int>{7, 8, 1, 2}));
    const auto at = [this](int offset) {
        for (TVLGraphic* o : designer->Objects())
            if (static_cast<int>(o->ObjectLeft() - designer->Sheet().Left()) == offset) return o;
        return static_cast<TVLGraphic*>(nullptr);
    };
    const struct {
        const char* name;
        int offset;
        bool toFront;
        std::vector<int> after;
    } cases[] = {
        {"a label object to the back", 2, false, {7, 8, 2, 1}},
        {"a common object to the front", 7, true, {8, 7, 2, 1}},
        {"the backmost label object to the back", 2, false, {8, 7, 2, 1}},
        {"the frontmost common object to the front", 7, true, {8, 7, 2, 1}},
        {"a common object to the back", 7, false, {7, 8, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = order();
        designer->SetModified(false);
        designer->Model().SelectOnly(TDesignItem::Of(at(c.offset)));
        if (c.toFront)
            designer->Model().BringToFront();
        else
            designer->Model().SendToBack();
        EXPECT_EQ(order(), c.after);
        // Nothing to change is no change.
        EXPECT_EQ(designer->Modified(), c.after != before);
        SwitchTo(2);
        SwitchTo(1);
        EXPECT_EQ(order(), c.after);
    }
}

TEST_F(LabelGroupsTest, LabelsWithoutWholeGroupsWriteTheBytesTheyAlwaysWrote) {
    // The stream of a layer with no group records, as the label files were always written.
    const auto plain = [this](int layer) {
        const std::vector<TVLGraphic*> live = designer->Objects();
        files::TStreamWriteOptions options = designer->LabelDesigns().WriteOptions();
        return files::ObjectStreamBytes({files::LayerObjects({live.begin(), live.end()}, layer), {}},
                                        options);
    };
    Add(1);
    Add(2);
    Add(7, 1);
    QString error;
    ASSERT_TRUE(designer->LabelDesigns().CommitSurface(&error));
    EXPECT_EQ(LabelFile(1), plain(-2));
    EXPECT_EQ(LabelFile(0), plain(-1));

    // On the common layer's own page every object goes to the common file, and so does the group.
    for (TVLGraphic* o : designer->Objects()) o->LayerTag = 1;
    Group({TDesignItem::Of(designer->Object(0)), TDesignItem::Of(designer->Object(2))});
    ASSERT_TRUE(designer->LabelDesigns().ShowLabel(0).Ok);
    ASSERT_EQ(designer->ObjectCount(), 3);
    ASSERT_EQ(designer->Groups().Count(), 1);
    ASSERT_TRUE(designer->LabelDesigns().CommitSurface(&error));
    EXPECT_EQ(LabelFile(0), SaveLayerToStream(*designer, 0).Bytes());
    EXPECT_GT(LabelFile(0).size(), plain(0).size());
}

TEST_F(LabelGroupsTest, AGroupOnLabelTwoSurvivesTheDesignBlock) {
    Add(1);
    Add(9, 1);
    SwitchTo(2);
    TVLGraphic* a = Add(3);
    TVLGraphic* b = Add(4);
    TVLGraphic* c = Add(5);
    TGroupInfo* inner = Group({TDesignItem::Of(b), TDesignItem::Of(c)});
    Group({TDesignItem::Of(a), TDesignItem::Of(inner)});
    const std::multiset<std::string> label2 = Structure(*designer);
    SwitchTo(1);

    // The block as a saved design holds it: the surface into its files, every label file after
    // the header.
    const auto save = [](TVLDesigner& d) {
        QString error;
        files::TDesignBlockSource source;
        source.DesignKind = 2;
        source.Header.Info = d.SheetInfo();
        EXPECT_TRUE(d.LabelDesigns().CommitSurface(&error)) << error.toStdString();
        EXPECT_TRUE(d.LabelDesigns().CollectEntries(source.Labels, &error));
        QByteArray block;
        QBuffer out(&block);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(files::WriteDesignBlock(out, source, &error)) << error.toStdString();
        return block;
    };
    const QByteArray block = save(*designer);

    TVLDesigner other;
    other.SetScreen(&screen);
    UseTwoByTwo(other);
    QString error;
    files::TDesignBlockRead read = files::ReadDesignBlock(block, {});
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    ASSERT_TRUE(other.LabelDesigns().ShowLabel(2).Ok);
    ASSERT_TRUE(other.LabelDesigns().AdoptEntries(read.Labels, &error)) << error.toStdString();
    EXPECT_EQ(other.ObjectCount(), 4);
    EXPECT_EQ(Structure(other), label2);
    ExpectConsistentGroups(other);

    // Saved again from there, the design block is the same but for the group ids, which are new.
    const files::TDesignBlockRead again = files::ReadDesignBlock(save(other), {});
    ASSERT_TRUE(again.Ok);
    ASSERT_EQ(again.Labels.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(again.Labels[i], read.Labels[i]) << i;
    EXPECT_EQ(again.Labels[2].Stream.size(), read.Labels[2].Stream.size());
}

// The label files are never read back: one damaged on the disk changes nothing on the surface.
// A stream of the document that does not read (put there from outside) is told, and the other
// layer still loads.
TEST_F(LabelGroupsTest, ADamagedLabelFileChangesNothingAndAStreamThatDoesNotReadIsTold) {
    Add(1);
    Add(9, 1);
    QString error;
    ASSERT_TRUE(designer->LabelDesigns().CommitSurface(&error));
    QFile common(designer->LabelFileName(0));
    ASSERT_TRUE(common.open(QIODevice::WriteOnly | QIODevice::Truncate));
    common.write(QByteArray::fromHex("2f01ff"));
    common.close();
    EXPECT_TRUE(designer->LabelDesigns().ShowCurrentLabel(&error)) << error.toStdString();
    EXPECT_EQ(designer->ObjectCount(), 2);

    designer->LabelDesigns().PutStream(0, QByteArray::fromHex("2f01ff"));
    EXPECT_FALSE(designer->LabelDesigns().ShowCurrentLabel(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("라벨 0의 디자인을 읽지 못했습니다"))) << error.toStdString();
    ASSERT_EQ(designer->ObjectCount(), 1); // label 1's own object
    EXPECT_EQ(designer->Objects()[0]->LayerTag, 10001);
    EXPECT_EQ(designer->LayerTagBase(), 10001); // label 1 is on the surface
}

} // namespace
