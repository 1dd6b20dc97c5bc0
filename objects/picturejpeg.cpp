/*
 * Decodes JPEG data through libjpeg into a QImage, or reads only its header. DecodeJpeg and
 * ReadJpegHeader each fill a DecodeRun with their request, and runDecode checks the start bytes
 * and installs an error manager that jumps back instead of exiting. decode then records size and
 * progressiveness into the run and, unless only the header is wanted, reads the rows. Options are
 * sanitized before decode sees them, and the libjpeg object is destroyed after every decode,
 * successful or not.
 */
#include "objects/picturejpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <limits>
// clang-format off
extern "C" {
#include <jpeglib.h>
}
// clang-format on

namespace objects {

namespace {

// base must stay first: libjpeg hands back a pointer to it as info->err, and errorExit casts that
// pointer to the whole struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void errorExit(j_common_ptr info) {
    // Lands in the setjmp in decode, which then returns false; libjpeg's default handler would end
    // the process.
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void quietMessage(j_common_ptr) {}

// Reads the decompressed rows into image; false on a libjpeg error. Kept free of objects with
// destructors between setjmp and any longjmp.
// What one call asks of decode() and what it gives besides the picture.
struct DecodeRun {
    // ReadJpegHeader sets the largest value, so any nonzero size passes.
    long long MaxPixels = 0;
    unsigned ScaleDenominator = 1;
    bool HeaderOnly = false;
    TJpegHeader Header;
    // Set only when the decoded image could not be allocated, so callers can tell that apart from
    // a refused stream.
    bool NoMemory = false;
};

bool decode(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& data,
            const TJpegOptions& options, DecodeRun& run, QImage*& image) {
    // Zero on the first pass; nonzero when errorExit jumps back from any libjpeg call below.
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // Multiplied in long long so large sides cannot overflow: 70000 x 70000 is compared as 4.9e9.
    if (info.image_width == 0 || info.image_height == 0 ||
        static_cast<long long>(info.image_width) * info.image_height > run.MaxPixels)
        return false;
    run.Header.Size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    run.Header.Progressive = jpeg_has_multiple_scans(&info);
    info.scale_num = 1;
    // The coarser fraction wins: Scale 1 (1:2) with a run denominator of 4 decodes at 1:4, while
    // Scale 3 (1:8) with 4 stays 1:8.
    info.scale_denom = std::max(1u << options.Scale, run.ScaleDenominator);
    if (options.Grayscale)
        info.out_color_space = JCS_GRAYSCALE;
    else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else
        info.out_color_space = JCS_RGB;
    if (options.Performance == 1) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
        info.do_block_smoothing = FALSE;
    }
    // Palette reduction applies only to RGB output; greyscale is already 8 bit and CMYK stays 32
    // bit.
    if (options.PixelFormat == 1 && info.out_color_space == JCS_RGB) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 256;
        info.two_pass_quantize = options.Performance == 1 ? FALSE : TRUE;
        info.dither_mode = options.Performance == 1 ? JDITHER_ORDERED : JDITHER_FS;
    }
    if (run.HeaderOnly) {
        // Gives the scaled output size without decoding any image data.
        jpeg_calc_output_dimensions(&info);
        run.Header.Scaled = QSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        return true;
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const int channels = info.output_components;
    QImage::Format format = QImage::Format_RGB888;
    // Quantized and greyscale rows hold one palette index per pixel, four-channel rows become
    // 32-bit RGB, and three-channel rows are copied as RGB888 bytes.
    if (info.quantize_colors || channels == 1)
        format = QImage::Format_Indexed8;
    else if (channels == 4)
        format = QImage::Format_RGB32;
    image = new QImage(width, height, format);
    if (image->isNull()) {
        run.NoMemory = true;
        return false;
    }
    if (info.quantize_colors) {
        image->setColorCount(info.actual_number_of_colors);
        for (int i = 0; i < info.actual_number_of_colors; ++i)
            image->setColor(i, qRgb(info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]));
    } else if (channels == 1) {
        image->setColorCount(256);
        for (int i = 0; i < 256; ++i) image->setColor(i, qRgb(i, i, i));
    }
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(width * channels), 1);
    while (info.output_scanline < info.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        uchar* line = image->scanLine(y);
        if (channels == 4) {
            // Adobe CMYK is stored inverted.
            auto* out = reinterpret_cast<QRgb*>(line);
            for (int x = 0; x < width; ++x) {
                const JSAMPLE* p = row[0] + 4 * x;
                // Each ink value is scaled by the black value: samples 200, 100, 50 with 128 give
                // 100, 50, 25.
                out[x] = qRgb(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255);
            }
        } else {
            std::copy(row[0], row[0] + width * channels, line);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

TJpegOptions SanitizedJpegOptions(const TJpegOptions& options) {
    TJpegOptions o = options;
    if (o.PixelFormat > 1) o.PixelFormat = 0;
    if (o.Scale > 3) o.Scale = 0;
    if (o.Performance > 1) o.Performance = 0;
    return o;
}

bool LooksLikeJpeg(const QByteArray& data) {
    return data.size() >= 3 && static_cast<uchar>(data[0]) == 0xFF && static_cast<uchar>(data[1]) == 0xD8 &&
           static_cast<uchar>(data[2]) == 0xFF;
}

namespace {

bool runDecode(const QByteArray& data, const TJpegOptions& options, DecodeRun& run, QImage*& image) {
    if (!LooksLikeJpeg(data)) return false;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = errorExit;
    errors.base.output_message = quietMessage;
    // An error can leave info anywhere, and destroying it here frees libjpeg's memory on both
    // paths.
    const bool ok = decode(info, errors, data, SanitizedJpegOptions(options), run, image);
    jpeg_destroy_decompress(&info);
    return ok;
}

} // namespace

std::optional<TJpegPicture> DecodeJpeg(const QByteArray& data, const TJpegOptions& options,
                                       long long maxPixels, int scaleDenominator, bool* noMemory) {
    DecodeRun run;
    run.MaxPixels = maxPixels;
    // Any other denominator, 0 and negatives included, means no extra reduction.
    run.ScaleDenominator = scaleDenominator == 2 || scaleDenominator == 4 || scaleDenominator == 8
                               ? static_cast<unsigned>(scaleDenominator)
                               : 1u;
    QImage* image = nullptr;
    const bool ok = runDecode(data, options, run, image);
    if (noMemory) *noMemory = run.NoMemory;
    std::optional<TJpegPicture> result;
    // image can be set even when ok is false, for example a null image. So the result needs both,
    // and the heap image is deleted either way once it has been copied.
    if (ok && image) result = TJpegPicture{*image, run.Header.Progressive};
    delete image;
    return result;
}

std::optional<TJpegHeader> ReadJpegHeader(const QByteArray& data, const TJpegOptions& options) {
    DecodeRun run;
    run.MaxPixels = std::numeric_limits<long long>::max();
    // decode returns before allocating, so image stays null and nothing needs deleting.
    run.HeaderOnly = true;
    QImage* image = nullptr;
    if (!runDecode(data, options, run, image)) return std::nullopt;
    return run.Header;
}

} // namespace objects
