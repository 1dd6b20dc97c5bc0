/*
 * Validates EMF and WMF bytes before anything plays them. It walks every record within the
 * declared file length and checks that each record's counts, offsets and embedded bitmaps and
 * regions fit inside that record. CheckMetafile sniffs the kind; checkEmf or checkWmf then reads
 * the header, turns any frame into pixels at the given resolution, and passes each record to an
 * EmfChecker or WmfChecker. The checkers add the records and points drawn to the check's running
 * totals. A record that does not fit ends the walk with the default verdict, going past the
 * ceilings gives kTooLarge, and only a walk that ends on the end record exactly at the declared
 * end gives kSound with Length set.
 */
#include "objects/metafilecheck.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace objects {

namespace {

constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kEmfPlusIdentifier = 0x2B464D45; // "EMF+"
// Read as the first four bytes to tell a placeable WMF from a plain one.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// Fixed sizes in bytes: each header must be present in full before its fields are read.
constexpr std::size_t kEmfHeaderSize = 88;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
// Bitmaps inside a metafile: as large as a picture of its own may be.
constexpr long long kBitmapMaxSide = 32768;
// Both the sides and the area are bounded. For example, 32768 × 2048 is exactly 64 Mi pixels and
// passes, while 32768 × 2049 fails.
constexpr long long kBitmapMaxPixels = 64LL * 1024 * 1024;

// Little-endian reads within a span known to hold them.
class Bytes {
public:
    // Reads do not check bounds; each caller first establishes with holds or a size test that the
    // bytes lie within the span.
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t size() const { return size_; }
    const std::uint8_t* at(std::size_t offset) const { return data_ + offset; }
    // Whether length bytes from offset lie within.
    bool holds(std::uint64_t offset, std::uint64_t length) const {
        // Written as two comparisons so that offset + length cannot overflow. For example, size
        // 100, offset 96 and length 8 fail because 8 > 100 - 96.
        return offset <= size_ && length <= size_ - offset;
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(data_[at]) | (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[at + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[at + 3]) << 24);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
    }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    // No check is made here; callers pass offsets and lengths already tested with holds.
    Bytes sub(std::size_t offset, std::size_t length) const { return {data_ + offset, length}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

bool validSide(long double side, int maxSide) {
    // Also rejects NaN and infinities, which a zero or huge frame scaled by the resolution could
    // give.
    return std::isfinite(side) && side >= 1 && side <= maxSide;
}

// Chooses the size of a colour table entry: 2 bytes for palette indices, otherwise 4 bytes, or 3
// bytes with the 12-byte header.
enum class TColours : std::uint8_t { kRgb, kPaletteIndices };

// A device-independent bitmap: its header of a known size and kind, its colour table within
// header, its bits within bits (header and bits may be one span, as in WMF records).
bool soundBitmap(const Bytes& header, std::uint64_t bitsLength, bool bitsFollowHeader, TColours colours) {
    // The header's first u32 is its own size and selects the layout.
    if (header.size() < 4) return false;
    const std::uint32_t headerSize = header.u32(0);
    long long width = 0;
    long long height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint64_t used = 0;
    std::uint64_t entry = colours == TColours::kPaletteIndices ? 2 : 4;
    if (headerSize == 12) {
        // The 12-byte header has unsigned 16-bit sides, a plane count at 8 that must be 1, and a
        // bit depth at 10.
        if (header.size() < 12 || header.u16(8) != 1) return false;
        width = header.u16(4);
        height = header.u16(6);
        bitCount = header.u16(10);
        if (colours == TColours::kRgb) entry = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        // The longer headers have signed 32-bit sides (a negative height means rows stored top
        // down), a plane count at 12, a depth at 14, compression at 16 and a used-colour count at
        // 32.
        if (header.size() < headerSize || header.u16(12) != 1) return false;
        width = header.i32(4);
        height = header.i32(8);
        bitCount = header.u16(14);
        compression = header.u32(16);
        used = header.u32(32);
    } else {
        return false;
    }
    const long long rows = height < 0 ? -height : height;
    if (width < 1 || rows < 1 || width > kBitmapMaxSide || rows > kBitmapMaxSide || width * rows > kBitmapMaxPixels)
        return false;
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    // Compression 1 is allowed only at 8 bits and 2 only at 4 bits, both with a positive height; 3
    // is allowed at 16 or 32 bits. Any other combination is refused.
    const bool knownCompression = compression == 0 || (compression == 1 && bitCount == 8 && height > 0) ||
                                  (compression == 2 && bitCount == 4 && height > 0) ||
                                  (compression == 3 && (bitCount == 16 || bitCount == 32));
    if (!knownDepth || !knownCompression) return false;
    // At 8 bits or fewer, the table holds up to 2^bitCount entries, and 0 means all of them. For
    // example, 4 bits with used 0 gives 16 entries, or 64 bytes of RGB. Deeper bitmaps may list up
    // to 256.
    if (bitCount <= 8) {
        const std::uint64_t most = 1u << bitCount;
        if (used > most) return false;
        if (used == 0) used = most;
    } else if (used > 256) {
        return false;
    }
    std::uint64_t table = used * entry;
    // Compression 3 with the 40-byte header carries 12 more bytes after the header.
    if (compression == 3 && headerSize == 40) table += 12;
    const std::uint64_t headerAndTable = headerSize + table;
    std::uint64_t bits = bitsLength;
    // When the bits follow the header in the same span, as in WMF records, the bits are whatever
    // remains after the header and table.
    if (bitsFollowHeader) {
        if (headerAndTable > header.size()) return false;
        bits = header.size() - headerAndTable;
    } else if (headerAndTable > header.size()) {
        return false;
    }
    // Compressed bits are not sized against the image; they only need at least 2 bytes.
    if (compression == 1 || compression == 2) return bits >= 2;
    // Rows are padded to 4 bytes. For example, width 10 at 24 bits gives (240 + 31) / 32 × 4 = 32
    // bytes a row, so 5 rows need 160 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
    return stride * static_cast<std::uint64_t>(rows) <= bits;
}

// A bitmap given by offsets and lengths within record; no bitmap at all when both lengths are 0.
bool soundEmfBitmap(const Bytes& record, std::size_t fields, TColours colours) {
    // Four u32s from fields give the header offset and length, then the bits offset and length,
    // all relative to the record. The record must hold fields + 16 bytes.
    const std::uint32_t offHeader = record.u32(fields);
    const std::uint32_t header = record.u32(fields + 4);
    const std::uint32_t offBits = record.u32(fields + 8);
    const std::uint32_t bits = record.u32(fields + 12);
    if (header == 0 && bits == 0) return true;
    // Both spans must lie inside the record before the header is examined.
    if (!record.holds(offHeader, header) || !record.holds(offBits, bits)) return false;
    return soundBitmap(record.sub(offHeader, header), bits, false, colours);
}

TColours coloursOf(std::uint32_t usage) {
    // Usage 1 means palette indices; every other value is treated as RGB.
    return usage == 1 ? TColours::kPaletteIndices : TColours::kRgb;
}

// A region's data of length bytes at offset: its header and its rectangles within.
bool soundRegion(const Bytes& record, std::size_t offset, std::uint64_t length) {
    // The region header is 32 bytes with its size at 0, 1 at 4 and the rectangle count at 8,
    // followed by 16 bytes a rectangle. For example, 3 rectangles need length >= 80.
    if (length < 32 || !record.holds(offset, length)) return false;
    const std::uint32_t headerSize = record.u32(offset);
    const std::uint64_t rectangles = record.u32(offset + 8);
    return headerSize == 32 && record.u32(offset + 4) == 1 && 32 + rectangles * 16 <= length;
}

// The smallest size of each EMF record kind a player is given, by kind; 0 for kinds none is given.
constexpr std::uint16_t kEmfMinimum[] = {
    0,   88,  28,  28,  28,  28,  28,  32,  32,  16,  16,  16,  16,  16,  20,  20,  // 0-15
    12,  12,  12,  12,  12,  12,  12,  32,  12,  12,  16,  16,  8,   24,  24,  24,  // 16-31
    24,  8,   12,  32,  36,  12,  28,  24,  12,  28,  24,  24,  32,  40,  40,  40,  // 32-47
    12,  16,  20,  16,  8,   24,  16,  40,  28,  12,  12,  8,   8,   8,   24,  24,  // 48-63
    24,  8,   8,   12,  8,   0,   12,  32,  40,  28,  28,  16,  100, 108, 128, 140, // 64-79
    76,  80,  104, 76,  76,  28,  28,  28,  28,  28,  32,  32,  28,  32,  32,  52,  // 80-95
    0,   0,   12,  0,   12,  12,  0,   0,   0,   0,   0,   0,   36,  0,   0,   0,   // 96-111
    0,   0,   108, 12,  108, 0,   36,  0,   16,  0,   0,                           // 112-122
};

// Holds the file, for the handle count in its header, and the running check. It sets tooLarge_
// when a total passes a ceiling and still returns true, leaving checkEmf to stop the walk.
class EmfChecker {
public:
    EmfChecker(const Bytes& file, TMetafileCheck& check) : file_(file), check_(check) {}

    // One record of the file's records; false for one that does not fit.
    bool record(const Bytes& r, std::uint32_t type) {
        // The minimum-size check comes before any field is read, and kinds with no entry or an
        // entry of 0 are refused. For example, a type 4 record with a count of 3 needs 28 + 3 × 8
        // = 52 bytes.
        if (type >= std::size(kEmfMinimum) || kEmfMinimum[type] == 0 || r.size() < kEmfMinimum[type])
            return false;
        switch (type) {
        case 2: // polybezier, polygon, polyline, polybezierto, polylineto
        case 3:
        case 4:
        case 5:
        case 6:
            // The count is at 24 and the 8-byte points start at 28.
            return points(r, r.u32(24), 28, 8);
        case 85: // their 16-bit forms
        case 86:
        case 87:
        case 88:
        case 89:
            return points(r, r.u32(24), 28, 4);
        case 7: // polypolyline, polypolygon
        case 8:
            return polyPoints(r, 8);
        case 90:
        case 91:
            return polyPoints(r, 4);
        case 56: // polydraw: points, then a type byte each
            // Each point is 9 bytes: 8 for the point and 1 type byte. For example, a count of 3
            // needs 28 + 27 = 55 bytes.
            return points(r, r.u32(24), 28, 9);
        case 92:
            return points(r, r.u32(24), 28, 5);
        case 49: // createpalette: version, count, entries
            // The entry count is at 14, with 4 bytes an entry after the 16-byte start.
            return 16 + 4ULL * r.u16(14) <= r.size();
        case 50: // setpaletteentries
            return 20 + 4ULL * r.u32(16) <= r.size();
        case 70:
            return comment(r);
        case 71: // fillrgn, framergn, invertrgn, paintrgn
        case 72:
            // The region data's length is at 24 in each kind; it starts at 32 for type 71 and at
            // 40 for type 72.
            return soundRegion(r, type == 71 ? 32 : 40, r.u32(24));
        case 73:
        case 74:
            return soundRegion(r, 28, r.u32(24));
        case 75: { // extselectcliprgn: no data resets the clip
            const std::uint32_t length = r.u32(8);
            return length == 0 || soundRegion(r, 16, length);
        }
        case 76: // bitblt, stretchblt, alphablend, transparentblt
        case 77:
        case 114:
        case 116:
            // The bitmap fields start at 84 and the colour usage is at 80.
            return soundEmfBitmap(r, 84, coloursOf(r.u32(80)));
        case 78: // maskblt: the source and the mask
            return soundEmfBitmap(r, 84, coloursOf(r.u32(80))) && soundEmfBitmap(r, 112, coloursOf(r.u32(108)));
        case 79: // plgblt
            return soundEmfBitmap(r, 96, coloursOf(r.u32(92))) && soundEmfBitmap(r, 124, coloursOf(r.u32(120)));
        case 80: // setdibitstodevice, stretchdibits
        case 81:
            return soundEmfBitmap(r, 48, coloursOf(r.u32(64)));
        case 93: // createmonobrush, createdibpatternbrushpt
        case 94:
            return soundEmfBitmap(r, 16, coloursOf(r.u32(12)));
        case 95: // extcreatepen: its style entries, and a pattern bitmap
            // The style entry count is at 48, with 4 bytes an entry from 52.
            return 52 + 4ULL * r.u32(48) <= r.size() && soundEmfBitmap(r, 12, TColours::kRgb);
        case 83: // exttextouta, exttextoutw
        case 84:
            return text(r, type == 83 ? 1 : 2);
        case 108:
            return smallText(r);
        case 118:
            return gradient(r);
        case 14: // eof: its palette entries within it
            // The palette entry count is at 8 and its offset at 12; a count of 0 needs nothing
            // more.
            return r.u32(8) == 0 || r.holds(r.u32(12), 4ULL * r.u32(8));
        case 37: // selectobject, deleteobject, selectpalette: a stock object or a handle of the table
        case 40:
        case 48:
            return handle(r.u32(8));
        default:
            return true;
        }
    }

private:
    // Always returns true. Only the totals decide tooLarge_, and only EMF+ comments add records
    // here; checkEmf counts the ordinary ones.
    bool counted(long long records, long long points) {
        check_.Records += records;
        check_.Points += points;
        if (check_.Records > kMetafileMaxRecords || check_.Points > kMetafileMaxPoints) tooLarge_ = true;
        return true;
    }
    bool points(const Bytes& r, std::uint64_t count, std::uint64_t at, std::uint64_t each) {
        // count comes from a u32 and each is 9 at most, so the sum cannot overflow 64 bits.
        if (at + count * each > r.size()) return false;
        return counted(0, static_cast<long long>(count));
    }
    bool polyPoints(const Bytes& r, std::uint64_t each) {
        // The polygon count is at 24 and the total point count at 28. Per-polygon counts start at
        // 32, followed by the points. For example, 2 polygons of 3 and 4 points at 8 bytes need 32
        // + 8 + 56 = 96 bytes.
        const std::uint64_t polygons = r.u32(24);
        const std::uint64_t total = r.u32(28);
        if (32 + polygons * 4 + total * each > r.size()) return false;
        std::uint64_t sum = 0;
        for (std::uint64_t i = 0; i < polygons; ++i) sum += r.u32(32 + 4 * i);
        // The counts must add up to the stated total; points and polygons are both counted.
        return sum == total && counted(0, static_cast<long long>(total + polygons));
    }
    bool text(const Bytes& r, std::uint64_t charSize) {
        // Text with no characters passes without looking at the string or the spacings.
        const std::uint64_t chars = r.u32(44);
        const std::uint64_t offString = r.u32(48);
        const std::uint32_t options = r.u32(52);
        const std::uint64_t offDx = r.u32(72);
        if (chars == 0) return true;
        if (!r.holds(offString, chars * charSize)) return false;
        // ETO_PDY gives two spacings a character.
        const std::uint64_t spacing = (options & 0x2000) ? 8 : 4;
        // An offset of 0 means no spacings.
        return (offDx == 0 || r.holds(offDx, chars * spacing)) && counted(0, static_cast<long long>(chars));
    }
    bool smallText(const Bytes& r) {
        const std::uint64_t chars = r.u32(16);
        const std::uint32_t options = r.u32(20);
        // For example, 5 characters with neither option bit set need 36 + 16 + 10 = 62 bytes.
        const std::uint64_t clip = (options & 0x100) ? 0 : 16;
        const std::uint64_t charSize = (options & 0x200) ? 1 : 2;
        return 36 + clip + chars * charSize <= r.size() && counted(0, static_cast<long long>(chars));
    }
    bool gradient(const Bytes& r) {
        const std::uint64_t vertices = r.u32(24);
        const std::uint64_t shapes = r.u32(28);
        const std::uint32_t mode = r.u32(32);
        // Modes above 2 are refused. Vertices take 16 bytes each, and shapes take 12 bytes in mode
        // 2 and 8 bytes otherwise.
        if (mode > 2) return false;
        const std::uint64_t each = mode == 2 ? 12 : 8;
        return 36 + vertices * 16 + shapes * each <= r.size() &&
               counted(0, static_cast<long long>(vertices + shapes));
    }
    bool handle(std::uint32_t index) const {
        // A set high bit passes as a stock object. Any other index must be below the header's
        // handle count at offset 56, which checkEmf has already required to be non-zero.
        return (index & 0x80000000u) != 0 || index < file_.u16(48 + 8);
    }
    // A comment: its data within the record, and EMF+ records within an EMF+ comment.
    bool comment(const Bytes& r) {
        const std::uint64_t length = r.u32(8);
        // The data length is at 8; a comment that is not EMF+ passes once its data fits.
        if (12 + length > r.size()) return false;
        if (length < 4 || r.u32(12) != kEmfPlusIdentifier) return true;
        // The EMF+ records start after the 4-byte identifier at 16.
        const Bytes plus = r.sub(16, static_cast<std::size_t>(length - 4));
        std::size_t at = 0;
        while (at < plus.size()) {
            if (!plus.holds(at, 12)) return false;
            const std::uint16_t type = plus.u16(at);
            const std::uint64_t size = plus.u32(at + 4);
            const std::uint64_t data = plus.u32(at + 8);
            // Each EMF+ record needs a type in the listed range, a size of at least 12 that is a
            // multiple of 4 and fits, and a data size of no more than size - 12.
            if (type < 0x4001 || type > 0x403A || size < 12 || size % 4 != 0 || !plus.holds(at, size) ||
                data > size - 12)
                return false;
            counted(1, 0);
            at += static_cast<std::size_t>(size);
        }
        return true;
    }

public:
    // Public so that checkEmf can both raise and read it around each record.
    bool tooLarge_ = false;

private:
    const Bytes& file_;
    TMetafileCheck& check_;
};

// The kind is set at once; every early return leaves the default verdict.
TMetafileCheck checkEmf(const Bytes& d, int ppi, int maxSide) {
    TMetafileCheck check;
    check.Kind = TMetafileKind::kEmf;
    const std::uint32_t headerSize = d.u32(4);
    const std::uint32_t total = d.u32(48);
    if (headerSize < kEmfHeaderSize || headerSize % 4 != 0 || headerSize > total || total > d.size())
        return check;
    // The description and the pixel format lie within the header.
    const std::uint64_t description = d.u32(60);
    // The description's count of 2-byte characters is at 60 and its offset at 64; the pixel
    // format's size is at 88 and its offset at 92, checked only when the header is at least 100
    // bytes.
    if (description != 0 && !d.sub(0, headerSize).holds(d.u32(64), description * 2)) return check;
    if (headerSize >= 100 && d.u32(88) != 0 && !d.sub(0, headerSize).holds(d.u32(92), d.u32(88)))
        return check;
    if (d.u16(56) == 0) return check; // the handle table holds at least the stock entry
    // The frame in hundredths of a millimetre.
    const long double frameW = static_cast<long double>(d.i32(32)) - d.i32(24);
    const long double frameH = static_cast<long double>(d.i32(36)) - d.i32(28);
    // 2540 hundredths of a millimetre make an inch. For example, a frame 21000 wide at 96 ppi
    // gives 21000 × 96 / 2540 ≈ 793.7, which rounds to 794.
    const long double width = std::nearbyint(frameW * ppi / 2540.0L);
    const long double height = std::nearbyint(frameH * ppi / 2540.0L);
    if (!validSide(width, maxSide) || !validSide(height, maxSide)) return check;
    check.FrameWidth = static_cast<int>(width);
    check.FrameHeight = static_cast<int>(height);

    // Only the declared total is walked; bytes after it are ignored.
    const Bytes file = d.sub(0, total);
    EmfChecker records(file, check);
    std::size_t at = headerSize;
    // Starts at 1 for the header record, so that it matches the header's record count at 52.
    long long count = 1;
    bool ended = false;
    while (at < total) {
        if (!file.holds(at, 8)) return check;
        const std::uint32_t type = file.u32(at);
        const std::uint32_t size = file.u32(at + 4);
        if (size < 8 || size % 4 != 0 || !file.holds(at, size)) return check;
        ++count;
        // Both this count and any EMF+ records added by counted go towards the ceiling.
        if (++check.Records > kMetafileMaxRecords) records.tooLarge_ = true;
        if (records.tooLarge_) {
            check.Verdict = TMetafileVerdict::kTooLarge;
            return check;
        }
        // A second header record (type 1) is refused.
        if (type == 1 || !records.record(file.sub(at, size), type)) return check;
        at += size;
        // Type 14 ends the walk; the test after the loop then requires it to end exactly at the
        // declared total.
        if (type == 14) {
            ended = true;
            break;
        }
    }
    // The end-of-file record closes the file, and the header counts every record.
    if (!ended || at != total || count != d.u32(52)) return check;
    if (records.tooLarge_) {
        check.Verdict = TMetafileVerdict::kTooLarge;
        return check;
    }
    check.Length = total;
    check.Verdict = TMetafileVerdict::kSound;
    return check;
}

// The WMF records a player is given, by function, with the least size in words each has; those
// of a variable size are checked further below.
struct WmfRecordKind {
    std::uint16_t Function;
    std::uint16_t MinimumWords;
};
constexpr WmfRecordKind kWmfKinds[] = {
    {0x0000, 3},  {0x001E, 3},  {0x0035, 3},  {0x0037, 5},  {0x00F7, 5},  {0x0102, 4},  {0x0103, 4},
    {0x0104, 4},  {0x0105, 4},  {0x0106, 4},  {0x0107, 4},  {0x0108, 4},  {0x0127, 4},  {0x012A, 4},
    {0x012B, 4},  {0x012C, 4},  {0x012D, 4},  {0x012E, 4},  {0x0139, 4},  {0x0142, 5},  {0x0149, 5},
    {0x01F0, 4},  {0x0201, 5},  {0x0209, 5},  {0x020A, 5},  {0x020B, 5},  {0x020C, 5},  {0x020D, 5},
    {0x020E, 5},  {0x020F, 5},  {0x0211, 5},  {0x0213, 5},  {0x0214, 5},  {0x0220, 5},  {0x0228, 5},
    {0x0231, 5},  {0x0234, 4},  {0x02FA, 8},  {0x02FB, 12}, {0x02FC, 7},  {0x0324, 4},  {0x0325, 4},
    {0x0410, 7},  {0x0412, 7},  {0x0415, 7},  {0x0416, 7},  {0x0418, 7},  {0x0419, 7},  {0x041B, 7},
    {0x041F, 7},  {0x0429, 7},  {0x0521, 4},  {0x0538, 4},  {0x0548, 8},  {0x061C, 9},  {0x061D, 9},
    {0x0626, 5},  {0x06FF, 13}, {0x0817, 11}, {0x081A, 11}, {0x0830, 11}, {0x0922, 12}, {0x0940, 11},
    {0x0A32, 7},  {0x0B23, 14}, {0x0B41, 13}, {0x0D33, 12}, {0x0F43, 14},
};

// A linear search; a function that is not listed fails the whole file.
const WmfRecordKind* wmfKind(std::uint16_t function) {
    for (const WmfRecordKind& kind : kWmfKinds)
        if (kind.Function == function) return &kind;
    return nullptr;
}

class WmfChecker {
public:
    // handles is the header's object count; record tests handle indices against it.
    WmfChecker(std::uint16_t handles, TMetafileCheck& check) : handles_(handles), check_(check) {}
    bool tooLarge = false;

    // The record's parameters p (the words after its size and function).
    bool record(std::uint16_t function, const Bytes& p) {
        switch (function) {
        case 0x0037: // setpalentries, createpalette: start, count, entries
        case 0x00F7:
            // The count is at byte 2, with 4 bytes an entry after the first 4.
            return 4 + 4ULL * p.u16(2) <= p.size();
        case 0x0324: // polygon, polyline
        case 0x0325:
            return points(p.u16(0), 2, p.size());
        case 0x0538: { // polypolygon: the count of each polygon, then their points
            const std::uint64_t polygons = p.u16(0);
            if (2 + 2 * polygons > p.size()) return false;
            std::uint64_t total = 0;
            for (std::uint64_t i = 0; i < polygons; ++i) total += p.u16(2 + 2 * i);
            // Points take 4 bytes each after the count words; both points and polygons are
            // counted.
            return points(total, 2 + 2 * polygons, p.size()) && counted(polygons);
        }
        case 0x0521: { // textout: count, string, y, x
            const std::uint64_t chars = p.u16(0);
            // The string is padded to an even length. For example, 5 characters take 6 bytes, so 2
            // + 6 + 4 = 12 bytes are needed.
            return 2 + ((chars + 1) & ~1ULL) + 4 <= p.size() && counted(chars);
        }
        case 0x0A32: { // exttextout: y, x, count, options, [rectangle], string, [spacings]
            const std::uint64_t chars = p.u16(4);
            const std::uint16_t options = p.u16(6);
            // Either option bit 0x0006 adds an 8-byte rectangle before the string.
            const std::uint64_t rectangle = (options & 0x0006) ? 8 : 0;
            return 8 + rectangle + chars <= p.size() && counted(chars);
        }
        case 0x0626: // escape: function, count, data
            // The byte count is at byte 2, after the escape's own function word.
            return 4 + static_cast<std::uint64_t>(p.u16(2)) <= p.size();
        case 0x02FB: { // createfontindirect: the face name ends within the record
            // The search for the terminating zero starts at byte 18 and stops at the record's end.
            for (std::size_t i = 18; i < p.size(); ++i)
                if (*p.at(i) == 0) return true;
            return false;
        }
        case 0x012A: // invertregion, paintregion, selectclipregion, selectobject, deleteobject,
        case 0x012B: // selectpalette: a handle of the table
        case 0x012C:
        case 0x012D:
        case 0x01F0:
        case 0x0234:
            return p.u16(0) < handles_;
        case 0x0228: // fillregion: region, brush
            return p.u16(0) < handles_ && p.u16(2) < handles_;
        case 0x0429: // frameregion: region, brush, height, width
            return p.u16(0) < handles_ && p.u16(2) < handles_;
        case 0x0922: // bitblt and stretchblt only without a bitmap of the old kind
            // Exact sizes of 18 and 22 bytes: any extra bytes would hold a bitmap, which these two
            // functions may not carry.
            return p.size() == 18;
        case 0x0B23:
            return p.size() == 22;
        case 0x0940: // dibbitblt: a bitmap after 8 words, or none at all in 9
            return p.size() == 18 || soundBitmap(p.sub(16, p.size() - 16), 0, true, TColours::kRgb);
        case 0x0B41: // dibstretchblt: after 10 words, or none in 11
            return p.size() == 22 || soundBitmap(p.sub(20, p.size() - 20), 0, true, TColours::kRgb);
        case 0x0F43: // stretchdib: colour usage at word 2, the bitmap after 11 words
            return soundBitmap(p.sub(22, p.size() - 22), 0, true, coloursOf(p.u16(4)));
        case 0x0D33: // setdibtodev: colour usage first, the bitmap after 9 words
            return soundBitmap(p.sub(18, p.size() - 18), 0, true, coloursOf(p.u16(0)));
        case 0x0142: // dibcreatepatternbrush: style, colour usage, the bitmap
            return soundBitmap(p.sub(4, p.size() - 4), 0, true, coloursOf(p.u16(2)));
        default:
            return true;
        }
    }

private:
    // Counts points only; checkWmf counts records.
    bool counted(std::uint64_t points) {
        check_.Points += static_cast<long long>(points);
        if (check_.Points > kMetafileMaxPoints) tooLarge = true;
        return true;
    }
    bool points(std::uint64_t count, std::uint64_t at, std::uint64_t size) {
        // Each point is two 16-bit coordinates, 4 bytes.
        return at + count * 4 <= size && counted(count);
    }

    std::uint16_t handles_;
    TMetafileCheck& check_;
};

bool plainWmfHeader(const Bytes& d, std::size_t at) {
    if (!d.holds(at, kWmfHeaderSize)) return false;
    const std::uint16_t type = d.u16(at);
    const std::uint16_t version = d.u16(at + 4);
    // Type 1 or 2, a header size of 9 words at +2, and one of two versions at +4.
    return (type == 1 || type == 2) && d.u16(at + 2) == 9 && (version == 0x0100 || version == 0x0300);
}

TMetafileCheck checkWmf(const Bytes& d, int ppi, int maxSide) {
    TMetafileCheck check;
    check.Kind = TMetafileKind::kWmf;
    // A placeable file has its plain header after 22 bytes.
    const bool placeable = d.size() >= kPlaceableSize && d.u32(0) == kPlaceableKey;
    const std::size_t header = placeable ? kPlaceableSize : 0;
    if (!plainWmfHeader(d, header)) return check;
    // The header's file size, in 16-bit words, lies within the data.
    const std::uint64_t words = d.u32(header + 6);
    // At least the 9-word header, and the whole file must lie within the data.
    if (words < 9 || !d.holds(header, 2 * words)) return check;
    if (placeable) {
        // The box corners are i16s at 6 to 12, and the units per inch are at 14. For example, a
        // box 1440 units wide at 1440 units an inch and 96 ppi gives 96 px. An inch of 0 is
        // refused after the guarded division.
        const int inch = d.u16(14);
        const long double w = std::fabs(static_cast<long double>(d.i16(10)) - d.i16(6)) * ppi / (inch ? inch : 1);
        const long double h = std::fabs(static_cast<long double>(d.i16(12)) - d.i16(8)) * ppi / (inch ? inch : 1);
        if (inch == 0 || !validSide(w, maxSide) || !validSide(h, maxSide)) return check;
        check.FrameWidth = static_cast<int>(std::nearbyint(w));
        check.FrameHeight = static_cast<int>(std::nearbyint(h));
    }
    const std::size_t end = header + static_cast<std::size_t>(2 * words);
    const Bytes file = d.sub(0, end);
    // The handle count is the u16 at header + 10.
    WmfChecker records(d.u16(header + 10), check);
    std::size_t at = header + kWmfHeaderSize;
    bool ended = false;
    while (at < end) {
        if (!file.holds(at, 6)) return check;
        // The record size is in 16-bit words, so it is doubled into bytes.
        const std::uint64_t size = 2ULL * file.u32(at);
        const std::uint16_t function = file.u16(at + 4);
        const WmfRecordKind* kind = wmfKind(function);
        // Every record must be a listed function at least as long as that function's minimum.
        if (kind == nullptr || size < 2ULL * kind->MinimumWords || !file.holds(at, size)) return check;
        if (++check.Records > kMetafileMaxRecords) records.tooLarge = true;
        if (records.tooLarge) {
            check.Verdict = TMetafileVerdict::kTooLarge;
            return check;
        }
        // The parameters exclude the 6-byte size and function prefix.
        if (!records.record(function, file.sub(at + 6, static_cast<std::size_t>(size - 6)))) return check;
        at += static_cast<std::size_t>(size);
        // Function 0 ends the file and must fall exactly at the declared end.
        if (function == 0x0000) {
            ended = true;
            break;
        }
    }
    if (!ended || at != end) return check;
    if (records.tooLarge) {
        check.Verdict = TMetafileVerdict::kTooLarge;
        return check;
    }
    check.Length = end;
    check.Verdict = TMetafileVerdict::kSound;
    return check;
}

} // namespace

TMetafileKind SniffMetafileKind(const std::uint8_t* data, std::size_t size) {
    const Bytes d(data, size);
    // The EMF signature is checked first. The placeable key and then a plain WMF header follow, so
    // a plain header at 0 is only tried when neither matches.
    if (size >= kEmfHeaderSize && d.u32(0) == 1 && d.u32(40) == kEmfSignature) return TMetafileKind::kEmf;
    if (size >= kPlaceableSize && d.u32(0) == kPlaceableKey) return TMetafileKind::kWmf;
    if (plainWmfHeader(d, 0)) return TMetafileKind::kWmf;
    return TMetafileKind::kNone;
}

TMetafileCheck CheckMetafile(const std::uint8_t* data, std::size_t size, int pixelsPerInch, int maxSide) {
    const Bytes d(data, size);
    // A non-positive resolution and an unknown kind both give a default-constructed check, whose
    // verdict is not kSound.
    if (pixelsPerInch <= 0) return {};
    switch (SniffMetafileKind(data, size)) {
    case TMetafileKind::kEmf:
        return checkEmf(d, pixelsPerInch, maxSide);
    case TMetafileKind::kWmf:
        return checkWmf(d, pixelsPerInch, maxSide);
    default:
        return {};
    }
}

} // namespace objects
