// The ".dgo" container: the bytes a save writes, reading them back onto a designer, the hand-made
// fixture of the design files, and containers that must not be read.
#include "app/container.h"
#include "app/designstore.h"
#include "app/tests/appfixture.h"
#include "designer/labeldesigns.h"
#include "files/designblock.h"
#include "objects/rect.h"
#include "platform/binstream.h"

#include <QBuffer>
#include <QFileInfo>
#include <map>

using namespace apptest;

namespace {

// Program version text written into and expected in every container; its seven characters are part
// of the 65-byte offset of the block computed in the tests below.
constexpr char kVersion[] = "7.0.0.1";

// A designer on a 2 x 2 sheet with a label file folder of its own.
class ContainerTest : public ::testing::Test {
protected:
    // Both designers get the same size, design kind and multi-label settings, so a container saved
    // from `designer` is read onto a surface set up the same way.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        platform::setMessageBoxes(&boxes);
        for (TVLDesigner* d : {&designer, &other}) {
            d->resize(800, 600);
            d->ForcedDesignKind = 3;
            d->SetDesignKind(3);
            d->MultiLabel = true;
        }
        // Distinct folders keep the label files of the two designers apart; folder() ends each
        // path with a slash.
        designer.TempFolder = folder(QStringLiteral("one"));
        other.TempFolder = folder(QStringLiteral("two"));
        TVLSheetInfo sheet;
        sheet.LabelName = QStringLiteral("7392");
        sheet.LabelDescription = QStringLiteral("주소 라벨 4칸");
        sheet.LabelRows = 2;
        sheet.LabelCols = 2;
        // The sheet info must be set before ShowSheetLabel, which shows label 0 of this 2 x 2
        // sheet.
        designer.SetSheetInfo(sheet);
        app::ShowSheetLabel(designer, 0);
        // The names a save is given and a successful load must hand back; a failed load must leave
        // its names empty instead.
        names = {QStringLiteral("7392"), sheet.LabelDescription, sheet.LabelName};
    }
    void TearDown() override { platform::setMessageBoxes(nullptr); }

    // Creates the folder, including missing parents, and ignores whether that worked; tests that
    // want a folder that is not there build the path by hand instead.
    QString folder(const QString& name) {
        QDir().mkpath(temp.filePath(name));
        return temp.filePath(name) + QLatin1Char('/');
    }
    // Places a 20 x 10 rectangle at left/top measured from the sheet's corner, so the read-back
    // checks can subtract the sheet's Left and Top and compare with exactly these numbers.
    TVLGraphic* addRect(TVLDesigner& d, long double left, long double top) {
        TVLGraphic* o = d.AdoptObject(d.CreateObject(otRect));
        o->SetObjectBounds(d.Sheet().Left() + left, d.Sheet().Top() + top, 20, 10);
        o->SetVisible(true);
        return o;
    }
    QString path(const QString& name) const { return temp.filePath(name); }

    QTemporaryDir temp;
    platform::RecordingMessageBoxes boxes;
    TVLDesigner designer;
    TVLDesigner other;
    app::TSheetNames names;
};

