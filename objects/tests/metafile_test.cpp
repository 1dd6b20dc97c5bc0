// Metafile pictures: small EMF and WMF files (made here) play and show what they draw; damaged
// ones are refused record by record before any player sees them, and those past the bounds are
// left out and named.
#include "objects/metafile.h"
#include "objects/metafileplay.h"
#include "objects/picture.h"
#include "print/vlpobjects.h"

#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

void u32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void u16(QByteArray& b, quint16 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

// 100 x 50 px at 96 ppi; a red rectangle from (10, 10) to (90, 40).
QByteArray redRectEmf() {
    QByteArray records;
    u32(records, 39); // EMR_CREATEBRUSHINDIRECT: handle 1, solid, red
    u32(records, 24);
    u32(records, 1);
    u32(records, 0);
    u32(records, 0x0000FF);
    u32(records, 0);
    u32(records, 37); // EMR_SELECTOBJECT
    u32(records, 12);
    u32(records, 1);
    u32(records, 43); // EMR_RECTANGLE
    u32(records, 24);
    for (quint32 v : {10u, 10u, 90u, 40u}) u32(records, v);
    u32(records, 14); // EMR_EOF
    u32(records, 20);
    u32(records, 0);
    u32(records, 16);
    u32(records, 20);
    QByteArray header;
    u32(header, 1);
    u32(header, 108);
    for (quint32 v : {0u, 0u, 99u, 49u}) u32(header, v);     // bounds, pixels
    for (quint32 v : {0u, 0u, 2646u, 1323u}) u32(header, v); // frame, hundredths of a millimetre
    u32(header, 0x464D4520);
    u32(header, 0x10000);
    u32(header, static_cast<quint32>(108 + records.size()));
    u32(header, 5);
    u16(header, 2);
    u16(header, 0);
    for (quint32 v : {0u, 0u, 0u, 1024u, 768u, 271u, 203u, 0u, 0u, 0u, 270933u, 203200u}) u32(header, v);
    return header + records;
}

// A placeable WMF of the same picture: 100 x 50 units at 96 units per inch.
QByteArray redRectWmf() {
    QByteArray records;
    u32(records, 5); // META_SETWINDOWORG
    u16(records, 0x020B);
    u16(records, 0);
    u16(records, 0);
    u32(records, 5); // META_SETWINDOWEXT
    u16(records, 0x020C);
    u16(records, 50);
    u16(records, 100);
    u32(records, 7); // META_CREATEBRUSHINDIRECT
    u16(records, 0x02FC);
    u16(records, 0);
    u32(records, 0x0000FF);
    u16(records, 0);
    u32(records, 4); // META_SELECTOBJECT
    u16(records, 0x012D);
    u16(records, 0);
    u32(records, 7); // META_RECTANGLE: bottom, right, top, left
    u16(records, 0x041B);
    for (quint16 v : {40, 90, 10, 10}) u16(records, v);
    u32(records, 3); // META_EOF
    u16(records, 0);
    QByteArray meta;
    u16(meta, 1);
    u16(meta, 9);
    u16(meta, 0x300);
    u32(meta, static_cast<quint32>((18 + records.size()) / 2));
    u16(meta, 1);
    u32(meta, 7);
    u16(meta, 0);
    QByteArray placeable;
    u32(placeable, 0x9AC6CDD7);
    u16(placeable, 0);
    for (quint16 v : {0, 0, 100, 50}) u16(placeable, v);
    u16(placeable, 96);
    u32(placeable, 0);
    quint16 sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<quint16>(static_cast<uchar>(placeable[2 * i]) |
                                    (static_cast<uchar>(placeable[2 * i + 1]) << 8));
    u16(placeable, sum);
    return placeable + meta + records;
}

QImage shown(const TVLPicture& picture, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    picture.Draw(canvas, {0, 0, width, height});
    return image;
}

TEST(Metafile, EmfAndWmfShowWhatTheyDraw) {
    struct Case {
        const char* name;
        QByteArray data;
        objects::TMetafileFormat format;
    } cases[] = {{"emf", redRectEmf(), objects::TMetafileFormat::kEmf},
                 {"wmf", redRectWmf(), objects::TMetafileFormat::kWmf}};
    for (const Case& c : cases) {
        EXPECT_EQ(objects::SniffMetafile(c.data), c.format) << c.name;
        const std::optional<TVLPicture> picture = TVLPicture::FromData(c.data, 96);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->Kind(), kPictureMetafile);
        EXPECT_EQ(picture->Data(), c.data);
        EXPECT_NEAR(picture->Width(), 100, 1) << c.name;
        EXPECT_NEAR(picture->Height(), 50, 1) << c.name;
        ASSERT_NE(picture->Metafile(), nullptr);
        // Shown twice as large: a vector picture, red inside, white around it.
        const QImage image = shown(*picture, 200, 100);
        EXPECT_EQ(image.pixel(100, 50), qRgb(255, 0, 0)) << c.name;
        EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255)) << c.name;
        EXPECT_EQ(image.pixel(195, 95), qRgb(255, 255, 255)) << c.name;
    }
}

