// The design header, the design block with its label files, and the container around it.
#include "files/designblock.h"
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "files/labelkinds.h"
#include "files/tests/streamtesting.h"
#include "objects/rect.h"
#include "objects/textlabel.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

using namespace filestest;

namespace {

// A header with several fields away from their defaults, so a round trip that drops or swaps one
// shows up. The sheet's LabelName repeats SheetLabelName.
files::TDesignHeader TwoByTwoHeader() {
    files::TDesignHeader header;
    header.SheetBrand = QStringLiteral("Velmora");
    header.SheetDescription = QStringLiteral("주소 라벨");
    header.SheetLabelName = QStringLiteral("7392");
    TVLSheetInfo& s = header.Info;
    s.LabelName = header.SheetLabelName;
    s.LabelDescription = QStringLiteral("A4 2 x 2");
    s.LabelRows = 2;
    s.LabelCols = 2;
    s.LeftMargin = 10.5L;
    s.HoleStyle = hsEllipse;
    s.ClipAdjustY = -0.25L;
    s.ProtectCode = QStringLiteral("1234567890");
    header.Landscape = 1;
    header.DataCaption = QStringLiteral("caption");
    header.DataInt1 = 3;
    header.DataText = QStringLiteral("text");
    return header;
}

// The header as WriteDesignHeader puts it down for the given version.
QByteArray HeaderBytes(const files::TDesignHeader& header, std::uint16_t version) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinWriter w(buffer);
    files::WriteDesignHeader(w, header, version);
    return bytes;
}

bool ReadHeader(const QByteArray& bytes, std::uint16_t version, files::TDesignHeader& header,
                QString& error) {
    // QBuffer needs a modifiable array, hence the copy of the const bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::BinReader r(buffer);
    return files::ReadDesignHeader(r, version, header, error);
}

// A 20 x 10 rectangle at (left, 30) on the given layer; the tests tell objects apart by their left
// edge.
std::unique_ptr<TVLGraphic> Rect(TestHost& host, long double left, int layerTag) {
    auto rect = std::make_unique<TVLRect>(&host);
    rect->SetObjectBounds(left, 30, 20, 10);
    rect->LayerTag = layerTag;
    return rect;
}

TEST(DesignHeader, RoundTripsAndCarriesMixedLabelsFromVersion301) {
    files::TDesignHeader header = TwoByTwoHeader();
    // Two mixed labels with a Lefts text: fields that only version 301 and later carry.
    header.Info.MixedLabelCnt = 2;
    header.Info.MixedLabelInfo.Lefts = QStringLiteral("5/60.5/");
    files::TDesignHeader read;
    QString error;
    ASSERT_TRUE(ReadHeader(HeaderBytes(header, 303), 303, read, error)) << error.toStdString();
    EXPECT_EQ(read.Info, header.Info);
    EXPECT_EQ(read.SheetDescription, header.SheetDescription);
    EXPECT_EQ(read.Landscape, 1);
    EXPECT_EQ(read.DataText, QStringLiteral("text"));

    const QByteArray at300 = HeaderBytes(header, 300);
    // Here the header of 303 is 67 bytes longer than that of 300: 4 + 14 × 4 + 7, where 7 is the
    // length of the Lefts text.
    EXPECT_EQ(HeaderBytes(header, 303).size() - at300.size(), 4 + 14 * 4 + 7);
    // At 300 the mixed-label fields come back at their defaults, and the data text written after
    // them still reads right.
    ASSERT_TRUE(ReadHeader(at300, 300, read, error));
    EXPECT_EQ(read.Info.MixedLabelCnt, 0);
    EXPECT_EQ(read.Info.MixedLabelInfo, TVLMixLBLInfo{});
    EXPECT_EQ(read.DataText, QStringLiteral("text"));
}