TEST_F(ContainerTest, WritesTheFrameByteForByteAndReadsItBack) {
    addRect(designer, 5, 6);
    designer.SetModified(true);
    const QString file = path(QStringLiteral("tiny.dgo"));
    QString error;
    ASSERT_TRUE(app::SaveDesignContainer(designer, names, {}, file, QString::fromLatin1(kVersion), &error))
        << error.toStdString();
    // A successful save clears the modified flag.
    EXPECT_FALSE(designer.Modified());
    const QByteArray bytes = ReadAll(file);

    // Header line, version 303, the program version, one part.
    QByteArray expected("Velmora Lumo Craft 7 Design File");
    // The 32-character caption padded with 14 spaces and CR LF makes a 48-byte header line, which
    // is why the version word lies at offset 48.
    expected += QByteArray(14, ' ') + "\r\n";
    expected += QByteArray::fromHex("2F01") + QByteArray::fromHex("07000000") + kVersion;
    expected += QByteArray::fromHex("01000000");
    // The file must hold the 260-byte tail beyond the frame, so the mid and right reads below look
    // at real bytes.
    ASSERT_GT(bytes.size(), expected.size() + 260);
    EXPECT_EQ(bytes.left(expected.size()), expected);

    // The block is the design block of the designer's design, and the index says where it lies.
    const qint64 start = expected.size();
    // The block runs from the end of the frame to 260 bytes before the end: a 4-byte word followed
    // by the 256-byte index.
    const qint64 size = bytes.size() - start - 260;
    files::TDesignBlockSource source;
    // The expected block is built independently by writing the same design's source into an
    // in-memory buffer.
    ASSERT_TRUE(app::DesignBlockSourceOf(designer, names, {}, source, &error));
    QByteArray block;
    QBuffer out(&block);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(files::WriteDesignBlock(out, source, &error));
    EXPECT_EQ(bytes.mid(start, size), block);
    EXPECT_EQ(bytes.mid(bytes.size() - 260, 4), QByteArray::fromHex("00010000"));
    // The index is "start,size/" in Latin-1, padded with spaces to 256 bytes; with the 65-byte
    // frame it begins "65," followed by the block size and a slash.
    EXPECT_EQ(bytes.right(256),
              QStringLiteral("%1,%2/").arg(start).arg(size).toLatin1().leftJustified(256, ' '));

    // Read onto another designer: the same sheet, the rectangle at its place, nothing modified;
    // saved again, the same bytes.
    app::TSheetNames read;
    ASSERT_EQ(app::LoadDesignContainer(other, file, read, {}, &error), app::TContainerLoad::kLoaded)
        << error.toStdString();
    EXPECT_EQ(read, names);
    EXPECT_EQ(other.SheetInfo().LabelRows, 2);
    ASSERT_EQ(other.ObjectCount(), 1);
    // Offsets 5 and 6 given to addRect must come back exactly, measured from the other designer's
    // sheet.
    EXPECT_EQ(other.Object(0)->ObjectLeft() - other.Sheet().Left(), 5.0L);
    EXPECT_EQ(other.Object(0)->ObjectTop() - other.Sheet().Top(), 6.0L);
    EXPECT_FALSE(other.Modified());
    ASSERT_TRUE(app::SaveDesignContainer(other, read, {}, path(QStringLiteral("again.dgo")),
                                         QString::fromLatin1(kVersion), &error));
    // The round trip must reproduce the file byte for byte, not just an equivalent design.
    EXPECT_EQ(ReadAll(path(QStringLiteral("again.dgo"))), bytes);
}

TEST_F(ContainerTest, TheDesignFilesFixtureSurvivesAReadAndASave) {
    const QString fixture = path(QStringLiteral("two_by_two.dgo"));
    // The fixture is kept as hex text; an empty result means it could not be read, so the test
    // stops before writing an empty file.
    const QByteArray bytes = HexFile(SourcePath(QStringLiteral("files/tests/data/two_by_two.dgo.hex")));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(WriteAll(fixture, bytes));
    app::TSheetNames read;
    QString error;
    ASSERT_EQ(app::LoadDesignContainer(other, fixture, read, {}, &error), app::TContainerLoad::kLoaded)
        << error.toStdString();
    // The common layer's ellipse and label 1's rectangle are on the surface.
    EXPECT_EQ(other.ObjectCount(), 2);
    // Label 0 is the common layer and label 1 the first label; both must report content after the
    // load.
    EXPECT_TRUE(other.LabelHasContent(0));
    EXPECT_TRUE(other.LabelHasContent(1));
    ASSERT_TRUE(app::SaveDesignContainer(other, read, {}, path(QStringLiteral("copy.dgo")),
                                         QString::fromLatin1(kVersion), &error));
    // Saving what was read must give back the fixture's exact bytes.
    EXPECT_EQ(ReadAll(path(QStringLiteral("copy.dgo"))), bytes);
}

