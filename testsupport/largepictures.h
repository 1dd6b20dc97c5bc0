#pragma once
// A large colour JPEG made row by row, so no picture of its size is ever held: soft colour bands
// under a fine grid, 2 to 4 MB at 8000 x 8000 by the quality (a photograph of that size holds more detail,
// but decodes to the same pixels). Header only: whoever includes it links libjpeg (objects does).
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>
extern "C" {
#include <jpeglib.h>
}

namespace testsupport {

// A large colour JPEG made row by row: soft colour bands under a fine grid, 2 to 4 MB at 8000 x 8000
// by the quality (a photograph of that size holds more detail, but decodes to the same pixels).
inline QByteArray LargeJpeg(int width, int height, int quality = 50) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const bool grid = x % 64 == 0 || y % 64 == 0;
            JSAMPLE* p = row.data() + static_cast<size_t>(x) * 3;
            p[0] = static_cast<JSAMPLE>(grid ? 0 : x * 255 / width);
            p[1] = static_cast<JSAMPLE>(grid ? 0 : y * 255 / height);
            p[2] = static_cast<JSAMPLE>(grid ? 0 : 160);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}

// png with its header saying width x height pixels, its checksum right, so every reader takes the
// size as it reads it (the pixel data stays what it was).
inline QByteArray PngClaimingSize(QByteArray png, quint32 width, quint32 height) {
    const auto put = [&png](int at, quint32 value) {
        const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                               static_cast<char>(value >> 8), static_cast<char>(value)};
        png.replace(at, 4, bytes, 4);
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17)));
    return png;
}

} // namespace testsupport
