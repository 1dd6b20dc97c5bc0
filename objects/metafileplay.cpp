/*
 * Plays a metafile into SVG after CheckMetafile passes it. Sound EMF goes to emf2svg at the
 * checked frame. WMF goes to libwmf's SVG device, which first scans the drawing for its box and
 * frame. Every result starts as kBroken, so any early return reports the metafile as not played.
 * SVG longer than kMetafileMaxSvgBytes is reported as kTooLarge rather than kept.
 */
#include "objects/metafileplay.h"

#include "objects/metafilecheck.h"

#include <cmath>
#include <cstdlib>
#include <vector>
extern "C" {
#include <emf2svg.h>
}
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace objects {

namespace {

// The frame's side in pixels: as large as a picture's may be.
constexpr int kMaxSide = 32768;

// Rejects NaN, infinities, sides under one pixel and sides over kMaxSide; 0.5 and 32769 both fail.
bool validSide(double side) {
    return std::isfinite(side) && side >= 1 && side <= kMaxSide;
}

// The drawn box is the whole frame at left and top 0. Status becomes kPlayed only when emf2svg
// succeeds and writes a non-empty string. Its output is freed whether or not it succeeded.
TPlayResult playEmf(std::vector<char>& contents, const TMetafileCheck& check) {
    TPlayResult result;
    generatorOptions options{};
    char emptyNamespace[] = "";
    options.nameSpace = emptyNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    options.imgWidth = check.FrameWidth;
    options.imgHeight = check.FrameHeight;
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(contents.data(), contents.size(), &out, &length, &options);
    if (out) {
        if (ok && length > kMetafileMaxSvgBytes) result.Status = TPlayStatus::kTooLarge;
        else if (ok && length > 0) {
            result.Status = TPlayStatus::kPlayed;
            result.Played.Svg.assign(out, length);
        }
        std::free(out);
    }
    result.Played.FrameWidth = check.FrameWidth;
    result.Played.FrameHeight = check.FrameHeight;
    result.Played.DrawnWidth = check.FrameWidth;
    result.Played.DrawnHeight = check.FrameHeight;
    return result;
}

// libwmf's API with the SVG device, released on every path.
class WmfPlayer {
public:
    // On failure api_ stays null and every play returns kBroken.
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

    // Scans, sizes and plays the WMF in that order; the device needs the bounding box and sizes
    // set before wmf_play.
    TPlayResult play(std::vector<char>& data, int ppi, const TMetafileCheck& check) {
        TPlayResult result;
        if (!api_) return result;
        if (wmf_mem_open(api_, reinterpret_cast<unsigned char*>(data.data()), static_cast<long>(data.size())) !=
            wmf_E_None)
            return result;
        wmfD_Rect bbox{};
        if (wmf_scan(api_, 0, &bbox) != wmf_E_None) return result;
        unsigned int frameW = 0;
        unsigned int frameH = 0;
        if (wmf_display_size(api_, &frameW, &frameH, ppi, ppi) != wmf_E_None) return result;
        // The drawing's bounding box, in points, within the frame.
        const double toPx = ppi / 72.0;
        TPlayedMetafile& played = result.Played;
        played.DrawnLeft = bbox.TL.x * toPx;
        played.DrawnTop = bbox.TL.y * toPx;
        played.DrawnWidth = (bbox.BR.x - bbox.TL.x) * toPx;
        played.DrawnHeight = (bbox.BR.y - bbox.TL.y) * toPx;
        // Width and height are tested below, together with the frame.
        if (!std::isfinite(played.DrawnLeft) || !std::isfinite(played.DrawnTop)) return result;
        // With a frame from the header, the drawing is scaled from libwmf's frame onto it. A
        // header frame of 200 over libwmf's 100 gives sx 2, doubling left and width. If libwmf
        // gives no size, the drawing keeps its own scale.
        if (check.FrameWidth > 0 && check.FrameHeight > 0) {
            // The placeable header's frame; the drawing mapped onto it from libwmf's own.
            if (frameW > 0 && frameH > 0) {
                const double sx = static_cast<double>(check.FrameWidth) / frameW;
                const double sy = static_cast<double>(check.FrameHeight) / frameH;
                played.DrawnLeft *= sx;
                played.DrawnWidth *= sx;
                played.DrawnTop *= sy;
                played.DrawnHeight *= sy;
            }
            frameW = static_cast<unsigned>(check.FrameWidth);
            frameH = static_cast<unsigned>(check.FrameHeight);
        } else if (frameW == 0 || frameH == 0) {
            frameW = static_cast<unsigned>(std::ceil(played.DrawnLeft + played.DrawnWidth));
            frameH = static_cast<unsigned>(std::ceil(played.DrawnTop + played.DrawnHeight));
        }
        if (!validSide(frameW) || !validSide(frameH) || !validSide(played.DrawnWidth) ||
            !validSide(played.DrawnHeight))
            return result;
        played.FrameWidth = static_cast<int>(frameW);
        played.FrameHeight = static_cast<int>(frameH);
        wmf_svg_t* device = WMF_SVG_GetData(api_);
        stream_ = wmf_stream_create(api_, nullptr);
        if (!stream_) return result;
        device->out = stream_;
        char empty[] = "";
        device->Description = empty;
        device->bbox = bbox;
        device->width = static_cast<unsigned>(std::ceil(played.DrawnWidth));
        device->height = static_cast<unsigned>(std::ceil(played.DrawnHeight));
        const wmf_error_t status = wmf_play(api_, 0, &bbox);
        char* buffer = nullptr;
        unsigned long length = 0;
        // Destroying the stream yields its buffer. stream_ is cleared so the destructor does not
        // destroy it twice. The buffer belongs to the API, so it is copied below while this player
        // lives.
        wmf_stream_destroy(api_, stream_, &buffer, &length);
        stream_ = nullptr;
        if (!buffer || status != wmf_E_None) return result;
        if (length > kMetafileMaxSvgBytes) {
            result.Status = TPlayStatus::kTooLarge;
            return result;
        }
        played.Svg.assign(buffer, length);
        result.Status = TPlayStatus::kPlayed;
        return result;
    }

private:
    wmfAPI* api_ = nullptr;
    wmfStream* stream_ = nullptr;
};

} // namespace

// Anything but a sound verdict ends here without reaching a player.
TPlayResult PlayMetafile(const std::uint8_t* data, std::size_t size, int pixelsPerInch) {
    const TMetafileCheck check = CheckMetafile(data, size, pixelsPerInch, kMaxSide);
    if (check.Verdict == TMetafileVerdict::kTooLarge) return {TPlayStatus::kTooLarge, {}};
    if (check.Verdict != TMetafileVerdict::kSound) return {};
    // Only the checked bytes, in a buffer of their own (the players take them as writable).
    std::vector<char> contents(data, data + check.Length);
    if (check.Kind == TMetafileKind::kEmf) return playEmf(contents, check);
    // Lives until play returns, so the API's buffer stays valid while the SVG is copied.
    WmfPlayer player;
    return player.play(contents, pixelsPerInch, check);
}

} // namespace objects
