// The data link of a design: kept from the file that was opened, written back on save (part count
// 1000), and opened as the data objects' source where its table can be read.
#include "app/container.h"
#include "app/datalink.h"
#include "app/tests/appfixture.h"
#include "files/dbftable.h"
#include "files/tests/dbftesting.h"
#include "objects/dataobjects.h"
#include "objects/image.h"
#include "platform/cp949.h"
#include "platform/versioninfo.h"

#include <sys/stat.h>

using namespace apptest;
using filestest::DbfTable;

namespace {

// The first of the two rows is the deleted record. The parser must leave it out, so only the
// second row is read back.
TEST(DbfTable, ReadsFieldsAndRecordsAndRefusesDamage) {
    const QByteArray table =
        DbfTable({QStringLiteral("이름"), QStringLiteral("주소")},
                 {{"old", "gone"}, {QStringLiteral("홍길동"), QStringLiteral("서울 종로")}}, 12, true);
    // A table that cannot be trusted comes back as an empty optional, not as a partial result. The
    // loop at the end relies on this.
    const std::optional<files::TDbfTable> read = files::ParseDbfTable(table);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Fields, (QStringList{QStringLiteral("이름"), QStringLiteral("주소")}));
    ASSERT_EQ(read->Rows.size(), 1u); // the deleted record is left out
    EXPECT_EQ(read->Rows[0], (QStringList{QStringLiteral("홍길동"), QStringLiteral("서울 종로")}));

    QByteArray bigCount = table;
    // Byte 7 is the top byte of the dBase header's little-endian 32-bit record count, stored at
    // offsets 4 to 7. It turns the count of 2 into 0x7F000002, which is 2130706434, the figure the
    // cut notice quotes. The single live record is still read.
    bigCount[7] = char(0x7F); // two thousand million records claimed, two present
    ASSERT_TRUE(files::ParseDbfTable(bigCount));
    EXPECT_EQ(files::ParseDbfTable(bigCount)->Rows.size(), 1u);
    // A table that ends before its last record says so; a whole one says nothing.
    EXPECT_TRUE(files::ParseDbfTable(bigCount)->Cut());
    // The notice names both the header's claimed count and the number of records actually read.
    // For the cut table here these are 2130706434 and 2.
    EXPECT_EQ(files::DbfCutText(*files::ParseDbfTable(bigCount)),
              QStringLiteral(
                  "자료 파일이 잘려 있어, 머리에 적힌 레코드 2130706434개 가운데 앞의 2개만 읽었습니다."));
    EXPECT_FALSE(read->Cut());
    EXPECT_TRUE(files::DbfCutText(*read).isEmpty());
    // Cut short, a header larger than the file, records too small for their fields.
    const auto with = [&table](int at, char low, char high) {
        QByteArray t = table;
        t[at] = low;
        t[at + 1] = high;
        return t;
    };
    // The first case ends the table after 20 bytes, inside its header. The second sets the header
    // length at offsets 8 and 9 to 0x7FFF (32767), which is past the end of the file. The third
    // sets the record length at offsets 10 and 11 to 2, too small for the two fields. Each must be
    // refused outright.
    for (const QByteArray& bad : {table.left(20), with(8, char(0xFF), char(0x7F)), with(10, 2, 0)})
        EXPECT_FALSE(files::ParseDbfTable(bad));
}

// Each test builds a design with a data link, saves it and closes it. It is then reopened through
// the window, so that the link is read back from the file.
class DataLinkTest : public MainWindowTest {
protected:
    // A design with a data object of field "주소", saved with link under name.
    QString LinkedDesign(const QString& name, const app::TDataLink& link) {
        // A sheet has to be applied before objects can be created on the surface. The data object
        // gets field "주소", which is the column the tables below supply.
        ApplySheet();
        auto data = designer().CreateObject(otData);
        static_cast<TVLData&>(*data).SetDataField(QStringLiteral("주소"));
        designer().AdoptObject(std::move(data));
        const QString path = user.Path(name);
        // The link is written into the design file here. Closing the design afterwards means the
        // later OpenDesign reads everything back from disk.
        EXPECT_TRUE(app::SaveDesignContainer(designer(), window->SheetNames(), link, path,
                                             platform::programFileVersion()));
        EXPECT_TRUE(window->CloseDesign());
        return path;
    }
    // This returns null when object 0 is missing or is not a data object. The tests assert on it
    // before using it.
    TVLData* DataObject() { return dynamic_cast<TVLData*>(designer().Object(0)); }
};

