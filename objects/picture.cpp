#include "objects/picture.h"

#include "objects/metafile.h"
#include "objects/rastersize.h"
#include "platform/gdiscreen.h"
#include "platform/readfile.h"
#include "print/vlpobjects.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace objects::detail {
// What the pixel ledger charges: decoded pixels, or a metafile's recording at four bytes a pixel.
struct LedgerEntry {
    virtual ~LedgerEntry() = default;
    // Drops what was charged (called by the ledger, which has forgotten the charge already).
    virtual void GiveBack() const = 0;
    mutable long long Charged = 0;
};
} // namespace objects::detail

// The decoded pixels of one picture's bytes: decoded when drawn, at the largest size drawn since,
// and given back when the pictures together hold too many.
struct TVLPicture::Pixels final : TVLPImageSource, objects::detail::LedgerEntry {
    TPictureKind Kind = kPictureNone;
    QByteArray Data;
    objects::TJpegOptions Options;
    QSize Whole;    // at the options' scale
    QSize Original; // JPEG: before any scale
    mutable QImage Image;
    mutable bool IsWhole = false;
    mutable objects::TPictureLeftOut Why = objects::TPictureLeftOut::kNone;

    ~Pixels() override;
    void GiveBack() const override {
        Image = QImage();
        IsWhole = false;
    }
    QImage ImageFor(QSize devicePixels) const override;
    TLeftOut LeftOut() const override;
    QImage Decode(QSize need) const;
};

namespace {

using objects::TPictureLeftOut;
using objects::detail::LedgerEntry;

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

// A drawn size asks for a quarter more pixels, so a picture drawn a little larger or turned a
// little keeps its detail.
QSize WithMargin(QSize need) {
    return {need.width() + (need.width() + 3) / 4, need.height() + (need.height() + 3) / 4};
}

// The size a picture of size whole decodes at for need: at least need on both sides (the
// picture's proportions kept), never more than whole. An invalid need asks for the whole.
QSize TargetSize(QSize whole, QSize need) {
    if (!need.isValid() || need.isEmpty()) return whole;
    const QSize wanted = whole.scaled(WithMargin(need), Qt::KeepAspectRatioByExpanding);
    return wanted.boundedTo(whole).expandedTo({1, 1});
}

long long PixelsOf(QSize size) {
    return static_cast<long long>(size.width()) * size.height();
}

// Every picture's decoded pixels, the most recently drawn first. The GUI thread draws; the lock
// only keeps a test's thread from breaking the lists.
class PixelLedger {
public:
    // Never destroyed: pictures held by statics give their pixels back after the exit handlers ran.
    static PixelLedger& Of() {
        static auto* ledger = new PixelLedger;
        return *ledger;
    }
    long long Held() {
        const std::lock_guard lock(mutex_);
        return held_;
    }
    // Makes room for pixels more in owner (which gives back what it held), the pictures drawn longest
    // ago giving theirs back first. False when even all of them cannot make room.
    bool Charge(const LedgerEntry* owner, long long pixels) {
        const std::lock_guard lock(mutex_);
        forget(owner);
        if (pixels > objects::kDecodedPicturesMaxPixels) return false;
        while (held_ + pixels > objects::kDecodedPicturesMaxPixels && !recent_.empty()) {
            const LedgerEntry* oldest = recent_.back();
            recent_.pop_back();
            held_ -= oldest->Charged;
            oldest->Charged = 0;
            oldest->GiveBack();
        }
        held_ += pixels;
        owner->Charged = pixels;
        recent_.push_front(owner);
        return true;
    }
    void Touch(const LedgerEntry* owner) {
        const std::lock_guard lock(mutex_);
        const auto it = std::find(recent_.begin(), recent_.end(), owner);
        if (it != recent_.end()) recent_.splice(recent_.begin(), recent_, it);
    }
    void Release(const LedgerEntry* owner) {
        const std::lock_guard lock(mutex_);
        forget(owner);
    }

private:
    void forget(const LedgerEntry* owner) {
        if (owner->Charged == 0) return;
        held_ -= owner->Charged;
        owner->Charged = 0;
        recent_.remove(owner);
    }
    std::mutex mutex_;
    long long held_ = 0;
    std::list<const LedgerEntry*> recent_;
};

// Pictures of the same bytes (and options) share one entry: eight copies of one photograph in a
// design decode once, and hold its bytes once.
template <class Entry>
class SharedByBytes {
public:
    static SharedByBytes& Of() {
        static auto* shared = new SharedByBytes;
        return *shared;
    }
    template <class Same>
    std::shared_ptr<Entry> Find(std::size_t key, const Same& same) {
        const std::lock_guard lock(mutex_);
        auto it = byData_.find(key);
        if (it == byData_.end()) return nullptr;
        std::vector<std::weak_ptr<Entry>>& bucket = it->second;
        std::erase_if(bucket, [](const auto& weak) { return weak.expired(); });
        for (const auto& weak : bucket)
            if (auto entry = weak.lock(); entry && same(*entry)) return entry;
        if (bucket.empty()) byData_.erase(it);
        return nullptr;
    }
    void Add(const std::shared_ptr<Entry>& entry, std::size_t key) {
        const std::lock_guard lock(mutex_);
        auto& bucket = byData_[key];
        std::erase_if(bucket, [](const auto& weak) { return weak.expired(); });
        bucket.push_back(entry);
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::size_t, std::vector<std::weak_ptr<Entry>>> byData_;
};
using SharedPixels = SharedByBytes<TVLPicture::Pixels>;

// The picture of a Qt reader at target (its whole size, or smaller for a scaled read), the limits
// checked first and Qt's own allocation limit lifted to them.
QImage ReadWithin(QImageReader& reader, QSize whole, QSize target) {
    // Enough for the largest picture the limits let through, in the widest format Qt decodes to.
    reader.setAllocationLimit(static_cast<int>(kPictureMaxPixels * 8 / (1024 * 1024)));
    if (whole.isValid() && target.isValid() && target != whole && PixelsOf(target) * 2 <= PixelsOf(whole))
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image)) return {};
    if (!objects::WithinPictureLimits(image.size())) return {};
    return image;
}