TEST(DesignHeader, TheLabelNameLosesOnlyALeadingMakerName) {
    const std::pair<const char*, const char*> cases[] = {
        {"VELMORA 7392", "7392"},         {"VELMORA  12 ", "12"},           {"7392", "7392"},
        {"CD VELMORA 1", "CD VELMORA 1"}, {"Velmora 7392", "Velmora 7392"}, {"VELMORA", "VELMORA"},
    };
    // Only an uppercase VELMORA followed by blanks and more text is dropped, and the trailing
    // blank is trimmed. A mixed-case brand, a brand later in the name, or the brand alone stays.
    for (const auto& [stored, written] : cases)
        EXPECT_EQ(files::StoredLabelName(QString::fromUtf8(stored)), QString::fromUtf8(written)) << stored;
    files::TDesignHeader header = TwoByTwoHeader();
    header.SheetLabelName = QStringLiteral("VELMORA 7392");
    files::TDesignHeader read;
    QString error;
    // After a write and a read, both the sheet label name and the info's name lack the leading
    // brand.
    ASSERT_TRUE(ReadHeader(HeaderBytes(header, 303), 303, read, error));
    EXPECT_EQ(read.SheetLabelName, QStringLiteral("7392"));
    EXPECT_EQ(read.Info.LabelName, QStringLiteral("7392"));
}

TEST(DesignHeader, SheetsADesignCannotHoldAreRefused) {
    struct Case {
        int rows, cols, mixed;
    };
    // Negative rows or columns, a 25 x 21 sheet of 525 labels, and mixed-label counts of 501 and
    // -1 are each refused.
    for (const Case c : {Case{-1, 2, 0}, Case{2, -3, 0}, Case{25, 21, 0}, Case{2, 2, 501}, Case{2, 2, -1}}) {
        files::TDesignHeader header = TwoByTwoHeader();
        header.Info.LabelRows = c.rows;
        header.Info.LabelCols = c.cols;
        header.Info.MixedLabelCnt = c.mixed;
        files::TDesignHeader read;
        QString error;
        EXPECT_FALSE(ReadHeader(HeaderBytes(header, 303), 303, read, error)) << c.rows << " " << c.cols;
    }
    const QByteArray good = HeaderBytes(TwoByTwoHeader(), 303);
    // Every cut of a good header (0, 7, 14 bytes and so on) fails instead of reading past the end.
    for (qsizetype n = 0; n < good.size(); n += 7) {
        files::TDesignHeader read;
        QString error;
        EXPECT_FALSE(ReadHeader(good.left(n), 303, read, error)) << n;
    }
}

TEST(DesignBlock, DesignsAreSavedAsASingleStreamOnlyWhileLinked) {
    files::TDesignHeader header = TwoByTwoHeader();
    // Without a data file, kinds 3 and 5 stay, while 1 and 0 become 3, the per-label kind.
    EXPECT_EQ(files::SavedDesignKind(header, 3), 3);
    EXPECT_EQ(files::SavedDesignKind(header, 5), 5);
    EXPECT_EQ(files::SavedDesignKind(header, 1), 3); // no longer linked: per label
    EXPECT_EQ(files::SavedDesignKind(header, 0), 3);
    header.DataFileName = QStringLiteral("/data/a.csv");
    // With a data file, a kind-3 design is saved as kind 1.
    EXPECT_EQ(files::SavedDesignKind(header, 3), 1);
}

// A 2 x 2 sheet: the common layer and labels 1 and 3 hold designs, label 2 had one and lost it.
class PerLabelDesign : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The common layer uses layer tag 1 and the labels use 10001, the same bases the loads
        // below give as LayerTagBase.
        common.push_back(Rect(host, 11, 1));
        label1.push_back(Rect(host, 21, 10001));
        label1.push_back(Rect(host, 22, 10001));
        label3.push_back(Rect(host, 31, 10001));
    }
    std::vector<const TVLGraphic*> Surface(const std::vector<std::unique_ptr<TVLGraphic>>& label) const {
        // The design surface while a label is edited: the common objects first, then that label's.
        std::vector<const TVLGraphic*> objects = Pointers(common);
        for (const auto& o : label) objects.push_back(o.get());
        return objects;
    }

    TestHost host;
    QTemporaryDir dir;
    // The last argument is the label count, the value DesignLabelCount gives when the block is
    // loaded below.
    files::TLabelFolder store{dir.path(), QStringLiteral("00"), 4};
    std::vector<std::unique_ptr<TVLGraphic>> common, label1, label3;
};

