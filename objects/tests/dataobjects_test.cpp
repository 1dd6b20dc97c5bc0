// The data-field object against a source that opens, closes and moves, and the folder-listing
// and track-list objects taking what their choosers confirm.
#include "objects/dataobjects.h"
#include "objects/dialogregistry.h"
#include "objects/tests/textfixture.h"
#include "platform/registry.h"
#include "testsupport/scopedenv.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace objectstest;

namespace {

// A designer with a data source.
class DataHost : public FakeTextHost, public TVLDataHost {
public:
    // The source is held by value, so it lives exactly as long as the host; DataSource drops the
    // const only so a data object can bind to the host's own source.
    objects::TMemoryDataSource source;
    TVLDataSource* DataSource() const override { return const_cast<objects::TMemoryDataSource*>(&source); }
};

// Registers an opener for a kind for the scope of a test; it counts its calls and answers.
class ScopedOpener {
public:
    // Registers an opener for the kind that counts each call in calls and then returns what answer
    // gives. The lambda captures this, so the object has to stay where it is while the opener is
    // registered.
    ScopedOpener(TObjectType kind, std::function<bool(TVLGraphic&)> answer) : kind_(kind) {
        objects::RegisterPropertyDialog(kind, [this, answer](TVLGraphic& o) {
            ++calls;
            return answer(o);
        });
    }
    // Replaces the opener for the kind with an empty function, so no later dialog call reaches the
    // captured pointer of a destroyed object.
    ~ScopedOpener() { objects::RegisterPropertyDialog(kind_, {}); }
    int calls = 0;

private:
    TObjectType kind_;
};

// One caption scenario: whether the source is opened, which field names it has, and the caption
// expected after the data field is set.
struct CaptionCase {
    const char* name;
    bool open;
    QStringList fields;
    QString expected;
};

TEST(DataObject, CaptionFollowsTheSource) {
    const CaptionCase cases[] = {
        {"closed", false, {}, QStringLiteral("[주소]")},
        {"open without the field", true, {QStringLiteral("이름")}, QStringLiteral("[주소] ERROR !!")},
        {"open with the field",
         true,
         {QStringLiteral("이름"), QStringLiteral("주소")},
         QStringLiteral("서울")},
    };
    // Each case gets a fresh host, and the source is opened before the data object exists. For the
    // open case with fields {이름, 주소} and one record {홍길동, 서울}, 주소 is the second field, so the
    // caption is 서울. A closed source shows the field name in brackets. An open source without the
    // field adds " ERROR !!".
    for (const CaptionCase& c : cases) {
        DataHost host;
        if (c.open) host.source.Open(c.fields, {{QStringLiteral("홍길동"), QStringLiteral("서울")}});
        TVLData data(&host);
        data.SetDataField(QStringLiteral("주소"));
        EXPECT_EQ(data.Caption, c.expected) << c.name;
    }
}

TEST(DataObject, FollowsRecordsAndTheSourceClosing) {
    // The object is created while the source is still closed. It then follows Open, the move to
    // record 1 (부산), and Close, where it falls back to the bracket form and the link is no longer
    // bound.
    DataHost host;
    TVLData data(&host);
    data.SetDataField(QStringLiteral("주소"));
    EXPECT_EQ(data.Caption, QStringLiteral("[주소]"));
    host.source.Open({QStringLiteral("주소")}, {{QStringLiteral("서울")}, {QStringLiteral("부산")}});
    EXPECT_EQ(data.Caption, QStringLiteral("서울"));
    host.source.SetRecord(1);
    EXPECT_EQ(data.Caption, QStringLiteral("부산"));
    host.source.Close();
    EXPECT_EQ(data.Caption, QStringLiteral("[주소]"));
    EXPECT_FALSE(data.DataLink().Bound());
}

TEST(DataObject, WithoutASourceNothingOpens) {
    // The opener would accept, so the false results and zero calls show that a missing or closed
    // source stops Execute before any dialog opens, for both actions.
    ScopedOpener opener(otData, [](TVLGraphic&) { return true; });
    FakeTextHost plain;
    TVLData alone(&plain);
    EXPECT_FALSE(alone.Execute(kExecuteDrawn));
    DataHost closed;
    TVLData data(&closed);
    EXPECT_FALSE(data.Execute(kExecuteDrawn));
    EXPECT_FALSE(data.Execute(kExecuteProperties));
    EXPECT_EQ(opener.calls, 0);
}

// Cancel after drawing discards the object, like every other kind; on an existing one it keeps it.
TEST(DataObject, CancelDiscardsOnlyAJustDrawnObject) {
    ScopedOpener opener(otData, [](TVLGraphic&) { return false; });
    DataHost host;
    host.source.Open({QStringLiteral("주소")}, {{QStringLiteral("서울")}});
    TVLData data(&host);
    // Cancelling right after drawing returns false, so the new object is discarded. Cancelling on
    // an existing object returns true, so it stays. Both runs reached the opener, which gives two
    // calls.
    EXPECT_FALSE(data.Execute(kExecuteDrawn));
    EXPECT_TRUE(data.Execute(kExecuteProperties));
    EXPECT_EQ(opener.calls, 2);
}

TEST(DataObject, OkMarksModifiedAndRefreshesTheThumbnail) {
    int action = 0;
    ScopedOpener opener(otData, [&action](TVLGraphic& o) {
        auto& data = dynamic_cast<TVLData&>(o);
        action = data.DialogAction();
        data.SetDataField(QStringLiteral("주소"));
        return true;
    });
    DataHost host;
    host.source.Open({QStringLiteral("주소")}, {{QStringLiteral("서울")}});
    TVLData data(&host);
    // During the dialog, DialogAction equals the action passed to Execute, and it is back to 0
    // afterwards. OK marks the document modified and refreshes the thumbnail exactly once.
    EXPECT_TRUE(data.Execute(kExecuteProperties));
    EXPECT_EQ(action, kExecuteProperties);
    EXPECT_EQ(data.Caption, QStringLiteral("서울"));
    EXPECT_GT(host.modifiedCalls, 0);
    EXPECT_EQ(host.thumbnailUpdates, 1);
    EXPECT_EQ(data.DialogAction(), 0);
}

TEST(DataObject, SourceGoingFirstLeavesTheLinkUnattached) {
    FakeTextHost plain;
    TVLData data(&plain);
    {
        objects::TMemoryDataSource source;
        TVLDataLink& link = const_cast<TVLDataLink&>(data.DataLink());
        link.SetDataSource(&source);
        source.Open({QStringLiteral("a")}, {});
    }
    EXPECT_EQ(data.DataLink().DataSource(), nullptr);
    EXPECT_FALSE(data.DataLink().Active());
}

TEST(DataObject, OfferedFieldsSkipTheBookkeepingFieldsInOrder) {
    // Drops 선택, 구성원일련번호 and 그룹일련번호 and keeps the remaining names in their given order.
    EXPECT_EQ(objects::OfferedFieldNames({QStringLiteral("선택"), QStringLiteral("이름"),
                                          QStringLiteral("구성원일련번호"), QStringLiteral("주소"),
                                          QStringLiteral("그룹일련번호"), QStringLiteral("전화")}),
              (QStringList{QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("전화")}));
}

TEST(ListingObjects, OkTakesTheLinesAndTheChoosersLayout) {
    platform::GdiFont font;
    font.name = QStringLiteral("굴림체");
    font.setSize(12);
    ScopedOpener opener(otDF, [&font](TVLGraphic& o) {
        auto& listing = dynamic_cast<TVLDF&>(o);
        listing.ChooserResult.Lines = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        listing.ChooserResult.Font = font;
        return true;
    });
    FakeTextHost host;
    TVLDF listing(&host);
    // These settings are deliberately the opposite of what OK produces. Taking the chooser's
    // result resets them to transparent, left, top, no auto-size, and wrapping on with base 1.
    // RowDist is the only one that keeps its value. Each chosen line gets a trailing \r\n.
    listing.Transparent = false;
    listing.Alignment = taCenter;
    listing.Layout = tlBottom;
    listing.AutoSize = true;
    listing.WordWrapGubun = false;
    listing.WordWrapBase = 2;
    listing.RowDist = 1.25L;
    EXPECT_TRUE(listing.Execute(kExecuteDrawn));
    EXPECT_EQ(listing.Caption, QStringLiteral("a\r\nb\r\nc\r\n"));
    EXPECT_TRUE(listing.Transparent);
    EXPECT_EQ(listing.Alignment, taLeftJustify);
    EXPECT_EQ(listing.Layout, tlTop);
    EXPECT_FALSE(listing.AutoSize);
    EXPECT_TRUE(listing.WordWrapGubun);
    EXPECT_EQ(listing.WordWrapBase, 1);
    EXPECT_EQ(listing.RowDist, 1.25L);
    EXPECT_EQ(listing.Font().name, font.name);
    EXPECT_EQ(listing.Font().size(), 12);
    EXPECT_GT(host.modifiedCalls, 0);
    EXPECT_EQ(host.thumbnailUpdates, 1);
}

TEST(ListingObjects, CancelGivesFalseSoANewObjectIsDiscarded) {
    // Unlike the data object, these two kinds return false on cancel for both actions, and their
    // captions stay untouched.
    ScopedOpener df(otDF, [](TVLGraphic&) { return false; });
    ScopedOpener cd(otAutoCD, [](TVLGraphic&) { return false; });
    FakeTextHost host;
    TVLDF listing(&host);
    TVLAutoCD tracks(&host);
    listing.Caption = tracks.Caption = QStringLiteral("kept");
    EXPECT_FALSE(listing.Execute(kExecuteDrawn));
    EXPECT_FALSE(tracks.Execute(kExecuteProperties));
    EXPECT_EQ(listing.Caption, QStringLiteral("kept"));
    EXPECT_EQ(tracks.Caption, QStringLiteral("kept"));
}

// The folder is remembered in the user's own settings, or forgotten, as the reader's box says.
TEST(ListingObjects, TrackListRemembersTheFolderPerUser) {
    QTemporaryDir dir;
    // Pointing ORAVIX_SETTINGS_DIR at an empty temporary folder makes each run start without
    // stored settings. After the first OK, the current user's hive file must exist.
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", dir.path().toLocal8Bit());
    bool remember = true;
    ScopedOpener opener(otAutoCD, [&remember](TVLGraphic& o) {
        auto& tracks = dynamic_cast<TVLAutoCD&>(o);
        tracks.ChooserResult.RememberFolder = remember;
        tracks.ChooserResult.Folder = QStringLiteral("/music/앨범/");
        return true;
    });
    FakeTextHost host;
    TVLAutoCD tracks(&host);
    ASSERT_TRUE(tracks.Execute(kExecuteDrawn));
    objects::TMp3FolderSetting stored = objects::ReadMp3FolderSetting();
    EXPECT_TRUE(stored.Exists);
    EXPECT_TRUE(stored.Remember);
    EXPECT_EQ(stored.Folder, QStringLiteral("/music/앨범/"));
    EXPECT_TRUE(QFile::exists(platform::hiveFilePath(platform::Hive::kCurrentUser)));

    // Clearing the box still writes the setting, which stays Exists, but stores Remember as false
    // and the folder as empty.
    remember = false;
    ASSERT_TRUE(tracks.Execute(kExecuteProperties));
    stored = objects::ReadMp3FolderSetting();
    EXPECT_TRUE(stored.Exists);
    EXPECT_FALSE(stored.Remember);
    EXPECT_EQ(stored.Folder, QString());
}

// Ending the edit by action 4 closes the editor: the designer relies on it before the object
// leaves the surface.
TEST(ListingObjects, InPlaceEditingSelectsAllAndEndsOnRequest) {
    FakeTextHost host;
    QWidget canvas;
    // A canvas widget is supplied so the editor has somewhere to appear. Both the start and the
    // end actions return false. Starting selects the whole text and marks the document modified.
    // Ending closes the editor and leaves the object visible.
    host.canvas = &canvas;
    TVLDF listing(&host);
    listing.Caption = QStringLiteral("a\r\nb\r\n");
    EXPECT_FALSE(listing.Execute(kExecuteStartEdit));
    ASSERT_TRUE(listing.InPlaceEditing());
    ASSERT_NE(listing.InPlaceEditor(), nullptr);
    EXPECT_EQ(listing.InPlaceEditor()->textCursor().selectedText().size(),
              listing.InPlaceEditor()->toPlainText().size());
    EXPECT_GT(host.modifiedCalls, 0);
    EXPECT_FALSE(listing.Execute(kExecuteEndEdit));
    EXPECT_FALSE(listing.InPlaceEditing());
    EXPECT_TRUE(listing.Visible());
}

} // namespace
