// Group records in label files: each file takes the records given for its own layer's objects,
// after them; without records it holds the same bytes as ever; printing still reads such a file
// into a list.
#include "files/labelfiles.h"
#include "files/tests/streamtesting.h"
#include "objects/rect.h"

#include <QTemporaryDir>

using namespace filestest;

namespace {

class LabelFileGroups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (auto [left, tag, group] : {std::tuple{12, 10001, 5}, {22, 1, 0}, {32, 10001, 5}}) {
            auto rect = std::make_unique<TVLRect>(&host);
            rect->SetObjectBounds(left, 30, 8, 4);
            rect->LayerTag = tag;
            rect->GroupId = group;
            objects.push_back(std::move(rect));
        }
    }

    QByteArray Stream(int layer, const std::vector<files::TGroupRecord>& groups) const {
        files::TStreamWriteOptions options = WriteOptions(host);
        return files::ObjectStreamBytes({files::LayerObjects(Pointers(objects), layer), groups}, options);
    }

    TestHost host;
    QTemporaryDir dir;
    files::TLabelFolder store{dir.path(), QStringLiteral("00"), 4};
    std::vector<std::unique_ptr<TVLGraphic>> objects;
};

TEST_F(LabelFileGroups, EachFileTakesTheRecordsOfItsLayer) {
    const std::vector<files::TGroupRecord> own{{{5, 0}}};
    std::vector<std::size_t> asked;
    const files::TLayerGroupRecords groupsOf = [&](const std::vector<const TVLGraphic*>& layer) {
        asked.push_back(layer.size());
        return layer.size() == 2 ? own : std::vector<files::TGroupRecord>{};
    };
    QString error;
    ASSERT_TRUE(
        files::SaveLabelTempFiles(store, Pointers(objects), 1, true, groupsOf, WriteOptions(host), &error))
        << error.toStdString();
    EXPECT_EQ(asked, (std::vector<std::size_t>{1, 2})); // the common layer, then the label's own
    EXPECT_EQ(files::ReadLabelFile(store, 0), Stream(-1, {}));
    EXPECT_EQ(files::ReadLabelFile(store, 1), Stream(-2, own));

    files::TStreamRead live = files::LoadLabelFile(store, 1, ReadOptions(host));
    ASSERT_TRUE(live.Ok) << live.Error.toStdString();
    EXPECT_EQ(live.Stream.Groups, own);
    ASSERT_EQ(live.Stream.Objects.size(), 2u);
    EXPECT_EQ(live.Stream.Objects[1]->GroupId, 5);

    // Printing reads the objects into a list and stops at the records.
    files::TStreamRead print = files::ReadLabelObjects(store, 1, true, ReadOptions(host));
    ASSERT_TRUE(print.Ok) << print.Error.toStdString();
    EXPECT_EQ(print.Stream.Objects.size(), 3u);
}

TEST_F(LabelFileGroups, WithoutRecordsTheFileIsTheStreamOfOldAlone) {
    // Written by hand: the version word, then the label's two objects; their group ids stay.
    const QByteArray plain = Stream(-2, {});
    ASSERT_EQ(plain.left(2), QByteArray::fromHex("2f01"));
    QString error;
    for (const files::TLayerGroupRecords& groupsOf :
         {files::TLayerGroupRecords{},
          files::TLayerGroupRecords{[](const auto&) { return std::vector<files::TGroupRecord>{}; }}}) {
        ASSERT_TRUE(files::SaveLayerToLabelFile(store, 2, Pointers(objects), -2, groupsOf, WriteOptions(host),
                                                &error));
        EXPECT_EQ(files::ReadLabelFile(store, 2), plain);
    }
    ASSERT_TRUE(files::SaveLayerToLabelFile(store, 3, Pointers(objects), -2, WriteOptions(host), &error));
    EXPECT_EQ(files::ReadLabelFile(store, 3), plain);
}

} // namespace
