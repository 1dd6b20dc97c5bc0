// The stream level: version word, kinds that end the read, truncation, groups and their ids,
// reading into a list, layers.
#include "files/groupmap.h"
#include "files/objectstream.h"
#include "files/tests/streamtesting.h"
#include "objects/factory.h"
#include "objects/line.h"
#include "objects/rect.h"

#include <cmath>

using namespace filestest;

namespace {

std::unique_ptr<TVLGraphic> MakeRect(TestHost& host, long double left, int groupId, int layerTag = 10001) {
    auto rect = std::make_unique<TVLRect>(&host);
    rect->SetObjectBounds(left, 30, 20, 10);
    rect->GroupId = groupId;
    rect->LayerTag = layerTag;
    return rect;
}

QByteArray StreamOf(TestHost& host, const std::vector<std::unique_ptr<TVLGraphic>>& objects,
                    std::vector<files::TGroupRecord> groups = {}, std::uint16_t version = 303) {
    files::TStreamWriteOptions options = WriteOptions(host);
    options.Format.Version = version;
    QString error;
    const QByteArray bytes =
        files::ObjectStreamBytes({Pointers(objects), std::move(groups)}, options, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
    return bytes;
}

TEST(ObjectStream, StartsWithTheVersionWordAndReadsStreamsWithoutOne) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 15, 0));
    const QByteArray current = StreamOf(host, objects);
    EXPECT_EQ(current.left(2), QByteArray::fromHex("2F01"));
    // Written at 301: no version word, the stream starts with the kind byte.
    const QByteArray older = StreamOf(host, objects, {}, 301);
    EXPECT_EQ(older, current.mid(2));
    files::TStreamReadOptions options = ReadOptions(host);
    options.Format.Version = 301;
    files::TStreamRead read = files::ReadObjectStream(older, options);
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    EXPECT_FALSE(read.Stream.HasVersionWord);
    ASSERT_EQ(read.Stream.Objects.size(), 1u);
    EXPECT_EQ(read.Stream.Objects[0]->ObjectLeft(), 15.0L);
}

// A byte of a kind that has no record, between two records, is passed over and the reading goes on
// with the next byte: never written (arrow, clip art, rounded rectangle, 2-D barcode, calendar clip
// art), not objects, or past the last kind; in a stream with its version word and in one without.
TEST(ObjectStream, KindsWithoutARecordArePassedOver) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 15, 0));
    const QByteArray good = StreamOf(host, objects);
    const QByteArray record = good.mid(2);
    for (std::uint8_t kind : {3, 12, 13, 16, 17, 23, 24, 26, 27, 99, 255}) {
        for (const bool versionWord : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (versionWord ? " after the version word" : " at 301"));
            files::TStreamReadOptions options = ReadOptions(host);
            if (!versionWord) options.Format.Version = 301;
            const QByteArray head = versionWord ? good.left(2) : QByteArray();
            const std::pair<QByteArray, std::size_t> cases[] = {{head + record + char(kind) + record, 2},
                                                                {head + char(kind) + record, 1},
                                                                {head + record + char(kind) + char(kind), 1}};
            for (const auto& [stream, rects] : cases) {
                files::TStreamRead read = files::ReadObjectStream(stream, options);
                ASSERT_TRUE(read.Ok) << read.Error.toStdString();
                ASSERT_EQ(read.Stream.Objects.size(), rects);
                for (const auto& object : read.Stream.Objects) {
                    EXPECT_EQ(object->ObjectType(), otRect);
                    EXPECT_EQ(object->ObjectLeft(), 15.0L);
                }
            }
        }
    }
    // Bytes that all name no record are no stream; a record cut short after such a byte still fails
    // whole.
    for (const QByteArray& none : {QByteArray("nothing"), good.left(2) + char(26), QByteArray(1, char(3))}) {
        files::TStreamRead read = files::ReadObjectStream(none, ReadOptions(host));
        EXPECT_FALSE(read.Ok) << none.toHex().constData();
        EXPECT_TRUE(read.Error.contains(QStringLiteral("starts an object record"))) << read.Error.toStdString();
    }
    files::TStreamRead cut = files::ReadObjectStream(good + char(26) + record.left(9), ReadOptions(host));
    EXPECT_FALSE(cut.Ok);
    EXPECT_TRUE(cut.Stream.Objects.empty());
}