TEST(Metafile, HeadersThatDoNotFitTheDataAreRefused) {
    QByteArray emf = redRectEmf();
    EXPECT_FALSE(
        objects::DecodeMetafile(emf.left(emf.size() - 8), 96, 32768)); // shorter than its header says
    QByteArray wide = emf;
    const QByteArray frame("\xFF\xFF\xFF\x7F", 4); // a frame 21 km wide
    wide.replace(32, 4, frame);
    EXPECT_FALSE(objects::DecodeMetafile(wide, 96, 32768));
    QByteArray wmf = redRectWmf();
    EXPECT_FALSE(TVLPicture::FromData(wmf.left(40)));
    EXPECT_EQ(objects::SniffMetafile("nothing of the kind"), objects::TMetafileFormat::kNone);
}

// An EMF of records (each a whole record), its header counting them: a frame of 100 x 50 px.
QByteArray emfOf(const QByteArray& records, quint32 count) {
    QByteArray eof;
    u32(eof, 14);
    u32(eof, 20);
    u32(eof, 0);
    u32(eof, 16);
    u32(eof, 20);
    QByteArray header;
    u32(header, 1);
    u32(header, 108);
    for (quint32 v : {0u, 0u, 99u, 49u}) u32(header, v);
    for (quint32 v : {0u, 0u, 2646u, 1323u}) u32(header, v);
    u32(header, 0x464D4520);
    u32(header, 0x10000);
    u32(header, static_cast<quint32>(108 + records.size() + eof.size()));
    u32(header, count + 2);
    u16(header, 4);
    u16(header, 0);
    for (quint32 v : {0u, 0u, 0u, 1024u, 768u, 271u, 203u, 0u, 0u, 0u, 270933u, 203200u}) u32(header, v);
    return header + records + eof;
}

QByteArray emfRecord(quint32 type, std::initializer_list<quint32> fields) {
    QByteArray r;
    u32(r, type);
    u32(r, static_cast<quint32>(8 + 4 * fields.size()));
    for (quint32 v : fields) u32(r, v);
    return r;
}

// A comment holding an EMF+ header record; its claimed length may be more than it holds.
QByteArray emfPlusComment(quint32 claimed) {
    QByteArray r;
    u32(r, 70);
    u32(r, 12 + 4 + 28);
    u32(r, claimed);
    u32(r, 0x2B464D45); // "EMF+"
    u16(r, 0x4001);     // EmfPlusHeader
    u16(r, 1);
    u32(r, 28);
    u32(r, 16);
    for (quint32 v : {0xDBC01002u, 1u, 96u, 96u}) u32(r, v);
    return r;
}

// A 24-bit bitmap of w x h pixels, all of colour (BGR bytes), as a DIB: header then bits.
QByteArray dib24(int w, int h, quint32 bgr, quint32 headerSize = 40) {
    QByteArray d;
    u32(d, headerSize);
    u32(d, static_cast<quint32>(w));
    u32(d, static_cast<quint32>(h));
    u16(d, 1);
    u16(d, 24);
    for (int i = 0; i < 6; ++i) u32(d, 0);
    const int stride = (w * 3 + 3) & ~3;
    for (int y = 0; y < h; ++y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            row.append(static_cast<char>(bgr & 0xFF));
            row.append(static_cast<char>((bgr >> 8) & 0xFF));
            row.append(static_cast<char>((bgr >> 16) & 0xFF));
        }
        row.append(QByteArray(stride - w * 3, '\0'));
        d += row;
    }
    return d;
}