TEST_F(PerLabelDesign, RoundTripsThroughTheBlockAndTheLabelFiles) {
    QString error;
    // Editing label 2, then leaving it empty, then labels 1 and 3.
    ASSERT_TRUE(files::SaveLabelTempFiles(store, Surface(label3), 2, true, WriteOptions(host), &error));
    ASSERT_TRUE(files::SaveLabelTempFiles(store, Surface({}), 2, true, WriteOptions(host), &error));
    ASSERT_TRUE(files::SaveLabelTempFiles(store, Surface(label3), 3, true, WriteOptions(host), &error));
    ASSERT_TRUE(files::SaveLabelTempFiles(store, Surface(label1), 1, true, WriteOptions(host), &error));
    EXPECT_TRUE(QFile::exists(store.LabelFileName(2))); // its old file stays
    // Holding nothing beyond the common layer counts as no content, so label 2 is left out of the
    // entries.
    EXPECT_FALSE(store.LabelHasContent(2));

    files::TDesignBlockSource source;
    source.Header = TwoByTwoHeader();
    // Collects the entries of labels 0, 1 and 3; label 2 is skipped.
    ASSERT_TRUE(files::CollectLabelEntries(store, 4, source.Labels, &error)) << error.toStdString();
    QByteArray block;
    QBuffer out(&block);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(files::WriteDesignBlock(out, source, &error)) << error.toStdString();

    // Kind 3, the header, then the entries 0, 1, 3 in order, each the whole label file.
    const QByteArray header = HeaderBytes(source.Header, 303);
    // The first byte is the design kind, here 3.
    EXPECT_EQ(block[0], 3);
    EXPECT_EQ(block.mid(1, header.size()), header);
    QByteArray entries;
    // Each entry is the label number and the byte count as int32, then the label file's bytes
    // unchanged.
    for (int label : {0, 1, 3}) {
        QFile file(store.LabelFileName(label));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QBuffer e(&entries);
        e.open(QIODevice::Append);
        platform::BinWriter w(e);
        w.i32(label);
        w.i32(static_cast<std::int32_t>(bytes.size()));
        w.bytes(bytes);
    }
    EXPECT_EQ(block.mid(1 + header.size()), entries);

    files::TDesignBlockReadOptions options;
    options.Objects = ReadOptions(host);
    // Reading the block gives back the same kind, sheet info and entries.
    files::TDesignBlockRead read = files::ReadDesignBlock(block, options);
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    EXPECT_EQ(read.DesignKind, 3);
    EXPECT_EQ(read.Header.Info, source.Header.Info);
    EXPECT_EQ(read.Labels, source.Labels);

    QTemporaryDir other;
    // Loading into another folder with another prefix shows that the entries carry whole label
    // files.
    files::TLabelFolder loaded(other.path(), QStringLiteral("07"), files::DesignLabelCount(read.Header));
    ASSERT_TRUE(files::StoreLabelEntries(loaded, read.Labels, &error)) << error.toStdString();
    files::TStreamReadOptions surface = ReadOptions(host);
    // Each load is given the layer tag base of its layer: 1 for the common layer, 10001 for a
    // label.
    surface.LayerTagBase = 1;
    files::TStreamRead commonRead = files::LoadLabelFile(loaded, 0, surface);
    surface.LayerTagBase = 10001;
    files::TStreamRead label1Read = files::LoadLabelFile(loaded, 1, surface);
    ASSERT_TRUE(commonRead.Ok && label1Read.Ok);
    EXPECT_EQ(commonRead.Stream.Objects.size(), 1u);
    EXPECT_EQ(commonRead.Stream.Objects[0]->LayerTag, 1);
    ASSERT_EQ(label1Read.Stream.Objects.size(), 2u);
    // The second rectangle of label 1, placed at 22, keeps its order and place.
    EXPECT_EQ(label1Read.Stream.Objects[1]->ObjectLeft(), 22.0L);
    // Label 3's file is byte for byte the one first saved.
    EXPECT_EQ(files::ReadLabelFile(loaded, 3), files::ReadLabelFile(store, 3));
    EXPECT_FALSE(loaded.LabelHasContent(2));

    // Printing label 3 reads the common layer and the label into a list.
    files::TStreamRead print = files::ReadLabelObjects(loaded, 3, true, ReadOptions(host));
    ASSERT_TRUE(print.Ok);
    // The common object comes first, so label 3's rectangle at 31 is the second.
    ASSERT_EQ(print.Stream.Objects.size(), 2u);
    EXPECT_EQ(print.Stream.Objects[1]->ObjectLeft(), 31.0L);
}

