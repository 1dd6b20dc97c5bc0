#include "objects/metafile.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdlib>
#include <cstring>
extern "C" {
#include <emf2svg.h>
}
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace objects {

namespace {

constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kEmfHeaderSize = 88;
constexpr int kPlaceableSize = 22;

std::uint32_t u32(const QByteArray& d, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uchar>(d[at + i]);
    return v;
}
std::int32_t i32(const QByteArray& d, int at) {
    return static_cast<std::int32_t>(u32(d, at));
}
std::uint16_t u16(const QByteArray& d, int at) {
    return static_cast<std::uint16_t>(static_cast<uchar>(d[at]) | (static_cast<uchar>(d[at + 1]) << 8));
}
std::int16_t i16(const QByteArray& d, int at) {
    return static_cast<std::int16_t>(u16(d, at));
}

bool plainWmfHeader(const QByteArray& d, int at) {
    if (d.size() < at + 18) return false;
    const std::uint16_t type = u16(d, at);
    const std::uint16_t version = u16(d, at + 4);
    return (type == 1 || type == 2) && u16(d, at + 2) == 9 && (version == 0x0100 || version == 0x0300);
}

bool validSide(long double side, int maxSide) {
    return std::isfinite(side) && side >= 1 && side <= maxSide;
}

// Records the SVG, stretched over the frame (or over target within it), into a metafile.
std::optional<TMetafilePicture> recordSvg(const QByteArray& svg, int width, int height,
                                          const QRectF& target) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return std::nullopt;
    auto metafile = std::make_shared<platform::GdiMetafile>(width, height);
    QPainter painter(&metafile->picture());
    renderer.render(&painter, target);
    painter.end();
    return TMetafilePicture{metafile, width, height};
}

std::optional<TMetafilePicture> decodeEmf(const QByteArray& data, int ppi, int maxSide) {
    if (data.size() < kEmfHeaderSize) return std::nullopt;
    const std::uint32_t headerSize = u32(data, 4);
    const std::uint32_t total = u32(data, 48);
    if (headerSize < kEmfHeaderSize || headerSize > total || total > static_cast<std::uint32_t>(data.size()))
        return std::nullopt;
    // The frame in hundredths of a millimetre.
    const long double frameW = static_cast<long double>(i32(data, 32)) - i32(data, 24);
    const long double frameH = static_cast<long double>(i32(data, 36)) - i32(data, 28);
    const long double width = std::nearbyint(frameW * ppi / 2540.0L);
    const long double height = std::nearbyint(frameH * ppi / 2540.0L);
    if (!validSide(width, maxSide) || !validSide(height, maxSide)) return std::nullopt;

    QByteArray contents = data.left(static_cast<qsizetype>(total));
    generatorOptions options{};
    char emptyNamespace[] = "";
    options.nameSpace = emptyNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    options.imgWidth = static_cast<double>(width);
    options.imgHeight = static_cast<double>(height);
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(contents.data(), static_cast<size_t>(contents.size()), &out, &length, &options);
    QByteArray svg;
    if (out) {
        if (ok) svg = QByteArray(out, static_cast<qsizetype>(length));
        std::free(out);
    }
    if (svg.isEmpty()) return std::nullopt;
    return recordSvg(svg, static_cast<int>(width), static_cast<int>(height), QRectF(0, 0, width, height));
}

// libwmf's API with the SVG device, released on every path.
class WmfPlayer {
public:
    WmfPlayer() {
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) api_ = nullptr;
    }
    ~WmfPlayer() {
        if (!api_) return;
        // Buffers of the API's streams belong to the API and go with it.
        if (stream_) {
            char* buffer = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api_, stream_, &buffer, &length);
        }
        wmf_api_destroy(api_);
    }
    WmfPlayer(const WmfPlayer&) = delete;
    WmfPlayer& operator=(const WmfPlayer&) = delete;

    std::optional<TMetafilePicture> play(QByteArray& data, int ppi, int maxSide) {
        if (!api_) return std::nullopt;
        if (wmf_mem_open(api_, reinterpret_cast<unsigned char*>(data.data()),
                         static_cast<long>(data.size())) != wmf_E_None)
            return std::nullopt;
        wmfD_Rect bbox{};
        if (wmf_scan(api_, 0, &bbox) != wmf_E_None) return std::nullopt;
        unsigned int frameW = 0;
        unsigned int frameH = 0;
        if (wmf_display_size(api_, &frameW, &frameH, ppi, ppi) != wmf_E_None) return std::nullopt;
        // The drawing's bounding box, in points, within the frame.
        const long double toPx = ppi / 72.0L;
        const QRectF drawn(bbox.TL.x * toPx, bbox.TL.y * toPx, (bbox.BR.x - bbox.TL.x) * toPx,
                           (bbox.BR.y - bbox.TL.y) * toPx);
        if (frameW == 0 || frameH == 0) {
            frameW = static_cast<unsigned>(std::ceil(drawn.right()));
            frameH = static_cast<unsigned>(std::ceil(drawn.bottom()));
        }
        if (!validSide(frameW, maxSide) || !validSide(frameH, maxSide) ||
            !validSide(drawn.width(), maxSide) || !validSide(drawn.height(), maxSide))
            return std::nullopt;
        wmf_svg_t* device = WMF_SVG_GetData(api_);
        stream_ = wmf_stream_create(api_, nullptr);
        if (!stream_) return std::nullopt;
        device->out = stream_;
        char empty[] = "";
        device->Description = empty;
        device->bbox = bbox;
        device->width = static_cast<unsigned>(std::ceil(drawn.width()));
        device->height = static_cast<unsigned>(std::ceil(drawn.height()));
        const wmf_error_t played = wmf_play(api_, 0, &bbox);
        char* buffer = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api_, stream_, &buffer, &length);
        stream_ = nullptr;
        if (!buffer || played != wmf_E_None) return std::nullopt;
        const QByteArray svg(buffer, static_cast<qsizetype>(length));
        return recordSvg(svg, static_cast<int>(frameW), static_cast<int>(frameH), drawn);
    }

