#pragma once
// JPEG pictures through libjpeg, with the decoding options a picture keeps: scale, greyscale,
// fast decoding and 256 colours.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

namespace objects {

// The options as the design stores them (one byte each).
struct TJpegOptions {
    std::uint8_t PixelFormat = 0; // 0 24 bit, 1 8 bit (256 colours)
    std::uint8_t Scale = 0;       // 0 1:1, 1 1:2, 2 1:4, 3 1:8
    bool Grayscale = false;
    std::uint8_t Performance = 0;    // 0 best quality, 1 best speed
    bool ProgressiveDisplay = false; // show a progressive picture while it loads
    bool operator==(const TJpegOptions&) const = default;
};

// Option bytes outside their lists count as 0.
TJpegOptions SanitizedJpegOptions(const TJpegOptions& options);

struct TJpegPicture {
    QImage Image;             // at the options' scale
    bool Progressive = false; // progressively encoded
};

// Whether the data starts like a JPEG stream.
bool LooksLikeJpeg(const QByteArray& data);
// Decodes data with options. Nothing for data libjpeg refuses, and for a picture whose header
// gives more than maxPixels pixels or a side of 0 (checked before anything is allocated).
// scaleDenominator 2, 4 or 8 decodes at that fraction of each side where the options' own scale
// is finer (libjpeg decodes a fraction for a fraction of the work and memory); noMemory is set
// when the decoded pixels could not be allocated.
std::optional<TJpegPicture> DecodeJpeg(const QByteArray& data, const TJpegOptions& options,
                                       long long maxPixels, int scaleDenominator = 1,
                                       bool* noMemory = nullptr);

// What the header says, read without decoding anything.
struct TJpegHeader {
    QSize Size;               // whole, before any scale
    QSize Scaled;             // at the options' scale
    bool Progressive = false; // progressively encoded
};
std::optional<TJpegHeader> ReadJpegHeader(const QByteArray& data, const TJpegOptions& options);

} // namespace objects