TEST_F(PerLabelDesign, CopyingAndMovingLabelDesigns) {
    QString error;
    ASSERT_TRUE(files::SaveLabelTempFiles(store, Surface(label3), 3, true, WriteOptions(host), &error));
    // With true the source keeps its design; with false, as for 4 to 2, the design is moved and
    // label 4 ends empty.
    ASSERT_TRUE(files::CopyLabelContent(store, 3, 4, true, &error)) << error.toStdString();
    EXPECT_TRUE(store.LabelHasContent(3));
    EXPECT_EQ(files::ReadLabelFile(store, 4), files::ReadLabelFile(store, 3));
    ASSERT_TRUE(files::CopyLabelContent(store, 4, 2, false, &error));
    EXPECT_FALSE(store.LabelHasContent(4));
    EXPECT_TRUE(store.LabelHasContent(2));
    EXPECT_FALSE(files::CopyLabelContent(store, 1, 2, true, &error)); // label 1 holds nothing
    EXPECT_FALSE(files::CopyLabelContent(store, 3, 5, true, &error)); // not on the sheet
    EXPECT_FALSE(files::CopyLabelContent(store, 3, -1, true, &error));
}

TEST_F(PerLabelDesign, LostLabelFilesAndUnwritableFoldersAreNoSuccess) {
    QString error;
    // This save also writes label 0; removing that file makes the collection fail with a message
    // naming label 0.
    ASSERT_TRUE(files::SaveLabelTempFiles(store, Surface(label1), 1, true, WriteOptions(host), &error));
    ASSERT_TRUE(QFile::remove(store.LabelFileName(0)));
    std::vector<files::TLabelEntry> entries;
    EXPECT_FALSE(files::CollectLabelEntries(store, 4, entries, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("label 0"))) << error.toStdString();

    // A folder that does not exist cannot take the label files.
    files::TLabelFolder nowhere(dir.path() + QStringLiteral("/missing/folder"), QStringLiteral("00"), 4);
    EXPECT_FALSE(files::SaveLabelTempFiles(nowhere, Surface(label1), 1, true, WriteOptions(host), &error));
    // A relative folder gives no label file name, so nothing can be written there.
    files::TLabelFolder relative(QStringLiteral("relative"), QStringLiteral("00"), 4);
    EXPECT_TRUE(relative.LabelFileName(1).isEmpty());
    EXPECT_FALSE(files::WriteLabelFile(relative, 1, "x", &error));
}

// A block with one label entry (number, byte count) after a valid 2 x 2 header of version.
QByteArray BlockWithEntry(std::int32_t label, std::int32_t count, const QByteArray& bytes,
                          std::uint16_t version = 303) {
    // Kind byte 3 and the header, then one entry as number, count and bytes; the count may differ
    // from the bytes actually given.
    QByteArray block(1, 3);
    block += HeaderBytes(TwoByTwoHeader(), version);
    QBuffer buffer(&block);
    buffer.open(QIODevice::Append);
    platform::BinWriter w(buffer);
    w.i32(label);
    w.i32(count);
    w.bytes(bytes);
    return block;
}

