// An image's kind (a picture, clip art, calendar clip art) and the name it goes by stay what they
// were through every copy of it the session keeps: an undone deletion, an undone change of its
// record, a copy or a cut pasted. The objects written afterwards hold the bytes they held before.
#include "objects/image.h"
#include "undofixture.h"

#include <functional>

namespace {

using namespace designertest;

struct Kind {
    bool ClipArt = false;
    bool Calendar = false;
    QString Name;
    bool operator==(const Kind&) const = default;
    friend void PrintTo(const Kind& k, std::ostream* os) {
        *os << "{clip art " << k.ClipArt << ", calendar " << k.Calendar << ", " << k.Name.toStdString()
            << "}";
    }
};

std::vector<Kind> KindsOf(const std::vector<TVLGraphic*>& objects) {
    std::vector<Kind> kinds;
    for (const TVLGraphic* o : objects) {
        const auto* image = dynamic_cast<const TVLImage*>(o);
        if (image == nullptr) {
            kinds.push_back({false, false, QStringLiteral("not an image")});
            continue;
        }
        kinds.push_back({image->IsClipArt(), image->IsCalendarClipArt(), image->DisplayName});
    }
    return kinds;
}

const std::vector<Kind> kMade{{false, false, QStringLiteral("이미지")},
                              {true, false, QStringLiteral("클립아트")},
                              {false, true, QStringLiteral("달력 클립아트")}};

class ImageKindsTest : public UndoTest {
protected:
    // One image of each kind, side by side, selected.
    std::vector<TVLGraphic*> MakeImages() {
        model->ClearObjects();
        undo->ClearUndo();
        std::vector<TVLGraphic*> made;
        long double left = 10;
        for (const TObjectType kind : {otImage, otClipArt, otCalClipArt}) {
            TVLGraphic* o = model->AdoptObject(model->CreateObject(kind));
            EXPECT_NE(o, nullptr);
            if (o == nullptr) return {};
            o->SetObjectBounds(left, 12, 15, 10);
            o->SetVisible(true);
            made.push_back(o);
            left += 20;
        }
        model->ClearSelection();
        for (TVLGraphic* o : made) model->AddToSelection(o);
        return made;
    }

    QByteArray SelectionBytes() { return SaveSelectionToStream(*model).Bytes(); }
};

TEST_F(ImageKindsTest, EveryKindComesBackFromUndoAndTheClipboard) {
    // Each path gives the images it brought back, in z-order.
    const std::vector<std::pair<const char*, std::function<std::vector<TVLGraphic*>()>>> paths{
        {"a deletion undone",
         [&] {
             model->DeleteSelection();
             EXPECT_EQ(model->ObjectCount(), 0);
             model->Undo();
             return model->Objects();
         }},
        {"a change of the record undone",
         [&] {
             const std::vector<TVLGraphic*> objects = model->Objects();
             model->Recorder().BeginRecordsUndo(objects);
             for (TVLGraphic* o : objects) dynamic_cast<TVLImage&>(*o).FitMode = 2;
             EXPECT_TRUE(model->Recorder().EndRecordsUndo());
             model->Undo();
             return model->Objects();
         }},
        {"a copy pasted",
         [&] {
             model->CopySelection();
             model->PasteObjects(true);
             EXPECT_EQ(model->ObjectCount(), 6);
             return model->SelectedObjects();
         }},
        {"a cut pasted",
         [&] {
             model->CutSelection();
             EXPECT_EQ(model->ObjectCount(), 0);
             model->PasteObjects(true);
             return model->Objects();
         }},
        {"a cut pasted twice, after a copy undone",
         [&] {
             model->CutSelection();
             model->PasteObjects(true);
             model->Undo();
             model->PasteObjects(true);
             return model->Objects();
         }},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        const std::vector<TVLGraphic*> made = MakeImages();
        ASSERT_EQ(KindsOf(made), kMade);
        const QByteArray before = SelectionBytes();
        ASSERT_FALSE(before.isEmpty());
        const std::vector<TVLGraphic*> back = path();
        EXPECT_EQ(KindsOf(back), kMade);
        model->ClearSelection();
        for (TVLGraphic* o : back) model->AddToSelection(o);
        EXPECT_EQ(SelectionBytes(), before);
    }
}

// What is kept for undo and the clipboard is the stream with its marks: the same kinds come back
// from it however often it is read.
TEST_F(ImageKindsTest, TheClipboardHoldsTheMarksOfItsStream) {
    MakeImages();
    model->CopySelection();
    ASSERT_TRUE(undo->HasClipboard());
    EXPECT_EQ(undo->Clipboard().Calendar(), files::TCalendarMarks{2});
    const files::TSessionStream copied = undo->Clipboard();
    model->PasteObjects(true);
    model->PasteObjects(true);
    EXPECT_EQ(KindsOf(model->SelectedObjects()), kMade);
    EXPECT_EQ(undo->Clipboard(), copied);
}

} // namespace