QSize RasterSize(const QByteArray& data, TPictureKind kind) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormatOf(kind));
    reader.setDecideFormatFromContent(false);
    return reader.size();
}

} // namespace

// A metafile's recording, shared by every picture of the same bytes at the same resolution: played
// by the helper when first drawn, charged to the pixel ledger by its bytes (four a pixel) and given
// back with the other pictures' decoded pixels, to be played again when drawn again. A metafile
// left out by its bounds is a source of the page that names it.
struct TVLPicture::PlayedMetafile final : TVLPImageSource, objects::detail::LedgerEntry {
    QByteArray Data;
    int Ppi = 0;
    int Width = 0; // the frame
    int Height = 0;
    mutable std::shared_ptr<const QPicture> Recording;
    mutable TPictureLeftOut Why = TPictureLeftOut::kNone;

    ~PlayedMetafile() override { PixelLedger::Of().Release(this); }
    void GiveBack() const override { Recording.reset(); }
    QImage ImageFor(QSize) const override { return {}; }
    TLeftOut LeftOut() const override {
        return Why == TPictureLeftOut::kTooComplex ? TLeftOut::kTooComplex : TLeftOut::kNone;
    }
    // The recording, played now when it is not held; null when it does not play.
    std::shared_ptr<const QPicture> Play() const {
        if (Recording) {
            PixelLedger::Of().Touch(this);
            return Recording;
        }
        if (Why != TPictureLeftOut::kNone) return nullptr;
        const objects::TMetafileRecording played = objects::PlayMetafileInHelper(Data, Ppi);
        if (played.Status == objects::TPlayStatus::kTooLarge) Why = TPictureLeftOut::kTooComplex;
        if (played.Status != objects::TPlayStatus::kPlayed) {
            if (Why == TPictureLeftOut::kNone) Why = TPictureLeftOut::kBroken;
            return nullptr;
        }
        if (!PixelLedger::Of().Charge(this, (played.Recording->size() + 3) / 4)) {
            Why = TPictureLeftOut::kNoMemory;
            return nullptr;
        }
        Recording = played.Recording;
        return Recording;
    }
};