// A placeable WMF of records (each a whole record with its size first), 100 x 50 at 96 an inch,
// its header's table holding handles.
QByteArray wmfOf(const QByteArray& records, quint16 handles = 2) {
    QByteArray all = records;
    u32(all, 3); // META_EOF
    u16(all, 0);
    QByteArray meta;
    u16(meta, 1);
    u16(meta, 9);
    u16(meta, 0x300);
    u32(meta, static_cast<quint32>((18 + all.size()) / 2));
    u16(meta, handles);
    u32(meta, 1000);
    u16(meta, 0);
    QByteArray placeable;
    u32(placeable, 0x9AC6CDD7);
    u16(placeable, 0);
    for (quint16 v : {0, 0, 100, 50}) u16(placeable, v);
    u16(placeable, 96);
    u32(placeable, 0);
    u16(placeable, 0);
    return placeable + meta + all;
}

QByteArray wmfRecord(quint16 function, std::initializer_list<quint16> words, const QByteArray& tail = {}) {
    QByteArray r;
    u32(r, static_cast<quint32>(3 + words.size() + tail.size() / 2));
    u16(r, function);
    for (quint16 v : words) u16(r, v);
    return r + tail;
}

// The window, a green brush, a rectangle, a polygon's outline, and a blue bitmap stretched in.
QByteArray richWmf(const QByteArray& bitmap) {
    QByteArray r;
    r += wmfRecord(0x020B, {0, 0});
    r += wmfRecord(0x020C, {50, 100});
    r += wmfRecord(0x02FC, {0, 0xFF00, 0x0000, 0}); // green solid brush
    r += wmfRecord(0x012D, {0});
    r += wmfRecord(0x041B, {45, 45, 5, 5});
    r += wmfRecord(0x0324, {4, 50, 5, 95, 5, 95, 45, 50, 45});
    r += wmfRecord(0x0F43, {0x0020, 0x00CC, 0, 8, 8, 0, 0, 20, 20, 20, 60}, bitmap); // stretchdib
    return wmfOf(r);
}

QByteArray richEmf() {
    QByteArray r;
    r += emfRecord(39, {1, 0, 0x00FF00, 0}); // green brush
    r += emfRecord(37, {1});
    r += emfRecord(42, {5, 5, 45, 45});                          // ellipse
    r += emfRecord(86, {50, 5, 95, 45, 3, 0x00050032, 0x002D005F, 0x002D0032}); // polygon16: 3 points
    r += emfRecord(87, {5, 40, 95, 48, 2, 0x002D0005, 0x0030005F}); // polyline16
    r += emfPlusComment(16 + 28 - 12);
    return emfOf(r, 6);
}

QImage drawn(const platform::GdiMetafile& metafile, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    metafile.stretchDraw(painter, 0, 0, width, height);
    return image;
}

