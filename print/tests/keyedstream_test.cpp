// The keyed record stream of print objects: block bytes, reading back, and the older fixed form.
#include "print/keyedstream.h"
#include "print/vlpobjects.h"
#include "print/vlptextobjects.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Each value is cut to its low byte by the char cast, so the table entries must be 0 to 255.
QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// Little-endian bytes of the value: byte i holds bits 8i to 8i+7, so le32(180) gives B4 00 00 00.
// A negative value goes through its unsigned form, so le32(-1) is four FF bytes.
QByteArray le32(std::int32_t v) {
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

// The integer record as the stream lays it out: tag 1001, the 10-byte key, then the 4-byte value,
// 18 bytes in all.
QByteArray intRecord(const QByteArray& key, std::int32_t value) {
    return le32(1001) + key + le32(value);
}

// The keys as 10-byte extended values.
const QByteArray k10_05 = bytesOf({0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xA0, 0x02, 0x40});
// Every key is 10 bytes wide, the key field of each record; the tests only compare them as bytes.
const QByteArray k10_06 = bytesOf({0xC3, 0xF5, 0x28, 0x5C, 0x8F, 0xC2, 0xF5, 0xA0, 0x02, 0x40});
const QByteArray k40 = bytesOf({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x04, 0x40});
const QByteArray k40_01 = bytesOf({0x3D, 0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0x0A, 0xA0, 0x04, 0x40});
const QByteArray k40_02 = bytesOf({0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0x14, 0xA0, 0x04, 0x40});
const QByteArray k10 = bytesOf({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x02, 0x40});
const QByteArray k10_01 = bytesOf({0xF6, 0x28, 0x5C, 0x8F, 0xC2, 0xF5, 0x28, 0xA0, 0x02, 0x40});
const QByteArray k10_02 = bytesOf({0xEC, 0x51, 0xB8, 0x1E, 0x85, 0xEB, 0x51, 0xA0, 0x02, 0x40});
const QByteArray k10_03 = bytesOf({0xE1, 0x7A, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0xA0, 0x02, 0x40});
const QByteArray k10_04 = bytesOf({0xD7, 0xA3, 0x70, 0x3D, 0x0A, 0xD7, 0xA3, 0xA0, 0x02, 0x40});

// A failed save is flagged by the EXPECT, but whatever bytes were written are still returned.
QByteArray save(const TVLPBaseObject& object) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveToStream(object, buffer));
    return data;
}

// Reads from a copy because QBuffer needs a non-const array and the caller's data is const.
bool load(const QByteArray& data, TVLPExtValueList& values) {
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return values.LoadValues(buffer);
}

TEST(KeyedStream, LineBlockIsByteExactAndReadsBackToTheSameBytes) {
    TVLPLineObject line;
    line.X = 1000;
    line.Y = 2000;
    line.X2 = 3000;
    line.Y2 = -40;
    line.PageNo = 2;
    line.Pen = TVLPPen{0x0000FF, platform::psDash, 3};
    // Set to a nonzero value only to show that the block has no record for it: it reads back as 0.
    line.PenWidth = 0.5L; // not kept

    // A 4-byte length, then ten 18-byte integer records: 4 + 10 * 18 = 184, and the length 180
    // counts the records only. The line's own end point comes first, then the pen's colour, style
    // and width, then the base records: 10 under k10, the kind, the page and the start point.
    const QByteArray expected = le32(180) + intRecord(k10_05, 3000) + intRecord(k10_06, -40) +
                                intRecord(k40, 0x0000FF) + intRecord(k40_01, platform::psDash) +
                                intRecord(k40_02, 3) + intRecord(k10, 10) + intRecord(k10_01, kPrintLine) +
                                intRecord(k10_02, 2) + intRecord(k10_03, 1000) + intRecord(k10_04, 2000);
    const QByteArray written = save(line);
    ASSERT_EQ(written.size(), 184);
    // Comparing hex strings makes a failure show which bytes differ.
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

    TVLPExtValueList values;
    ASSERT_TRUE(load(written, values));
    TVLPLineObject back;
    LoadFromValues(back, values);
    EXPECT_EQ(back.X, 1000);
    EXPECT_EQ(back.Y, 2000);
    EXPECT_EQ(back.X2, 3000);
    EXPECT_EQ(back.Y2, -40);
    EXPECT_EQ(back.PageNo, 2);
    EXPECT_EQ(back.Pen, line.Pen);
    EXPECT_EQ(back.PenWidth, 0.0L);
    // Reloading and saving again gives the identical bytes, so no kept field is changed on the way
    // through.
    EXPECT_EQ(save(back), written);

    // A read block is written again as it was read.
    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::WriteOnly);
    // SaveValues writes the records in the order they were read, then empties the list.
    ASSERT_TRUE(values.SaveValues(out));
    EXPECT_EQ(again, written);
    EXPECT_TRUE(values.IntRecords().empty()); // saving frees the records
}