// Containers made from a good one with one thing wrong.
QByteArray WithIndex(QByteArray bytes, const QByteArray& index) {
    // Replaces the last 256 bytes with the given index padded with spaces; an index longer than
    // 256 is not cut, so the file would grow.
    bytes.replace(bytes.size() - 256, 256, index.leftJustified(256, ' '));
    return bytes;
}

TEST_F(ContainerTest, ContainersThatDoNotReadLeaveTheDesignerAsItWas) {
    addRect(designer, 5, 6);
    const QString good = path(QStringLiteral("good.dgo"));
    QString error;
    ASSERT_TRUE(app::SaveDesignContainer(designer, names, {}, good, QString::fromLatin1(kVersion), &error));
    const QByteArray bytes = ReadAll(good);
    const qint64 start = 48 + 2 + 4 + 7 + 4;
    const qint64 size = bytes.size() - start - 260;

    QByteArray negativeText = bytes;
    // Bytes 50 to 53 hold the version text length; all FF reads as a negative length.
    negativeText.replace(50, 4, QByteArray::fromHex("FFFFFFFF"));
    QByteArray hugeText = bytes;
    hugeText.replace(50, 4, QByteArray::fromHex("FFFFFF7F"));
    QByteArray noParts = bytes;
    // Bytes 61 to 64 hold the part count, here forced to zero.
    noParts.replace(61, 4, QByteArray::fromHex("00000000"));
    QByteArray newer = bytes;
    // Bytes 48 and 49 hold the version word; this one is newer than what a save writes.
    newer.replace(48, 2, QByteArray::fromHex("3001")); // 304
    struct Case {
        const char* name;
        QByteArray bytes;
        app::TContainerLoad expected;
    };
    // Each case damages a single field of the good file; "cut inside the block" keeps the 260-byte
    // tail, so the index still points past the shortened end.
    const Case cases[] = {
        {"shorter than the header", bytes.left(40), app::TContainerLoad::kFailed},
        {"shorter than the index", bytes.left(100), app::TContainerLoad::kFailed},
        {"cut inside the block", bytes.left(start + size / 2) + bytes.right(260),
         app::TContainerLoad::kFailed},
        {"part beyond the end",
         WithIndex(bytes, QByteArray::number(start) + "," + QByteArray::number(size * 10) + "/"),
         app::TContainerLoad::kFailed},
        {"part of size 0", WithIndex(bytes, QByteArray::number(start) + ",0/"), app::TContainerLoad::kFailed},
        {"negative part", WithIndex(bytes, QByteArray::number(start) + ",-5/"), app::TContainerLoad::kFailed},
        {"index not a number", WithIndex(bytes, "abc,12/"), app::TContainerLoad::kFailed},
        {"index without a comma", WithIndex(bytes, "65/"), app::TContainerLoad::kFailed},
        {"blank index of a failed save", WithIndex(bytes, ""), app::TContainerLoad::kFailed},
        {"negative version text length", negativeText, app::TContainerLoad::kFailed},
        {"version text beyond the end", hugeText, app::TContainerLoad::kFailed},
        {"part count 0", noParts, app::TContainerLoad::kFailed},
        {"not the maker's", QByteArray("Elsewhere Design File") + bytes.mid(21),
         app::TContainerLoad::kNotMakerFile},
        {"newer version declined", newer, app::TContainerLoad::kDeclined},
    };
    // `other` already holds one object before every load, so each failure can be checked as
    // leaving that count of 1 unchanged.
    addRect(other, 1, 1);
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("bad.dgo"));
        ASSERT_TRUE(WriteAll(file, c.bytes));
        app::TSheetNames read;
        // The callback refuses every newer version, so the newer file must come back as declined,
        // not loaded.
        EXPECT_EQ(app::LoadDesignContainer(
                      other, file, read, [](std::uint16_t) { return false; }, &error),
                  c.expected)
            << c.name;
        EXPECT_EQ(other.ObjectCount(), 1) << c.name;
        // A load that fails must also leave the caller's names empty.
        EXPECT_EQ(read, app::TSheetNames{}) << c.name;
    }
}

