// The internal clipboard and the stream files of the selection and of a layer: paste twice gives
// two copies that differ from the original only in their layer tag, groups come back as new
// groups, cut deletes only what it copied, and files that cannot be written say so.
#include "undofixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace designertest;

class ClipboardTest : public UndoTest {
protected:
    QTemporaryDir dir;

    TVLGraphic* addShape(TObjectType kind, long double left, long double top) {
        TVLGraphic* o = model->AdoptObject(model->CreateObject(kind));
        EXPECT_NE(o, nullptr);
        if (o == nullptr) return nullptr;
        o->SetObjectBounds(left, top, 12.5L, 7.25L);
        o->SetBrush({0x336699, platform::bsSolid});
        o->SetPenWidth(0.4L);
        o->SetVisible(true);
        return o;
    }

    QByteArray selectionStream() {
        QString error;
        const QByteArray bytes = SaveSelectionToStream(*model, &error).Bytes();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return bytes;
    }

    static QByteArray readFile(const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ClipboardTest, PastingTwiceGivesTwoCopiesOnTheLabelTheyCameFrom) {
    model->Sheet().SetLeft(15);
    model->Sheet().SetTop(5);
    TVLGraphic* rect = addShape(otRect, 20, 10);
    TVLGraphic* ellipse = addShape(otEllipse, 40.125L, 30);
    TVLCustomLabel* text = addText(22, 44, 30.5L, 8);
    ASSERT_NE(text, nullptr);
    text->Caption = QStringLiteral("가나다 label");
    // Objects of the common layer under label 1.
    for (TVLGraphic* o : {rect, ellipse, static_cast<TVLGraphic*>(text)}) o->LayerTag = 1;
    select({ellipse, text, rect});
    model->CopySelection();
    EXPECT_EQ(clipboardEvents, 1);
    const QByteArray clipboard = undo->Clipboard().Bytes();
    ASSERT_GE(clipboard.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(clipboard[0]), 0x2F);
    EXPECT_EQ(static_cast<unsigned char>(clipboard[1]), 0x01);

    ASSERT_EQ(model->LayerTagBase(), 10001); // pasted on the label's own layer
    const int steps = undo->StepCount();
    model->PasteObjects(true);
    const QByteArray first = selectionStream();
    model->PasteObjects(true);
    const QByteArray second = selectionStream();
    ASSERT_EQ(model->ObjectCount(), 9);
    EXPECT_EQ(undo->StepCount(), steps + 2); // each paste is a step of its own
    EXPECT_EQ(undo->Clipboard().Bytes(), clipboard);
    EXPECT_EQ(first, second);
    // Each copy lies exactly on the copied objects, in their z-order, on the pasting layer.
    for (int copy = 1; copy <= 2; ++copy) {
        EXPECT_EQ(BoxOf(*model->Object(3 * copy)), BoxOf(*rect));
        EXPECT_EQ(BoxOf(*model->Object(3 * copy + 1)), BoxOf(*ellipse));
        EXPECT_EQ(BoxOf(*model->Object(3 * copy + 2)), BoxOf(*text));
        auto* copied = dynamic_cast<TVLCustomLabel*>(model->Object(3 * copy + 2));
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->Caption, text->Caption);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(model->Object(3 * copy + i)->LayerTag, 10001);
    }
    // The copies' stream is the original's but for the layer tag.
    EXPECT_NE(first, clipboard);
    rect->LayerTag = ellipse->LayerTag = text->LayerTag = 10001;
    select({rect, text, ellipse});
    EXPECT_EQ(selectionStream(), first);
}

TEST_F(ClipboardTest, PastedGroupsAreNewGroups) {
    TVLGraphic* a = addShape(otRect, 10, 10);
    TVLGraphic* b = addShape(otEllipse, 30, 10);
    TVLGraphic* c = addShape(otRect, 50, 10);
    select({a, b});
    model->GroupSelection();
    model->AddToSelection(c);
    model->GroupSelection(); // {{a, b}, c}
    model->CopySelection();
    model->PasteObjects(true);
    model->PasteObjects(false);
    ASSERT_EQ(model->ObjectCount(), 9);
    ASSERT_EQ(model->Groups().Count(), 6);
    std::set<int> ids;
    for (int i = 0; i < model->Groups().Count(); ++i) ids.insert(model->Groups().GetItem(i)->GroupId);
    EXPECT_EQ(ids.size(), 6u);
    // The first paste is selected as one outer group holding a nested group and an object.
    ASSERT_EQ(model->Selection().size(), 1u);
    TGroupInfo* outer = model->Selection()[0].Group;
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->ParentId, 0);
    std::vector<TVLGraphic*> members;
    outer->GetObjects(members);
    ASSERT_EQ(members.size(), 3u);
    for (TVLGraphic* m : members) {
        const int index = model->IndexOfObject(m);
        EXPECT_TRUE(index >= 3 && index < 6) << index;
    }
    std::vector<TGroupInfo*> nested;
    outer->GetSubGroups(nested);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0]->ParentId, outer->GroupId);
    EXPECT_TRUE(nested[0]->Contains(model->Object(3)) && nested[0]->Contains(model->Object(4)));
}

TEST_F(ClipboardTest, CopyingNothingKeepsTheClipboard) {
    TVLGraphic* rect = addShape(otRect, 10, 10);
    model->CopySelection(); // nothing selected, nothing on the clipboard
    model->PasteObjects(true);
    EXPECT_FALSE(undo->HasClipboard());
    EXPECT_EQ(model->ObjectCount(), 1);
    select({rect});
    model->CopySelection();
    const QByteArray held = undo->Clipboard().Bytes();
    model->ClearSelection();
    model->CopySelection();
    model->CutSelection();
    EXPECT_EQ(undo->Clipboard().Bytes(), held);
    EXPECT_EQ(clipboardEvents, 1);
    EXPECT_EQ(model->ObjectCount(), 1);
}