TEST(DesignBlock, HostileLabelEntriesAndKindsAreRefused) {
    TestHost host;
    files::TDesignBlockReadOptions options;
    options.Objects = ReadOptions(host);
    // The two-byte stream used as a label's content in these cases.
    const QByteArray stream = QByteArray::fromHex("2F01");
    struct Case {
        std::int32_t label, count;
    };
    // A label past the sheet (9999, 5), a negative label, a negative count, a count far past the
    // end, and a count one byte longer than the stream are all refused, and no entries are kept.
    for (const Case c :
         {Case{9999, 2}, Case{-1, 2}, Case{5, 2}, Case{1, -5}, Case{1, 0x7FFFFFFF}, Case{1, 3}}) {
        files::TDesignBlockRead read =
            files::ReadDesignBlock(BlockWithEntry(c.label, c.count, stream), options);
        EXPECT_FALSE(read.Ok) << c.label << " " << c.count;
        EXPECT_TRUE(read.Labels.empty());
    }
    // Label 4, the last of the 2 x 2 sheet, is accepted.
    EXPECT_TRUE(files::ReadDesignBlock(BlockWithEntry(4, 2, stream), options).Ok);
    // A label whose stream does not read fails the whole load.
    EXPECT_FALSE(files::ReadDesignBlock(BlockWithEntry(2, 3, QByteArray::fromHex("2F0104")), options).Ok);
    // Kind bytes 0, 6 and 9 are refused, while kind 3 above reads.
    for (char kind : {0, 6, 9}) {
        QByteArray block = BlockWithEntry(1, 2, stream);
        block[0] = kind;
        EXPECT_FALSE(files::ReadDesignBlock(block, options).Ok) << int(kind);
    }
    // An empty block does not even have a kind byte.
    EXPECT_FALSE(files::ReadDesignBlock(QByteArray(), options).Ok);
}

TEST(DesignBlock, OlderLabelStreamsAreReadWithTheFilesVersionAndKeptInTheCurrentLayout) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(Rect(host, 40, 10001));
    files::TStreamWriteOptions write = WriteOptions(host);
    write.Format.Version = 301; // no version word
    // A version-301 stream of one rectangle on layer 10001.
    const QByteArray stream = files::ObjectStreamBytes({Pointers(objects), {}}, write);
    files::TDesignBlockReadOptions options;
    // The block is read as version 301, the header and the stream alike.
    options.Version = 301;
    options.Objects = ReadOptions(host);
    const QByteArray block = BlockWithEntry(1, static_cast<std::int32_t>(stream.size()), stream, 301);
    files::TDesignBlockRead read = files::ReadDesignBlock(block, options);
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    ASSERT_EQ(read.Labels.size(), 1u);
    // The label file is in the current layout: it reads with the current gates.
    const QByteArray& label = read.Labels[0].Stream;
    // The stored label stream is the old one with the current stream's two leading bytes put in
    // front, so the default read options read it.
    EXPECT_EQ(label, QByteArray::fromHex("2F01") + stream);
    files::TStreamRead current = files::ReadObjectStream(label, ReadOptions(host));
    ASSERT_TRUE(current.Ok) << current.Error.toStdString();
    EXPECT_EQ(current.Stream.Objects[0]->ObjectLeft(), 40.0L);
}

// A data-linked design in a container: the block is one object stream and the part index follows.
QByteArray LinkedContainer(TestHost& host, const std::vector<std::unique_ptr<TVLGraphic>>& objects) {
    files::TDesignBlockSource source;
    source.Header = TwoByTwoHeader();
    source.Header.DataFileName = QStringLiteral("/data/addresses.csv");
    // With a data file set, SavedDesignKind turns kind 3 into 1, so the block holds Objects as one
    // stream.
    source.DesignKind = files::SavedDesignKind(source.Header, 3);
    source.Objects.Objects = Pointers(objects);
    source.ObjectOptions = WriteOptions(host);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(files::WriteDesignContainer(buffer, QStringLiteral("7.0.0.1"), source, &error))
        << error.toStdString();
    return file;
}

TEST(DesignContainer, LinkedContainerEndsWithItsIndexAndReadsBack) {
    QTemporaryDir dir;
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(Rect(host, 40, 10001));
    const QByteArray file = LinkedContainer(host, objects);
    EXPECT_EQ(file.left(48), files::ContainerHeaderLine());
    EXPECT_EQ(file.mid(48, 2), QByteArray::fromHex("2F01"));
    // After the 48-byte header line come the version word, an int32 length with the 7-byte version
    // text, and the int32 part count at 61. The block therefore starts at 48 + 2 + 4 + 7 + 4 = 65.
    const qsizetype blockStart = 48 + 2 + 4 + 7 + 4;
    EXPECT_EQ(file.mid(61, 4), QByteArray::fromHex("E8030000")); // 1000 parts: linked
    // The file ends with an int32 and a 256-byte index, laid out as in the handwritten container
    // below. The index text gives the block's start and its length, which covers everything
    // between 65 and those last 260 bytes.
    const QByteArray index = file.right(256);
    EXPECT_EQ(file.right(260).left(4), QByteArray::fromHex("00010000"));
    EXPECT_EQ(index.trimmed(),
              QStringLiteral("%1,%2/").arg(blockStart).arg(file.size() - 260 - blockStart).toLatin1());

    const QString path = dir.filePath(QStringLiteral("linked.dgo"));
    WriteFile(path, file);
    files::TDesignBlockReadOptions options;
    options.Objects = ReadOptions(host);
    // The third argument is the newer-version question, left empty here.
    files::TDesignFileRead read = files::ReadDesignFile(path, options, {});
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    // Kind 1: the one-stream layout of a linked design.
    EXPECT_EQ(read.Block.DesignKind, 1);
    EXPECT_TRUE(read.Block.Header.DataLinked());
    ASSERT_EQ(read.Block.Objects.Objects.size(), 1u);
}

