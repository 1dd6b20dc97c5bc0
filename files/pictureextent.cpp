/*
 * Finds how many bytes a BMP or ICO file takes at the start of a buffer, working only from its own
 * headers with little-endian reads. Every length returned is checked so that it never runs past
 * available.
 */
#include "files/pictureextent.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace files {
namespace {

// These helpers do no bounds check, so callers test data.size() before each read.
std::uint16_t U16(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.data() + at);
}
std::uint32_t U32(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.data() + at);
}

// These are the 14-byte bitmap file header, the BMP compression codes for plain RGB, bit fields
// and alpha bit fields, and the 16-byte icon directory entry.
constexpr std::int64_t kFileHeader = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr std::int64_t kIconEntry = 16;

} // namespace

std::optional<std::int64_t> BitmapFileLength(QByteArrayView data, std::int64_t available) {
    // The data must hold at least the file header and the 12-byte core info header, 26 bytes in
    // all.
    if (data.size() < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const std::int64_t offBits = U32(data, 10);
    const std::int64_t infoSize = U32(data, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::int64_t imageSize = 0;
    std::int64_t colors = 0;
    std::int64_t paletteEntry = 4;
    // The core header has 16-bit width, height and bit count, and its palette entries take 3 bytes
    // rather than 4.
    if (infoSize == 12) { // the old core header
        width = U16(data, 18);
        height = U16(data, 20);
        bitCount = U16(data, 24);
        paletteEntry = 3;
    } else {
        if (infoSize < 40 || data.size() < kFileHeader + 40) return std::nullopt;
        width = static_cast<std::int32_t>(U32(data, 18));
        // A negative height marks a top-down bitmap, so only its size counts.
        height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(U32(data, 22))));
        bitCount = U16(data, 28);
        compression = U32(data, 30);
        imageSize = U32(data, 34);
        colors = U32(data, 46);
    }
    if (width < 0 || bitCount == 0 || bitCount > 32) return std::nullopt;
    // A colour count of 0 at 8 bits or fewer means a full palette, for example 256 entries at 8
    // bits.
    if (colors == 0 && bitCount <= 8) colors = std::int64_t{1} << bitCount;
    if (colors > 256 && bitCount <= 8) return std::nullopt;
    std::int64_t masks = 0;
    // Only after a 40-byte header do the colour masks follow as separate bytes: 3 masks of 4
    // bytes, or 4 with alpha.
    if (infoSize == 40 && (compression == kBitFields || compression == kAlphaBitFields))
        masks = compression == kBitFields ? 12 : 16;
    const std::int64_t start =
        offBits != 0 ? offBits : kFileHeader + infoSize + masks + colors * paletteEntry;
    std::int64_t bits = imageSize;
    if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
        // Rows are padded to 4 bytes: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
        const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
        // The height is tested against available before the multiplication, which also keeps
        // stride * height from overflowing.
        if (stride != 0 && height > available / stride) return std::nullopt;
        bits = stride * height;
    }
    // The bits must start after the headers, and start + bits must fit in available.
    if (start < kFileHeader + infoSize || start > available || bits > available - start) return std::nullopt;
    return start + bits;
}

std::int64_t IconDirectoryLength(QByteArrayView head) {
    // With fewer than 6 bytes the image count is unknown, so the bare header length is returned.
    // With 2 images the result is 6 + 32 = 38.
    if (head.size() < kIconDirectoryBytes) return kIconDirectoryBytes;
    return kIconDirectoryBytes + std::int64_t{U16(head, 4)} * kIconEntry;
}

std::optional<std::int64_t> IconFileLength(QByteArrayView data, std::int64_t available) {
    // The reserved word must be 0 and the type 1 (icon) or 2 (cursor).
    if (data.size() < kIconDirectoryBytes || U16(data, 0) != 0 || (U16(data, 2) != 1 && U16(data, 2) != 2))
        return std::nullopt;
    const std::int64_t count = U16(data, 4);
    const std::int64_t images = IconDirectoryLength(data);
    if (count == 0 || images > data.size() || images > available) return std::nullopt;
    std::int64_t end = images;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t entry = kIconDirectoryBytes + i * kIconEntry;
        // Each entry holds the image's byte size at offset 8 and its offset at 12.
        const std::int64_t size = U32(data, entry + 8);
        const std::int64_t offset = U32(data, entry + 12);
        if (offset < images || offset > available || size > available - offset) return std::nullopt;
        // Images may lie in any order, so the file ends at the farthest image end, and never
        // before the directory.
        end = std::max(end, offset + size);
    }
    return end;
}

} // namespace files
