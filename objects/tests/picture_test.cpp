// Pictures: content sniffing, the kept bytes and JPEG options, limits against huge or broken files.
#include "objects/picture.h"
#include "print/vlpobjects.h"
#include "testsupport/largepictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>
extern "C" {
#include <jpeglib.h>
}

namespace {

// A width x height greyscale JPEG with a horizontal ramp (moved by shift), progressive when asked.
QByteArray greyJpeg(int width, int height, bool progressive, int shift = 0) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        row[static_cast<size_t>(x)] = static_cast<JSAMPLE>((x * 255 / (width - 1) + shift) & 0xFF);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return data;
}

TEST(Picture, ProgressiveGreyJpegKeepsItsBytesAndOptions) {
    const QByteArray bytes = greyJpeg(64, 32, true);
    const std::optional<TVLPicture> loaded = TVLPicture::FromData(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Kind(), kPictureJpeg);
    EXPECT_TRUE(loaded->IsProgressive());
    EXPECT_EQ(loaded->Width(), 64);

    // As a design stores it: the bytes and the five option bytes.
    const objects::TJpegOptions options{0, 1, true, 1, true};
    const TVLPicture stored = TVLPicture::FromStored(kPictureJpeg, loaded->Data(), options);
    EXPECT_EQ(stored.Data(), bytes);
    EXPECT_EQ(stored.JpegOptions(), options);
    EXPECT_TRUE(stored.IsProgressive());
    EXPECT_EQ(stored.Width(), 32); // 1:2
    EXPECT_EQ(stored.Height(), 16);
    EXPECT_TRUE(stored.Image().isGrayscale());
    EXPECT_LT(qGray(stored.Image().pixel(0, 8)), 30);
    EXPECT_GT(qGray(stored.Image().pixel(31, 8)), 225);

    // Copies share and keep everything; new options decode again, the bytes stay.
    TVLPicture copy = stored;
    copy.SetJpegOptions({1, 3, false, 0, false});
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.Data(), bytes);
    EXPECT_EQ(stored.Width(), 32);
    // Option bytes out of range count as 0.
    copy.SetJpegOptions({9, 9, false, 9, false});
    EXPECT_EQ(copy.JpegOptions(), (objects::TJpegOptions{}));
    EXPECT_EQ(copy.Width(), 64);
}

// The smallest GIF: one black pixel (Qt reads GIF but does not write it).
const QByteArray kOnePixelGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                              "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                              35);

TEST(Picture, KindComesFromTheContentNotTheName) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryDir dir;
    struct Case {
        const char* format;
        QByteArray data;
        TPictureKind kind;
        QSize size;
    } cases[] = {{"png", encoded(image, "png"), kPicturePng, {20, 10}},
                 {"bmp", encoded(image, "bmp"), kPictureBitmap, {20, 10}},
                 {"ico", encoded(image, "ico"), kPictureIcon, {20, 10}},
                 {"jpg", encoded(image, "jpg"), kPictureJpeg, {20, 10}},
                 {"gif", kOnePixelGif, kPictureGif, {1, 1}}};
    for (const Case& c : cases) {
        // Saved under a name that says something else.
        const QString path = dir.filePath(QStringLiteral("picture-%1.wmf").arg(c.format));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.data);
        file.close();
        const std::optional<TVLPicture> picture = TVLPicture::FromFile(path);
        ASSERT_TRUE(picture) << c.format;
        EXPECT_EQ(picture->Kind(), c.kind) << c.format;
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), c.size) << c.format;
        EXPECT_EQ(picture->Data(), c.data) << c.format;
    }
}