TEST_F(ContainerTest, VersionWordsBelow100AndAcceptedNewerVersions) {
    addRect(designer, 5, 6);
    const QString file = path(QStringLiteral("versions.dgo"));
    QString error;
    ASSERT_TRUE(app::SaveDesignContainer(designer, names, {}, file, QString::fromLatin1(kVersion), &error));
    const QByteArray bytes = ReadAll(file);

    // A newer file read anyway after Yes; the question names the version.
    QByteArray newer = bytes;
    // The same version word as in the declined case, but here the callback accepts it.
    newer.replace(48, 2, QByteArray::fromHex("3001"));
    ASSERT_TRUE(WriteAll(file, newer));
    std::vector<int> asked;
    app::TSheetNames read;
    EXPECT_EQ(app::LoadDesignContainer(other, file, read,
                                       [&](std::uint16_t v) {
                                           asked.push_back(v);
                                           return true;
                                       }),
              app::TContainerLoad::kLoaded);
    EXPECT_EQ(asked, std::vector<int>{304});

    // Without a version word (a value below 100 at offset 48) the version text starts there.
    QByteArray noWord = bytes.left(48) + bytes.mid(50);
    // The block now starts two bytes earlier, at 63, and the index is rewritten to match.
    const qint64 start = 48 + 4 + 7 + 4;
    const qint64 size = noWord.size() - start - 260;
    noWord = WithIndex(noWord, QByteArray::number(start) + "," + QByteArray::number(size) + "/");
    ASSERT_TRUE(WriteAll(file, noWord));
    app::TContainerRead container;
    // The read as a whole is expected to fail, yet the frame must still carry the program version,
    // showing the text was read from offset 48.
    EXPECT_EQ(app::ReadDesignContainer(file, container, {}), app::TContainerLoad::kFailed);
    EXPECT_EQ(container.Frame.ProgramVersion, QString::fromLatin1(kVersion));
}

TEST_F(ContainerTest, AFailedSaveLeavesTheFileThatWasThere) {
    addRect(designer, 5, 6);
    const QString file = path(QStringLiteral("kept.dgo"));
    // A file already at the target path whose content must survive every save below that does not
    // target it.
    ASSERT_TRUE(WriteAll(file, "the user's design"));
    // Label files that cannot be written stop no save: the document holds the design, and that
    // they could not be written is told once.
    designer.TempFolder = path(QStringLiteral("missing/folder/"));
    QString error;
    const QString other = path(QStringLiteral("other.dgo"));
    boxes.shown.clear();
    EXPECT_TRUE(app::SaveDesignContainer(designer, names, {}, other, QString::fromLatin1(kVersion), &error))
        << error.toStdString();
    // Exactly one message box reports the label files that could not be written.
    EXPECT_EQ(boxes.shown.size(), 1u);
    app::TSheetNames read;
    // `this->` is needed because the local `other` path hides the member designer.
    ASSERT_EQ(app::LoadDesignContainer(this->other, other, read, {}, &error), app::TContainerLoad::kLoaded);
    EXPECT_EQ(this->other.ObjectCount(), 1);
    EXPECT_EQ(ReadAll(file), QByteArray("the user's design"));
    // A folder that is not there: no file, no stray temporary file.
    designer.TempFolder = folder(QStringLiteral("one"));
    EXPECT_FALSE(app::SaveDesignContainer(designer, names, {}, path(QStringLiteral("nowhere/x.dgo")),
                                          QString::fromLatin1(kVersion), &error));
    // The failed save must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nowhere"))));
    // The same save into place works and leaves only the design.
    ASSERT_TRUE(app::SaveDesignContainer(designer, names, {}, file, QString::fromLatin1(kVersion), &error));
    EXPECT_TRUE(ReadAll(file).startsWith("Velmora Lumo Craft 7 Design File"));
    // Only files are listed, so the label folders are ignored; no temporary file may be left
    // beside the two designs.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("kept.dgo"), QStringLiteral("other.dgo")}));
}

