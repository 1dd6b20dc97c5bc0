#pragma once
// A picture as label objects hold it: the original bytes and their kind (so a design saves them
// back byte for byte) beside what is shown, a decoded image (implicitly shared) or a played
// metafile (shared). Copies are cheap and share both.
#include "objects/picturejpeg.h"
#include "platform/gdicanvas.h"
#include "platform/gdimetafile.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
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

// The decoded pixels every picture holds together: past it the pictures drawn longest ago give
// theirs back (and decode again when drawn again). 128 Mpx are 512 MB at four bytes a pixel.
inline constexpr long long kDecodedPicturesMaxPixels = 2 * kPictureMaxPixels;
// The pixels held now, for tests and benchmarks.
long long DecodedPicturePixels();

// Why a picture that holds bytes of its kind shows none of its pixels.
enum class TPictureLeftOut : std::uint8_t {
    kNone,
    kTooLarge, // more pixels or a longer side than any picture may have
    kNoMemory, // the memory left could not hold its pixels
    kTooComplex, // a metafile of more records, points or recording than any metafile may draw
    kBroken,   // its data does not decode
};
// In English, for the tools and the log.
QString PictureLeftOutText(TPictureLeftOut why);

// Every picture file the program decodes outside a design and outside a sheet (the image editor,
// toolbar pictures) goes through here (a sheet's picture is an objects::TSheetPicture): its size is checked
// against the limits above before anything is decoded, and the limits are the only ones (Qt's own smaller
// allocation limit would refuse a 6000 x 6000 PNG). A valid need smaller than the picture decodes it at about
// that size. A null image for a picture beyond the limits or that does not decode.
QImage ReadBoundedImage(QImageReader& reader, QSize need = {});
// A picture file named from outside (the catalogue, the language ini, a chooser), read bounded as
// above through openRegularFile, so a named pipe or a device put in its place is refused rather
// than waited on. The format comes from the name's extension, or from the content when asked.
QImage ReadBoundedPictureFile(const QString& path, bool formatFromContent = false);
} // namespace objects

class TVLPImageSource;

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
    // Shown as an image or a metafile (false for bytes that do not decode). An image decodes only
    // when it is drawn, at the size it is drawn at; this decodes it small to find out. A metafile
    // plays only when it is drawn: true while its records passed their check and no play failed.
    bool IsDecoded() const;
    // The picture's size in pixels (a metafile's frame at the resolution it was played at); 0 x 0
    // when it does not decode.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The whole picture at its options' scale; null when it does not decode.
    QImage Image() const;
    // The picture for a device rectangle of need pixels: decoded at about that size with a margin
    // (never larger than Image(); an empty need is the whole). Identical bytes share one decoded
    // picture.
    QImage ImageFor(QSize need) const;
    // What PrintTo records: the picture decoded when a page draws it, at the page's resolution.
    std::shared_ptr<const TVLPImageSource> ImageSource() const;
    // Why the picture shows none of its pixels, as far as it was tried (kNone while it shows).
    objects::TPictureLeftOut LeftOut() const;
    std::shared_ptr<const platform::GdiMetafile> Metafile() const { return metafile_; }

    // JPEG pictures: the decoding options (kept and saved) and whether the data is progressive.
    const objects::TJpegOptions& JpegOptions() const { return jpegOptions_; }
    // Decodes the JPEG data again with options (out-of-range bytes count as 0).
    void SetJpegOptions(const objects::TJpegOptions& options);
    bool IsProgressive() const { return progressive_; }

    // Stretched into r; a picture that did not decode draws a plain frame.
    void Draw(platform::GdiCanvas& canvas, const platform::GdiRect& r) const;

    // The decoded pixels, shared by every picture of the same bytes and options.
    struct Pixels;
    // A metafile's recording, shared by every picture of the same bytes.
    struct PlayedMetafile;

private:
    bool Decode(int pixelsPerInch);
    bool DecodeMetafile(int pixelsPerInch);

    TPictureKind kind_ = kPictureNone;
    QByteArray data_;
    std::shared_ptr<Pixels> pixels_;
    std::shared_ptr<const platform::GdiMetafile> metafile_; // plays played_ when drawn
    std::shared_ptr<const PlayedMetafile> played_;
    int width_ = 0;
    int height_ = 0;
    objects::TJpegOptions jpegOptions_;
    bool progressive_ = false;
};