TEST(Picture, BrokenUnknownAndHugeFilesGiveNothing) {
    EXPECT_FALSE(TVLPicture::FromData(QByteArray()));
    EXPECT_FALSE(TVLPicture::FromData("plain text, not a picture"));
    EXPECT_FALSE(TVLPicture::FromFile(QStringLiteral("/nonexistent/picture.png")));

    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray png = encoded(image, "png");
    EXPECT_FALSE(TVLPicture::FromData(png.left(40))); // cut short

    // A PNG header claiming 100000 x 100000 pixels is refused before decoding.
    QByteArray bomb = png;
    const char side[4] = {0x00, 0x01, static_cast<char>(0x86), static_cast<char>(0xA0)};
    bomb.replace(16, 4, side, 4);
    bomb.replace(20, 4, side, 4);
    EXPECT_FALSE(TVLPicture::FromData(bomb));

    // The same for a JPEG whose frame header says 60000 x 60000.
    QByteArray jpeg = greyJpeg(16, 16, false);
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    const char big[2] = {static_cast<char>(0xEA), 0x60};
    jpeg.replace(sof + 5, 2, big, 2);
    jpeg.replace(sof + 7, 2, big, 2);
    EXPECT_FALSE(TVLPicture::FromData(jpeg));
    QByteArray garbageJpeg = greyJpeg(16, 16, false).left(3) + QByteArray(100, 'x');
    EXPECT_FALSE(TVLPicture::FromData(garbageJpeg));
}

TEST(Picture, StoredBytesThatDoNotDecodeAreKeptAndShowAFrame) {
    const char kJunk[] = "\x01\x00\x00\x00 not really a metafile";
    const QByteArray junk(kJunk, sizeof kJunk - 1);
    const TVLPicture stored = TVLPicture::FromStored(kPictureMetafile, junk);
    EXPECT_FALSE(stored.IsEmpty());
    EXPECT_FALSE(stored.IsDecoded());
    EXPECT_EQ(stored.Data(), junk);
    EXPECT_EQ(stored.Width(), 0);
    EXPECT_EQ(stored.Height(), 0);

    QImage canvasImage(40, 30, QImage::Format_RGB32);
    canvasImage.fill(Qt::white);
    {
        QPainter painter(&canvasImage);
        platform::GdiCanvas canvas(painter, 96);
        stored.Draw(canvas, {5, 5, 35, 25});
    }
    EXPECT_NE(canvasImage.pixel(5, 15), qRgb(255, 255, 255));
    EXPECT_EQ(canvasImage.pixel(20, 15), qRgb(255, 255, 255));
    EXPECT_TRUE(TVLPicture::FromStored(static_cast<TPictureKind>(9), junk).IsEmpty());
}

// A picture decodes only when it is drawn, at the size it is drawn at with a margin, from the
// fractions libjpeg decodes directly; the whole picture is there for whoever asks for it.
TEST(PictureDecoding, AJpegDecodesAtTheSizeItIsDrawnAt) {
    const QByteArray bytes = greyJpeg(4000, 3000, false);
    const long long before = objects::DecodedPicturePixels();
    const TVLPicture picture = TVLPicture::FromStored(kPictureJpeg, bytes);
    EXPECT_EQ(picture.Width(), 4000);
    EXPECT_EQ(picture.Height(), 3000);
    EXPECT_EQ(objects::DecodedPicturePixels(), before); // read, not decoded

    // Drawn 400 x 300: an eighth covers it with its margin.
    const QImage small = picture.ImageFor({400, 300});
    EXPECT_EQ(small.size(), QSize(500, 375));
    EXPECT_EQ(objects::DecodedPicturePixels(), before + 500 * 375);
    // Drawn 1000 x 750: an eighth or a quarter are too small with the margin, a half is not.
    EXPECT_EQ(picture.ImageFor({1000, 750}).size(), QSize(2000, 1500));
    // Smaller again: what is there serves.
    EXPECT_EQ(picture.ImageFor({400, 300}).size(), QSize(2000, 1500));
    const QImage whole = picture.Image();
    ASSERT_EQ(whole.size(), QSize(4000, 3000));
    // The ramp reads the same at every size.
    for (const int x : {0, 1000, 2000, 3999})
        EXPECT_NEAR(qGray(small.pixel(x / 8, 100)), qGray(whole.pixel(x, 800)), 6) << x;
    // The stored bytes are never the decoded ones.
    EXPECT_EQ(picture.Data(), bytes);
}