// Dispatch is case-sensitive for the version 7 caption, while the version 6 caption with a capital
// M is still recognised; fewer than 32 characters or a missing file is unreadable.
TEST(DesignFileHead, DispatchByTheFirst32Characters) {
    EXPECT_EQ(app::DesignFileHeadOf("Velmora Lumo Craft 7 Design File              \r\n"),
              app::TDesignFileHead::kContainer);
    EXPECT_EQ(app::DesignFileHeadOf("VelMora Lumo Craft 6 Design File              "),
              app::TDesignFileHead::kVersion6);
    EXPECT_EQ(app::DesignFileHeadOf("VELMORA LUMO CRAFT 7 DESIGN FILE              "),
              app::TDesignFileHead::kOther);
    EXPECT_EQ(app::DesignFileHeadOf("Velmora"), app::TDesignFileHead::kUnreadable);
    EXPECT_EQ(app::DesignFileHeadOfFile(QStringLiteral("/nonexistent/a.dgo")),
              app::TDesignFileHead::kUnreadable);
    // The newer-design question text must contain a carriage return.
    EXPECT_TRUE(app::NewerDesignQuestionText().contains(QLatin1Char('\r')));
}

} // namespace

namespace {

// A design linked to a data source is one object stream, groups and all, in a container of 1000
// parts; it reads onto the surface with its group.
TEST_F(ContainerTest, ASingleDesignReadsWithItsGroups) {
    TVLGraphic* a = addRect(designer, 5, 6);
    TVLGraphic* b = addRect(designer, 30, 6);
    designer.AddToSelection(a);
    designer.AddToSelection(b);
    // The two rectangles form one group, which the container must carry through.
    designer.GroupSelection();
    ASSERT_EQ(designer.Groups().Count(), 1);
    // Setting a data file name is what makes this save write one design stream.
    app::TDataLink link;
    link.FileName = QStringLiteral("/data/addresses.csv");
    const QString file = path(QStringLiteral("linked.dgo"));
    QString error;
    ASSERT_TRUE(app::SaveDesignContainer(designer, names, link, file, QString::fromLatin1(kVersion), &error))
        << error.toStdString();
    const QByteArray bytes = ReadAll(file);
    // The part count at offset 61 and the first block byte at 65, the design kind.
    EXPECT_EQ(bytes.mid(61, 4), QByteArray::fromHex("E8030000")); // 1000 parts
    EXPECT_EQ(bytes[65], char(1));                                // design kind 1

    app::TSheetNames read;
    ASSERT_EQ(app::LoadDesignContainer(other, file, read, {}, &error), app::TContainerLoad::kLoaded)
        << error.toStdString();
    ASSERT_EQ(other.ObjectCount(), 2);
    // Object order follows creation: the second rectangle at 30 comes back as object 1.
    EXPECT_EQ(other.Object(1)->ObjectLeft() - other.Sheet().Left(), 30.0L);
    ASSERT_EQ(other.Groups().Count(), 1);
    EXPECT_EQ(other.Groups().GetItem(0)->Members.size(), 2u);
    // The first object must carry layer tag 10001 after the load.
    EXPECT_EQ(other.Object(0)->LayerTag, 10001);
}

} // namespace