TVLPicture::Pixels::~Pixels() {
    PixelLedger::Of().Release(this);
}

QImage TVLPicture::Pixels::Decode(QSize need) const {
    QSize target = TargetSize(Whole, need);
    int denominator = 1;
    if (Kind == kPictureJpeg) {
        // The largest fraction libjpeg gives that still covers the target.
        for (const int d : {8, 4, 2})
            if ((Original.width() + d - 1) / d >= target.width() &&
                (Original.height() + d - 1) / d >= target.height()) {
                denominator = d;
                break;
            }
        const int scale = std::max(denominator, 1 << Options.Scale);
        target = {(Original.width() + scale - 1) / scale, (Original.height() + scale - 1) / scale};
    } else if (PixelsOf(target) * 2 > PixelsOf(Whole)) {
        target = Whole;
    }
    if (!PixelLedger::Of().Charge(this, PixelsOf(target))) {
        Why = TPictureLeftOut::kNoMemory;
        return {};
    }
    QImage decoded;
    if (Kind == kPictureJpeg) {
        bool noMemory = false;
        if (auto jpeg = objects::DecodeJpeg(Data, Options, kPictureMaxPixels, denominator, &noMemory))
            decoded = jpeg->Image;
        if (decoded.isNull()) Why = noMemory ? TPictureLeftOut::kNoMemory : TPictureLeftOut::kBroken;
    } else {
        QBuffer buffer;
        buffer.setData(Data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, qtFormatOf(Kind));
        reader.setDecideFormatFromContent(false);
        decoded = ReadWithin(reader, Whole, target);
        if (decoded.isNull()) Why = TPictureLeftOut::kBroken;
    }
    if (decoded.isNull()) {
        PixelLedger::Of().Release(this);
        Image = QImage();
        IsWhole = false;
        return {};
    }
    // What was charged was the expected size; the decoder has the last word.
    if (decoded.size() != target) PixelLedger::Of().Charge(this, PixelsOf(decoded.size()));
    Why = TPictureLeftOut::kNone;
    Image = decoded;
    IsWhole = decoded.size() == Whole;
    return decoded;
}

QImage TVLPicture::Pixels::ImageFor(QSize devicePixels) const {
    if (Why != TPictureLeftOut::kNone && Why != TPictureLeftOut::kNoMemory) return {};
    if (Whole.isEmpty()) return {};
    const QSize target = TargetSize(Whole, devicePixels);
    if (!Image.isNull() &&
        (IsWhole || (Image.width() >= target.width() && Image.height() >= target.height()))) {
        PixelLedger::Of().Touch(this);
        return Image;
    }
    return Decode(devicePixels);
}

// Only what a bound left out is named: bytes that never decoded print nothing, as they always did.
TVLPImageSource::TLeftOut TVLPicture::Pixels::LeftOut() const {
    switch (Why) {
    case TPictureLeftOut::kTooLarge:
        return TLeftOut::kTooLarge;
    case TPictureLeftOut::kNoMemory:
        return TLeftOut::kNoMemory;
    default:
        return TLeftOut::kNone;
    }
}