TEST(PictureDecoding, IdenticalBytesDecodeOnceAndAreHeldOnce) {
    const QByteArray bytes = greyJpeg(800, 600, false, 7);
    const QByteArray copy(bytes.constData(), bytes.size()); // the same bytes, read again
    ASSERT_NE(bytes.constData(), copy.constData());
    const TVLPicture first = TVLPicture::FromStored(kPictureJpeg, bytes);
    const TVLPicture second = TVLPicture::FromStored(kPictureJpeg, copy);
    EXPECT_EQ(first.Data().constData(), second.Data().constData());
    EXPECT_EQ(first.ImageFor({800, 600}).cacheKey(), second.ImageFor({800, 600}).cacheKey());
    // Other decoding options are another picture.
    const TVLPicture grey = TVLPicture::FromStored(kPictureJpeg, copy, {0, 1, true, 0, false});
    EXPECT_NE(grey.ImageFor({100, 100}).cacheKey(), first.ImageFor({100, 100}).cacheKey());
    EXPECT_EQ(grey.Width(), 400);
}

// The project's limits, not Qt's smaller allocation limit, decide what decodes: 36 million pixels
// are within them.
TEST(PictureDecoding, A6000By6000PngDecodesWhole) {
    QImage image(6000, 6000, QImage::Format_RGB32);
    image.fill(qRgb(20, 140, 60));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) image.setPixel(5900 + x, 5900 + y, qRgb(250, 10, 10));
    const QByteArray png = encoded(image, "png");
    image = QImage();
    const TVLPicture stored = TVLPicture::FromStored(kPicturePng, png);
    const QImage whole = stored.Image();
    ASSERT_EQ(whole.size(), QSize(6000, 6000));
    EXPECT_EQ(whole.pixel(10, 10), qRgb(20, 140, 60));
    EXPECT_EQ(whole.pixel(5950, 5950), qRgb(250, 10, 10));
    // Drawn small it is held small.
    const TVLPicture again = TVLPicture::FromStored(kPicturePng, png + QByteArray()); // shares the pixels
    EXPECT_EQ(again.ImageFor({300, 300}).size(), QSize(6000, 6000)); // the whole one is there already

    // A file through the one reader for sheet pictures and the image editor.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(png), png.size());
    }
    QImageReader reader(path);
    EXPECT_EQ(objects::ReadBoundedImage(reader).size(), QSize(6000, 6000));
    QImageReader scaled(path);
    EXPECT_EQ(objects::ReadBoundedImage(scaled, {400, 400}).size(), QSize(500, 500));

    // 9000 x 9000 are more pixels than any picture may have: refused unread, and said why.
    QByteArray bomb = testsupport::PngClaimingSize(png, 9000, 9000);
    const TVLPicture huge = TVLPicture::FromStored(kPicturePng, bomb);
    EXPECT_EQ(huge.LeftOut(), objects::TPictureLeftOut::kTooLarge);
    EXPECT_TRUE(huge.Image().isNull());
    ASSERT_TRUE(huge.ImageSource());
    EXPECT_EQ(huge.ImageSource()->LeftOut(), TVLPImageSource::TLeftOut::kTooLarge);
    EXPECT_EQ(huge.Data(), bomb); // kept to be saved again
    QBuffer device(&bomb);
    QImageReader bombReader(&device, "png");
    EXPECT_TRUE(objects::ReadBoundedImage(bombReader).isNull());
}

