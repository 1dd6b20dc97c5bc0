// Where bitmaps and icons end, from their own headers.
#include "files/pictureextent.h"
#include "files/tests/streamtesting.h"

#include <QtEndian>

using namespace filestest;

namespace {

QByteArray Bitmap() {
    return HexFixture(QStringLiteral("image_bmp.hex")).right(58);
}

void Put32(QByteArray& data, qsizetype at, std::uint32_t value) {
    qToLittleEndian<quint32>(value, data.data() + at);
}

TEST(PictureExtent, BitmapsEndAfterTheirBits) {
    const QByteArray bmp = Bitmap();
    EXPECT_EQ(files::BitmapFileLength(bmp, bmp.size()), 58);
    EXPECT_EQ(files::BitmapFileLength(bmp + "next record", bmp.size() + 11), 58);
    EXPECT_EQ(files::BitmapFileLength(bmp, 57), std::nullopt); // the bits are cut short

    QByteArray noOffset = bmp;
    Put32(noOffset, 10, 0); // the bits follow the headers
    EXPECT_EQ(files::BitmapFileLength(noOffset, noOffset.size()), 58);

    QByteArray rle = bmp;
    Put32(rle, 30, 1); // RLE8: the header's image size counts
    Put32(rle, 34, 2);
    EXPECT_EQ(files::BitmapFileLength(rle, 100), 56);

    QByteArray core = QByteArray::fromHex("424D000000000000000000000000"); // bits right after the headers
    core += QByteArray::fromHex("0C000000"
                                "0200"
                                "0100"
                                "0100"
                                "1800"); // 2 x 1, 24 bits
    core += QByteArray(8, 0);
    EXPECT_EQ(files::BitmapFileLength(core, core.size()), 14 + 12 + 8);

    QByteArray huge = bmp;
    Put32(huge, 18, 0x7FFFFFFF); // width and height far beyond the data
    Put32(huge, 22, 0x7FFFFFFF);
    Put32(huge, 28, 32);
    EXPECT_EQ(files::BitmapFileLength(huge, huge.size()), std::nullopt);
    EXPECT_EQ(files::BitmapFileLength("BM", 2), std::nullopt);
    EXPECT_EQ(files::BitmapFileLength(QByteArray("PN") + bmp.mid(2), bmp.size()), std::nullopt);
}

TEST(PictureExtent, IconsEndAfterTheirLastImage) {
    const QByteArray ico = HexFixture(QStringLiteral("image_ico.hex")).right(70);
    EXPECT_EQ(files::IconDirectoryLength(ico), 22);
    EXPECT_EQ(files::IconFileLength(ico, ico.size()), 70);
    EXPECT_EQ(files::IconFileLength(ico, 69), std::nullopt);
    QByteArray before = ico;
    Put32(before, 6 + 12, 4); // an image inside the directory
    EXPECT_EQ(files::IconFileLength(before, before.size()), std::nullopt);
    QByteArray none = ico;
    none[4] = 0; // no images
    EXPECT_EQ(files::IconFileLength(none, none.size()), std::nullopt);
    QByteArray many = ico;
    many[4] = char(0xFF); // a directory longer than the data
    EXPECT_EQ(files::IconFileLength(many, many.size()), std::nullopt);
}

} // namespace