TEST(ObjectStream, AKindWhoseClassDoesNotExistYetIsNamed) {
    std::uint8_t missing = 0;
    for (std::uint8_t kind = 0; kind < otSheet && !missing; ++kind)
        if (files::IsRecordKind(kind) && !objects::CreateGraphic(static_cast<TObjectType>(kind), nullptr))
            missing = kind;
    if (!missing) GTEST_SKIP() << "every kind has its class";
    TestHost host;
    files::TStreamRead read = files::ReadObjectStream(
        QByteArray::fromHex("2F01") + char(missing) + QByteArray(200, 0), ReadOptions(host));
    EXPECT_FALSE(read.Ok);
    EXPECT_TRUE(read.Error.contains(files::ObjectKindName(missing))) << read.Error.toStdString();
}

TEST(ObjectStream, PreviousGenerationStreamsAreReadInTheirLayout) {
    // Their version word tells them apart: after it an empty stream reads, and a record cut short
    // fails as in any stream.
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 15, 4));
    const QByteArray current = StreamOf(host, objects, {});
    for (std::uint16_t version : {200, 220, 222}) {
        QByteArray stream(2, 0);
        stream[0] = char(version & 0xFF);
        files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
        EXPECT_TRUE(read.Ok) << version;
        EXPECT_FALSE(read.Stream.HasVersionWord) << version;
        read = files::ReadObjectStream(stream + current.mid(2) + QByteArray(1, char(otLabel)),
                                       ReadOptions(host));
        EXPECT_FALSE(read.Ok) << version;
    }
}

TEST(ObjectStream, EveryPrefixEitherEndsBetweenRecordsOrFailsCleanly) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 15, 4));
    auto line = std::make_unique<TVLLine>(&host);
    line->SetObjectBounds(10, 20, 30, 40);
    line->GroupId = 4;
    objects.push_back(std::move(line));
    const QByteArray stream = StreamOf(host, objects, {{{4, 0}}});
    // Record boundaries: after the version word, after each object, after the group record.
    std::vector<std::unique_ptr<TVLGraphic>> one;
    one.push_back(MakeRect(host, 15, 4));
    const qsizetype afterRect = StreamOf(host, one).size();
    const qsizetype afterLine = stream.size() - 13; // the group record: kind, count, one pair
    for (qsizetype n = 0; n < stream.size(); ++n) {
        files::TStreamRead read = files::ReadObjectStream(stream.left(n), ReadOptions(host));
        const bool boundary = n == 0 || n == 2 || n == afterRect || n == afterLine;
        EXPECT_EQ(read.Ok, boundary) << "prefix " << n << ": " << read.Error.toStdString();
        if (!read.Ok) {
            EXPECT_TRUE(read.Stream.Objects.empty());
            EXPECT_FALSE(read.Error.isEmpty());
        }
    }
    EXPECT_TRUE(files::ReadObjectStream(stream, ReadOptions(host)).Ok);
}

TEST(ObjectStream, NestedGroupsReadTwiceGetNewIdsAndTheirMembers) {
    TestHost host;
    // Objects 0 and 1 in group 5, nested in group 9, which also holds object 2.
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 5));
    objects.push_back(MakeRect(host, 20, 5));
    objects.push_back(MakeRect(host, 30, 9));
    const QByteArray clip = StreamOf(host, objects, {{{5, 9}, {9, 0}}});

    int counter = 7; // the design already handed out ids 1 to 7
    std::vector<int> ids;
    for (int copy = 0; copy < 2; ++copy) {
        files::TStreamRead read = files::ReadObjectStream(clip, ReadOptions(host));
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();
        std::vector<files::TLoadedGroup> groups = files::MapStreamGroups(read.Stream, counter);
        ASSERT_EQ(groups.size(), 2u);
        const files::TLoadedGroup& inner = groups[0];
        const files::TLoadedGroup& outer = groups[1];
        EXPECT_EQ(inner.ParentId, outer.GroupId);
        EXPECT_EQ(outer.ParentId, 0);
        EXPECT_EQ(inner.Objects,
                  (std::vector<TVLGraphic*>{read.Stream.Objects[0].get(), read.Stream.Objects[1].get()}));
        EXPECT_EQ(outer.Objects, std::vector<TVLGraphic*>{read.Stream.Objects[2].get()});
        EXPECT_EQ(outer.Groups, std::vector<std::size_t>{0});
        EXPECT_EQ(read.Stream.Objects[0]->GroupId, inner.GroupId);
        ids.push_back(inner.GroupId);
        ids.push_back(outer.GroupId);
    }
    EXPECT_EQ(ids, (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(counter, 11);
}

TEST(ObjectStream, GroupRecordsThatAreNoTreeAreRefused) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 5));
    const std::vector<files::TGroupRecord> bad[] = {
        {{{5, 5}}},           // its own parent
        {{{5, 9}, {9, 5}}},   // a cycle
        {{{9, 0}, {5, 9}}},   // the parent before the nested group
        {{{5, 0}}, {{5, 0}}}, // one id twice
        {{{0, 0}}},           // id 0
        {{{5, 77}}},          // a parent the record does not hold
    };
    for (const auto& groups : bad) {
        files::TStreamRead read = files::ReadObjectStream(StreamOf(host, objects, groups), ReadOptions(host));
        EXPECT_FALSE(read.Ok);
        EXPECT_TRUE(read.Stream.Objects.empty());
    }
    // Counts beyond the bytes left, or below 0.
    const QByteArray head = StreamOf(host, objects);
    for (const char* count : {"19FFFFFFFF", "19FFFFFF7F", "1902000000"}) {
        files::TStreamRead read =
            files::ReadObjectStream(head + QByteArray::fromHex(count) + QByteArray(8, 1), ReadOptions(host));
        EXPECT_FALSE(read.Ok) << count;
    }
}

