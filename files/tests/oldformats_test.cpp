// Designs of the two earlier generations: fixtures built field by field from their layouts, read
// and checked as the current objects they become, and hostile variants that must fail whole.
#include "files/designfile.h"
#include "files/devicerange.h"
#include "files/recordio.h"
#include "files/tests/calendarfixture.h"
#include "files/tests/streamtesting.h"
#include "files/version5.h"
#include "objects/barcode.h"
#include "objects/barcodesymbology.h"
#include "objects/cddisc.h"
#include "objects/customword.h"
#include "objects/dataobjects.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/table.h"
#include "objects/textcustomlabel.h"
#include "platform/binstream.h"
#include "platform/cp949.h"
#include "testsupport/childtask.h"

#include <QTemporaryDir>
#include <functional>
#include <limits>

using namespace filestest;

namespace {

using Writer = std::function<void(platform::BinWriter&)>;

// ----- The previous generation ("VELMORA LUMO CRAFT 6 DESIGN FILE").

void V6Common(platform::BinWriter& w, std::uint16_t version, long double left, long double top,
              long double width, long double height, std::int32_t group) {
    // Writes the part every version-6 record shares: four 10-byte extended coordinates, brush
    // colour and style, pen colour and style, a pen width of 0.5, a zero byte and the group id.
    // Two optional tails follow, each gated by version. The expectations in ExpectShiftedKinds and
    // Version6GatesFollowTheVersion depend on these exact values.
    for (long double v : {left, top, width, height}) w.extended(v);
    w.i32(0xFFFFFF);
    w.u8(platform::bsSolid);
    w.i32(0x0000FF);
    w.u8(platform::psDash);
    w.extended(0.5L);
    w.u8(0);
    w.i32(group);
    // Only above 142 does the record carry the saved integer 77 and the lock byte. At version 140
    // the reader leaves SavedInt at 0 and Locked false, and ExpectShiftedKinds checks both ways.
    if (version > 142) {
        w.i32(77);
        w.u8(1);
    }
    // The layer tag word exists only from 200 on. At version 140 nothing is written, yet the test
    // still expects 10001 on every object.
    if (version >= 200) w.i32(10001);
}

// A line record starts with its kind byte, then the common part and the direction and arrow
// fields. The left is relative: the reader adds the host label's origin, so left 20 comes back as
// host.label.Left + 20.
void V6Line(platform::BinWriter& w, std::uint16_t version, long double left, std::int32_t group) {
    w.u8(otLine);
    // Every line gets top 5, width 20 and height 10, so the two lines of V6ShiftedKinds differ
    // only in left and group.
    V6Common(w, version, left, 5, 20, 10, group);
    w.u8(ldLTRB);
    w.u8(asNone);
    w.extended(1.0L);
    w.u8(asNone);
    w.extended(1.0L);
}

// A text label record whose field values ExpectShiftedKinds checks one by one. The caption and
// font name are non-Latin, so the string writer and reader must agree on their encoding for the
// captions to compare equal.
void V6Text(platform::BinWriter& w, std::uint16_t version) {
    w.u8(otLabel);
    V6Common(w, version, 30, 40, 50, 10, 0);
    w.string(QStringLiteral("가나다 label"));
    w.u8(1); // AutoSize: text labels load without it
    w.u8(1);
    w.u8(taCenter);
    w.u8(1);
    w.i32(0x00FFFF);
    w.u8(tlCenter);
    // The three wrap fields exist only from 220 on. With them the reader gives WordWrapGubun true,
    // WordWrapBase 2 and RowDist 1.5. At 200 or 140 it gives false, 1 and 0.0.
    if (version >= 220) {
        w.u8(1);
        w.i32(2);
        w.extended(1.5L);
    }
    // The font comes last: name, size 14, colour, and the bold and italic style bits.
    w.string(QStringLiteral("굴림"));
    w.u8(14);
    w.i32(0x123456);
    w.u8(platform::fsBold | platform::fsItalic);
}

// Builds a whole version-6 design: signature, CR LF word, version word, kind byte, header, then
// the body the caller writes. Kind 1 reads back as kSingleDesignKind, as does a file too old to
// carry a kind byte. The label-stream tests pass 3, and the refusal test passes 9.
QByteArray V6File(std::uint16_t version, const Writer& body, std::uint8_t kind = 1) {
    return FixtureBytes([&](platform::BinWriter& w) {
        QByteArray head = "VELMORA LUMO CRAFT 6 DESIGN FILE";
        // The signature is padded to 46 bytes, so the CR LF word ends at offset 48 and the version
        // word starts there. Version6WordBelow100IsNoVersion relies on that offset.
        head += QByteArray(46 - head.size(), ' ');
        w.bytes(head);
        w.u16(0x0A0D);
        // Below 100 no version word is written, so whatever the header writes first sits at offset
        // 48 instead.
        if (version >= 100) w.u16(version);
        // The kind byte is written only for versions above 199, so a version-140 file goes
        // straight from the version word to the header.
        if (version > 199) w.u8(kind);
        V6Header(w, version);
        body(w);
    });
}

// The kind codes that generation stored in its ".dgo" designs: from version 222 on, and below it,
// where every code from 13 on lay one lower. Other file kinds stored today's codes.
struct OldCodes {
    // One-byte kind codes, one per record type that V6ShiftedKinds writes, in the order the struct
    // initialisers below list them.
    std::uint8_t GradRect, Disc, Listing, TrackList, CustomWord, Table, Group;
};
// The numbering of ".dgo" designs from version 222 on. Its group code 24 is mapped by
// MapOldKindCode to 23, which KindOfOldCode names otGroupInfo.
constexpr OldCodes kCodes222{15, 16, 17, 18, 19, 20, 24};
// The same codes one lower, as ".dgo" designs before 222 stored them. For example, the gradient
// rectangle is 14 here and 15 in kCodes222.
constexpr OldCodes kCodesBefore222{14, 15, 16, 17, 18, 19, 23};
// Today's enum values, as ".dgn" designs and label streams marked current hold them. The header
// calls today's group code 25, and a ".dgo" reader rejects it.
constexpr OldCodes kTodaysCodes{otGradRect, otCDDisc, otDF, otAutoCD, otCustomWord, otTable, otGroupInfo};

// The split is at 222: 222 and later pick kCodes222, while 221, 200 and 140 all pick
// kCodesBefore222.
const OldCodes& CodesOf(std::uint16_t version) {
    return version >= 222 ? kCodes222 : kCodesBefore222;
}

// After the kind byte and common part come start colour, end colour, direction and precision 32.
// The closing 1 reads back as ShowFrame true.
void V6GradRect(platform::BinWriter& w, std::uint16_t version, std::uint8_t code) {
    w.u8(code);
    V6Common(w, version, 2, 60, 40, 20, 0);
    w.i32(0x0000FF);
    w.i32(0xFF0000);
    w.u8(gdTopToBottom);
    w.i32(32);
    w.u8(1);
}

// A table record writes row and column counts, then one item per row followed by one per column.
void V6Table(platform::BinWriter& w, std::uint16_t version, std::uint8_t code) {
    w.u8(code);
    V6Common(w, version, 4, 62, 60, 30, 0);
    w.i32(2); // rows
    w.i32(3); // columns
    // Five items are written because 2 rows plus 3 columns make 5. ExpectShiftedKinds maps i below
    // 2 to Row(i) and the rest to Col(i - 2). For example, item 2 is column 0: not fixed, size 7,
    // transparent, colour 0x303030.
    for (int i = 0; i < 5; ++i) {
        w.u8(i % 2);
        w.extended(5.0L + i);
        // Only the last item, column 2, is written opaque, so the test sees one Transparent false
        // among the five.
        w.u8(i == 4 ? 0 : 1);
        w.i32(0x101010 * (i + 1));
    }
}

// The custom-word field order differs from the text label's: the word type comes before the
// caption, and angle, rotation, arc direction and guide follow the font.
void V6CustomWord(platform::BinWriter& w, std::uint16_t version, std::uint8_t code) {
    w.u8(code);
    V6Common(w, version, 6, 64, 30, 30, 0);
    w.u8(ctArc);
    w.string(QStringLiteral("둥근 글자"));
    w.u8(0); // AutoSize
    w.u8(1); // WordWrap
    w.u8(taRightJustify);
    w.u8(1); // Transparent
    w.i32(0x00FF00);
    w.u8(tlBottom);
    w.string(QStringLiteral("돋움"));
    w.u8(11);
    w.i32(0x0000AA);
    w.u8(platform::fsUnderline);
    w.i32(45);  // Angle
    w.i32(120); // RotateAngle
    w.u8(cadCCW);
    w.u8(0); // ShowGuide
}

// A disc record has seven extended values and a style byte. Its geometry comes back as stored, not
// offset by the label origin.
void V6Disc(platform::BinWriter& w, std::uint16_t version, std::uint8_t code) {
    w.u8(code);
    V6Common(w, version, 0, 0, 120, 120, 0);
    // In order these are CDLeft, CDTop, CDHeight, CDWidth, CDRWidth, CDRHeight and HoleSize.
    // Height 117 precedes width 116, as the expectations check.
    for (long double v : {1.5L, 2.5L, 117.0L, 116.0L, 3.0L, 4.0L, 41.5L}) w.extended(v);
    w.u8(cdHRoundRect);
}

// A group of two lines, a gradient rectangle, a table, a custom word, a disc outline and a text, as
// a stream of the given version with the given codes.
void V6ShiftedKinds(platform::BinWriter& w, std::uint16_t version, const OldCodes& codes) {
    // The stream begins with its own version word. The three integers after the group code read
    // back as the single group record {7, 0}.
    w.u16(version);
    // Both lines carry group id 7, which is what the trailing group record refers to.
    V6Line(w, version, 0, 7);
    V6Line(w, version, 20, 7);
    // Each coded record takes its kind byte from the numbering passed in, so the same layout can
    // be written with old or today's codes.
    V6GradRect(w, version, codes.GradRect);
    V6Table(w, version, codes.Table);
    V6CustomWord(w, version, codes.CustomWord);
    V6Disc(w, version, codes.Disc);
    V6Text(w, version);
    w.u8(codes.Group);
    w.i32(1);
    w.i32(7);
    w.i32(0);
}

// Each Read writes the bytes to a fresh file in a temporary directory and opens it through
// ReadDesignFile. The extension matters because the reader picks its kind-code numbering by it:
// "dgo" versus "dgn".
class OldFormats : public ::testing::Test {
protected:
    files::TDesignFileRead Read(const QByteArray& bytes, const files::TNewerVersionQuestion& ask = {},
                                const char* extension = "dgo",
                                const std::vector<bool>& labelKindsCurrent = {}) {
        // files_ is incremented before use, so successive reads in one test write design1.dgo,
        // design2.dgn and so on, and no read sees an earlier file.
        const QString path =
            dir.filePath(QStringLiteral("design%1.%2").arg(++files_).arg(QLatin1String(extension)));
        WriteFile(path, bytes);
        files::TDesignBlockReadOptions options;
        // Object options come from the host fixture. Its label origin is what the expected left
        // and top values add to the stored offsets.
        options.Objects = ReadOptions(host);
        // An empty vector, the default, marks no label stream as already holding today's codes.
        options.LabelKindsCurrent = labelKindsCurrent;
        return files::ReadDesignFile(path, options, ask);
    }
    QTemporaryDir dir;
    TestHost host;
    int files_ = 0;
};

// Every field of the objects V6ShiftedKinds writes, as today's objects.
void ExpectShiftedKinds(const std::vector<std::unique_ptr<TVLGraphic>>& objects, const TestHost& host,
                        std::uint16_t version) {
    // Tags every failure with the version, since the checks run once per version.
    SCOPED_TRACE(version);
    // Asserted first so the index accesses below cannot run past the vector.
    ASSERT_EQ(objects.size(), 7u);
    for (int i : {0, 1}) {
        const auto* line = dynamic_cast<const TVLLine*>(objects[std::size_t(i)].get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GroupId, 7);
        EXPECT_EQ(line->LineDirection, ldLTRB);
        // Stored lefts 0 and 20 become the host label's left plus 0 and plus 20. The top likewise
        // adds 5.
        EXPECT_EQ(line->ObjectLeft(), host.label.Left + 20 * i);
        EXPECT_EQ(line->ObjectTop(), host.label.Top + 5);
        EXPECT_EQ(line->ObjectWidth(), 20.0L);
        EXPECT_EQ(line->Pen().Style, platform::psDash);
        EXPECT_EQ(line->Pen().Color, 0x0000FF);
        EXPECT_EQ(line->PenWidth(), 0.5L);
        EXPECT_EQ(line->Brush().color, 0xFFFFFF);
        // The saved integer and lock exist only above 142, so version 140 reads 0 and false.
        EXPECT_EQ(line->SavedInt, version > 142 ? 77 : 0);
        EXPECT_EQ(line->Locked, version > 142);
    }
    const auto* grad = dynamic_cast<const TVLGradRect*>(objects[2].get());
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(grad->ObjectLeft(), host.label.Left + 2);
    EXPECT_EQ(grad->ObjectTop(), host.label.Top + 60);
    EXPECT_EQ(grad->ObjectHeight(), 20.0L);
    EXPECT_EQ(grad->StartColor(), 0x0000FF);
    EXPECT_EQ(grad->EndColor(), 0xFF0000);
    EXPECT_EQ(grad->Direction(), gdTopToBottom);
    EXPECT_EQ(grad->Precision(), 32);
    EXPECT_TRUE(grad->ShowFrame());

    const auto* table = dynamic_cast<const TVLTable*>(objects[3].get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ObjectWidth(), 60.0L);
    ASSERT_EQ(table->RowCount(), 2);
    ASSERT_EQ(table->ColCount(), 3);
    for (int i = 0; i < 5; ++i) {
        // The first two items are rows, the remaining three are columns, in the order V6Table
        // wrote them.
        const TVLTableItem& item = i < 2 ? table->TableList().Row(i) : table->TableList().Col(i - 2);
        EXPECT_EQ(item.Fixed, i % 2 == 1) << i;
        EXPECT_EQ(item.Size, 5.0L + i) << i;
        EXPECT_EQ(item.Transparent, i != 4) << i;
        EXPECT_EQ(item.Color, static_cast<platform::TColor>(0x101010 * (i + 1))) << i;
    }

    const auto* word = dynamic_cast<const TVLCustomWord*>(objects[4].get());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Caption, QStringLiteral("둥근 글자"));
    EXPECT_EQ(word->CustomWordType, ctArc);
    EXPECT_EQ(word->Angle, 45);
    EXPECT_EQ(word->RotateAngle, 120);
    EXPECT_EQ(word->CWArcDirection, cadCCW);
    EXPECT_FALSE(word->ShowGuide);
    EXPECT_TRUE(word->WordWrap);
    EXPECT_EQ(word->Alignment, taRightJustify);
    EXPECT_TRUE(word->Transparent);
    EXPECT_EQ(word->Color, 0x00FF00);
    EXPECT_EQ(word->Layout, tlBottom);
    EXPECT_EQ(word->Font().name, QStringLiteral("돋움"));
    EXPECT_EQ(word->Font().size(), 11);
    EXPECT_EQ(word->Font().color, 0x0000AA);
    EXPECT_EQ(word->Font().style, platform::fsUnderline);
    // No record field sets this style, so it keeps vlfsNone.
    EXPECT_EQ(word->VLFontStyle, vlfsNone);