// The trailer is skipped by the load of the file that has one; a clip read afterwards keeps its
// last bytes.
TEST(DesignContainer, AClipReadAfterALinkedDesignKeepsItsLastObject) {
    QTemporaryDir dir;
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(Rect(host, 40, 10001));
    const QString design = dir.filePath(QStringLiteral("linked.dgo"));
    WriteFile(design, LinkedContainer(host, objects));
    files::TDesignBlockReadOptions options;
    options.Objects = ReadOptions(host);
    ASSERT_EQ(files::ReadDesignFile(design, options, {}).Status, files::TDesignFileStatus::kLoaded);

    std::vector<std::unique_ptr<TVLGraphic>> clip;
    // Five rectangles at 10 to 14.
    for (int i = 0; i < 5; ++i) clip.push_back(Rect(host, 10 + i, 10001));
    QFile clipFile(dir.filePath(QStringLiteral("a.clp")));
    ASSERT_TRUE(clipFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(files::WriteObjectStream(clipFile, {Pointers(clip), {}}, WriteOptions(host)));
    ASSERT_LT(clipFile.size(), 2 * 260); // the last objects lie in its final 260 bytes
    clipFile.close();
    ASSERT_TRUE(clipFile.open(QIODevice::ReadOnly));
    files::TStreamRead read = files::ReadObjectStream(clipFile, -1, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    ASSERT_EQ(read.Stream.Objects.size(), 5u);
    // The last object, at 14, is still read, so the earlier load does not cut its final bytes.
    EXPECT_EQ(read.Stream.Objects[4]->ObjectLeft(), 14.0L);
}

TEST(DesignFile, HeadersChooseTheReader) {
    QTemporaryDir dir;
    // Each case gets a file named by a hash of its bytes.
    auto fileWith = [&](const QByteArray& bytes) {
        const QString path = dir.filePath(QString::number(qHash(bytes)));
        WriteFile(path, bytes);
        return path;
    };
    const QByteArray padding(300, ' ');
    struct Case {
        QByteArray head;
        files::TDesignFileStatus status;
    };
    const Case cases[] = {
        {"Not a design at all", files::TDesignFileStatus::kNotMakerFile},
        {"VelmoraLumoCraft 5.0 Design File", files::TDesignFileStatus::kFailed}, // blanks: no header after it
        {"VelMora Lumo Craft 6 Design File", files::TDesignFileStatus::kFailed},
        {"Velmora Lumo Craft 7 Design File", files::TDesignFileStatus::kFailed}, // no container after it
        {"velmora", files::TDesignFileStatus::kFailed},                          // too short for a version
    };
    for (const Case& c : cases) {
        // Every head but the short one gets 300 blanks after it, so it fails because of what
        // follows, not because of its length.
        const QByteArray bytes = c.head == "velmora" ? c.head : c.head + padding;
        files::TDesignFileRead read = files::ReadDesignFile(fileWith(bytes), {}, {});
        EXPECT_EQ(read.Status, c.status) << c.head.toStdString();
    }
    // Format detection ignores letter case: an all-caps 5.0 head gives kOlder7 and a lowercase 6
    // head gives kVersion6.
    EXPECT_EQ(files::DesignFileFormatOf("VELMORALumoCraft 5.0 Design File"),
              files::TDesignFileFormat::kOlder7);
    EXPECT_EQ(files::DesignFileFormatOf("velmora lumo craft 6 design file"),
              files::TDesignFileFormat::kVersion6);
}

TEST(DesignFile, ANewerVersionIsOpenedOnlyWhenTheUserAgrees) {
    QTemporaryDir dir;
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(Rect(host, 40, 10001));
    QByteArray bytes = LinkedContainer(host, objects);
    bytes[48] = char(0x30); // version 304
    const QString path = dir.filePath(QStringLiteral("newer.dgo"));
    WriteFile(path, bytes);
    files::TDesignBlockReadOptions options;
    options.Objects = ReadOptions(host);
    std::vector<std::uint16_t> asked;
    // Records each version the user is asked about and declines it.
    auto no = [&](std::uint16_t v) {
        asked.push_back(v);
        return false;
    };
    EXPECT_EQ(files::ReadDesignFile(path, options, no).Status, files::TDesignFileStatus::kDeclined);
    // The question is asked once, with the file's version.
    EXPECT_EQ(asked, std::vector<std::uint16_t>{304});
    EXPECT_EQ(files::ReadDesignFile(path, options, [](std::uint16_t) { return true; }).Status,
              files::TDesignFileStatus::kLoaded);
}

TEST(DesignFile, AContainerWithoutAVersionWordReadsAsItsVersionSays) {
    // No version word at 48: the program version text there is 99 bytes long, so the file reads as
    // version 99: a header without the mixed-label fields, an object stream without a version
    // word, text parts without the style byte (the layout a version-300 writer gives).
    TestHost host;
    // A text label whose caption and font size must survive the version-99 read.
    TVLLabel label(&host);
    label.SetObjectBounds(40, 30, 20, 10);
    label.SetCaption(QStringLiteral("버전 99"));
    label.LayerTag = 10001;
    files::TStreamWriteOptions write = WriteOptions(host);
    write.Format.Version = 300;
    // The 32-byte head, 14 blanks and CRLF make the 48-byte header line.
    QByteArray bytes("Velmora Lumo Craft 7 Design File");
    bytes += QByteArray(14, ' ') + "\r\n";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::Append);
    platform::BinWriter w(buffer);
    // The int32 length and 99 bytes of version text; with no version word there, 99 becomes the
    // file's version.
    w.i32(99);
    w.bytes(QByteArray(99, '7'));
    // The part count of a linked design, then the block: its kind byte 1, the header at version 99
    // and the stream at 300.
    w.i32(files::kDataLinkedPartCount);
    w.u8(1);
    files::TDesignHeader header = TwoByTwoHeader();
    header.DataFileName = QStringLiteral("/data/addresses.csv");
    files::WriteDesignHeader(w, header, 99);
    ASSERT_TRUE(files::WriteObjectStream(buffer, {{&label}, {}}, write));
    // The int32 and the 256-byte index that end the container.
    w.i32(256);
    w.bytes(QByteArray(256, ' '));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ver99_noword.dgo"));
    WriteFile(path, bytes);

    files::TDesignBlockReadOptions options;
    options.Objects = ReadOptions(host);
    const files::TDesignFileRead read = files::ReadDesignFile(path, options, {});
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    EXPECT_EQ(read.Version, 99);
    EXPECT_EQ(read.Block.Header.DataFileName, header.DataFileName);
    ASSERT_EQ(read.Block.Objects.Objects.size(), 1u);
    const auto* readLabel = dynamic_cast<const TVLLabel*>(read.Block.Objects.Objects[0].get());
    ASSERT_NE(readLabel, nullptr);
    EXPECT_EQ(readLabel->Caption, label.Caption);
    // The font size comes back although this layout has no style byte.
    EXPECT_EQ(readLabel->Font().size(), label.Font().size());

    // A per-label design of that version: its label's stream, without a version word either, comes
    // back in the current layout.
    const QByteArray stream = files::ObjectStreamBytes({{&label}, {}}, write);
    // The same version-300 stream as a per-label entry of a version-99 block.
    const QByteArray block = BlockWithEntry(1, static_cast<std::int32_t>(stream.size()), stream, 99);
    files::TDesignBlockReadOptions perLabel;
    perLabel.Version = 99;
    perLabel.Objects = ReadOptions(host);
    const files::TDesignBlockRead labels = files::ReadDesignBlock(block, perLabel);
    ASSERT_TRUE(labels.Ok) << labels.Error.toStdString();
    ASSERT_EQ(labels.Labels.size(), 1u);
    // The stored entry reads with the current default options.
    const files::TStreamRead current = files::ReadObjectStream(labels.Labels[0].Stream, ReadOptions(host));
    ASSERT_TRUE(current.Ok) << current.Error.toStdString();
    ASSERT_EQ(current.Stream.Objects.size(), 1u);
    EXPECT_EQ(dynamic_cast<const TVLLabel&>(*current.Stream.Objects[0]).Caption, label.Caption);
}

} // namespace