private:
    wmfAPI* api_ = nullptr;
    wmfStream* stream_ = nullptr;
};

std::optional<TMetafilePicture> decodeWmf(const QByteArray& data, int ppi, int maxSide) {
    const bool placeable = data.size() >= kPlaceableSize && u32(data, 0) == kPlaceableKey;
    const int header = placeable ? kPlaceableSize : 0;
    if (!plainWmfHeader(data, header)) return std::nullopt;
    // The header's file size, in 16-bit words, must lie within the data.
    const long long words = u32(data, header + 6);
    if (words < 9 || header + 2 * words > data.size()) return std::nullopt;
    if (placeable) {
        const int inch = u16(data, 14);
        const long double w = static_cast<long double>(i16(data, 10)) - i16(data, 6);
        const long double h = static_cast<long double>(i16(data, 12)) - i16(data, 8);
        if (inch == 0 || !validSide(std::fabs(w) * ppi / inch, maxSide) ||
            !validSide(std::fabs(h) * ppi / inch, maxSide))
            return std::nullopt;
    }
    QByteArray copy = data.left(header + 2 * words);
    WmfPlayer player;
    return player.play(copy, ppi, maxSide);
}

} // namespace

TMetafileFormat SniffMetafile(const QByteArray& data) {
    if (data.size() >= kEmfHeaderSize && u32(data, 0) == 1 && u32(data, 40) == kEmfSignature)
        return TMetafileFormat::kEmf;
    if (data.size() >= kPlaceableSize && u32(data, 0) == kPlaceableKey) return TMetafileFormat::kWmf;
    if (plainWmfHeader(data, 0)) return TMetafileFormat::kWmf;
    return TMetafileFormat::kNone;
}

std::optional<TMetafilePicture> DecodeMetafile(const QByteArray& data, int pixelsPerInch, int maxSide) {
    if (pixelsPerInch <= 0) return std::nullopt;
    switch (SniffMetafile(data)) {
    case TMetafileFormat::kEmf:
        return decodeEmf(data, pixelsPerInch, maxSide);
    case TMetafileFormat::kWmf:
        return decodeWmf(data, pixelsPerInch, maxSide);
    default:
        return std::nullopt;
    }
}

} // namespace objects