    const auto* disc = dynamic_cast<const TVLCDDisc*>(objects[5].get());
    ASSERT_NE(disc, nullptr);
    // The disc's inner geometry is compared with the raw stored values, without the label origin
    // added.
    EXPECT_EQ(disc->CDLeft(), 1.5L);
    EXPECT_EQ(disc->CDTop(), 2.5L);
    EXPECT_EQ(disc->CDHeight(), 117.0L);
    EXPECT_EQ(disc->CDWidth(), 116.0L);
    EXPECT_EQ(disc->CDRWidth(), 3.0L);
    EXPECT_EQ(disc->CDRHeight(), 4.0L);
    EXPECT_EQ(disc->HoleSize(), 41.5L);
    EXPECT_EQ(disc->CDStyle(), cdHRoundRect);

    const auto* text = dynamic_cast<const TVLCustomLabel*>(objects[6].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ObjectType(), otLabel);
    EXPECT_EQ(text->GroupId, 0);
    EXPECT_EQ(text->Caption, QStringLiteral("가나다 label"));
    EXPECT_FALSE(text->AutoSize);
    EXPECT_EQ(text->Alignment, taCenter);
    EXPECT_EQ(text->Layout, tlCenter);
    // All three wrap fields flip together at 220, matching the gate in V6Text.
    EXPECT_EQ(text->WordWrapGubun, version >= 220);
    EXPECT_EQ(text->WordWrapBase, version >= 220 ? 2 : 1);
    EXPECT_EQ(text->RowDist, version >= 220 ? 1.5L : 0.0L);
    EXPECT_EQ(text->Font().name, QStringLiteral("굴림"));
    EXPECT_EQ(text->Font().size(), 14);
    EXPECT_EQ(text->Font().color, 0x123456);
    EXPECT_EQ(text->Font().style, platform::fsBold | platform::fsItalic);
}