TEST(KeyedStream, TextBoxKeepsTheFieldsOfTheKeyTableOnly) {
    TVLPTextBoxObject box;
    box.X = 100;
    box.Y = 200;
    box.Right = 5100;
    box.Bottom = 2200;
    box.PageNo = 3;
    box.Brush = TVLPBrush{0x00FFEE, platform::bsClear};
    // The font style travels as a string of letters: bold plus underline is saved as "BU".
    box.Font = TVLPFont{0x123456, QStringLiteral("굴림"), 11, platform::fsBold | platform::fsUnderline};
    box.Pen = TVLPPen{0x00AA00, platform::psDot, 2};
    box.Alignment = 2;
    box.Text = QStringLiteral("라벨 {PAGE}");
    // Layout, WordWrap, RowDist, the outer clip and Outline are not in the key table, so the
    // loaded box has their defaults.
    box.Layout = 1;      // not kept
    box.WordWrap = true; // not kept
    box.RowDist = 1.5L;  // not kept
    box.OuterClip.Kind = kClipEllipse;
    box.Outline = 1;

    const QByteArray written = save(box);
    TVLPExtValueList values;
    ASSERT_TRUE(load(written, values));
    EXPECT_EQ(values.FindString(vlpkey::FontStyle), QStringLiteral("BU"));
    EXPECT_EQ(values.FindInteger(vlpkey::Kind), kPrintTextBox);

    TVLPTextBoxObject back;
    LoadFromValues(back, values);
    EXPECT_EQ(back.X, box.X);
    EXPECT_EQ(back.Y, box.Y);
    EXPECT_EQ(back.Right, box.Right);
    EXPECT_EQ(back.Bottom, box.Bottom);
    EXPECT_EQ(back.PageNo, box.PageNo);
    EXPECT_EQ(back.Brush, box.Brush);
    EXPECT_EQ(back.Font, box.Font);
    EXPECT_EQ(back.Pen, box.Pen);
    EXPECT_EQ(back.Alignment, box.Alignment);
    EXPECT_EQ(back.Text, box.Text);
    EXPECT_EQ(back.Layout, 0);
    EXPECT_FALSE(back.WordWrap);
    EXPECT_EQ(back.RowDist, 0.0L);
    EXPECT_EQ(back.OuterClip.Kind, kClipNone);
    EXPECT_EQ(back.Outline, 0);
    EXPECT_EQ(save(back), written);
}

// The records come in the order of the class chain: the shape's own corner keys, then the
// rectangle's, then the pen and brush, and last the base record's Base, Kind, PageNo, X and Y.
TEST(KeyedStream, ShapesWriteTheirOwnKeysThenTheirAncestors) {
    TVLPRoundRectShape round;
    round.CornerWidth = 300;
    round.CornerHeight = 400;
    TVLPExtValueList values;
    ASSERT_TRUE(load(save(round), values));
    std::vector<long double> keys;
    for (const auto& r : values.IntRecords()) keys.push_back(r.Key);
    const std::vector<long double> expected = {
        vlpkey::CornerWidth, vlpkey::CornerHeight, vlpkey::Right,    vlpkey::Bottom,   vlpkey::BrushColor,
        vlpkey::BrushStyle,  vlpkey::PenColor,     vlpkey::PenStyle, vlpkey::PenWidth, vlpkey::Base,
        vlpkey::Kind,        vlpkey::PageNo,       vlpkey::X,        vlpkey::Y};
    EXPECT_EQ(keys, expected);

    // An arrow is kept as a line, a gradient rectangle as a simple shape.
    TVLPArrowObject arrow;
    arrow.StartStyle = asSolidArrow;
    arrow.StartSize.Value = 300;
    TVLPLineObject line;
    // The arrow's start style and size add no records: its block is as long as a plain line's.
    EXPECT_EQ(save(arrow).size(), save(line).size());
    TVLPGradRectShape grad;
    grad.StartColor = 0x102030;
    ASSERT_TRUE(load(save(grad), values));
    TVLPGradRectShape gradBack;
    LoadFromValues(gradBack, values);
    // A gradient rectangle keeps no start colour, so it loads with the default value.
    EXPECT_EQ(gradBack.StartColor, TVLPGradRectShape().StartColor);
}