// A table cut short gives the records it holds, and the user is told it is cut.
TEST_F(DataLinkTest, ACutTableIsShownAndSaidToBeCut) {
    const QString table = user.Path(QStringLiteral("address.dbf"));
    const QByteArray whole =
        DbfTable({QStringLiteral("주소")}, {{QStringLiteral("서울")}, {QStringLiteral("부산")}});
    // Dropping the last 5 bytes cuts the second record short. The header still claims 2 records,
    // so only "서울" can be read, and the notice reports 1 of 2.
    ASSERT_TRUE(WriteAll(table, whole.left(whole.size() - 5)));
    // The fields are caption, file name, two integers and a text. They are saved and compared as
    // the header's DataCaption, DataFileName, DataInt1, DataInt2 and DataText.
    const app::TDataLink link{QStringLiteral("주소록"), table, 3, 7, QString()};
    // The open dialog answers with the path the next OpenDesign asks for.
    files.Answers.push_back(LinkedDesign(QStringLiteral("linked.dgo"), link));
    ASSERT_TRUE(window->OpenDesign());
    ASSERT_NE(DataObject(), nullptr);
    EXPECT_EQ(DataObject()->Caption, QStringLiteral("서울"));
    // The box text is the table's path, a newline, then the cut notice.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              table + QStringLiteral(
                          "\n자료 파일이 잘려 있어, 머리에 적힌 레코드 2개 가운데 앞의 1개만 읽었습니다."));
}

TEST_F(DataLinkTest, AnOpenedLinkShowsItsTableAndIsSavedAgain) {
    const QString table = user.Path(QStringLiteral("address.dbf"));
    ASSERT_TRUE(WriteAll(table, DbfTable({QStringLiteral("이름"), QStringLiteral("주소")},
                                         {{QStringLiteral("홍길동"), QStringLiteral("서울")}})));
    const app::TDataLink link{QStringLiteral("주소록"), table, 3, 7, QStringLiteral("memo")};
    const QString path = LinkedDesign(QStringLiteral("linked.dgo"), link);

    files.Answers.push_back(path);
    ASSERT_TRUE(window->OpenDesign());
    ASSERT_NE(DataObject(), nullptr);
    EXPECT_EQ(DataObject()->Caption, QStringLiteral("서울"));
    // A whole, readable table opens without any box.
    EXPECT_TRUE(boxes.shown.empty());

    const QString again = user.Path(QStringLiteral("again.dgo"));
    ASSERT_TRUE(SaveAs(again));
    app::TContainerRead read;
    ASSERT_EQ(app::ReadDesignContainer(again, read, {}), app::TContainerLoad::kLoaded);
    // A design with a link is saved with part count 1000, and one without a link with part count
    // 1. The second half of this test checks the plain case.
    EXPECT_EQ(read.Frame.PartCount, 1000);
    EXPECT_EQ(read.Block.Header.DataCaption, link.Caption);
    EXPECT_EQ(read.Block.Header.DataFileName, link.FileName);
    EXPECT_EQ(read.Block.Header.DataInt1, 3);
    EXPECT_EQ(read.Block.Header.DataInt2, 7);
    EXPECT_EQ(read.Block.Header.DataText, link.Text);
    // Saving the opened design again reproduces the earlier file byte for byte.
    EXPECT_EQ(ReadAll(again), ReadAll(path));

    // A new design has no link.
    ASSERT_TRUE(window->CloseDesign());
    ApplySheet();
    AddRect(10, 10, 5, 5);
    const QString plain = user.Path(QStringLiteral("plain.dgo"));
    ASSERT_TRUE(SaveAs(plain));
    ASSERT_EQ(app::ReadDesignContainer(plain, read, {}), app::TContainerLoad::kLoaded);
    EXPECT_EQ(read.Frame.PartCount, 1);
    EXPECT_TRUE(read.Block.Header.DataFileName.isEmpty());
}