namespace {

TEST(DesignBlock, WritesThatFailAreReported) {
    files::TDesignBlockSource source;
    source.Header = TwoByTwoHeader();
    // One entry for label 0, holding the two-byte stream.
    source.Labels.push_back({0, QByteArray::fromHex("2F01")});
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    QString error;
    // A read-only buffer refuses the write, and the block writer reports it with a message.
    EXPECT_FALSE(files::WriteDesignBlock(readOnly, source, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(files::WriteDesignContainer(readOnly, QStringLiteral("7"), source, &error));
    // Kind 0 is refused even on a writable buffer.
    source.DesignKind = 0;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    EXPECT_FALSE(files::WriteDesignBlock(out, source, &error));
}

TEST_F(PerLabelDesign, LabelFilesAreAlwaysWrittenInTheCurrentLayout) {
    files::TStreamWriteOptions old = WriteOptions(host);
    old.Format.Version = 300; // the version of an older design that was opened
    QString error;
    // SaveLayerToLabelFile is given the old version, yet the file starts with the current stream's
    // leading bytes.
    ASSERT_TRUE(files::SaveLayerToLabelFile(store, 1, Surface(label1), -2, old, &error))
        << error.toStdString();
    const std::optional<QByteArray> file = files::ReadLabelFile(store, 1);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->left(2), QByteArray::fromHex("2F01"));
    files::TStreamReadOptions read = ReadOptions(host);
    read.Format.Version = 300;
    files::TStreamRead loaded = files::LoadLabelFile(store, 1, read);
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    // Only label 1's two objects are in its file, not the common one that the surface also holds.
    EXPECT_EQ(loaded.Stream.Objects.size(), 2u);
}

TEST(DesignHeader, InvalidCodePageBytesAreReplacedAndReadingGoesOn) {
    files::TDesignHeader header = TwoByTwoHeader();
    QByteArray bytes = HeaderBytes(header, 303);
    // The brand "Velmora" becomes a lead byte with a blank where its trail byte belongs.
    bytes.replace(4, 7, QByteArray::fromHex("B0") + " lmora");
    files::TDesignHeader read;
    QString error;
    // The broken pair becomes a replacement character, and every later field still reads.
    ASSERT_TRUE(ReadHeader(bytes, 303, read, error)) << error.toStdString();
    EXPECT_TRUE(read.SheetBrand.contains(QChar(0xFFFD))) << read.SheetBrand.toStdString();
    EXPECT_EQ(read.SheetDescription, header.SheetDescription);
    EXPECT_EQ(read.Info, header.Info);
}

} // namespace

namespace {

TEST(LabelKinds, TheListIsSizedByTheSheetAndNeverIndexedPastItsEnd) {
    std::vector<bool> kinds = files::NewLabelKinds(4);
    EXPECT_EQ(kinds.size(), 4u);
    for (int label : {-1, 0, 5, 501}) {
        // Labels count from 1, so -1, 0, 5 and 501 are ignored by the setter and read back false.
        files::SetLabelKindCurrent(kinds, label);
        EXPECT_FALSE(files::LabelKindCurrent(kinds, label));
    }
    files::SetLabelKindCurrent(kinds, 4);
    EXPECT_TRUE(files::LabelKindCurrent(kinds, 4));
    // Label 4 is the last slot, index 3.
    EXPECT_EQ(kinds, (std::vector<bool>{false, false, false, true}));
    // A huge count is held to 500 entries; a negative one gives none.
    EXPECT_EQ(files::NewLabelKinds(100000).size(), 500u);
    EXPECT_TRUE(files::NewLabelKinds(-3).empty());
}

} // namespace
