// Pictures: content sniffing, the kept bytes and JPEG options, limits against huge or broken files.
#include "objects/picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
extern "C" {
#include <jpeglib.h>
}

namespace {

// A width x height greyscale JPEG with a horizontal ramp, progressive when asked.
QByteArray greyJpeg(int width, int height, bool progressive) {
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
    for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = static_cast<JSAMPLE>(x * 255 / (width - 1));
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

} // namespace