// Reads one design per numbering: version 222 with its codes and version 140 with the older ones.
// Both must yield the same seven objects, header values and group record.
TEST_F(OldFormats, Version6DesignsOfBothNumberingsReadEveryKind) {
    for (const std::uint16_t version : {std::uint16_t(222), std::uint16_t(140)}) {
        const files::TDesignFileRead read = Read(V6File(
            version, [version](platform::BinWriter& w) { V6ShiftedKinds(w, version, CodesOf(version)); }));
        ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded)
            << version << ": " << read.Error.toStdString();
        EXPECT_EQ(read.Format, files::TDesignFileFormat::kVersion6);
        EXPECT_EQ(read.Version, version);
        EXPECT_EQ(read.Block.DesignKind, files::kSingleDesignKind);
        const files::TDesignHeader& h = read.Block.Header;
        EXPECT_EQ(h.SheetLabelName, QStringLiteral("7392"));
        // LabelGubun is read from 150 on. At 140 the reader supplies "Labels".
        EXPECT_EQ(h.Info.LabelGubun, version >= 150 ? QStringLiteral("CD") : QStringLiteral("Labels"));
        EXPECT_EQ(h.Info.LabelCols, 2);
        EXPECT_EQ(h.Info.ClipAdjustY, -0.5L);
        EXPECT_EQ(h.Info.ProtectCode, QStringLiteral("1234567890"));
        EXPECT_EQ(h.DataCaption, QStringLiteral("주소록"));
        ExpectShiftedKinds(read.Block.Objects.Objects, host, version);
        // Stored from 200 on; before, each object keeps the tag it is made with.
        for (const auto& object : read.Block.Objects.Objects) EXPECT_EQ(object->LayerTag, 10001) << version;
        ASSERT_EQ(read.Block.Objects.Groups.size(), 1u) << version;
        // The group record written at the stream's end comes back as {7, 0} under either
        // numbering.
        EXPECT_EQ(read.Block.Objects.Groups[0], (files::TGroupRecord{{7, 0}})) << version;
    }
}

TEST_F(OldFormats, Version6CodesOfOtherFileKindsAreTodays) {
    // A ".dgn" holds today's codes, the group record 25 among them.
    const files::TDesignFileRead read =
        Read(V6File(222, [](platform::BinWriter& w) { V6ShiftedKinds(w, 222, kTodaysCodes); }), {}, "dgn");
    // A ".dgn" holding today's codes loads fully, with the same objects as the ".dgo" cases.
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    ExpectShiftedKinds(read.Block.Objects.Objects, host, 222);
    EXPECT_EQ(read.Block.Objects.Groups.size(), 1u);
    // Each numbering read as the other fails: 24 is no record today, 25 none in a ".dgo".
    const files::TDesignFileRead old =
        Read(V6File(222, [](platform::BinWriter& w) { V6ShiftedKinds(w, 222, kCodes222); }), {}, "dgn");
    // Written in 222 numbering but read as ".dgn", the group code 24 means nothing, and the whole
    // read fails.
    EXPECT_EQ(old.Status, files::TDesignFileStatus::kFailed);
    const files::TDesignFileRead today =
        Read(V6File(222, [](platform::BinWriter& w) { V6ShiftedKinds(w, 222, kTodaysCodes); }), {}, "DGO");
    EXPECT_EQ(today.Status, files::TDesignFileStatus::kFailed);
    // A failed read hands back no objects, not even those read before the bad code.
    EXPECT_TRUE(today.Block.Objects.Objects.empty());
}

TEST_F(OldFormats, OldKindCodesFollowTheTable) {
    struct Case {
        std::uint8_t code;
        std::uint8_t from222;
        std::uint8_t before222;
    };
    // Codes 0 to 12 never change. At 222, 13 to 21 stay as they are, 22 becomes 24, 23 becomes 22,
    // 24 becomes 23, and anything from 25 on becomes 24. At 221, 13 becomes 14 and 20 becomes 21,
    // while 23 stays 23. The high bit is dropped first, so 0x80 | 15 maps like 15.
    const Case cases[] = {{0, 0, 0},     {11, 11, 11},        {12, 12, 12},       {13, 13, 14},
                          {14, 14, 15},  {20, 20, 21},        {21, 21, 22},       {22, 24, 24},
                          {23, 22, 23},  {24, 23, 24},        {25, 24, 24},       {127, 24, 24},
                          {255, 24, 24}, {0x80 | 15, 15, 16}, {0x80 | 24, 23, 24}};
    for (const Case& c : cases) {
        EXPECT_EQ(files::MapOldKindCode(c.code, 222), c.from222) << int(c.code);
        // 221 stands for every version below 222, the last of the older numbering.
        EXPECT_EQ(files::MapOldKindCode(c.code, 221), c.before222) << int(c.code);
    }
    // The kind of each mapped code. Mapped 24, where every code past the known ones lands, is
    // otNone, as are 3, 12, 14, 21 and 22.
    const std::pair<std::uint8_t, TObjectType> kinds[] = {
        {0, otLabel},    {1, otMemo},       {2, otLine},        {3, otNone},      {9, otImage},
        {11, otFxLabel}, {12, otNone},      {14, otNone},       {15, otGradRect}, {16, otCDDisc},
        {17, otDF},      {18, otAutoCD},    {19, otCustomWord}, {20, otTable},    {21, otNone},
        {22, otNone},    {23, otGroupInfo}, {24, otNone}};
    for (const auto& [mapped, kind] : kinds) EXPECT_EQ(files::KindOfOldCode(mapped), kind) << int(mapped);
}

// Reads a version-6 stream directly into a list, with no design file around it. The stream holds a
// line, then a group record, then a text.
TEST_F(OldFormats, Version6ListsReadTheirGroupRecordsOnlyInDgoDesigns) {
    // Read into a list, a ".dgo" stream reads its group record and goes on; other kinds stop there.
    QByteArray stream = FixtureBytes([](platform::BinWriter& w) {
        w.u16(222);
        V6Line(w, 222, 0, 7);
    });
    // The group record's kind byte sits at groupAt, so the second read can swap just that one
    // byte.
    const qsizetype groupAt = stream.size();
    stream += FixtureBytes([](platform::BinWriter& w) {
        w.u8(kCodes222.Group);
        w.i32(1);
        w.i32(7);
        w.i32(0);
        V6Text(w, 222);
    });
    files::TStreamReadOptions list = ReadOptions(host);
    // Live false selects the list read, and Version6 makes the reader use that generation's record
    // layouts.
    list.Live = false;
    list.Format.Version6 = true;
    // With FileKind left at its default, the stream is treated as ".dgo", and the 222 group code
    // is recognised.
    const files::TStreamRead dgo = files::ReadObjectStream(stream, list);
    ASSERT_TRUE(dgo.Ok) << dgo.Error.toStdString();
    EXPECT_EQ(dgo.Stream.Objects.size(), 2u);
    // The group record is read past but kept nowhere, and the line keeps group 0 as written.
    EXPECT_TRUE(dgo.Stream.Groups.empty());
    EXPECT_EQ(dgo.Stream.Objects.at(0)->GroupId, 0);

    // Puts today's group code in its place, as a non-".dgo" stream would hold it.
    stream[groupAt] = char(otGroupInfo);
    list.Format.FileKind = 1;
    const files::TStreamRead other = files::ReadObjectStream(stream, list);
    ASSERT_TRUE(other.Ok) << other.Error.toStdString();
    // For another file kind, reading ends at the group record and still reports Ok. The text after
    // it is never read, leaving only the line.
    EXPECT_EQ(other.Stream.Objects.size(), 1u);
}