TEST(MetafileCheck, EveryRecordIsCheckedBeforeAnyPlayerSeesIt) {
    using objects::TMetafileVerdict;
    QByteArray emf = redRectEmf();
    QByteArray emfSizeOut = emf;
    emfSizeOut[108 + 4] = static_cast<char>(0xF0); // the first record claims more than the file
    QByteArray emfOddSize = emf;
    emfOddSize[108 + 4] = 26;
    QByteArray emfCount = emf;
    emfCount[52] = 9; // the header counts records that are not there
    QByteArray wmfZero = redRectWmf();
    wmfZero[22 + 18] = 0; // a record of no size, which a player would read forever
    QByteArray wmfHugeCount;
    const struct Case {
        const char* name;
        QByteArray data;
        TMetafileVerdict verdict;
    } cases[] = {
        {"red emf", emf, TMetafileVerdict::kSound},
        {"red wmf", redRectWmf(), TMetafileVerdict::kSound},
        {"rich emf with an EMF+ comment", richEmf(), TMetafileVerdict::kSound},
        {"rich wmf with a bitmap", richWmf(dib24(8, 8, 0x0000FF)), TMetafileVerdict::kSound},
        {"EMF+ comment longer than its record", emfOf(emfPlusComment(4000), 1), TMetafileVerdict::kBroken},
        {"record past the file", emfSizeOut, TMetafileVerdict::kBroken},
        {"record size not of whole words", emfOddSize, TMetafileVerdict::kBroken},
        {"header counts other records", emfCount, TMetafileVerdict::kBroken},
        {"polyline16 of more points than it holds", emfOf(emfRecord(87, {0, 0, 9, 9, 50, 0}), 1),
         TMetafileVerdict::kBroken},
        {"emf of an unknown record kind", emfOf(emfRecord(200, {0}), 1), TMetafileVerdict::kBroken},
        {"emf selecting a handle beyond its table", emfOf(emfRecord(37, {7}), 1), TMetafileVerdict::kBroken},
        {"stretchdib of bitmap header size 1", richWmf(dib24(8, 8, 0xFF, 1)), TMetafileVerdict::kBroken},
        {"stretchdib of more rows than bits", richWmf(dib24(8, 8, 0xFF).left(40 + 24 * 7)),
         TMetafileVerdict::kBroken},
        {"wmf record of no size", wmfZero, TMetafileVerdict::kBroken},
        {"wmf of an unknown function", wmfOf(wmfRecord(0x0999, {0})), TMetafileVerdict::kBroken},
        {"wmf selecting a handle beyond its table", wmfOf(wmfRecord(0x012D, {5})), TMetafileVerdict::kBroken},
        {"wmf polygon of more points than it holds", wmfOf(wmfRecord(0x0324, {900, 1, 2})),
         TMetafileVerdict::kBroken},
        {"wmf record past the end-of-file record's end", redRectWmf() + QByteArray(6, '\0'),
         TMetafileVerdict::kSound},
    };
    for (const Case& c : cases) {
        const objects::TMetafileCheck check = objects::CheckMetafileData(c.data, 96, 32768);
        EXPECT_EQ(check.Verdict, c.verdict) << c.name;
    }
}

TEST(MetafileCheck, RecordsAndPointsPastTheirBoundsAreTooLarge) {
    QByteArray saves;
    for (long long i = 0; i < objects::kMetafileMaxRecords; ++i) saves += emfRecord(33, {});
    EXPECT_EQ(objects::CheckMetafileData(emfOf(saves, static_cast<quint32>(objects::kMetafileMaxRecords)), 96,
                                         32768)
                  .Verdict,
              objects::TMetafileVerdict::kTooLarge);
    QByteArray line;
    for (int i = 0; i < 40000; ++i) line += wmfRecord(0x0325, {2, 0, 0, 1, 1});
    QByteArray many = line;
    for (int i = 0; i < 70; ++i) many += wmfRecord(0x0325, {32000}, QByteArray(128000, '\0'));
    EXPECT_EQ(objects::CheckMetafileData(wmfOf(line), 96, 32768).Verdict, objects::TMetafileVerdict::kSound);
    EXPECT_EQ(objects::CheckMetafileData(wmfOf(many), 96, 32768).Verdict, objects::TMetafileVerdict::kTooLarge);
}

// The damaged metafiles that once read past a player's buffer or sent it round for ever: each
// gives a picture that shows a plain frame, at once.
TEST(Metafile, DamagedMetafilesAreLeftOutWithoutAPlayerSeeingThem) {
    const QByteArray damaged[] = {emfOf(emfPlusComment(4000), 1), richWmf(dib24(8, 8, 0xFF, 1))};
    for (const QByteArray& data : damaged) {
        EXPECT_EQ(objects::PlayMetafile(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                        static_cast<std::size_t>(data.size()), 96)
                      .Status,
                  objects::TPlayStatus::kBroken);
        const TVLPicture stored = TVLPicture::FromStored(kPictureMetafile, data, {}, 96);
        EXPECT_EQ(stored.Data(), data);
        EXPECT_FALSE(stored.IsDecoded());
        EXPECT_EQ(stored.LeftOut(), objects::TPictureLeftOut::kBroken);
        EXPECT_FALSE(TVLPicture::FromData(data, 96));
        QImage image(50, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 96);
        stored.Draw(canvas, {0, 0, 50, 50});
    }
}