// LoadValues stops at the end of the keyed block, so the rest of the buffer is the picture, here a
// BMP file with GraphicKind 1.
TEST(KeyedStream, GraphicAppendsItsPictureAfterTheBlock) {
    TVLPGraphicObject graphic;
    graphic.Right = 1000;
    graphic.Bottom = 500;
    graphic.Bitmap = QImage(4, 3, QImage::Format_RGB32);
    graphic.Bitmap.fill(Qt::red);
    const QByteArray written = save(graphic);
    QByteArray copy = written;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TVLPExtValueList values;
    ASSERT_TRUE(values.LoadValues(buffer));
    EXPECT_EQ(values.FindInteger(vlpkey::GraphicKind), 1);
    const QByteArray rest = buffer.readAll();
    EXPECT_TRUE(rest.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(rest, "BMP").size(), QSize(4, 3));

    TVLPGraphicObject empty; // neither bitmap nor metafile: kind 0 and a zero count
    const QByteArray none = save(empty);
    // With neither picture present, the last four bytes are a zero count.
    EXPECT_EQ(none.right(4), le32(0));
}

// Integer and string records are looked up apart: a missing key gives 0 or an empty string, and a
// key held only as a string is not found as an integer.
TEST(KeyedStream, MissingKeysGiveZeroAndEmpty) {
    TVLPExtValueList values;
    values.AddInteger(7, vlpkey::X);
    values.AddString(QStringLiteral("a"), vlpkey::Text);
    EXPECT_EQ(values.FindInteger(vlpkey::X), 7);
    EXPECT_EQ(values.FindInteger(vlpkey::Y), 0);
    EXPECT_EQ(values.FindInteger(vlpkey::Text), 0); // a string key is not an integer
    EXPECT_EQ(values.FindString(vlpkey::FontName), QString());
}

TEST(KeyedStream, BadBlocksAreRefusedWithoutRecords) {
    // Length 18, exactly one integer record.
    const QByteArray good = le32(18) + intRecord(k10, 10);
    const QByteArray stringRecord = le32(1002) + k10 + le32(3) + QByteArray("abc");
    // Each case breaks one rule. A length of 19 claims one byte more than follows. A length of 14
    // is shorter than the 18-byte record. Tag 999 is unknown. A string count of 4 has only 3 bytes
    // left. A count of -2 is negative. The last length takes in 4 bytes that are no record.
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"negative length", le32(-1) + good.mid(4)},
        {"length past the end", le32(19) + good.mid(4)},
        {"huge length", le32(0x7FFFFFFF)},
        {"record cut short", le32(14) + good.mid(4, 14)},
        {"unknown tag", le32(18) + le32(999) + k10 + le32(1)},
        {"string count past the block", le32(21) + le32(1002) + k10 + le32(4) + QByteArray("abc")},
        {"negative string count", le32(18) + le32(1002) + k10 + le32(-2)},
        {"good block, then garbage", le32(18 + 4) + good.mid(4) + le32(0)},
    };
    // The list starts with a record of its own, to show that a refused load leaves it empty rather
    // than keeping the old records.
    for (const auto& c : cases) {
        TVLPExtValueList values;
        values.AddInteger(1, vlpkey::Y);
        EXPECT_FALSE(load(c.data, values)) << c.what;
        EXPECT_TRUE(values.IntRecords().empty()) << c.what;
        EXPECT_TRUE(values.StrRecords().empty()) << c.what;
    }
    TVLPExtValueList values;
    EXPECT_TRUE(load(good, values));
    // A string record is 4 + 10 + 4 + 3 = 21 bytes: tag 1002, key, count 3 and the bytes.
    EXPECT_TRUE(load(le32(21) + stringRecord, values));
    EXPECT_EQ(values.FindString(vlpkey::Base), QStringLiteral("abc"));
    // A block of length 0 is accepted and holds no records.
    EXPECT_TRUE(load(le32(0), values));
}

