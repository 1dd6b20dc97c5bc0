// The own part of the image: picture kind, fit mode, clip-art flags, then the picture in the layout
// of its kind. Picture bytes are carried as they were read, also when they do not decode.
#include "files/kindparts.h"
#include "files/pictureextent.h"
#include "objects/image.h"

#include <QBuffer>

namespace files::parts {
namespace {

// The bytes of a bitmap or icon as a reader will find their end, or nothing when the data has no
// length of its own that a reader could find.
std::optional<QByteArray> SelfDelimited(const TVLPicture& picture) {
    const QByteArray& data = picture.Data();
    std::optional<std::int64_t> length;
    if (picture.Kind() == kPictureBitmap) length = BitmapFileLength(data, data.size());
    if (picture.Kind() == kPictureIcon) length = IconFileLength(data, data.size());
    if (!length) return std::nullopt;
    return data.left(*length);
}

bool WriteImage(TRecordOut& out, const TVLGraphic& object) {
    const auto* image = dynamic_cast<const TVLImage*>(&object);
    if (!image) return false;
    const TVLPicture& picture = image->Picture();
    TPictureKind kind = picture.Kind();
    QByteArray data = picture.Data();
    if (kind == kPictureBitmap || kind == kPictureIcon) {
        if (std::optional<QByteArray> own = SelfDelimited(picture)) {
            data = *own;
        } else {
            // A reader could not find its end: keep what it shows as PNG, which carries a length.
            QBuffer buffer(&data);
            data.clear();
            buffer.open(QIODevice::WriteOnly);
            kind = !picture.Image().isNull() && picture.Image().save(&buffer, "PNG") ? kPicturePng
                                                                                     : kPictureNone;
        }
    }
    platform::BinWriter& w = out.Out;
    w.u8(kind);
    w.i32(image->FitMode);
    w.u8(image->IsClipArt() ? 1 : 0);
    if (out.Format.WritesCalendarByte()) w.u8(image->IsCalendarClipArt() ? 1 : 0);
    switch (kind) {
    case kPictureNone:
        break;
    case kPictureBitmap:
    case kPictureIcon:
        w.bytes(data);
        break;
    case kPictureMetafile:
    case kPictureGif:
    case kPicturePng:
        w.i32(static_cast<std::int32_t>(data.size()));
        w.bytes(data);
        break;
    case kPictureJpeg: {
        const objects::TJpegOptions& o = picture.JpegOptions();
        w.i32(static_cast<std::int32_t>(data.size()));
        w.bytes(data);
        w.u8(o.PixelFormat);
        w.u8(o.Scale);
        w.u8(o.Grayscale ? 1 : 0);
        w.u8(o.Performance);
        w.u8(o.ProgressiveDisplay ? 1 : 0);
        break;
    }
    }
    return true;
}

// A bitmap or icon file at the reader's position, by the length its headers give.
bool ReadSelfDelimited(TRecordIn& in, TPictureKind kind, QByteArray& data) {
    QIODevice& device = in.In.device();
    const std::int64_t available = in.In.remaining();
    std::optional<std::int64_t> length;
    if (kind == kPictureBitmap) {
        length = BitmapFileLength(device.peek(kBitmapHeadBytes), available);
    } else {
        const std::int64_t directory = IconDirectoryLength(device.peek(kIconDirectoryBytes));
        if (directory <= available) length = IconFileLength(device.peek(directory), available);
    }
    if (!length)
        return in.Fail(QStringLiteral("the %1 at offset %2 has no valid header")
                           .arg(kind == kPictureBitmap ? QStringLiteral("bitmap") : QStringLiteral("icon"))
                           .arg(in.In.pos()));
    data = in.In.bytes(*length);
    return in.Check("a picture");
}

void ApplyPicture(TVLImage& image, TPictureKind kind, const QByteArray& data,
                  const objects::TJpegOptions& options, std::int32_t fitMode, bool clipArt, bool calendar) {
    image.FitMode = fitMode;
    image.SetKind(clipArt, calendar);
    image.SetPicture(TVLPicture::FromStored(kind, data, options));
}

bool ReadJpegOptions(TRecordIn& in, objects::TJpegOptions& options) {
    platform::BinReader& r = in.In;
    options.PixelFormat = r.u8();
    options.Scale = r.u8();
    options.Grayscale = r.u8() != 0;
    options.Performance = r.u8();
    options.ProgressiveDisplay = r.u8() != 0;
    return in.Check("a picture");
}

// The picture of a record that gives its own lengths: bitmaps and icons by their headers, the other
// kinds with a byte count (JPEG with its options after it).
bool ReadStoredPicture(TRecordIn& in, TPictureKind kind, QByteArray& data, objects::TJpegOptions& options) {
    platform::BinReader& r = in.In;
    switch (kind) {
    case kPictureNone:
        return true;
    case kPictureBitmap:
    case kPictureIcon:
        return ReadSelfDelimited(in, kind, data);
    case kPictureMetafile:
    case kPictureGif:
    case kPicturePng:
    case kPictureJpeg:
        data = r.bytes(r.i32());
        if (!in.Check("a picture")) return false;
        return kind != kPictureJpeg || ReadJpegOptions(in, options);
    }
    return false;
}

// Early previous-generation records: the picture has no length; it ends at the file position the
// record stored before its common part, where a JPEG's options follow.
bool ReadPictureUpTo(TRecordIn& in, TPictureKind kind, QByteArray& data, objects::TJpegOptions& options) {
    platform::BinReader& r = in.In;
    const std::int64_t end = *in.PictureEnd - in.Format.FileOrigin;
    if (end < r.pos() || end > r.pos() + r.remaining())
        return in.Fail(
            QStringLiteral("the picture at offset %1 claims to end at file position %2, outside its stream")
                .arg(r.pos())
                .arg(*in.PictureEnd));
    if (kind == kPictureBitmap || kind == kPictureIcon) {
        if (!ReadSelfDelimited(in, kind, data)) return false;
        if (r.pos() > end)
            return in.Fail(QStringLiteral("the picture at offset %1 runs past its end").arg(r.pos()));
    } else if (kind != kPictureNone) {
        data = r.bytes(end - r.pos());
    }
    if (!r.seek(end) || !in.Check("a picture")) return false;
    return kind != kPictureJpeg || ReadJpegOptions(in, options);
}

bool ReadImage(TRecordIn& in, TVLGraphic& object) {
    TVLImage* image = ObjectAs<TVLImage>(in, object, "image");
    if (!image) return false;
    platform::BinReader& r = in.In;
    const bool upTo = in.Format.Version6 && in.PictureEnd.has_value();
    const std::uint8_t kind = r.u8();
    const std::int32_t fitMode = r.i32();
    const bool clipArt = (!upTo || in.Format.Version >= 120) ? r.u8() != 0 : false;
    const bool calendar = !upTo && in.Format.ReadsCalendarByte() ? r.u8() != 0 : image->IsCalendarClipArt();
    if (!in.Check("an image")) return false;
    // The previous generation knew no PNG, its earliest records no GIF either.
    const std::uint8_t lastKind = !in.Format.Version6 ? kPicturePng : upTo ? kPictureJpeg : kPictureGif;
    if (kind > lastKind)
        return in.Fail(QStringLiteral("unknown picture kind %1 at offset %2").arg(kind).arg(r.pos() - 1));
    QByteArray data;
    objects::TJpegOptions options;
    const auto pictureKind = static_cast<TPictureKind>(kind);
    if (!(upTo ? ReadPictureUpTo(in, pictureKind, data, options)
               : ReadStoredPicture(in, pictureKind, data, options)))
        return false;
    ApplyPicture(*image, pictureKind, data, options, fitMode, clipArt, calendar);
    return true;
}

} // namespace

TKindPart ImagePart(TObjectType kind) {
    if (kind == otImage) return {WriteImage, ReadImage};
    return {};
}

} // namespace files::parts
