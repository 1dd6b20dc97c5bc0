#include "objects/picture.h"

#include "objects/metafile.h"
#include "platform/gdiscreen.h"
#include "platform/readfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>

namespace {

bool startsWith(const QByteArray& data, const char* magic, int length) {
    return data.size() >= length && std::memcmp(data.constData(), magic, static_cast<size_t>(length)) == 0;
}

const char* qtFormatOf(TPictureKind kind) {
    switch (kind) {
    case kPictureBitmap:
        return "bmp";
    case kPictureIcon:
        return "ico";
    case kPictureGif:
        return "gif";
    case kPicturePng:
        return "png";
    default:
        return nullptr;
    }
}

// A raster picture through Qt's readers, its size checked before it is decoded. GIF gives its
// first frame, an icon its first image.
QImage readRaster(const QByteArray& data, TPictureKind kind) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormatOf(kind));
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid() && !objects::WithinPictureLimits(size)) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    if (image.width() > kPictureMaxSide || image.height() > kPictureMaxSide) return {};
    return image;
}

} // namespace

namespace objects {

bool WithinPictureLimits(const QSize& size) {
    return size.width() <= kPictureMaxSide && size.height() <= kPictureMaxSide &&
           static_cast<long long>(size.width()) * size.height() <= kPictureMaxPixels;
}

TPictureKind SniffPictureKind(const QByteArray& data) {
    if (startsWith(data, "BM", 2) && data.size() >= 26) return kPictureBitmap;
    if (startsWith(data, "\x00\x00\x01\x00", 4) && data.size() >= 22) return kPictureIcon;
    if (objects::LooksLikeJpeg(data)) return kPictureJpeg;
    if (startsWith(data, "GIF87a", 6) || startsWith(data, "GIF89a", 6)) return kPictureGif;
    if (startsWith(data, "\x89PNG\r\n\x1a\n", 8)) return kPicturePng;
    if (objects::SniffMetafile(data) != objects::TMetafileFormat::kNone) return kPictureMetafile;
    return kPictureNone;
}

} // namespace objects

std::optional<TVLPicture> TVLPicture::FromData(const QByteArray& data, int pixelsPerInch) {
    if (data.size() > kPictureMaxFileBytes) return std::nullopt;
    TVLPicture picture;
    picture.kind_ = objects::SniffPictureKind(data);
    if (picture.kind_ == kPictureNone) return std::nullopt;
    picture.data_ = data;
    if (!picture.Decode(pixelsPerInch) || picture.width_ <= 0 || picture.height_ <= 0) return std::nullopt;
    return picture;
}

std::optional<TVLPicture> TVLPicture::FromFile(const QString& path, int pixelsPerInch) {
    QFile file;
    if (!platform::openRegularFile(file, path).Opened() ||
        file.size() > kPictureMaxFileBytes)
        return std::nullopt;
    return FromData(file.readAll(), pixelsPerInch);
}

TVLPicture TVLPicture::FromStored(TPictureKind kind, const QByteArray& data,
                                  const objects::TJpegOptions& options, int pixelsPerInch) {
    TVLPicture picture;
    if (kind == kPictureNone || kind > kPicturePng) return picture;
    picture.kind_ = kind;
    picture.data_ = data;
    picture.jpegOptions_ = objects::SanitizedJpegOptions(options);
    if (data.size() <= kPictureMaxFileBytes) picture.Decode(pixelsPerInch);
    return picture;
}

bool TVLPicture::Decode(int pixelsPerInch) {
    image_ = QImage();
    metafile_.reset();
    width_ = height_ = 0;
    progressive_ = false;
    switch (kind_) {
    case kPictureJpeg:
        if (auto jpeg = objects::DecodeJpeg(data_, jpegOptions_, kPictureMaxPixels)) {
            image_ = jpeg->Image;
            progressive_ = jpeg->Progressive;
        }
        break;
    case kPictureMetafile: {
        const int ppi = pixelsPerInch > 0 ? pixelsPerInch : platform::screenPixelsPerInch();
        if (auto played = objects::DecodeMetafile(data_, ppi, kPictureMaxSide)) {
            metafile_ = played->Picture;
            width_ = played->Width;
            height_ = played->Height;
        }
        return metafile_ != nullptr;
    }
    case kPictureNone:
        return false;
    default:
        image_ = readRaster(data_, kind_);
        break;
    }
    width_ = image_.width();
    height_ = image_.height();
    return !image_.isNull();
}

void TVLPicture::SetJpegOptions(const objects::TJpegOptions& options) {
    const objects::TJpegOptions sanitized = objects::SanitizedJpegOptions(options);
    if (kind_ != kPictureJpeg) return;
    const bool redecode =
        sanitized.PixelFormat != jpegOptions_.PixelFormat || sanitized.Scale != jpegOptions_.Scale ||
        sanitized.Grayscale != jpegOptions_.Grayscale || sanitized.Performance != jpegOptions_.Performance;
    jpegOptions_ = sanitized;
    if (redecode) Decode(0);
}

void TVLPicture::Draw(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    if (IsEmpty() || r.isEmpty()) return;
    if (!image_.isNull()) {
        canvas.stretchDraw(r, image_);
    } else if (metafile_) {
        canvas.stretchDraw(r, *metafile_);
    } else {
        const platform::GdiPen pen = canvas.pen();
        const platform::GdiBrush brush = canvas.brush();
        canvas.setPen({platform::clGray, platform::psSolid, 1});
        canvas.setBrush({platform::clWhite, platform::bsClear});
        canvas.rectangle(r.left, r.top, r.right, r.bottom);
        canvas.setPen(pen);
        canvas.setBrush(brush);
    }
}