TEST_F(OldFormats, Version6LabelStreamsTakeTheirLabelsKindCodes) {
    const QByteArray old =
        FixtureBytes([](platform::BinWriter& w) { V6ShiftedKinds(w, 220, kCodesBefore222); });
    const QByteArray current =
        FixtureBytes([](platform::BinWriter& w) { V6ShiftedKinds(w, 220, kTodaysCodes); });
    // A kind-3 design whose body is a zero word followed by label entries. Labels 0 and 1 carry
    // old-code streams, and label 2 carries a stream with today's codes.
    const QByteArray file = V6File(
        220,
        [&](platform::BinWriter& w) {
            w.u16(0);
            for (const auto& [label, stream] :
                 {std::pair{0, old}, std::pair{1, old}, std::pair{2, current}}) {
                // Each entry is the label number, the stream's byte count and the stream itself.
                // The count has to match exactly for the next entry to start in the right place.
                w.i32(label);
                w.i32(static_cast<std::int32_t>(stream.size()));
                w.bytes(stream);
            }
        },
        3);
    // Label 2's stream was written again with today's codes: its entry says so.
    const files::TDesignFileRead read = Read(file, {}, "dgo", {false, true});
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    ASSERT_EQ(read.Block.Labels.size(), 3u);
    for (const files::TLabelEntry& entry : read.Block.Labels) {
        // Each stored stream is re-read with plain current options. It parses only because the
        // reader stored it back in today's layout, whatever codes it arrived with.
        const files::TStreamRead again = files::ReadObjectStream(entry.Stream, ReadOptions(host));
        ASSERT_TRUE(again.Ok) << entry.Label << ": " << again.Error.toStdString();
        // The rewritten streams keep a leading version word.
        EXPECT_TRUE(again.Stream.HasVersionWord);
        ExpectShiftedKinds(again.Stream.Objects, host, 220);
        EXPECT_EQ(again.Stream.Groups.size(), 1u);
    }
    // Every label of the 2 x 1 sheet now holds today's codes.
    EXPECT_EQ(read.Block.LabelKindsCurrent, (std::vector<bool>{true, true}));
    // Without the entry label 2's codes are taken as old ones, and the 25 of its group is none.
    EXPECT_EQ(Read(file).Status, files::TDesignFileStatus::kFailed);
}

// Writes a single text record at versions 200 and 140. Fields whose gates are closed must come
// back at their defaults without shifting the fields after them.
TEST_F(OldFormats, Version6GatesFollowTheVersion) {
    // Version 200: no wrap fields in the text part. Version 140: no saved integer and lock, no
    // layer tag, no kind byte, no LabelGubun.
    for (const std::uint16_t version : {std::uint16_t(200), std::uint16_t(140)}) {
        const files::TDesignFileRead read = Read(V6File(version, [version](platform::BinWriter& w) {
            w.u16(version);
            V6Text(w, version);
        }));
        ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << version << read.Error.toStdString();
        const auto* text = dynamic_cast<const TVLCustomLabel*>(read.Block.Objects.Objects.at(0).get());
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->WordWrapGubun) << version;
        EXPECT_EQ(text->WordWrapBase, 1) << version;
        EXPECT_EQ(text->RowDist, 0.0L) << version;
        EXPECT_EQ(text->Font().size(), 14) << version;
        // Version 200 is above 142 and 140 is not, so only 200 reads the saved integer 77.
        EXPECT_EQ(text->SavedInt, version > 142 ? 77 : 0) << version;
        EXPECT_EQ(read.Block.Header.Info.LabelGubun,
                  version >= 150 ? QStringLiteral("CD") : QStringLiteral("Labels"));
    }
}

TEST_F(OldFormats, Version6WordBelow100IsNoVersion) {
    // No version word at 48: the header starts there, read with the gates of the smallest versions.
    const QByteArray file = FixtureBytes([](platform::BinWriter& w) {
        QByteArray head = "VELMORA LUMO CRAFT 6 DESIGN FILE";
        w.bytes(head + QByteArray(46 - head.size(), ' '));
        w.u16(0x0A0D);
        w.i32(0); // the first header string is empty, and its count's low word reads as version 0
        w.string(QString());
        w.string(QString());
        w.string(QString());
        w.u8(stRectangle);
        w.string(QStringLiteral("A4"));
        for (int i = 0; i < 4; ++i) w.extended(10.0L);
        for (std::int32_t v : {0, 0, 1, 1}) w.i32(v);
        for (int i = 0; i < 6; ++i) w.extended(1.0L);
        w.string(QString());
        w.u8(hsNone);
        for (int i = 0; i < 6; ++i) w.extended(0.0L);
        w.u8(1);
        for (int i = 0; i < 2; ++i) w.string(QString());
        w.i32(0);
        w.i32(0);
        w.string(QString());
        w.u16(0); // the stream's own version word
    });
    const files::TDesignFileRead read = Read(file);
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    // The reader reports version 0, the value it took from the low word of the first string's
    // count.
    EXPECT_EQ(read.Version, 0);
    // At version 0 the LabelGubun gate is closed, so the default "Labels" is reported.
    EXPECT_EQ(read.Block.Header.Info.LabelGubun, QStringLiteral("Labels"));
    EXPECT_EQ(read.Block.Header.Landscape, 1);
}

TEST_F(OldFormats, Version6LabelStreamsComeBackInTheCurrentLayout) {
    // One version-222 text stream is stored as label 2 of a kind-3 design. The read must hand it
    // back so a current-layout read of Labels[0].Stream parses it.
    const QByteArray stream = FixtureBytes([](platform::BinWriter& w) {
        w.u16(222);
        V6Text(w, 222);
    });
    const files::TDesignFileRead read = Read(V6File(
        222,
        [&](platform::BinWriter& w) {
            w.u16(0);
            w.i32(2);
            w.i32(static_cast<std::int32_t>(stream.size()));
            w.bytes(stream);
        },
        3));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    ASSERT_EQ(read.Block.Labels.size(), 1u);
    files::TStreamReadOptions current = ReadOptions(host);
    const files::TStreamRead again = files::ReadObjectStream(read.Block.Labels[0].Stream, current);
    ASSERT_TRUE(again.Ok) << again.Error.toStdString();
    EXPECT_TRUE(again.Stream.HasVersionWord);
    const auto* text = dynamic_cast<const TVLCustomLabel*>(again.Stream.Objects.at(0).get());
    ASSERT_NE(text, nullptr);
    // The caption surviving the round trip shows the text record's fields were carried over in
    // order.
    EXPECT_EQ(text->Caption, QStringLiteral("가나다 label"));
}

// An early image record: its picture ends at a file position stored before its common part.
QByteArray V6EarlyImage(std::uint16_t version, qint64 origin, const QByteArray& jpeg, qint64 endShift) {
    return FixtureBytes([&](platform::BinWriter& w) {
        w.u16(version);
        w.u8(otImage);
        // picture counts the stream's bytes before the JPEG data at a version of 142 or below.
        // That is 2 for the version word, 1 for kind, 4 for the end word, and 4 × 10 + 4 + 1 + 4 +
        // 1 + 10 + 1 + 4 = 65 for the common part. Another 1 + 4 + 1 goes to picture kind, the 1
        // and clip art, giving 78 bytes.
        const qint64 picture = 2 + 1 + 4 + 4 * 10 + 4 + 1 + 4 + 1 + 10 + 1 + 4 + 1 + 4 + 1;
        // With origin H and the 26-byte picture, the stored end is H + 78 + 26 = H + 104. That
        // falls exactly after the JPEG bytes and before the option bytes, unless endShift moves
        // it.
        w.i32(static_cast<std::int32_t>(origin + picture + jpeg.size() + endShift));
        V6Common(w, version, 1, 2, 30, 20, 0);
        w.u8(kPictureJpeg);
        w.i32(1);
        w.u8(1); // clip art (version 120 on)
        w.bytes(jpeg);
        for (const std::uint8_t option : {0, 1, 1, 0, 1}) w.u8(option); // grey scale at half size
    });
}