namespace objects {

bool WithinPictureLimits(const QSize& size) {
    return size.width() <= kPictureMaxSide && size.height() <= kPictureMaxSide &&
           static_cast<long long>(size.width()) * size.height() <= kPictureMaxPixels;
}

long long DecodedPicturePixels() {
    return PixelLedger::Of().Held();
}

QString PictureLeftOutText(TPictureLeftOut why) {
    switch (why) {
    case TPictureLeftOut::kNone:
        break;
    case TPictureLeftOut::kTooLarge:
        return QStringLiteral(
                   "it has more pixels than any picture may have (at most %1 pixels, %2 on a side)")
            .arg(kPictureMaxPixels)
            .arg(kPictureMaxSide);
    case TPictureLeftOut::kTooComplex:
        return QStringLiteral("it draws more than any metafile may (at most %1 records and %2 points)")
            .arg(objects::kMetafileMaxRecords)
            .arg(objects::kMetafileMaxPoints);
    case TPictureLeftOut::kNoMemory:
        return QStringLiteral("the memory left cannot hold its pixels");
    case TPictureLeftOut::kBroken:
        return QStringLiteral("its data does not decode");
    }
    return {};
}

QImage ReadBoundedImage(QImageReader& reader, QSize need) {
    const QSize size = reader.size();
    if (size.isValid() && !WithinPictureLimits(size)) return {};
    return ReadWithin(reader, size, size.isValid() ? TargetSize(size, need) : QSize());
}

QImage ReadBoundedPictureFile(const QString& path, bool formatFromContent) {
    QFile file;
    if (!platform::openRegularFile(file, path).Opened()) return {};
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setDecideFormatFromContent(formatFromContent);
    return ReadBoundedImage(reader);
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
    if (!picture.Decode(pixelsPerInch) || picture.width_ <= 0 || picture.height_ <= 0 || !picture.IsDecoded())
        return std::nullopt;
    // A metafile given now is played now: one its player refuses is not taken.
    if (picture.played_ && !picture.played_->Play()) return std::nullopt;
    return picture;
}

std::optional<TVLPicture> TVLPicture::FromFile(const QString& path, int pixelsPerInch) {
    QFile file;
    if (!platform::openRegularFile(file, path).Opened() || file.size() > kPictureMaxFileBytes)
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

// Reads what the header says; the pixels decode when the picture is first drawn.
bool TVLPicture::Decode(int pixelsPerInch) {
    pixels_.reset();
    metafile_.reset();
    played_.reset();
    width_ = height_ = 0;
    progressive_ = false;
    if (kind_ == kPictureNone) return false;
    if (kind_ == kPictureMetafile) return DecodeMetafile(pixelsPerInch);
    const std::size_t key = qHash(data_) ^ (static_cast<std::size_t>(kind_) << 1);
    if (auto shared = SharedPixels::Of().Find(key, [this](const Pixels& pixels) {
            return pixels.Kind == kind_ && pixels.Options == jpegOptions_ && pixels.Data == data_;
        })) {
        pixels_ = std::move(shared);
        data_ = pixels_->Data; // one copy of the bytes
    } else {
        auto pixels = std::make_shared<Pixels>();
        pixels->Kind = kind_;
        pixels->Data = data_;
        pixels->Options = jpegOptions_;
        if (kind_ == kPictureJpeg) {
            if (const std::optional<objects::TJpegHeader> header =
                    objects::ReadJpegHeader(data_, jpegOptions_)) {
                pixels->Original = header->Size;
                pixels->Whole = header->Scaled;
                pixels->Why = objects::WithinPictureLimits(header->Size) ? TPictureLeftOut::kNone
                                                                         : TPictureLeftOut::kTooLarge;
            } else {
                pixels->Why = TPictureLeftOut::kBroken;
            }
        } else {
            // What the header declares decides first: a picture beyond the limits is named whatever
            // its kind, even where Qt's reader could not tell its size.
            const QSize declared = objects::DeclaredRasterSize(data_, kind_);
            const QSize size = declared.isValid() && !objects::WithinPictureLimits(declared)
                                   ? declared
                                   : RasterSize(data_, kind_);
            if (size.isValid()) {
                pixels->Whole = size;
                pixels->Why =
                    objects::WithinPictureLimits(size) ? TPictureLeftOut::kNone : TPictureLeftOut::kTooLarge;
            } else if (const QImage whole = pixels->Decode({}); !whole.isNull()) {
                // A reader that cannot tell the size before decoding: decoded whole once.
                pixels->Whole = whole.size();
                pixels->IsWhole = true;
            } else {
                pixels->Why = TPictureLeftOut::kBroken;
            }
        }
        if (pixels->Why != TPictureLeftOut::kNone) pixels->Whole = {};
        SharedPixels::Of().Add(pixels, key);
        pixels_ = std::move(pixels);
    }
    if (kind_ == kPictureJpeg)
        if (const std::optional<objects::TJpegHeader> header = objects::ReadJpegHeader(data_, jpegOptions_))
            progressive_ = header->Progressive;
    width_ = pixels_->Whole.width();
    height_ = pixels_->Whole.height();
    return width_ > 0 && height_ > 0;
}

// The metafile's records are checked now (which also gives the frame of an EMF or placeable WMF);
// it plays when it is first drawn, or now for a plain WMF, whose frame only its player finds.
bool TVLPicture::DecodeMetafile(int pixelsPerInch) {
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : platform::screenPixelsPerInch();
    const std::size_t key = qHash(data_) ^ static_cast<std::size_t>(ppi);
    std::shared_ptr<PlayedMetafile> played = SharedByBytes<PlayedMetafile>::Of().Find(
        key, [&](const PlayedMetafile& m) { return m.Ppi == ppi && m.Data == data_; });
    if (!played) {
        played = std::make_shared<PlayedMetafile>();
        played->Data = data_;
        played->Ppi = ppi;
        const objects::TMetafileCheck check = objects::CheckMetafileData(data_, ppi, kPictureMaxSide);
        if (check.Verdict == objects::TMetafileVerdict::kTooLarge) played->Why = TPictureLeftOut::kTooComplex;
        else if (check.Verdict != objects::TMetafileVerdict::kSound) played->Why = TPictureLeftOut::kBroken;
        played->Width = check.FrameWidth;
        played->Height = check.FrameHeight;
        if (played->Why == TPictureLeftOut::kNone && (played->Width <= 0 || played->Height <= 0)) {
            const objects::TMetafileRecording plain = objects::PlayMetafileInHelper(data_, ppi);
            if (plain.Status == objects::TPlayStatus::kPlayed &&
                PixelLedger::Of().Charge(played.get(), (plain.Recording->size() + 3) / 4)) {
                played->Recording = plain.Recording;
                played->Width = plain.Width;
                played->Height = plain.Height;
            } else {
                played->Why = plain.Status == objects::TPlayStatus::kTooLarge ? TPictureLeftOut::kTooComplex
                                                                              : TPictureLeftOut::kBroken;
            }
        }
        SharedByBytes<PlayedMetafile>::Of().Add(played, key);
    }
    data_ = played->Data; // one copy of the bytes
    played_ = played;
    if (played->Why != TPictureLeftOut::kNone || played->Width <= 0 || played->Height <= 0) return false;
    width_ = played->Width;
    height_ = played->Height;
    metafile_ = std::make_shared<platform::GdiMetafile>(platform::GdiMetafile::playedBy(
        width_, height_, [played = std::shared_ptr<const PlayedMetafile>(played)](QPainter& painter) {
            if (const std::shared_ptr<const QPicture> recording = played->Play())
                painter.drawPicture(0, 0, *recording);
        }));
    return true;
}

bool TVLPicture::IsDecoded() const {
    // A metafile that passed its check shows until its player fails it.
    if (played_) return metafile_ && played_->Why == TPictureLeftOut::kNone;
    if (!pixels_ || pixels_->Whole.isEmpty()) return false;
    if (!pixels_->Image.isNull()) return true;
    return !pixels_->ImageFor({1, 1}).isNull(); // the smallest decode libjpeg or Qt gives
}

QImage TVLPicture::Image() const {
    return pixels_ ? pixels_->ImageFor({}) : QImage();
}

QImage TVLPicture::ImageFor(QSize need) const {
    return pixels_ ? pixels_->ImageFor(need) : QImage();
}

std::shared_ptr<const TVLPImageSource> TVLPicture::ImageSource() const {
    // A metafile is recorded as one, unless its bounds leave it out: the page then names it.
    if (played_) return played_->Why == TPictureLeftOut::kTooComplex ? played_ : nullptr;
    return pixels_;
}

objects::TPictureLeftOut TVLPicture::LeftOut() const {
    if (played_) return played_->Why;
    return pixels_ ? pixels_->Why : TPictureLeftOut::kNone;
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
    QImage image;
    if (pixels_ && !pixels_->Whole.isEmpty()) {
        QPainter& painter = canvas.painter();
        const QRectF device = painter.transform().mapRect(QRectF(0, 0, r.width(), r.height()));
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        image = pixels_->ImageFor(QSize(static_cast<int>(std::ceil(device.width() * ratio)),
                                        static_cast<int>(std::ceil(device.height() * ratio)))
                                      .expandedTo({1, 1}));
    }
    if (!image.isNull()) {
        canvas.stretchDraw(r, image);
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