TEST(Metafile, AMetafilePastItsBoundsIsLeftOutAndNamed) {
    QByteArray saves;
    for (long long i = 0; i <= objects::kMetafileMaxRecords; ++i) saves += emfRecord(33, {});
    const QByteArray data = emfOf(saves, static_cast<quint32>(objects::kMetafileMaxRecords + 1));
    const long long held = objects::DecodedPicturePixels();
    const TVLPicture picture = TVLPicture::FromStored(kPictureMetafile, data, {}, 96);
    EXPECT_EQ(picture.LeftOut(), objects::TPictureLeftOut::kTooComplex);
    EXPECT_FALSE(objects::PictureLeftOutText(picture.LeftOut()).isEmpty());
    // The page that leaves it out names it.
    ASSERT_NE(picture.ImageSource(), nullptr);
    EXPECT_EQ(picture.ImageSource()->LeftOut(), TVLPImageSource::TLeftOut::kTooComplex);
    EXPECT_EQ(picture.Metafile(), nullptr);
    EXPECT_EQ(objects::DecodedPicturePixels(), held);
    EXPECT_FALSE(TVLPicture::FromData(data, 96));
}

// A stored metafile plays when it is first drawn, and copies of the same bytes play once.
TEST(Metafile, AMetafilePlaysWhenDrawnAndIdenticalBytesPlayOnce) {
    QByteArray data = redRectEmf();
    data[108 + 36 + 8] = 11; // a rectangle no other test draws
    const long long before = objects::DecodedPicturePixels();
    const TVLPicture first = TVLPicture::FromStored(kPictureMetafile, data, {}, 96);
    const TVLPicture second = TVLPicture::FromStored(kPictureMetafile, QByteArray(data.constData(), data.size()), {}, 96);
    EXPECT_EQ(first.Width(), 100);
    EXPECT_EQ(first.Height(), 50);
    EXPECT_EQ(objects::DecodedPicturePixels(), before);
    const QImage shownFirst = shown(first, 100, 50);
    const long long played = objects::DecodedPicturePixels();
    EXPECT_GT(played, before);
    EXPECT_EQ(shownFirst.pixel(50, 25), qRgb(255, 0, 0));
    EXPECT_EQ(shown(second, 100, 50), shownFirst);
    EXPECT_EQ(objects::DecodedPicturePixels(), played);
    EXPECT_EQ(first.Data().constData(), second.Data().constData()); // one copy of the bytes
}

// What the helper plays draws exactly what the players give when run here.
TEST(Metafile, PicturesPlayedByTheHelperDrawAsThePlayersGiveThem) {
    const QByteArray pictures[] = {redRectEmf(), redRectWmf(), richEmf(), richWmf(dib24(8, 8, 0x0000FF))};
    for (const QByteArray& data : pictures) {
        const objects::TPlayResult here = objects::PlayMetafile(
            reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size()), 96);
        ASSERT_EQ(here.Status, objects::TPlayStatus::kPlayed);
        const objects::TMetafileRecording recorded = objects::RecordPlayedMetafile(
            QByteArray::fromStdString(here.Played.Svg), here.Played);
        ASSERT_EQ(recorded.Status, objects::TPlayStatus::kPlayed);
        platform::GdiMetafile reference(recorded.Width, recorded.Height);
        {
            QPainter painter(&reference.picture());
            painter.drawPicture(0, 0, *recorded.Recording);
        }
        const std::optional<TVLPicture> picture = TVLPicture::FromData(data, 96);
        ASSERT_TRUE(picture);
        ASSERT_NE(picture->Metafile(), nullptr);
        EXPECT_EQ(picture->Width(), recorded.Width);
        EXPECT_EQ(picture->Height(), recorded.Height);
        for (const QSize size : {QSize(100, 50), QSize(313, 171)})
            EXPECT_EQ(drawn(*picture->Metafile(), size.width(), size.height()),
                      drawn(reference, size.width(), size.height()));
    }
    // Its green rectangle shows (the WMF player draws no bitmaps, and did not before).
    const std::optional<TVLPicture> rich = TVLPicture::FromData(richWmf(dib24(8, 8, 0x0000FF)), 96);
    ASSERT_TRUE(rich);
    const QImage image = drawn(*rich->Metafile(), 100, 50);
    EXPECT_EQ(image.pixel(25, 25), qRgb(0, 255, 0));
}

} // namespace