TEST_F(ClipboardTest, CutDeletesOnlyWhatItCopied) {
    TVLGraphic* rect = addShape(otRect, 10, 10);
    select({rect});
    model->CutSelection();
    EXPECT_EQ(model->ObjectCount(), 0);
    EXPECT_EQ(undo->StepCount(), 1);
    EXPECT_EQ(undo->Steps().back().Kind, kUndoDeleted);
    EXPECT_TRUE(undo->HasClipboard());

    // An object without a stream record cannot be copied, so cutting leaves it.
    TVLGraphic* plain = model->AdoptObject(std::make_unique<TVLGraphic>(model.get()));
    plain->SetObjectBounds(5, 5, 5, 5);
    plain->SetVisible(true);
    const QByteArray held = undo->Clipboard().Bytes();
    select({plain});
    model->CutSelection();
    EXPECT_EQ(model->ObjectCount(), 1);
    EXPECT_FALSE(undo->LastError().isEmpty());
    EXPECT_EQ(undo->Clipboard().Bytes(), held);
    EXPECT_EQ(undo->StepCount(), 1);
}

TEST_F(ClipboardTest, ClipFilesOfTheSelection) {
    ASSERT_TRUE(dir.isValid());
    TVLGraphic* a = addShape(otRect, 10, 10);
    TVLGraphic* b = addShape(otLine, 30, 10);
    addShape(otEllipse, 50, 10);
    select({a, b});
    model->GroupSelection();
    const QString clip = dir.filePath(QStringLiteral("sel.clp"));
    QString error;
    ASSERT_TRUE(SaveSelectionToFile(*model, clip, &error)) << error.toStdString();
    EXPECT_EQ(readFile(clip), selectionStream());

    // Read into another design, the objects come selected as the group they were.
    designer::DesignModel other;
    other.SetScreen(&screen);
    const TStreamLoad load = LoadObjectsFromFile(other, clip, true);
    ASSERT_TRUE(load.Ok) << load.Error.toStdString();
    ASSERT_EQ(other.ObjectCount(), 2);
    ASSERT_EQ(other.Groups().Count(), 1);
    EXPECT_EQ(other.Selection().size(), 1u);
    EXPECT_EQ(BoxOf(*other.Object(0)), BoxOf(*a));
    EXPECT_EQ(other.Object(1)->ObjectType(), otLine);
    EXPECT_TRUE(other.Modified());

    // A folder that does not exist: the save says so and writes nothing.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/sel.clp"));
    error.clear();
    EXPECT_FALSE(SaveSelectionToFile(*model, missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    // A file that is not a stream puts nothing on the surface.
    const QString junk = dir.filePath(QStringLiteral("junk.clp"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x2F\x01\x04\x00\x00", 5));
    f.close();
    const TStreamLoad bad = LoadObjectsFromFile(other, junk, true);
    EXPECT_FALSE(bad.Ok);
    EXPECT_FALSE(bad.Error.isEmpty());
    EXPECT_EQ(other.ObjectCount(), 2);
    EXPECT_FALSE(LoadObjectsFromFile(other, dir.filePath(QStringLiteral("none.clp")), true).Ok);

    // A clip larger than any design is refused unread (a sparse file: it takes no disk space).
    const QString huge = dir.filePath(QStringLiteral("huge.clp"));
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray("\x2F\x01", 2));
    ASSERT_TRUE(big.resize(qint64(3) << 30));
    big.close();
    const TStreamLoad refused = LoadObjectsFromFile(other, huge, true);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error,
              QStringLiteral("다음 파일을 읽을 수 없습니다: %1\n파일이 너무 큽니다(3221225472바이트). "
                             "디자인 자료는 1073741824바이트를 넘지 않습니다.")
                  .arg(huge));
    EXPECT_TRUE(refused.FileUnread);
    EXPECT_EQ(other.ObjectCount(), 2);
}

TEST_F(ClipboardTest, LabelFilesOfALayer) {
    ASSERT_TRUE(dir.isValid());
    TVLGraphic* common = addShape(otRect, 10, 10);
    common->LayerTag = 1;
    TVLGraphic* own = addShape(otEllipse, 30, 10);
    TVLGraphic* own2 = addShape(otRect, 50, 10);
    select({own, own2});
    model->GroupSelection();

    struct Case {
        int layer;
        std::vector<TVLGraphic*> objects;
        int groups;
    };
    for (const Case& c : {Case{-1, {common}, 0}, Case{-2, {own, own2}, 0}, Case{0, {common, own, own2}, 1}}) {
        const QString name = dir.filePath(QStringLiteral("layer%1.$$$").arg(c.layer));
        QString error;
        ASSERT_TRUE(SaveLayerToFile(*model, name, c.layer, &error)) << error.toStdString();
        designer::DesignModel other;
        other.SetScreen(&screen);
        const TStreamLoad load = LoadObjectsFromFile(other, name, false);
        ASSERT_TRUE(load.Ok) << c.layer;
        ASSERT_EQ(other.ObjectCount(), static_cast<int>(c.objects.size())) << c.layer;
        for (std::size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(BoxOf(*other.Object(static_cast<int>(i))), BoxOf(*c.objects[i])) << c.layer;
        EXPECT_EQ(other.Groups().Count(), c.groups) << c.layer;
        EXPECT_TRUE(other.Selection().empty());
    }
    QString error;
    EXPECT_FALSE(SaveLayerToFile(*model, dir.filePath(QStringLiteral("no/layer.$$$")), -2, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