namespace {

// A data-linked design keeps every object the user made: saved as one design while label 1 is all
// it holds, and with its labels once another label (or the common layer) holds a design, its link
// kept in the header either way. What the file holds is what the window showed.
TEST_F(ContainerTest, ADataLinkedDesignKeepsTheObjectsOfEveryLabel) {
    // Five rectangles on label 1 at lefts 2, 5, 8, 11 and 14.
    for (int i = 0; i < 5; ++i) addRect(designer, 2 + i * 3, 4);
    app::TDataLink link;
    link.FileName = QStringLiteral("/data/addresses.dbf");
    const QString file = path(QStringLiteral("linked.dgo"));
    const QString version = QString::fromLatin1(kVersion);
    QString error;
    ASSERT_TRUE(app::SaveDesignContainer(designer, names, link, file, version, &error))
        << error.toStdString();
    // Reads a saved container and hands back its parsed block; a failed read is reported but still
    // returns whatever block was filled.
    const auto block = [this](const QString& name) {
        app::TContainerRead read;
        EXPECT_EQ(app::ReadDesignContainer(name, read, {}), app::TContainerLoad::kLoaded);
        return std::move(read.Block);
    };
    // While label 1 alone holds objects, a linked design is saved as a single design.
    ASSERT_EQ(block(file).DesignKind, files::kSingleDesignKind);

    app::TSheetNames read;
    ASSERT_EQ(app::LoadDesignContainer(other, file, read, {}, &error), app::TContainerLoad::kLoaded);
    ASSERT_EQ(other.ObjectCount(), 5);
    EXPECT_FALSE(other.Modified());
    struct Case {
        const char* name;
        int label; // where the sixth object is drawn; 1: label 1 alone still
        bool single;
    };
    for (const Case& c :
         {Case{"on label 1", 1, true}, Case{"on label 2", 2, false}, Case{"on the common layer", 0, false}}) {
        SCOPED_TRACE(c.name);
        // Each case reloads the file first, so the previous case's added rectangle is gone.
        ASSERT_EQ(app::LoadDesignContainer(other, file, read, {}, &error), app::TContainerLoad::kLoaded);
        // Shows the label where the sixth rectangle will be drawn; 0 is the common layer.
        ASSERT_TRUE(other.LabelDesigns().ShowLabel(c.label).Ok);
        addRect(other, 40, 20);
        EXPECT_TRUE(other.Modified());
        const QString saved = path(QStringLiteral("saved.dgo"));
        // Saves with the names read from the file, not those of the first designer.
        ASSERT_TRUE(app::SaveDesignContainer(other, read, link, saved, version, &error))
            << error.toStdString();
        EXPECT_FALSE(other.Modified());
        const files::TDesignBlockRead again = block(saved);
        EXPECT_EQ(again.Header.DataFileName, link.FileName);
        if (c.single) {
            EXPECT_EQ(again.DesignKind, files::kSingleDesignKind);
            // Still a single design, now holding all six objects.
            EXPECT_EQ(again.Objects.Objects.size(), 6u);
            continue;
        }
        EXPECT_NE(again.DesignKind, files::kSingleDesignKind);
        std::map<int, std::size_t> counts;
        for (const files::TLabelEntry& entry : again.Labels)
            counts[entry.Label] = files::ReadObjectStream(entry.Stream, {}).Stream.Objects.size();
        // One object on the chosen label, the original five still on label 1.
        EXPECT_EQ(counts, (std::map<int, std::size_t>{{c.label, 1}, {1, 5}}));
        // Opened again, label 1 shows its five objects and the other label its own.
        TVLDesigner third;
        third.TempFolder = folder(QStringLiteral("three"));
        ASSERT_EQ(app::LoadDesignContainer(third, saved, read, {}, &error), app::TContainerLoad::kLoaded);
        // With the common layer, its one object shows alongside label 1's five.
        EXPECT_EQ(third.ObjectCount(), c.label == 0 ? 6 : 5);
        EXPECT_TRUE(third.LabelHasContent(c.label));
    }
}

} // namespace