TEST(ObjectStream, GroupsKeepTheirMembersInStreamAndRecordOrder) {
    TestHost host;
    // One record: 3 and 4 directly in 9, 5 in 4, 9 in nothing; the second record is group 20 alone.
    // Objects interleave the groups, so members must come in z-order.
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    for (const int group : {9, 5, 3, 9, 20, 4, 5, 0, 3}) objects.push_back(MakeRect(host, 10, group));
    const QByteArray clip = StreamOf(host, objects, {{{5, 4}, {3, 9}, {4, 9}, {9, 0}}, {{20, 0}}});
    files::TStreamRead read = files::ReadObjectStream(clip, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    int counter = 0;
    const std::vector<files::TLoadedGroup> groups = files::MapStreamGroups(read.Stream, counter);
    // New ids follow the objects first: 9 -> 1, 5 -> 2, 3 -> 3, 20 -> 4, 4 -> 5.
    struct Expected {
        int id;
        int parent;
        std::vector<std::size_t> objects;
        std::vector<std::size_t> groups;
    };
    const Expected expected[] = {
        {2, 5, {1, 6}, {}}, {3, 1, {2, 8}, {}}, {5, 1, {5}, {0}}, {1, 0, {0, 3}, {1, 2}}, {4, 0, {4}, {}},
    };
    ASSERT_EQ(groups.size(), std::size(expected));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i].GroupId, expected[i].id);
        EXPECT_EQ(groups[i].ParentId, expected[i].parent);
        std::vector<TVLGraphic*> members;
        for (const std::size_t object : expected[i].objects)
            members.push_back(read.Stream.Objects[object].get());
        EXPECT_EQ(groups[i].Objects, members);
        EXPECT_EQ(groups[i].Groups, expected[i].groups);
    }
    EXPECT_EQ(read.Stream.Objects[7]->GroupId, 0);
    EXPECT_EQ(counter, 5);
}

TEST(ObjectStream, TheFirstFaultOfAGroupRecordIsTheOneReported) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 5));
    const struct {
        std::vector<files::TGroupRecord> groups;
        const char* error;
    } cases[] = {
        // A parent missing before a later id given twice, and the other way round.
        {{{{5, 77}, {6, 0}, {6, 0}}}, "group 5 names parent 77, which the record does not hold after it"},
        {{{{6, 0}, {6, 0}, {5, 77}}}, "group id 6 is 0 or given twice"},
        // The parent is listed after it, but only as a parent of another pair.
        {{{{5, 9}, {8, 9}}}, "group 5 names parent 9, which the record does not hold after it"},
        // A parent in an earlier record is not in this one.
        {{{{9, 0}}, {{5, 9}}}, "group 5 names parent 9, which the record does not hold after it"},
        {{{{9, 0}}, {{5, 0}, {9, 0}}}, "group id 9 is 0 or given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const files::TStreamRead read =
            files::ReadObjectStream(StreamOf(host, objects, c.groups), ReadOptions(host));
        EXPECT_FALSE(read.Ok);
        EXPECT_EQ(read.Error, QString::fromLatin1(c.error));
    }
}

// A chain of groups each nested in the next, innermost first, as a record lists it.
files::TGroupRecord Chain(std::int32_t levels, std::int32_t firstId = 1) {
    files::TGroupRecord record;
    for (std::int32_t i = 0; i + 1 < levels; ++i) record.push_back({firstId + i, firstId + i + 1});
    record.push_back({firstId + levels - 1, 0});
    return record;
}