TEST_F(OldFormats, Version6EarlyImageReadsUpToItsStoredEnd) {
    // The explicit length 26 keeps every byte, including the non-ASCII ones. The reader must hand
    // the data back unchanged, as the Data check below confirms.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 not really a picture", 26);
    // A header with an empty body, whose size is the offset where the image stream starts.
    const QByteArray header = V6File(125, [](platform::BinWriter&) {});
    const QByteArray good = V6EarlyImage(125, header.size(), jpeg, 0);
    const files::TDesignFileRead read = Read(header + good);
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    const auto* image = dynamic_cast<const TVLImage*>(read.Block.Objects.Objects.at(0).get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Picture().Kind(), kPictureJpeg);
    EXPECT_EQ(image->Picture().Data(), jpeg);
    EXPECT_TRUE(image->Picture().JpegOptions().Grayscale);
    EXPECT_TRUE(image->IsClipArt());

    // A shift of -40 puts the stored end at H + 64, before the picture begins. A shift of 1000
    // puts it past the end of the file. Both must fail and yield no objects.
    for (const qint64 shift : {qint64(-40), qint64(1000)}) {
        const files::TDesignFileRead bad = Read(header + V6EarlyImage(125, header.size(), jpeg, shift));
        EXPECT_EQ(bad.Status, files::TDesignFileStatus::kFailed) << shift;
        EXPECT_TRUE(bad.Block.Objects.Objects.empty()) << shift;
    }
}

// A version-100 barcode record. Its layout has no serial-number fields, so the reader must fill
// them in itself.
TEST_F(OldFormats, Version6BarcodeBefore110KeepsItsSerialDefaults) {
    const files::TDesignFileRead read = Read(V6File(100, [](platform::BinWriter& w) {
        w.u16(100);
        w.u8(otBarcode);
        V6Common(w, 100, 3, 4, 40, 15, 0);
        w.u8(dgFixed);
        w.string(QString());
        w.u8(7); // Code 128
        w.string(QStringLiteral("OLD-1"));
        w.boolean(true);
        w.boolean(false);
        w.i32(0xFFFFFF);
        w.i32(0);
        w.string(QStringLiteral("Arial"));
        w.u8(8);
        w.i32(0);
        w.u8(0);
    }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    const auto* barcode = dynamic_cast<const TVLBarcode*>(read.Block.Objects.Objects.at(0).get());
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->BarcodeText, QStringLiteral("OLD-1"));
    EXPECT_EQ(barcode->TypBarCode, 7);
    // Start, end and step all come back as 1, with prefix and suffix empty, because the record
    // could not store them.
    EXPECT_EQ(barcode->StartNo, 1.0L);
    EXPECT_EQ(barcode->EndNo, 1.0L);
    EXPECT_EQ(barcode->StepNo, 1.0L);
    EXPECT_TRUE(barcode->Prefix.isEmpty());
    EXPECT_TRUE(barcode->Suffix.isEmpty());
    // The font size 8 written near the record's end still lands in the font, which shows the
    // shorter layout stayed aligned.
    EXPECT_EQ(barcode->BarcodeFont.size(), 8);
}

TEST_F(OldFormats, Version6NewerOrForeignKindsAreRefused) {
    int asked = 0;
    // Counts how often the reader asks about a newer version, and declines each time.
    const auto decline = [&](std::uint16_t version) {
        ++asked;
        EXPECT_EQ(version, 231);
        return false;
    };
    // 230 loads without calling the question at all.
    EXPECT_EQ(Read(V6File(230, [](platform::BinWriter& w) { w.u16(230); }), decline).Status,
              files::TDesignFileStatus::kLoaded);
    // 231 triggers one question with that version, and the declining answer becomes kDeclined
    // rather than kFailed.
    EXPECT_EQ(Read(V6File(231, [](platform::BinWriter& w) { w.u16(231); }), decline).Status,
              files::TDesignFileStatus::kDeclined);
    // A single call shows the question was asked only for 231.
    EXPECT_EQ(asked, 1);
    // A design kind outside 1 to 5 would open as an empty design: it is an error.
    EXPECT_EQ(Read(V6File(
                       222, [](platform::BinWriter&) {}, 9))
                  .Status,
              files::TDesignFileStatus::kFailed);
}

// A byte that names no record of a version-6 stream, between two records, is passed over and the
// reading goes on with the next byte: the vertical label (22) came later, 3 and 26 are no records,
// and in a ".dgo" design of that generation codes that map to nothing. The design opens whole.
TEST_F(OldFormats, Version6StrayKindBytesArePassedOver) {
    const struct {
        const char* extension;
        std::uint16_t version;
        std::vector<std::uint8_t> strays;
    } cases[] = {
        {"dgn", 222, {otVLabel, 3, 26, 200}},
        {"dgo", 222, {otVLabel, 3, 12, 14, 21, 25, 26}},
        {"dgo", 200, {otVLabel, 3, 12, 13, 25}},
    };
    for (const auto& c : cases)
        for (const std::uint8_t stray : c.strays) {
            SCOPED_TRACE(std::string(c.extension) + " " + std::to_string(c.version) + ": " +
                         std::to_string(stray));
            const files::TDesignFileRead read = Read(V6File(c.version,
                                                            [&](platform::BinWriter& w) {
                                                                // Each design holds a line, a stray byte, a text,
                                                                // then a final stray byte after the last record.
                                                                w.u16(c.version);
                                                                V6Line(w, c.version, 0, 0);
                                                                w.u8(stray);
                                                                V6Text(w, c.version);
                                                                w.u8(stray);
                                                            }),
                                                     {}, c.extension);
            ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
            const auto& objects = read.Block.Objects.Objects;
            // Exactly two objects: no stray byte may produce an object or swallow the text after
            // it.
            ASSERT_EQ(objects.size(), 2u);
            EXPECT_EQ(objects[0]->ObjectType(), otLine);
            const auto* text = dynamic_cast<const TVLCustomLabel*>(objects[1].get());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Caption, QStringLiteral("가나다 label"));
        }
}

// ----- The generation before ("VelmoraLumoCraft 5.0 Design File").

void V5Counted(platform::BinWriter& w, const QByteArray& text) {
    w.i32(static_cast<std::int32_t>(text.size() + 1));
    w.bytes(text);
    w.u8(0);
}

// A colour is three raw bytes: red, green, blue.
void V5Colour(platform::BinWriter& w, int r, int g, int b) {
    w.u8(std::uint8_t(r));
    w.u8(std::uint8_t(g));
    w.u8(std::uint8_t(b));
}

// Writes a whole version-5 header, including the data file name, sheet and label strings, the two
// counts, the sizes in tenths of a millimetre, the colours and the hole values.
// Version5SheetValuesAndShapes checks each value it writes.
void V5Header(platform::BinWriter& w) {
    w.bytes("VelmoraLumoCraft 5.0 Design File");
    w.bytes(QByteArray(5, '\0'));
    w.i32(1);
    V5Counted(w, "C:\\Data\\address.dbf");
    V5Counted(w, "skipped");
    w.bytes(QByteArray(5, '\0'));
    V5Counted(w, "Address labels");
    V5Counted(w, "L-100");
    // By the margin checks, the first count, 2, multiplies the 100 mm width, whatever its trailing
    // comment says.
    w.i32(2);                                                        // LabelRows
    // This count, 5, multiplies the 50 mm height in the bottom-margin check.
    w.i32(5);                                                        // LabelCols
    // In millimetres these are a 100 width, a 50 height, a left margin of 5, a top of 10, gaps of
    // 0 and 2, and a corner of 3. The test expects the last as RoundWidth 3.
    for (std::int32_t v : {1000, 500, 50, 100, 0, 20, 30}) w.i32(v); // tenths of mm
    // 0x1FF, 0x2EE and 0x3DD keep only FF, EE and DD, giving the sheet colour RGB(0xFF, 0xEE,
    // 0xDD).
    for (std::int32_t v : {0x1FF, 0x2EE, 0x3DD}) w.i32(v);           // low bytes are the colour
    // The 40 here and the 10 below are the tenths the test expects back as a 4 mm HoleWidth and a
    // 1 mm HoleRoundHeight.
    w.i32(40);
    for (int i = 0; i < 3; ++i) w.i32(0);
    w.i32(10);
    V5Counted(w, "Label sheet");
    w.i32(1);
    w.i32(0);
    w.i32(0);
}

// Every version-5 record starts with its rectangle in tenths of a millimetre and then its kind.
// The defaults give left 10 mm, top 20 mm and width 40 mm.
void V5Prefix(platform::BinWriter& w, std::int32_t kind, std::int32_t left = 100, std::int32_t top = 200,
              std::int32_t right = 500, std::int32_t bottom = 400) {
    for (std::int32_t v : {left, top, right, bottom, kind}) w.i32(v);
}

