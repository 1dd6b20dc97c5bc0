/*
 * Reads a picture's width and height straight from its file header without decoding: a BMP, a GIF
 * and the first image of an ICO, which may itself be a PNG. Each reader checks the data length
 * first and gives an invalid size when the data is too short. Sides count by magnitude and are
 * capped at 2^30 so they fit an int.
 */
#include "objects/rastersize.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace objects {
namespace {

std::uint32_t le(const QByteArray& d, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    // Little-endian: the last byte is shifted in first and ends up highest.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(d[at + i]);
    return v;
}

std::uint32_t be32(const QByteArray& d, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(d[at + i]);
    return v;
}

// Sides past int are beyond every limit all the same.
QSize sized(std::int64_t width, std::int64_t height) {
    const auto side = [](std::int64_t v) {
        // A negative DIB height (rows stored top down) counts by its size: -100 gives 100.
        return static_cast<int>(std::min<std::int64_t>(std::llabs(v), 1 << 30));
    };
    return {side(width), side(height)};
}

// A device-independent bitmap's header at at: the core header (12 bytes) or a later one.
QSize dibSize(const QByteArray& d, qsizetype at, bool halfHeight) {
    if (at < 0 || d.size() < at + 12) return {};
    const std::uint32_t header = le(d, at, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The core header stores 16-bit sides; every later header stores signed 32-bit sides.
    if (header == 12) {
        width = le(d, at + 4, 2);
        height = le(d, at + 6, 2);
    } else if (header >= 16 && d.size() >= at + 12) {
        width = static_cast<std::int32_t>(le(d, at + 4, 4));
        height = static_cast<std::int32_t>(le(d, at + 8, 4));
    } else {
        return {};
    }
    // A 32 x 32 icon's bitmap declares 64 rows.
    if (halfHeight) height /= 2; // an icon's bitmap holds its mask below the colours
    return sized(width, height);
}

} // namespace

QSize DeclaredRasterSize(const QByteArray& data, TPictureKind kind) {
    switch (kind) {
    case kPictureBitmap:
        // The bitmap header follows the 14-byte file header.
        return dibSize(data, 14, false);
    case kPictureGif:
        if (data.size() < 10) return {};
        return sized(le(data, 6, 2), le(data, 8, 2));
    case kPictureIcon: {
        if (data.size() < 22 || le(data, 4, 2) == 0) return {};
        // The first directory entry starts at 6, and its image offset lies 12 bytes into it.
        const qsizetype at = le(data, 6 + 12, 4);
        if (at < 0 || data.size() < at + 24) return {};
        if (std::memcmp(data.constData() + at, "\x89PNG\r\n\x1a\n", 8) == 0)
            return sized(be32(data, at + 16), be32(data, at + 20));
        return dibSize(data, at, true);
    }
    default:
        return {};
    }
}

} // namespace objects