TEST(KeyedStream, ExtendedRecordsOfAReadBlockAreKept) {
    // Tag 1000 is followed by the key and a 10-byte extended value: 4 + 10 + 10 = 24 bytes.
    const QByteArray record = le32(1000) + k10_03 + k40;
    const QByteArray block = le32(24) + record;
    TVLPExtValueList values;
    ASSERT_TRUE(load(block, values));
    ASSERT_EQ(values.ExtRecords().size(), 1u);
    EXPECT_EQ(values.ExtRecords()[0].Key, vlpkey::X);
    EXPECT_EQ(values.ExtRecords()[0].ExtValue, 40.0L);
    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::WriteOnly);
    // Extended records are written back too, so the block comes out byte for byte.
    ASSERT_TRUE(values.SaveValues(out));
    EXPECT_EQ(again, block);
}

// ---- the older fixed-order form ----

QByteArray oldText(bool withPageNo) {
    // The old form has no keys, only fields in a fixed order: X and Y, the brush as colour and
    // style byte, the font as a counted name, size, colour and style byte, the counted text, and
    // the page only from version 2.09.
    QByteArray d = le32(100) + le32(200);                                                       // X, Y
    d += le32(0x00FFFFFF) + bytesOf({platform::bsClear});                                       // brush
    d += le32(5) + QByteArray("Arial") + le32(12) + le32(0xFF) + bytesOf({platform::fsItalic}); // font
    d += le32(2) + QByteArray("hi");                                                            // text
    if (withPageNo) d += le32(4);
    return d;
}

bool loadOld(TVLPBaseObject& object, QByteArray data, long double version = 2.09L) {
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return LoadFromStream(object, buffer, version);
}

TEST(KeyedStreamOldForm, TextObjectHoldsItsPageFromVersion209) {
    TVLPTextObject text;
    ASSERT_TRUE(loadOld(text, oldText(true)));
    EXPECT_EQ(text.X, 100);
    EXPECT_EQ(text.Y, 200);
    EXPECT_EQ(text.Brush, (TVLPBrush{0x00FFFFFF, platform::bsClear}));
    EXPECT_EQ(text.Font, (TVLPFont{0xFF, QStringLiteral("Arial"), 12, platform::fsItalic}));
    EXPECT_EQ(text.Text, QStringLiteral("hi"));
    EXPECT_EQ(text.PageNo, 4);

    TVLPTextObject older;
    ASSERT_TRUE(loadOld(older, oldText(false), 2.08L));
    // Before 2.09 there is no page field, and PageNo stays 1.
    EXPECT_EQ(older.PageNo, 1);

    TVLPTextObject cut;
    // 30 bytes end right after the font colour (8 + 5 + 9 + 4 + 4), so the style byte and text are
    // missing and the load fails.
    EXPECT_FALSE(loadOld(cut, oldText(true).left(30)));
}

TEST(KeyedStreamOldForm, GraphicReadsABitmapFileOrCountedPictureBytes) {
    QImage image(5, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&out, "BMP"));
    // The graphic's four box values, the third being Right. A flag byte follows: 1 for a BMP file,
    // 0 for counted picture bytes.
    const QByteArray head = le32(10) + le32(20) + le32(30) + le32(40);

    TVLPGraphicObject graphic;
    // The trailing "tail" bytes are left alone: the reader takes only as many bytes as the BMP
    // holds.
    ASSERT_TRUE(loadOld(graphic, head + bytesOf({1}) + bmp + QByteArray("tail")));
    EXPECT_EQ(graphic.Right, 30);
    EXPECT_EQ(graphic.Bitmap.size(), QSize(5, 2));

    // A bitmap whose file header claims more than the stream holds, and picture bytes that are not
    // a picture, are refused.
    QByteArray lying = bmp;
    // Bytes 2 to 5 of a BMP file header hold the file size; setting three of them to FF makes it
    // claim far more than the stream has.
    lying[2] = static_cast<char>(0xFF);
    lying[3] = static_cast<char>(0xFF);
    lying[4] = static_cast<char>(0xFF);
    TVLPGraphicObject bad;
    EXPECT_FALSE(loadOld(bad, head + bytesOf({1}) + lying));
    // Four bytes of junk are not a picture, and a count of 1000 runs past the end. A count of 0 is
    // accepted and leaves no metafile.
    EXPECT_FALSE(loadOld(bad, head + bytesOf({0}) + le32(4) + QByteArray("junk")));
    EXPECT_FALSE(loadOld(bad, head + bytesOf({0}) + le32(1000) + QByteArray("junk")));
    EXPECT_TRUE(loadOld(bad, head + bytesOf({0}) + le32(0)));
    EXPECT_FALSE(bad.Metafile);
}

} // namespace