// A shape record uses kind 6 for a rectangle, 7 for a rounded one and 8 for an ellipse, as the
// expected types show. Only left varies, so a left of 200 narrows the shape to 30 mm.
void V5Shape(platform::BinWriter& w, std::int32_t kind, std::int32_t left) {
    V5Prefix(w, kind, left);
    V5Colour(w, 255, 0, 0);
    w.u8(0);
    w.i32(5);               // pen width 0.5 mm
    V5Colour(w, 0, 0, 255); // brush
    w.u8(0);
    w.i32(0);
    // Only rounded rectangles carry corner sizes. The 40 and 20 come back as RoundWidth 2 and
    // RoundHeight 1.
    if (kind == 7) {
        w.i32(40);
        w.i32(20);
    }
}

// A line-run record: kind 4 writes an open run and kind 9 a closed polygon. Three points give two
// lines for kind 4 and three for kind 9. The 3 is the pen width in tenths, read as 0.3 mm.
void V5Lines(platform::BinWriter& w, std::int32_t kind, const std::vector<QPoint>& points) {
    V5Prefix(w, kind);
    V5Colour(w, 0, 128, 0);
    w.bytes(QByteArray(5, '\0'));
    w.i32(static_cast<std::int32_t>(points.size()));
    w.i32(3);
    // Only the polygon record has eight extra bytes before its points.
    if (kind == 9) w.bytes(QByteArray(8, '\0'));
    // Points are in tenths of a millimetre. Each line is placed with a 5 mm margin on every side,
    // so (100, 100) to (300, 100) becomes left 5, width 30, height 10.
    for (const QPoint p : points) {
        w.i32(p.x());
        w.i32(p.y());
    }
}

// Writes a font laid out like a Windows LOGFONT: height, width, escapement and orientation as 12
// bytes, weight, italic, underline, strike-out, five more bytes, then a 32-byte face. The face
// must be at most 32 bytes. Weight 700 with italic set reads as bold italic.
void V5LogFont(platform::BinWriter& w, std::int32_t height, std::int32_t weight, const QByteArray& face) {
    w.i32(height);
    w.bytes(QByteArray(12, '\0'));
    w.i32(weight);
    w.u8(1);
    w.u8(0);
    w.u8(0);
    w.bytes(QByteArray(5, '\0'));
    w.bytes(face + QByteArray(32 - face.size(), '\0'));
}

// A text record has kind 2. The first colour becomes the font colour, RGB(1, 2, 3). The length
// counts the text's bytes in the encoding the caller supplies, not including the closing zero.
void V5Text(platform::BinWriter& w, const QByteArray& text, std::int32_t fontHeight = -16) {
    V5Prefix(w, 2);
    V5Colour(w, 1, 2, 3);
    w.bytes(QByteArray(5, '\0'));
    w.i32(static_cast<std::int32_t>(text.size()));
    V5LogFont(w, fontHeight, 700, "Arial");
    V5Colour(w, 255, 255, 0);
    // Both text and data-field records set 0x80 here, and both read back Transparent.
    w.u8(0x80);
    w.bytes(QByteArray(8, '\0'));
    // 16 reads back as centred alignment. The data-field record's 12 reads as right-justified.
    w.i32(16);
    w.bytes(QByteArray(8, '\0'));
    w.bytes(text);
    w.u8(0);
}

// A group start has kind 99 and an empty rectangle. The count says how many following records
// belong to it, and a nested group counts as one member.
void V5GroupStart(platform::BinWriter& w, std::int32_t members) {
    V5Prefix(w, 99, 0, 0, 0, 0);
    w.bytes(QByteArray(8, '\0'));
    w.i32(members);
}

// At 36 bytes per rectangle record, this many shapes make about 7 MB.
constexpr int kLargeVersion5Shapes = 200000;

// Wraps records after a version-5 header. The version-5 header has no version word, and the
// records follow it directly.
QByteArray V5File(const Writer& records) {
    return FixtureBytes([&](platform::BinWriter& w) {
        V5Header(w);
        records(w);
    });
}