TEST_F(DataLinkTest, ALinkThatCannotBeOpenedIsSaidAndKept) {
    // A Windows-style path that does not exist here. The link has to survive the open and the save
    // even though it cannot be read.
    const app::TDataLink link{QStringLiteral("주소록"), QStringLiteral("C:\\Data\\address.dbf"), 1, 0, {}};
    const QString path = LinkedDesign(QStringLiteral("away.dgo"), link);
    files.Answers.push_back(path);
    ASSERT_TRUE(window->OpenDesign());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(link.FileName));
    ASSERT_NE(DataObject(), nullptr);
    // Without data, the caption shows the field name in brackets, and the properties command is
    // refused.
    EXPECT_EQ(DataObject()->Caption, QStringLiteral("[주소]"));
    EXPECT_FALSE(DataObject()->Execute(kExecuteProperties));

    const QString again = user.Path(QStringLiteral("again.dgo"));
    ASSERT_TRUE(SaveAs(again));
    app::TContainerRead read;
    ASSERT_EQ(app::ReadDesignContainer(again, read, {}), app::TContainerLoad::kLoaded);
    EXPECT_EQ(read.Frame.PartCount, 1000);
    EXPECT_EQ(read.Block.Header.DataFileName, link.FileName);
    // DataLinkPath turns the stored backslashes into forward slashes.
    EXPECT_EQ(app::DataLinkPath(link.FileName), QStringLiteral("C:/Data/address.dbf"));
}

// A data file that is no table a design can use (a device, a named pipe, 2,040 fields of no
// width) is refused unread: the design opens without its data and the box names the reason.
TEST_F(DataLinkTest, ADataFileThatIsNoTableOpensTheDesignWithoutItsData) {
    const QString pipe = user.Path(QStringLiteral("pipe.dbf"));
    // The named pipe is created with mode 0600. Opening it for reading would wait for a writer, so
    // the test checks that it is refused before it is read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString wide = user.Path(QStringLiteral("wide.dbf"));
    // 2040 zero-width fields are followed by a million bytes of padding.
    ASSERT_TRUE(WriteAll(wide, filestest::DbfHeader(std::vector<int>(2040, 0), 1, 1'000'000) +
                                   QByteArray(1'000'000, ' ')));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/dev/zero"), QStringLiteral("일반 파일이 아닙니다")},
        {pipe, QStringLiteral("일반 파일이 아닙니다")},
        {wide, QStringLiteral("너비가 0인 필드")},
    };
    for (const auto& [table, reason] : cases) {
        SCOPED_TRACE(table.toStdString());
        // Clearing the boxes before each case lets each case count only its own box.
        boxes.shown.clear();
        const app::TDataLink link{QStringLiteral("주소록"), table, 1, 0, {}};
        files.Answers.push_back(LinkedDesign(QStringLiteral("linked.dgo"), link));
        ASSERT_TRUE(window->OpenDesign());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains(table));
        EXPECT_TRUE(boxes.shown[0].text.contains(reason)) << boxes.shown[0].text.toStdString();
        ASSERT_NE(DataObject(), nullptr);
        EXPECT_EQ(DataObject()->Caption, QStringLiteral("[주소]"));
        // The opened design is closed so that LinkedDesign in the next case starts from an empty
        // window.
        ASSERT_TRUE(window->CloseDesign());
    }
}

TEST_F(DataLinkTest, ThePictureChooserAsksForAPictureFile) {
    // The chooser registered here routes picture requests through the test's file dialog, which
    // returns the queued answer.
    app::RegisterPictureChooser(files, window.get());
    files.Answers.push_back(user.Path(QStringLiteral("a.png")));
    EXPECT_EQ(objects::ChoosePictureFile(QStringLiteral("/start")), user.Path(QStringLiteral("a.png")));
    ASSERT_FALSE(files.Requests.empty());
    // The chooser hands its start folder to the dialog as the proposed file name.
    EXPECT_EQ(files.Requests.back().FileName, QStringLiteral("/start"));
    EXPECT_TRUE(app::QtFilterOf(files.Requests.back().Filter).contains(QStringLiteral("*.jpg")));
    // Registering an empty chooser removes the hook, so later tests do not reach this window.
    objects::RegisterPictureFileChooser({});
}

} // namespace
