// Metafile pictures: a tiny EMF and a tiny WMF (made here) play and show what they draw.
#include "objects/metafile.h"
#include "objects/picture.h"

#include <QPainter>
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

} // namespace