TEST_F(OldFormats, Version5SheetValuesAndShapes) {
    const files::TDesignFileRead read = Read(V5File([](platform::BinWriter& w) {
        V5Shape(w, 6, 100);
        V5Shape(w, 7, 200);
        V5Shape(w, 8, 300);
        V5Text(w, platform::toCp949(QStringLiteral("라벨 text")));
    }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    EXPECT_EQ(read.Format, files::TDesignFileFormat::kVersion5);
    const files::TDesignHeader& h = read.Block.Header;
    EXPECT_EQ(h.DataFileName, QStringLiteral("C:\\Data\\address.dbf"));
    EXPECT_EQ(h.SheetBrand, QStringLiteral("Velmora"));
    EXPECT_EQ(h.SheetDescription, QStringLiteral("Address labels"));
    EXPECT_EQ(h.Info.LabelName, QStringLiteral("L-100"));
    EXPECT_EQ(h.Info.LabelDescription, QStringLiteral("Label sheet"));
    EXPECT_EQ(h.Info.SheetCode, QStringLiteral("A4"));
    EXPECT_EQ(h.Info.LeftMargin, 5.0L);
    EXPECT_EQ(h.Info.TopMargin, 10.0L);
    // The reader gives left 5 and right 5 mm.
    EXPECT_EQ(h.Info.RightMargin, 5.0L); // 210 - 5 - 2 x 100 - 0
    // That is 297 - 10 - 250 - 8 = 29 mm, with five 50 mm rows and four 2 mm gaps.
    EXPECT_EQ(h.Info.BottomMargin, 297 - 10 - 5 * 50 - 4 * 2.0L);
    EXPECT_EQ(h.Info.RoundWidth, 3.0L);
    EXPECT_EQ(h.Info.SheetColor, static_cast<platform::TColor>(platform::RGB(0xFF, 0xEE, 0xDD)));
    EXPECT_EQ(h.Info.HoleStyle, hsRectangle);
    EXPECT_EQ(h.Info.HoleWidth, 4.0L);
    EXPECT_EQ(h.Info.HoleRoundHeight, 1.0L);
    EXPECT_EQ(h.Info.ProtectCode, QStringLiteral("0000000000"));
    EXPECT_EQ(h.Landscape, 1);

    const auto& objects = read.Block.Objects.Objects;
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->ObjectType(), otRect);
    // The prefix's 100 tenths become 10 mm, with no label origin added in this generation.
    EXPECT_EQ(objects[0]->ObjectLeft(), 10.0L);
    EXPECT_EQ(objects[0]->ObjectTop(), 20.0L);
    EXPECT_EQ(objects[0]->ObjectWidth(), 40.0L);
    EXPECT_EQ(objects[0]->Pen().Color, platform::clRed);
    EXPECT_EQ(objects[0]->PenWidth(), 0.5L);
    EXPECT_EQ(objects[0]->Brush().color, platform::clBlue);
    const auto* round = dynamic_cast<const TVLRect*>(objects[1].get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->RoundWidth, 2.0L);
    EXPECT_EQ(round->RoundHeight, 1.0L);
    EXPECT_EQ(objects[2]->ObjectType(), otEllipse);
    const auto* text = dynamic_cast<const TVLCustomLabel*>(objects[3].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Caption, QStringLiteral("라벨 text"));
    // A LOGFONT height of -16 becomes 12 points.
    EXPECT_EQ(text->Font().size(), 12);
    EXPECT_EQ(text->Font().style, platform::fsBold | platform::fsItalic);
    EXPECT_EQ(text->Font().color, static_cast<platform::TColor>(platform::RGB(1, 2, 3)));
    EXPECT_TRUE(text->Transparent);
    EXPECT_EQ(text->Alignment, taCenter);
    EXPECT_TRUE(text->WordWrap);
    EXPECT_FALSE(text->AutoSize);
}

TEST_F(OldFormats, Version5FontSizes) {
    // Negative heights are character heights. For example, -16 gives 12. Positive heights follow
    // the table: 96 gives 72, while 97 and 100 come back unchanged.
    const std::pair<int, int> cases[] = {{-16, 12}, {100, 100}, {4, 4},   {5, 4},   {7, 5},
                                         {12, 9},   {13, 10},   {24, 18}, {47, 28}, {48, 36},
                                         {95, 48},  {96, 72},   {97, 97}};
    for (const auto& [height, points] : cases) EXPECT_EQ(files::Version5FontSize(height), points) << height;
    // A crafted height: its magnitude has no int at INT_MIN; every size past the drawing layer's
    // largest is cut to it.
    const std::pair<int, int> crafted[] = {{std::numeric_limits<int>::min(), files::kMaxFontPoints},
                                           {std::numeric_limits<int>::max(), files::kMaxFontPoints},
                                           {-2000, files::kMaxFontPoints},
                                           {-1638, 1638}};
    for (const auto& [height, points] : crafted) EXPECT_EQ(files::Version5FontSize(height), points) << height;
    // As a text record holds it.
    const files::TDesignFileRead read = Read(
        V5File([](platform::BinWriter& w) { V5Text(w, "a", std::numeric_limits<std::int32_t>::min()); }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    ASSERT_EQ(read.Block.Objects.Objects.size(), 1u);
    const auto* text = dynamic_cast<const TVLCustomLabel*>(read.Block.Objects.Objects[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Font().size(), files::kMaxFontPoints);
}

TEST_F(OldFormats, Version5LinesAndNestedGroups) {
    // Three points, in tenths, that make a right angle from (10, 10) to (30, 10) to (30, 30) mm.
    const std::vector<QPoint> three{{100, 100}, {300, 100}, {300, 300}};
    const files::TDesignFileRead read = Read(V5File([&](platform::BinWriter& w) {
        V5Lines(w, 4, three); // two lines, one group
        V5Lines(w, 9, three); // three lines, one group
        // The outer group's two members are the ellipse and the inner group, which holds the two
        // rectangles.
        V5GroupStart(w, 2);   // an ellipse and a group of two rectangles
        V5Shape(w, 8, 100);
        V5GroupStart(w, 2);
        V5Shape(w, 6, 100);
        V5Shape(w, 6, 200);
    }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    const auto& objects = read.Block.Objects.Objects;
    ASSERT_EQ(objects.size(), 8u);
    const auto* first = dynamic_cast<const TVLLine*>(objects[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LineDirection, ldLTRB);
    EXPECT_EQ(first->ObjectLeft(), 5.0L);
    EXPECT_EQ(first->ObjectTop(), 5.0L);
    EXPECT_EQ(first->ObjectWidth(), 30.0L);
    EXPECT_EQ(first->ObjectHeight(), 10.0L);
    EXPECT_EQ(first->PenWidth(), 0.3L);
    const std::vector<int> groupOf{objects[0]->GroupId, objects[1]->GroupId, objects[2]->GroupId,
                                   objects[3]->GroupId, objects[4]->GroupId, objects[5]->GroupId,
                                   objects[6]->GroupId, objects[7]->GroupId};
    // The open run becomes group 1 and the polygon group 2. The inner group of rectangles is
    // numbered 3 and the outer group 4, so the ellipse gets 4.
    EXPECT_EQ(groupOf, (std::vector<int>{1, 1, 2, 2, 2, 4, 3, 3}));
    // The polygon's last line runs back to the first point.
    EXPECT_EQ(objects[4]->ObjectLeft(), 5.0L);
    // The closing line runs from (300, 300) back to (100, 100), which is right-bottom to left-top.
    // Its left is the first point's x less the 5 mm margin.
    EXPECT_EQ(dynamic_cast<const TVLLine*>(objects[4].get())->LineDirection, ldRBLT);
    // The inner group's record pairs 3 with 4, placing group 3 inside group 4. The outer group's
    // own record is {4, 0}.
    const std::vector<files::TGroupRecord> expected{{{1, 0}}, {{2, 0}}, {{3, 4}, {4, 0}}};
    EXPECT_EQ(read.Block.Objects.Groups, expected);
}

TEST_F(OldFormats, Version5LinePointsAtTheEndsOfTheRange) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const files::TDesignFileRead read = Read(V5File([&](platform::BinWriter& w) {
        // Each line spans the whole i32 range in both axes, so the reader must compute the span
        // without overflowing 32 bits.
        V5Lines(w, 4, {{kMin, kMax}, {kMax, kMin}});
        V5Lines(w, 4, {{kMax, kMax}, {kMin, kMin}});
    }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    const auto& objects = read.Block.Objects.Objects;
    ASSERT_EQ(objects.size(), 2u);
    // The lines span the whole range: 4294967295 tenths of a millimetre, plus the margins.
    for (const auto& line : objects) {
        // Left is INT_MIN tenths less the 5 mm margin. Width and height are the span of 2^32 - 1
        // tenths plus 10 mm.
        EXPECT_EQ(line->ObjectLeft(), kMin / 10.0L - 5);
        EXPECT_EQ(line->ObjectWidth(), 4294967295 / 10.0L + 10);
        EXPECT_EQ(line->ObjectHeight(), 4294967295 / 10.0L + 10);
    }
    // (kMin, kMax) to (kMax, kMin) runs left-bottom to right-top. The second line runs from the
    // right-bottom corner to the left-top one.
    EXPECT_EQ(dynamic_cast<const TVLLine*>(objects[0].get())->LineDirection, ldLBRT);
    EXPECT_EQ(dynamic_cast<const TVLLine*>(objects[1].get())->LineDirection, ldRBLT);
}

// Writes a fixed barcode record of kind 3 with the type index and the text in a 48-byte field. The
// text must be at most 48 bytes. The width comes from the default prefix: 500 - 100 tenths, or 40
// mm.
void V5FixedBarcode(platform::BinWriter& w, std::int32_t typeIndex, const QByteArray& text) {
    V5Prefix(w, 3);
    w.bytes(QByteArray(8, '\0'));
    w.i32(3);
    V5LogFont(w, -12, 400, "Arial");
    V5Colour(w, 255, 255, 255);
    w.u8(0);
    w.i32(typeIndex);
    w.bytes(QByteArray(12, '\0'));
    w.i32(0); // the text is shown
    w.bytes(QByteArray(24, '\0'));
    V5Colour(w, 0, 0, 0);
    w.u8(0);
    V5Colour(w, 255, 255, 255);
    w.bytes(QByteArray(5, '\0'));
    // The text is padded with zeros to its 48-byte slot, and the reader stops at the first zero.
    w.bytes(text + QByteArray(48 - text.size(), '\0'));
    w.bytes(QByteArray(32 + 48 + 16, '\0'));
    w.bytes(QByteArray(4, 'x'));
}

TEST_F(OldFormats, Version5BarcodesTakeTodaysTypes) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {9, "Code 128"}, {1, "EAN 8"}, {38, "ISBN (Bookland)"}, {16, "Codebar"}, {99, "EAN 13"}};
    for (const auto& [index, name] : cases) {
        const std::int32_t type = index; // clang 14 lambdas cannot capture a structured binding
        const files::TDesignFileRead read =
            Read(V5File([&](platform::BinWriter& w) { V5FixedBarcode(w, type, "12345"); }));
        ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << index << read.Error.toStdString();
        const auto* barcode = dynamic_cast<const TVLBarcode*>(read.Block.Objects.Objects.at(0).get());
        ASSERT_NE(barcode, nullptr);
        EXPECT_EQ(objects::BarcodeTypeName(barcode->TypBarCode), QString::fromLatin1(name)) << index;
        EXPECT_EQ(barcode->BarcodeText, QStringLiteral("12345"));
        EXPECT_EQ(barcode->DataGubun, dgFixed);
        EXPECT_TRUE(barcode->ShowLabels);
        EXPECT_EQ(barcode->ObjectWidth(), 40.0L);
    }
}

TEST_F(OldFormats, Version5DataFieldsBecomeDataObjects) {
    const files::TDesignFileRead read = Read(V5File([](platform::BinWriter& w) {
        // A data-field record of kind 1. The colour written first becomes the font colour, blue.
        V5Prefix(w, 1);
        V5Colour(w, 0, 0, 255);
        w.bytes(QByteArray(9, '\0'));
        // The field name is written in CP949, so its length counts those bytes, not characters.
        // The reader must decode it back to the same string.
        const QByteArray field = platform::toCp949(QStringLiteral("주소"));
        w.i32(static_cast<std::int32_t>(field.size()));
        w.i32(2); // a data field, not a barcode
        // A height of -13 reads as a 10-point font.
        V5LogFont(w, -13, 400, "Arial");
        w.bytes(QByteArray(192, '\0'));
        V5Colour(w, 255, 255, 255);
        w.u8(0x80);
        w.bytes(QByteArray(8, '\0'));
        w.i32(12); // right
        w.bytes(QByteArray(12, '\0'));
        w.bytes(field);
        w.u8(0);
    }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    const auto* data = dynamic_cast<const TVLData*>(read.Block.Objects.Objects.at(0).get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DataField(), QStringLiteral("주소"));
    EXPECT_EQ(data->Alignment, taRightJustify);
    EXPECT_TRUE(data->Transparent);
    EXPECT_EQ(data->Font().size(), 10);
    EXPECT_EQ(data->Font().color, static_cast<platform::TColor>(platform::RGB(0, 0, 255)));
    EXPECT_EQ(data->ObjectLeft(), 10.0L);
}

// Each case has one malformed record. Each must fail the whole read with an error text and no
// objects. In the first case, the valid rectangle before the bad text is dropped too.
TEST_F(OldFormats, Version5HostileFilesFailWhole) {
    const struct {
        const char* name;
        Writer records;
    } cases[] = {
        {"negative text length",
         [](platform::BinWriter& w) {
             V5Shape(w, 6, 100);
             V5Prefix(w, 2);
             V5Colour(w, 0, 0, 0);
             w.bytes(QByteArray(5, '\0'));
             // A negative text length, followed by a huge value that must never be taken as a
             // size.
             w.i32(-5);
             V5LogFont(w, 10, 400, "Arial");
             V5Colour(w, 0, 0, 0);
             w.u8(0);
             w.bytes(QByteArray(20, '\0'));
             w.i32(0x7FFFFFF0);
         }},
        {"text longer than the file",
         [](platform::BinWriter& w) {
             V5Prefix(w, 2);
             V5Colour(w, 0, 0, 0);
             w.bytes(QByteArray(5, '\0'));
             // The length claims 1000 bytes, but only 10 follow before the file ends.
             w.i32(1000);
             V5LogFont(w, 10, 400, "Arial");
             V5Colour(w, 0, 0, 0);
             w.u8(0);
             w.bytes(QByteArray(8, '\0'));
             w.i32(0);
             w.bytes(QByteArray(8, '\0'));
             w.bytes(QByteArray(10, 'x'));
         }},
        {"point count past the end",
         [](platform::BinWriter& w) {
             V5Prefix(w, 4);
             V5Colour(w, 0, 0, 0);
             w.bytes(QByteArray(5, '\0'));
             // A point count of 0x10000000 needs 2 GiB of points, but only four integers follow.
             w.i32(0x10000000);
             w.i32(3);
             for (int i = 0; i < 4; ++i) w.i32(10);
         }},
        {"negative group", [](platform::BinWriter& w) { V5GroupStart(w, -1); }},
        {"groups nested eleven deep",
         [](platform::BinWriter& w) {
             // Eleven nested group starts are one level deeper than the reader accepts.
             for (int i = 0; i < 11; ++i) V5GroupStart(w, 1);
         }},
        {"record cut short",
         [](platform::BinWriter& w) {
             V5Shape(w, 6, 100);
             // Only four bytes of the next record's prefix follow the complete rectangle.
             w.i32(1);
         }},
        {"picture larger than the file",
         [](platform::BinWriter& w) {
             V5Prefix(w, 10);
             w.bytes(QByteArray(4, '\0'));
             w.u8(102);
             w.bytes(QByteArray(7, '\0'));
             // The picture claims 1 << 30 bytes, far more than the file holds.
             w.i32(1 << 30);
             w.i32(0);
         }},
    };
    for (const auto& c : cases) {
        const files::TDesignFileRead read = Read(V5File(c.records));
        EXPECT_EQ(read.Status, files::TDesignFileStatus::kFailed) << c.name;
        EXPECT_TRUE(read.Block.Objects.Objects.empty()) << c.name;
        EXPECT_FALSE(read.Error.isEmpty()) << c.name;
    }
}

TEST_F(OldFormats, Version5KeepsWhatItReadBeforeARecordItDoesNotKnow) {
    // An ellipse, a group whose second member is a record of an unknown kind, then a rectangle that
    // is never reached.
    qint64 unknownAt = 0;
    // An ellipse, a group whose second member has kind 42, and a rectangle after it. The read must
    // stop at kind 42 and keep what came before.
    const files::TDesignFileRead read = Read(V5File([&](platform::BinWriter& w) {
        V5Shape(w, 8, 100);
        V5GroupStart(w, 2);
        V5Shape(w, 6, 200);
        // The writer's position is the file offset of the unknown record, since the header was
        // written through the same writer.
        unknownAt = w.device().pos();
        V5Prefix(w, 42);
        // Filler the reader must not interpret once it stops at the unknown kind.
        w.bytes(QByteArray(30, '\x7F'));
        V5Shape(w, 6, 300);
    }));
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    // UnreadFrom points at the start of the unknown record's prefix, not past it.
    EXPECT_EQ(read.Block.UnreadFrom, unknownAt);
    EXPECT_TRUE(read.Error.contains(QStringLiteral("record kind 42"))) << read.Error.toStdString();
    const auto& objects = read.Block.Objects.Objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->ObjectType(), otEllipse);
    EXPECT_EQ(objects[1]->ObjectType(), otRect);
    // The kept rectangle is the group's first member, at 200 tenths, or 20 mm.
    EXPECT_EQ(objects[1]->ObjectLeft(), 20.0L);
    EXPECT_TRUE(objects[1]->Visible());
    // The group left open keeps the member it got.
    EXPECT_EQ(objects[1]->GroupId, 1);
    // The group stays open with one member, and its record is {1, 0}.
    EXPECT_EQ(read.Block.Objects.Groups, (std::vector<files::TGroupRecord>{{{1, 0}}}));
    EXPECT_EQ(read.Block.Header.Info.LabelName, QStringLiteral("L-100"));

    // A file read whole says so.
    const files::TDesignFileRead whole = Read(V5File([](platform::BinWriter& w) { V5Shape(w, 8, 100); }));
    ASSERT_EQ(whole.Status, files::TDesignFileStatus::kLoaded);
    // With nothing left unread, UnreadFrom is -1.
    EXPECT_EQ(whole.Block.UnreadFrom, -1);
}

// A version-5 design of 7 MB of shapes; damaged, a last shape record ends after its prefix.
QByteArray LargeVersion5Design(bool damaged) {
    // Builds the large version-5 design. In the damaged variant, one last record stops after its
    // prefix, like the "record cut short" case.
    return V5File([damaged](platform::BinWriter& w) {
        // i % 500 varies the left between 100 and 599 tenths, while right stays at 500.
        for (int i = 0; i < kLargeVersion5Shapes; ++i) V5Shape(w, 6, 100 + i % 500);
        if (damaged) V5Prefix(w, 6);
    });
}

// A damaged design of the generation before costs its bytes while it is read and refused, not the
// objects it would make; the same design undamaged still opens whole.
TEST(OldFormatsBound, ADamagedVersion5DesignIsRefusedAtTheCostOfItsBytes) {
#if defined(__SANITIZE_ADDRESS__)
    // The skip message gives the reason: under the address sanitizer, no limit in the child task
    // can hold.
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.dgn"));
    // Overwrites the same path each time. The helper returns true only if the file opened and
    // every byte was written.
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QByteArray damaged = LargeVersion5Design(true);
    ASSERT_TRUE(write(damaged));
    // The child task of the current generation's bound test reads any generation the same way.
    const testsupport::ChildRun run =
        testsupport::RunChildTask("RefuseDamagedDesignInItsSize", {path, QString::number(damaged.size())});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();

    ASSERT_TRUE(write(LargeVersion5Design(false)));
    // The undamaged design is read in this process with default options and no question callback.
    const files::TDesignFileRead good = files::ReadDesignFile(path, {}, {});
    ASSERT_EQ(good.Status, files::TDesignFileStatus::kLoaded) << good.Error.toStdString();
    // Every shape must come back, so the limit on damaged reads does not cut short a large design
    // that is whole.
    EXPECT_EQ(good.Block.Objects.Objects.size(), std::size_t(kLargeVersion5Shapes));
}

} // namespace
