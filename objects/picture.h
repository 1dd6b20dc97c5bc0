#pragma once
// A picture as label objects hold it: the original bytes and their kind (so a design saves them
// back byte for byte) beside what is shown, a decoded image (implicitly shared) or a played
// metafile (shared). Copies are cheap and share both.
#include "objects/picturejpeg.h"
#include "platform/gdicanvas.h"
#include "platform/gdimetafile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The picture kinds of design files, by their byte.
enum TPictureKind : std::uint8_t {
    kPictureNone,
    kPictureBitmap,
    kPictureIcon,
    kPictureMetafile,
    kPictureJpeg,
    kPictureGif,
    kPicturePng
};

// Limits against pictures that would take the program's memory (decompression bombs): checked
// against the header before anything is decoded.
inline constexpr long long kPictureMaxPixels = 64LL * 1024 * 1024;
inline constexpr int kPictureMaxSide = 32768;
inline constexpr long long kPictureMaxFileBytes = 256LL * 1024 * 1024;

// The kind of picture data by its content (its file name may say otherwise); kPictureNone for data of
// no kind a design can hold.
namespace objects {
TPictureKind SniffPictureKind(const QByteArray& data);
// Whether a picture of this size stays within the limits above.
bool WithinPictureLimits(const QSize& size);
} // namespace objects

class TVLPicture {
public:
    TVLPicture() = default; // no picture

    // A picture file's bytes, its kind taken from the content. Nothing for data that is not a
    // picture of a kind a design holds, that does not decode, or that is beyond the limits.
    // Metafile frames are measured at pixelsPerInch (0: the screen's).
    static std::optional<TVLPicture> FromData(const QByteArray& data, int pixelsPerInch = 0);
    static std::optional<TVLPicture> FromFile(const QString& path, int pixelsPerInch = 0);
    // A picture kept in a design: the bytes stay as they are even when they do not decode (the
    // picture then has no size and paints a plain frame). JPEG data decodes with options.
    static TVLPicture FromStored(TPictureKind kind, const QByteArray& data,
                                 const objects::TJpegOptions& options = {}, int pixelsPerInch = 0);

    bool IsEmpty() const { return kind_ == kPictureNone; }
    TPictureKind Kind() const { return kind_; }
    // The bytes as read: what a design saves.
    const QByteArray& Data() const { return data_; }
    // Shown as an image or a metafile (false for bytes that did not decode).
    bool IsDecoded() const { return !image_.isNull() || metafile_ != nullptr; }
    // The picture's size in pixels (a metafile's frame at the resolution it was played at); 0 x 0
    // when it did not decode.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const QImage& Image() const { return image_; }
    std::shared_ptr<const platform::GdiMetafile> Metafile() const { return metafile_; }

    // JPEG pictures: the decoding options (kept and saved) and whether the data is progressive.
    const objects::TJpegOptions& JpegOptions() const { return jpegOptions_; }
    // Decodes the JPEG data again with options (out-of-range bytes count as 0).
    void SetJpegOptions(const objects::TJpegOptions& options);
    bool IsProgressive() const { return progressive_; }

    // Stretched into r; a picture that did not decode draws a plain frame.
    void Draw(platform::GdiCanvas& canvas, const platform::GdiRect& r) const;

private:
    bool Decode(int pixelsPerInch);

    TPictureKind kind_ = kPictureNone;
    QByteArray data_;
    QImage image_;
    std::shared_ptr<const platform::GdiMetafile> metafile_;
    int width_ = 0;
    int height_ = 0;
    objects::TJpegOptions jpegOptions_;
    bool progressive_ = false;
};