// A GIF, BMP or ICO whose header declares more pixels than any picture may have is refused unread and
// said why, as a PNG or a JPEG is; the same kinds of ordinary size still decode.
TEST(PictureBounds, EveryKindBeyondTheLimitsIsNamed) {
    const auto le16 = [](int v) {
        QByteArray b(2, '\0');
        b[0] = char(v & 0xFF);
        b[1] = char(v >> 8 & 0xFF);
        return b;
    };
    const auto le32 = [](qint64 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = char(v >> (8 * i) & 0xFF);
        return b;
    };
    // A GIF of one pixel (Qt writes none), and one of a 60000 x 60000 logical screen with that frame.
    const QByteArray pixel = QByteArray::fromHex("474946383961010001008000000000"
                                                 "00ffffff2c000000000100010000020244"
                                                 "01003b");
    QByteArray gif = pixel;
    gif.replace(6, 4, le16(60000) + le16(60000));
    // A BMP info header of 40000 x 40000 pixels of 24 bits before a few bytes.
    QByteArray bmp = "BM" + le32(70) + le32(0) + le32(54) + le32(40) + le32(40000) + le32(-40000) + le16(1) +
                     le16(24) + QByteArray(24, '\0') + QByteArray(16, '\x7f');
    // An icon whose directory says 256 x 256 and whose image inside is a PNG of 9000 x 9000.
    const QByteArray inner =
        testsupport::PngClaimingSize(encoded(QImage(4, 4, QImage::Format_ARGB32), "png"), 9000, 9000);
    const QByteArray ico = QByteArray("\x00\x00\x01\x00\x01\x00", 6) + QByteArray("\x00\x00\x00\x00", 4) +
                           le16(1) + le16(32) + le32(inner.size()) + le32(22) + inner;
    const std::pair<TPictureKind, QByteArray> huge[] = {
        {kPictureGif, gif}, {kPictureBitmap, bmp}, {kPictureIcon, ico}};
    for (const auto& [kind, data] : huge) {
        const TVLPicture picture = TVLPicture::FromStored(kind, data);
        EXPECT_EQ(picture.LeftOut(), objects::TPictureLeftOut::kTooLarge) << int(kind);
        ASSERT_TRUE(picture.ImageSource()) << int(kind);
        EXPECT_EQ(picture.ImageSource()->LeftOut(), TVLPImageSource::TLeftOut::kTooLarge) << int(kind);
        EXPECT_EQ(picture.Data(), data) << int(kind); // kept to be saved again
    }
    QImage small(30, 20, QImage::Format_RGB32);
    small.fill(qRgb(200, 30, 40));
    const std::tuple<TPictureKind, QByteArray, QSize> ordinary[] = {
        {kPictureGif, pixel, {1, 1}},
        {kPictureBitmap, encoded(small, "bmp"), {30, 20}},
        {kPictureIcon, encoded(small, "ico"), {30, 20}}};
    for (const auto& [kind, data, size] : ordinary) {
        const TVLPicture picture = TVLPicture::FromStored(kind, data);
        EXPECT_EQ(picture.LeftOut(), objects::TPictureLeftOut::kNone) << int(kind);
        EXPECT_EQ(picture.Image().size(), size) << int(kind);
        if (size.width() > 1) {
            EXPECT_EQ(picture.Image().pixel(5, 5) & 0xFFFFFF, 0xC81E28u) << int(kind);
        }
    }
}

// However many pictures are drawn, their decoded pixels stay within one bound: those drawn longest
// ago give theirs back and decode again when drawn again.
TEST(PictureDecoding, DecodedPixelsStayWithinTheirBoundInSum) {
    std::vector<TVLPicture> pictures;
    for (int n = 0; n < 5; ++n)
        pictures.push_back(TVLPicture::FromStored(kPictureJpeg, greyJpeg(6000, 6000, false, 4 * n)));
    for (const TVLPicture& picture : pictures) {
        ASSERT_EQ(picture.Image().size(), QSize(6000, 6000));
        EXPECT_LE(objects::DecodedPicturePixels(), objects::kDecodedPicturesMaxPixels);
    }
    // Five of 36 million pixels are more than the bound: the first gave its pixels back.
    EXPECT_EQ(pictures.front().Image().size(), QSize(6000, 6000));
    EXPECT_NEAR(qGray(pictures.front().Image().pixel(0, 0)), 0, 3);
    EXPECT_LE(objects::DecodedPicturePixels(), objects::kDecodedPicturesMaxPixels);
    pictures.clear();
}

} // namespace