// Groups nest as deep as the designer groups and no deeper: a chain of the limit reads, one
// level more is refused as any other fault of a record, however far beyond it goes; a wide record
// is not deep.
TEST(ObjectStream, GroupsNestedDeeperThanTheLimitAreRefused) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 1));
    const std::int32_t limit = files::kMaxGroupNesting;
    files::TGroupRecord wide;
    for (std::int32_t id = 2; id <= 50000; ++id) wide.push_back({id, 1});
    wide.push_back({1, 0});
    const struct {
        const char* name;
        std::vector<files::TGroupRecord> groups;
        const char* error; // null: read
    } cases[] = {
        {"at the limit", {Chain(limit)}, nullptr},
        {"two records at the limit", {Chain(limit), Chain(limit, limit + 1)}, nullptr},
        {"one wide record", {wide}, nullptr},
        {"one level more", {Chain(limit + 1)}, "group 1 is nested deeper than 1000 groups"},
        {"a chain of 200,000", {Chain(200000)}, "group 199000 is nested deeper than 1000 groups"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files::TStreamRead read =
            files::ReadObjectStream(StreamOf(host, objects, c.groups), ReadOptions(host));
        if (c.error == nullptr) {
            ASSERT_TRUE(read.Ok) << read.Error.toStdString();
            int counter = 0;
            EXPECT_EQ(files::MapStreamGroups(read.Stream, counter).size(),
                      c.groups.size() == 1 ? c.groups[0].size() : 2u * limit);
        } else {
            EXPECT_FALSE(read.Ok);
            EXPECT_EQ(read.Error, QString::fromLatin1(c.error));
        }
    }
}

TEST(ObjectStream, AnObjectWhoseGroupHasNoRecordIsInNoGroup) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 5));
    files::TStreamRead read = files::ReadObjectStream(StreamOf(host, objects), ReadOptions(host));
    ASSERT_TRUE(read.Ok);
    int counter = 0;
    EXPECT_TRUE(files::MapStreamGroups(read.Stream, counter).empty());
    EXPECT_EQ(read.Stream.Objects[0]->GroupId, 0);
}

TEST(ObjectStream, IntoAListGroupIdsAreDroppedAndAGroupRecordEndsTheRead) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 5, 3));
    QByteArray stream = StreamOf(host, objects, {{{5, 0}}});
    stream += stream.mid(2); // an object after the group record is not read into a list
    files::TStreamReadOptions list = ReadOptions(host);
    list.Live = false;
    files::TStreamRead read = files::ReadObjectStream(stream, list);
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    ASSERT_EQ(read.Stream.Objects.size(), 1u);
    EXPECT_EQ(read.Stream.Objects[0]->GroupId, 0);
    EXPECT_EQ(read.Stream.Objects[0]->LayerTag, 3);
    EXPECT_TRUE(read.Stream.Groups.empty());

    files::TStreamReadOptions live = ReadOptions(host);
    live.LayerTagBase = 1;
    read = files::ReadObjectStream(StreamOf(host, objects, {{{5, 0}}}), live);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Stream.Objects[0]->LayerTag, 1);
    EXPECT_EQ(read.Stream.Objects[0]->GroupId, 5);
}

TEST(ObjectStream, HostileValuesAreTamed) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    objects.push_back(MakeRect(host, 10, 0));
    QByteArray stream = StreamOf(host, objects);
    // After the version word and the kind byte: left offset, top offset, width, height (10 bytes
    // each), brush colour and style, pen colour and style.
    stream.replace(3, 10, QByteArray::fromHex("00000000000000C0FF7F"));  // NaN
    stream.replace(23, 10, QByteArray::fromHex("0000000000000080FF7F")); // +infinity
    stream[47] = 9;                                                      // past bsDiagCross
    stream[52] = 7;                                                      // past psInsideFrame
    files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    const TVLGraphic& rect = *read.Stream.Objects[0];
    EXPECT_TRUE(std::isfinite(rect.ObjectLeft()));
    EXPECT_TRUE(std::isfinite(rect.ObjectWidth()));
    EXPECT_EQ(rect.Brush().style, platform::bsClear); // the rectangle's own default
    EXPECT_EQ(rect.Pen().Style, platform::psSolid);
}

TEST(ObjectStream, LayersChooseObjectsByTheirTags) {
    TestHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    for (int tag : {1, 10000, 10001, 20000, 0}) objects.push_back(MakeRect(host, 10, 0, tag));
    auto tags = [&](int layer) {
        std::vector<int> result;
        for (const TVLGraphic* o : files::LayerObjects(Pointers(objects), layer))
            result.push_back(o->LayerTag);
        return result;
    };
    EXPECT_EQ(tags(-2), (std::vector<int>{10001, 20000}));
    EXPECT_EQ(tags(-1), (std::vector<int>{1, 10000}));
    EXPECT_EQ(tags(0), (std::vector<int>{1, 10000, 10001, 20000, 0}));
    EXPECT_EQ(tags(20000), (std::vector<int>{20000}));
}

} // namespace
