/*
 * Implements the editor's picture operations. Some are pixel filters done directly on 32-bit
 * copies: channel tables, 3 x 3 kernels, the median, mosaic, averaging and noise. Others are
 * geometric changes that also return the QTransform taking old coordinates to new ones, and the
 * rest are handed to a GraphicsMagick plug-in that is loaded on first use. Most operations bring
 * the input to ARGB32 or RGB32 through WorkingFormat or WorkingCopy, work on QRgb rows, and let
 * KeepDepth return grey, mono and indexed sources to their own format. Long operations call a
 * TFilterProgress every 64 rows and return nothing once it answers false. Failure text goes into
 * one shared string read through LastFilterError.
 */
#include "dialogs/imagefilters.h"

#include "common/updatenames.h"
#include "dialogs/magickfilters.h"
#include "platform/folders.h"
#include "platform/plugin.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace dialogs {
namespace {

// RowReporter only reports on rows that are multiples of this; for 200 rows the progress is called
// at y = 0, 64, 128 and 192.
constexpr int kRowsPerReport = 64;

// Brings kernel sums and table outputs back into the byte range of a channel.
int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Applies f to every channel value through a 256-entry table; alpha stays.
QImage MapChannels(const QImage& image, const std::array<std::array<uchar, 256>, 3>& table) {
    // The working copy is written through scanLine, so the caller's picture is left as it was;
    // table[0] serves red, table[1] green and table[2] blue.
    QImage out = WorkingCopy(image);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(table[0][qRed(p)], table[1][qGreen(p)], table[2][qBlue(p)], qAlpha(p));
        }
    }
    return out;
}

// f runs once for each of the 256 values, clamped, so each pixel then costs only lookups. With
// Brightness adding 51, c = 230 gives 281, which is stored as 255.
std::array<std::array<uchar, 256>, 3> SameTable(const std::function<int(int)>& f) {
    std::array<std::array<uchar, 256>, 3> table{};
    for (int c = 0; c < 256; ++c)
        table[0][c] = table[1][c] = table[2][c] = static_cast<uchar>(Clamp255(f(c)));
    return table;
}

// Luma weights in thousandths, with +500 rounding to the nearest; pure red (255, 0, 0) gives
// (76245 + 500) / 1000 = 76.
int Intensity(QRgb p) {
    return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000;
}

// Calls the progress at most every kRowsPerReport rows; false once it asked to stop.
class RowReporter {
public:
    // Holds a reference to the caller's progress function, so it must not outlive it; with an
    // empty function Row always answers true.
    RowReporter(const TFilterProgress& progress, int rows) : progress_(progress), rows_(rows) {}
    bool Row(int y) {
        // Row 0 also reports, so a stop asked for before any work is seen at once; callers that
        // step several rows at a time must round to a multiple of kRowsPerReport.
        if (!progress_ || y % kRowsPerReport != 0) return true;
        return progress_(y, rows_);
    }

private:
    const TFilterProgress& progress_;
    int rows_;
};

// ----- GraphicsMagick, through its plug-in (see magickfilters.h)

// Below this many pixels the library's worker threads cost more than they save.
constexpr long long kThreadedPixels = 512LL * 512;

// One string for the whole process, not per call or per thread; WithMagick clears it on entry and
// failing operations fill it in.
QString& LastError() {
    static QString error;
    return error;
}

struct MagickPlugin {
    std::unique_ptr<TMagickFilters> Filters;
    QString Error; // why there are none
};

// The function-local static is initialised once, on first use, so the plug-in is looked for only
// once. When it is missing, every later Magick filter fails with the same stored message.
const MagickPlugin& LoadedMagick() {
    static const MagickPlugin plugin = []() -> MagickPlugin {
        const QString path = MagickPluginPath();
        const platform::TPluginSymbol found = platform::LoadPluginSymbol(path, kMakeMagickFiltersSymbol);
        if (!found.Symbol)
            return {nullptr, platform::PluginMissingText(QStringLiteral("이미지 필터"), path, found.Error)};
        using Make = TMagickFilters* (*)();
        // The symbol is taken as a factory that returns a new TMagickFilters; the unique_ptr in
        // the static keeps it for the rest of the process.
        return {std::unique_ptr<TMagickFilters>(reinterpret_cast<Make>(found.Symbol)()), QString()};
    }();
    return plugin;
}

// Runs step on a copy of image with progress, back in the image's depth; nothing when stopped or
// failed.
std::optional<QImage> WithMagick(const QImage& image, const TFilterProgress& progress,
                                 const TMagickStep& step) {
    // Cleared first so that the text of an earlier failure is not reported for this call.
    LastError().clear();
    const MagickPlugin& magick = LoadedMagick();
    if (!magick.Filters) {
        LastError() = magick.Error;
        return std::nullopt;
    }
    // Computed in long long so large sides cannot overflow int; 512 x 512 = 262144 is threaded,
    // while 511 x 512 is not.
    const bool threaded = static_cast<long long>(image.width()) * image.height() >= kThreadedPixels;
    // The plug-in always receives ARGB32 and writes its failure text into LastError.
    std::optional<QImage> out = magick.Filters->Apply(image.convertToFormat(QImage::Format_ARGB32), step,
                                                      threaded, progress, LastError());
    if (!out) return std::nullopt;
    // A source without alpha goes back to RGB32 so the result gains no alpha channel; KeepDepth
    // then restores grey, mono or indexed formats.
    if (!image.hasAlphaChannel()) *out = out->convertToFormat(QImage::Format_RGB32);
    return KeepDepth(*out, image);
}

// Maps source points to the centre of a canvas of newSize, through a turn or slant about the centre.
QTransform AboutCentre(QSize oldSize, QSize newSize, const QTransform& turn) {
    // QTransform composes in row-vector order: back runs first and puts the old centre at the
    // origin, then the turn, then the shift to the new centre. Turning 200 x 100 by 90 degrees,
    // the corner (200, 0) becomes (100, -50), then (50, 100), then (100, 200), the corner of the
    // 100 x 200 canvas.
    QTransform t;
    t.translate(newSize.width() / 2.0, newSize.height() / 2.0);
    t = turn * t;
    QTransform back;
    back.translate(-oldSize.width() / 2.0, -oldSize.height() / 2.0);
    return back * t;
}

// ----- 3 x 3 kernels

struct TKernel {
    // Row-major, so index j * 3 + i is row j (0 at the top) and column i.
    std::array<int, 9> Weights;
    // Added after the absolute value when Absolute is set.
    int Bias;      // added after the sum
    bool Absolute; // the magnitude of the response
};

// Each pixel made from its 3 x 3 neighbourhood, row by row (borders repeat; alpha stays);
// nothing when stopped.
template <typename PixelOf>
std::optional<QImage> Neighbourhood3(const QImage& image, const TFilterProgress& progress, PixelOf pixelOf) {
    // out gets every pixel written below, so it is not filled first.
    const QImage src = WorkingFormat(image);
    QImage out(src.size(), src.format());
    const int w = src.width();
    const int h = src.height();
    RowReporter reporter(progress, h);
    std::array<QRgb, 9> around;
    for (int y = 0; y < h; ++y) {
        if (!reporter.Row(y)) return std::nullopt;
        // Clamping y - 1 and y + 1 repeats the edge rows; clamping x below does the same for the
        // edge columns.
        const QRgb* rows[3] = {reinterpret_cast<const QRgb*>(src.constScanLine(std::max(0, y - 1))),
                               reinterpret_cast<const QRgb*>(src.constScanLine(y)),
                               reinterpret_cast<const QRgb*>(src.constScanLine(std::min(h - 1, y + 1)))};
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int xs[3] = {std::max(0, x - 1), x, std::min(w - 1, x + 1)};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) around[j * 3 + i] = rows[j][xs[i]];
            // Colour comes from pixelOf, while alpha comes from the centre pixel of the source.
            dst[x] = (pixelOf(around) & 0x00ffffffu) | (rows[1][x] & 0xff000000u);
        }
    }
    return KeepDepth(out, image);
}

// The response of a 3 x 3 kernel.
std::optional<QImage> Kernel(const QImage& image, const TKernel& k, const TFilterProgress& progress) {
    // For Sobel horizontal across a step with 0 above and 255 below, the sum is 255 * (1 + 2 + 1)
    // = 1020, which is clamped to 255.
    return Neighbourhood3(image, progress, [&k](const std::array<QRgb, 9>& around) {
        int sum[3] = {};
        for (int i = 0; i < 9; ++i) {
            sum[0] += k.Weights[i] * qRed(around[i]);
            sum[1] += k.Weights[i] * qGreen(around[i]);
            sum[2] += k.Weights[i] * qBlue(around[i]);
        }
        int c[3];
        // Kernels with weights summing to zero and Bias 128 turn flat areas into middle grey;
        // Absolute kernels give black there.
        for (int ch = 0; ch < 3; ++ch) c[ch] = Clamp255((k.Absolute ? std::abs(sum[ch]) : sum[ch]) + k.Bias);
        return qRgb(c[0], c[1], c[2]);
    });
}

// EdgeFilter scans the table below in order and takes the first row whose Filter matches.
struct TEdgeKernels {
    TEdgeFilter Filter;
    TKernel First;
};

// One row per edge filter; the gradients and shifts keep their sign around middle grey.
const TEdgeKernels kEdgeKernels[] = {
    {TEdgeFilter::kGradientNorth, {{1, 1, 1, 0, 0, 0, -1, -1, -1}, 128, false}},
    {TEdgeFilter::kGradientEast, {{-1, 0, 1, -1, 0, 1, -1, 0, 1}, 128, false}},
    {TEdgeFilter::kGradientSouth, {{-1, -1, -1, 0, 0, 0, 1, 1, 1}, 128, false}},
    {TEdgeFilter::kGradientWest, {{1, 0, -1, 1, 0, -1, 1, 0, -1}, 128, false}},
    {TEdgeFilter::kLaplacian4, {{0, -1, 0, -1, 4, -1, 0, -1, 0}, 0, true}},
    {TEdgeFilter::kLaplacian8, {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 0, true}},
    {TEdgeFilter::kSobelHorizontal, {{-1, -2, -1, 0, 0, 0, 1, 2, 1}, 0, true}},
    {TEdgeFilter::kSobelVertical, {{-1, 0, 1, -2, 0, 2, -1, 0, 1}, 0, true}},
    {TEdgeFilter::kPrewittHorizontal, {{-1, -1, -1, 0, 0, 0, 1, 1, 1}, 0, true}},
    {TEdgeFilter::kPrewittVertical, {{-1, 0, 1, -1, 0, 1, -1, 0, 1}, 0, true}},
    {TEdgeFilter::kShiftDiagonal, {{0, 0, 0, 0, 1, 0, 0, 0, -1}, 128, false}},
    {TEdgeFilter::kShiftHorizontal, {{0, 0, 0, 0, 1, -1, 0, 0, 0}, 128, false}},
    {TEdgeFilter::kShiftVertical, {{0, 0, 0, 0, 1, 0, 0, -1, 0}, 128, false}},
    {TEdgeFilter::kLineHorizontal, {{-1, -1, -1, 2, 2, 2, -1, -1, -1}, 0, true}},
    {TEdgeFilter::kLineVertical, {{-1, 2, -1, -1, 2, -1, -1, 2, -1}, 0, true}},
    {TEdgeFilter::kLineLeftDiagonal, {{2, -1, -1, -1, 2, -1, -1, -1, 2}, 0, true}},
    {TEdgeFilter::kLineRightDiagonal, {{-1, -1, 2, -1, 2, -1, 2, -1, -1}, 0, true}},
};

// Sorting network for the median of nine (Paeth / Devillard), on whole numbers or, with SSE2, on
// four pixels at once, every channel a byte lane.
inline void Sort2(int& a, int& b) {
    // After the call, a <= b.
    if (a > b) std::swap(a, b);
}
#if defined(__SSE2__)
// Unsigned byte min and max work lane by lane, so each channel of the four pixels in a register is
// sorted on its own. The alpha bytes are sorted too, but the caller replaces them.
inline void Sort2(__m128i& a, __m128i& b) {
    const __m128i low = _mm_min_epu8(a, b);
    b = _mm_max_epu8(a, b);
    a = low;
}
#endif
// Nineteen compare-exchanges that reorder p in place and leave the median in p[4]; for the values
// 1 to 9 in any order, it returns 5.
template <class V> V MedianOf9(V* p) {
    Sort2(p[1], p[2]);
    Sort2(p[4], p[5]);
    Sort2(p[7], p[8]);
    Sort2(p[0], p[1]);
    Sort2(p[3], p[4]);
    Sort2(p[6], p[7]);
    Sort2(p[1], p[2]);
    Sort2(p[4], p[5]);
    Sort2(p[7], p[8]);
    Sort2(p[0], p[3]);
    Sort2(p[5], p[8]);
    Sort2(p[4], p[7]);
    Sort2(p[3], p[6]);
    Sort2(p[1], p[4]);
    Sort2(p[2], p[5]);
    Sort2(p[4], p[7]);
    Sort2(p[4], p[2]);
    Sort2(p[6], p[4]);
    Sort2(p[4], p[2]);
    return p[4];
}

// Each channel takes its own median, so the resulting colour need not be one of the nine
// neighbours.
QRgb MedianPixel(const std::array<QRgb, 9>& around) {
    std::array<int, 9> r, g, b;
    for (int i = 0; i < 9; ++i) {
        r[i] = qRed(around[i]);
        g[i] = qGreen(around[i]);
        b[i] = qBlue(around[i]);
    }
    return qRgb(MedianOf9(r.data()), MedianOf9(g.data()), MedianOf9(b.data()));
}

// The SSE2 path computes the same result as the plain path. The first and last columns go through
// scalar code, whose window repeats the border, and the inside columns are done four at a time.
std::optional<QImage> Median3(const QImage& image, const TFilterProgress& progress) {
#if defined(__SSE2__)
    const QImage src = WorkingFormat(image);
    const int w = src.width();
    const int h = src.height();
    // Below width 6 not even one four-pixel block fits between the border columns (x + 4 <= w - 1
    // with x = 1), so the plain path does the whole picture.
    if (w < 6) return Neighbourhood3(image, progress, &MedianPixel);
    QImage out(src.size(), src.format());
    RowReporter reporter(progress, h);
    std::array<QRgb, 9> around;
    for (int y = 0; y < h; ++y) {
        if (!reporter.Row(y)) return std::nullopt;
        const QRgb* rows[3] = {reinterpret_cast<const QRgb*>(src.constScanLine(std::max(0, y - 1))),
                               reinterpret_cast<const QRgb*>(src.constScanLine(y)),
                               reinterpret_cast<const QRgb*>(src.constScanLine(std::min(h - 1, y + 1)))};
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto scalar = [&](int x) {
            const int xs[3] = {std::max(0, x - 1), x, std::min(w - 1, x + 1)};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) around[j * 3 + i] = rows[j][xs[i]];
            dst[x] = (MedianPixel(around) & 0x00ffffffu) | (rows[1][x] & 0xff000000u);
        };
        // Column 0 has no left neighbour in the row, so it goes through the scalar border
        // handling.
        scalar(0);
        int x = 1;
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
        // The last load reads column x + 4, which stays within the row while x + 4 <= w - 1. With
        // w = 10, the blocks cover columns 1 to 4 and 5 to 8, and column 9 is left to the scalar
        // loop.
        for (; x + 4 <= w - 1; x += 4) {
            __m128i p[9];
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    p[j * 3 + i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[j] + x - 1 + i));
            // Keeps the three colour bytes of the median and takes each pixel's own alpha from the
            // centre register p[4].
            const __m128i colour = _mm_andnot_si128(alpha, MedianOf9(p));
            const __m128i own = _mm_and_si128(alpha, p[4]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(colour, own));
        }
        // Finishes the columns that no whole block reached, the last column always among them.
        for (; x < w; ++x) scalar(x);
    }
    return KeepDepth(out, image);
#else
    return Neighbourhood3(image, progress, &MedianPixel);
#endif
}

} // namespace

// A copy of the shared text; it should be read straight after the failing call, because the next
// WithMagick clears it.
QString LastFilterError() {
    return LastError();
}

// RGB32 stores 32 bits per pixel but leaves the top byte unused, so it counts as 24; every other
// format reports its own depth.
int BitsPerPixel(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? 24 : image.depth();
}

// Picture memory handed back by the editor's results, kept for the next result of the same size:
// a fresh block of a 12-Mpixel picture costs far more in first-touch page faults than the pixel
// work itself. Two blocks at most are kept (the picture shown and the one being made).
class PictureBlocks {
public:
    // Never destroyed: a picture that outlives the statics still hands its block back, and the kept
    // blocks stay reachable to the end rather than lost when the list goes.
    static PictureBlocks& Instance() {
        static PictureBlocks* const blocks = new PictureBlocks;
        return *blocks;
    }
    // Reuses only a block of exactly the same byte count; otherwise a new one comes from malloc,
    // which may be null. Reused blocks still hold the earlier picture's pixels.
    uchar* Take(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        for (auto it = free_.begin(); it != free_.end(); ++it)
            if (it->second == bytes) {
                uchar* block = it->first;
                free_.erase(it);
                return block;
            }
        return static_cast<uchar*>(std::malloc(bytes));
    }
    // Newest blocks go to the back and the oldest are freed from the front, so after blocks A, B
    // and C are given back, A is freed and B and C stay.
    void Give(uchar* block, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        free_.emplace_back(block, bytes);
        while (free_.size() > kKept) {
            std::free(free_.front().first);
            free_.erase(free_.begin());
        }
    }

private:
    static constexpr std::size_t kKept = 2;
    std::mutex mutex_;
    std::vector<std::pair<uchar*, std::size_t>> free_;
};

// A heap record passed to QImage as the cleanup argument, so the cleanup knows the block's size;
// the cleanup deletes it.
struct PictureBlock {
    uchar* Data;
    std::size_t Bytes;
};

// A picture of the size and a 32-bit format whose memory comes from the kept blocks; its pixels
// are not set.
QImage FreshPicture(QSize size, QImage::Format format) {
    // An empty size takes no block and returns a null picture.
    if (size.isEmpty()) return {};
    // Four bytes per pixel with no row padding, so format must be a 32-bit one. A 4000 x 3000
    // picture needs 16000 bytes per line, 48,000,000 in all.
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    uchar* data = PictureBlocks::Instance().Take(bytes);
    if (data == nullptr) return {};
    // QImage does not own the buffer; its cleanup runs when the last image sharing this data is
    // released, and it gives the block back to the pool instead of freeing it.
    auto* block = new PictureBlock{data, bytes};
    return QImage(
        data, size.width(), size.height(), bytesPerLine, format,
        [](void* info) {
            auto* b = static_cast<PictureBlock*>(info);
            PictureBlocks::Instance().Give(b->Data, b->Bytes);
            delete b;
        },
        block);
}

// Every format becomes 32-bit; alpha is kept only when the source has an alpha channel.
QImage WorkingFormat(const QImage& image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Unlike WorkingFormat, the result never shares pixel data with image, even when the format
// already matches.
QImage WorkingCopy(const QImage& image) {
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() == format) {
        QImage copy = image;
        copy.detach();
        return copy;
    }
    return image.convertToFormat(format);
}

// Grey, mono and indexed sources get their format back, with indexed pictures reusing the source
// colour table; any other format, RGB16 among them, stays as the 32-bit result.
QImage KeepDepth(const QImage& result, const QImage& source) {
    switch (source.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return result.convertToFormat(source.format());
    case QImage::Format_Indexed8:
        return result.convertToFormat(QImage::Format_Indexed8, source.colorTable());
    default:
        return result;
    }
}

// The transform maps x to width - x, so a region follows the mirror; with width 100, x = 10
// becomes 90.
TImageResult FlipHorizontal(const QImage& image) {
    QTransform t(-1, 0, 0, 1, image.width(), 0);
    return {image.mirrored(true, false), t};
}

// The same mirroring for y: y becomes height - y.
TImageResult FlipVertical(const QImage& image) {
    QTransform t(1, 0, 0, -1, 0, image.height());
    return {image.mirrored(false, true), t};
}

std::optional<TImageResult> RotateImage(const QImage& image, int hundredths,
                                        const TFilterProgress& progress) {
    // Normalises to 0 .. 35999 hundredths even for negative input: -9000 gives ((-9000 % 36000) +
    // 36000) % 36000 = 27000, that is 270 degrees.
    const int turned = ((hundredths % 36000) + 36000) % 36000;
    QTransform turn;
    turn.rotate(turned / 100.0);
    // Multiples of 9000 are 0, 90, 180 and 270 degrees, which QImage can do by moving pixels; any
    // other angle is done by the plug-in, which also decides the new canvas size.
    if (turned % 9000 == 0) {
        // Exact quarter turns: no resampling.
        QImage out = image.transformed(turn);
        return TImageResult{out, AboutCentre(image.size(), out.size(), turn)};
    }
    std::optional<QImage> out = WithMagick(image, progress, {TMagickFilter::kRotate, turned / 100.0});
    // Stopped or failed in the plug-in, with its text left in LastError.
    if (!out) return std::nullopt;
    return TImageResult{*out, AboutCentre(image.size(), out->size(), turn)};
}

std::optional<TImageResult> ShearImage(const QImage& image, int angle, bool horizontal) {
    // The clamp keeps the tangent finite and the canvas bounded; tan 80 degrees is about 5.67,
    // which widens a 100-pixel-high picture by about 567 pixels.
    angle = std::clamp(angle, -80, 80);
    if (angle == 0 || image.isNull()) return TImageResult{image, QTransform()};
    // Drawn through the slant itself, so the outline of a region follows exactly. A positive angle
    // moves the top to the right (horizontal) or the right side down (vertical).
    const double slope = std::tan(angle * M_PI / 180.0);
    QTransform slant;
    slant.shear(horizontal ? -slope : 0.0, horizontal ? 0.0 : slope);
    // The slanted outline can reach negative coordinates, and the translate moves its box corner
    // to 0, 0. For 100 x 100 at 45 degrees horizontal, x' = x - y runs from -100 to 100, so the
    // canvas is 200 wide and shifted by 100.
    const QRectF box = slant.mapRect(QRectF(image.rect()));
    const QTransform placed = slant * QTransform::fromTranslate(-box.left(), -box.top());
    // The small margin keeps floating error such as 200.0000000001 from rounding up to an extra
    // column or row.
    QImage out(static_cast<int>(std::ceil(box.width() - 1e-6)),
               static_cast<int>(std::ceil(box.height() - 1e-6)),
               image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null picture here means the canvas could not be allocated.
    if (out.isNull()) return std::nullopt;
    // White shows in the corners the slanted picture does not cover.
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(placed);
    p.drawImage(0, 0, image);
    p.end();
    // placed is returned, so a region outline is mapped by the same transform the pixels were
    // drawn through.
    return TImageResult{KeepDepth(out, image), placed};
}

std::optional<TImageResult> ResizeImage(const QImage& image, int width, int height) {
    // The size is checked against the side and pixel limits before anything is allocated, and the
    // null check also keeps the scale factors below from dividing by zero.
    if (width < 1 || height < 1 || width > kMaxResizeSide || height > kMaxResizeSide ||
        static_cast<long long>(width) * height > kMaxResizePixels || image.isNull()) {
        LastError() = QStringLiteral("그림의 크기를 %1 X %2(으)로 바꿀 수 없습니다.").arg(width).arg(height);
        return std::nullopt;
    }
    // Aspect ratio is ignored, so each axis has its own factor: 200 x 100 to 100 x 100 scales x by
    // 0.5 and y by 1.
    QImage out = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QTransform t = QTransform::fromScale(static_cast<double>(width) / image.width(),
                                         static_cast<double>(height) / image.height());
    return TImageResult{KeepDepth(out, image), t};
}

// No KeepDepth here: the result is always 8-bit grey, whatever the source.
QImage GrayScale(const QImage& image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Only 1, 8, 16, 24 and 32 are known; any other value returns the picture unchanged.
QImage ColorResolution(const QImage& image, int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case 8:
        return image.convertToFormat(QImage::Format_Indexed8, Qt::OrderedDither);
    case 16:
        return image.convertToFormat(QImage::Format_RGB16);
    case 24:
        return image.convertToFormat(QImage::Format_RGB888);
    case 32:
        return image.convertToFormat(QImage::Format_ARGB32);
    default:
        return image;
    }
}

QImage Brightness(const QImage& image, int change) {
    // Percent of a full step, with integer division: change 20 gives 20 * 255 / 100 = 51, and -100
    // makes every channel 0.
    const int add = std::clamp(change, -100, 100) * 255 / 100;
    return KeepDepth(MapChannels(image, SameTable([add](int c) { return c + add; })), image);
}

QImage Contrast(const QImage& image, int change) {
    // Stretches around 128. With change 50 the factor is 150: c = 200 gives 72 * 150 / 100 + 128 =
    // 236, and c = 50 gives -117 + 128 = 11, since division truncates toward zero.
    const int factor = 100 + std::clamp(change, -100, 100);
    return KeepDepth(
        MapChannels(image, SameTable([factor](int c) { return (c - 128) * factor / 100 + 128; })), image);
}

QImage HistogramContrast(const QImage& image, int change) {
    // Like Contrast, but the pivot is the mean intensity of the picture; an empty picture uses
    // 128.
    const QImage src = WorkingFormat(image);
    long long total = 0;
    for (int y = 0; y < src.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) total += Intensity(row[x]);
    }
    const long long count = static_cast<long long>(src.width()) * src.height();
    const int mean = count > 0 ? static_cast<int>(total / count) : 128;
    const int factor = 100 + std::clamp(change, -100, 100);
    return KeepDepth(MapChannels(src, SameTable([=](int c) { return (c - mean) * factor / 100 + mean; })),
                     image);
}

std::optional<QImage> Hue(const QImage& image, int degrees, const TFilterProgress& progress) {
    degrees = std::clamp(degrees, -180, 180);
    // Zero returns the input without calling the plug-in, so it works even when the plug-in is
    // missing.
    if (degrees == 0) return image;
    // The third modulate value runs from 0 at -180 degrees, through 100 at 0, to 200 at 180
    // degrees.
    return WithMagick(image, progress,
                      {TMagickFilter::kModulate, 100.0, 100.0, 100.0 + degrees * 100.0 / 180.0});
}

std::optional<QImage> Saturation(const QImage& image, int change, const TFilterProgress& progress) {
    change = std::clamp(change, -100, 100);
    if (change == 0) return image;
    // Saturation is the second modulate value, 0 to 200, with brightness and hue left at 100.
    return WithMagick(image, progress, {TMagickFilter::kModulate, 100.0, 100.0 + change, 100.0});
}

std::optional<QImage> GammaCorrect(const QImage& image, int red, int green, int blue,
                                   const TFilterProgress& progress) {
    // Values are hundredths clamped to 0.01 .. 10.0, so 100 gives a gamma of 1.0.
    auto g = [](int v) { return std::clamp(v, 1, 1000) / 100.0; };
    return WithMagick(image, progress, {TMagickFilter::kGamma, g(red), g(green), g(blue)});
}

QImage Invert(const QImage& image) {
    // One pass from the source into a fresh picture: no copy first.
    const QImage src = WorkingFormat(image);
    // When no block can be had, the null picture is returned as is.
    QImage out = FreshPicture(src.size(), src.format());
    if (out.isNull()) return out;
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        // XOR with 0x00ffffff turns each colour byte c into 255 - c and leaves alpha untouched.
        for (int x = 0; x < w; ++x) to[x] = from[x] ^ 0x00ffffffu;
    }
    return KeepDepth(out, image);
}

QImage FillColor(const QImage& image, QColor color) {
    QImage out = WorkingCopy(image);
    // QColor::rgb() carries an opaque alpha, so every pixel becomes fully opaque.
    out.fill(color.rgb());
    return KeepDepth(out, image);
}

QImage Solarize(const QImage& image, int threshold) {
    // Values at or above threshold are mirrored: with 128, c = 200 becomes 55 while 100 stays.
    return KeepDepth(
        MapChannels(image, SameTable([threshold](int c) { return c >= threshold ? 255 - c : c; })), image);
}

QImage Posterize(const QImage& image, int levels) {
    // steps is levels - 1 after clamping levels to 2 .. 64. With 4 levels, c = 100 rounds to step
    // 1 and becomes 85, and c = 200 rounds to step 2 and becomes 170.
    const int steps = std::clamp(levels, 2, 64) - 1;
    return KeepDepth(
        MapChannels(image, SameTable([steps](int c) { return ((c * steps + 127) / 255) * 255 / steps; })),
        image);
}

QImage IntensityDetect(const QImage& image, int low, int high, QColor outColor, QColor inColor) {
    QImage out = WorkingCopy(image);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int i = Intensity(row[x]);
            // The range is inclusive at both ends; the pixel takes the colour of the chosen QColor
            // and keeps its own alpha.
            const QColor c = i >= low && i <= high ? inColor : outColor;
            row[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(row[x]));
        }
    }
    return KeepDepth(out, image);
}

std::optional<QImage> Mosaic(const QImage& image, int tile, const TFilterProgress& progress) {
    // Tiles below 1 are taken as 1; tiles on the right and bottom edges are cut to what is left of
    // the picture.
    tile = std::max(1, tile);
    QImage out = WorkingCopy(image);
    RowReporter reporter(progress, out.height());
    for (int ty = 0; ty < out.height(); ty += tile) {
        // ty moves in tile steps, so it is rounded down to a multiple of kRowsPerReport for Row to
        // report; with tile 10, ty = 70 reports as row 64.
        if (!reporter.Row(ty - ty % kRowsPerReport)) return std::nullopt;
        const int th = std::min(tile, out.height() - ty);
        for (int tx = 0; tx < out.width(); tx += tile) {
            const int tw = std::min(tile, out.width() - tx);
            long long r = 0, g = 0, b = 0;
            for (int y = ty; y < ty + th; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(out.constScanLine(y));
                for (int x = tx; x < tx + tw; ++x) {
                    r += qRed(row[x]);
                    g += qGreen(row[x]);
                    b += qBlue(row[x]);
                }
            }
            // tw and th are at least 1, so n is never zero.
            const long long n = static_cast<long long>(tw) * th;
            const QRgb mean = qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
            for (int y = ty; y < ty + th; ++y) {
                auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
                for (int x = tx; x < tx + tw; ++x) row[x] = (mean & 0x00ffffffu) | (row[x] & 0xff000000u);
            }
        }
    }
    return KeepDepth(out, image);
}

std::optional<QImage> AverageFilter(const QImage& image, int size, const TFilterProgress& progress) {
    // size is the full window width: 5 gives radius 2 and a 5 x 5 window, and an even size such as
    // 4 gives the same.
    const int radius = std::max(0, size / 2);
    const QImage src = WorkingFormat(image);
    const int w = src.width();
    const int h = src.height();
    // Two passes of running sums: along rows, then along columns.
    std::vector<std::array<int, 3>> across(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            std::array<int, 3> s{};
            for (int i = -radius; i <= radius; ++i) {
                const QRgb p = row[std::clamp(x + i, 0, w - 1)];
                s[0] += qRed(p);
                s[1] += qGreen(p);
                s[2] += qBlue(p);
            }
            across[static_cast<size_t>(y) * w + x] = s;
        }
    }
    QImage out(src.size(), src.format());
    // Edges repeat, so every window holds exactly n samples and the division is uniform.
    const int n = (2 * radius + 1) * (2 * radius + 1);
    RowReporter reporter(progress, h);
    for (int y = 0; y < h; ++y) {
        if (!reporter.Row(y)) return std::nullopt;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            std::array<int, 3> s{};
            for (int j = -radius; j <= radius; ++j) {
                const auto& a = across[static_cast<size_t>(std::clamp(y + j, 0, h - 1)) * w + x];
                s[0] += a[0];
                s[1] += a[1];
                s[2] += a[2];
            }
            // Integer division rounds the mean down; alpha comes from the source pixel.
            dst[x] = qRgba(s[0] / n, s[1] / n, s[2] / n, qAlpha(row[x]));
        }
    }
    return KeepDepth(out, image);
}

std::optional<QImage> MedianFilter(const QImage& image, int size, const TFilterProgress& progress) {
    // Sizes up to 1 leave the picture unchanged and 3 has its own path; larger sizes go to the
    // plug-in with radius (size - 1) / 2, so 5 gives 2.0.
    if (size <= 1) return image;
    if (size == 3) return Median3(image, progress);
    return WithMagick(image, progress, {TMagickFilter::kMedian, (size - 1) / 2.0});
}

std::optional<QImage> Sharpen(const QImage& image, int amount, const TFilterProgress& progress) {
    amount = std::clamp(amount, -100, 100);
    if (amount == 0) return image;
    // Only the magnitude sets sigma, from 0.52 at 1 to 2.5 at 100; the sign chooses sharpen or
    // blur.
    const double sigma = 0.5 + std::abs(amount) / 50.0;
    return WithMagick(image, progress, {amount > 0 ? TMagickFilter::kSharpen : TMagickFilter::kBlur, sigma});
}

std::optional<QImage> Despeckle(const QImage& image, const TFilterProgress& progress) {
    return WithMagick(image, progress, {TMagickFilter::kDespeckle});
}

QImage AddNoise(const QImage& image, int range, int channel, unsigned seed) {
    range = std::clamp(range, 0, 255);
    QImage out = WorkingCopy(image);
    std::mt19937 random(seed);
    // Offsets are uniform in -range / 2 .. range / 2, so 255 gives -127 .. 127. The same seed
    // gives the same noise.
    std::uniform_int_distribution<int> offset(-range / 2, range / 2);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            int c[3] = {qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            for (int ch = 0; ch < 3; ++ch)
                if (channel == 0 || channel == ch + 1) c[ch] = Clamp255(c[ch] + offset(random));
            row[x] = qRgba(c[0], c[1], c[2], qAlpha(row[x]));
        }
    }
    return KeepDepth(out, image);
}

std::optional<QImage> OilPaint(const QImage& image, int size, const TFilterProgress& progress) {
    // The radius is half the size, so size 1 (or less) gives 0.5.
    return WithMagick(image, progress, {TMagickFilter::kOilPaint, std::max(1, size) / 2.0});
}

std::optional<QImage> Emboss(const QImage& image, int direction, int depth, const TFilterProgress& progress) {
    // The eight neighbours clockwise from north, as kernel positions.
    static constexpr int kAround[8] = {1, 2, 5, 8, 7, 6, 3, 0};
    // Any direction is folded into 0 .. 7, so -1 becomes 7 (north-west).
    const int d = ((direction % 8) + 8) % 8;
    const int weight = 1 + std::clamp(depth, 0, 10);
    // +weight at the neighbour in the chosen direction and -weight at the opposite one, plus 128.
    // With direction 0 and depth 0, a north neighbour of 200 and a south neighbour of 100 give
    // 228, while flat areas give 128.
    TKernel k{{}, 128, false};
    k.Weights[kAround[d]] = weight;
    k.Weights[kAround[(d + 4) % 8]] = -weight;
    return Kernel(image, k, progress);
}

std::optional<QImage> EdgeFilter(const QImage& image, TEdgeFilter filter, const TFilterProgress& progress) {
    for (const TEdgeKernels& e : kEdgeKernels)
        if (e.Filter == filter) return Kernel(image, e.First, progress);
    // A filter with no row in kEdgeKernels returns the picture unchanged.
    return image;
}

std::optional<QImage> Equalize(const QImage& image, const TFilterProgress& progress) {
    return WithMagick(image, progress, {TMagickFilter::kEqualize});
}

std::optional<QImage> StretchIntensity(const QImage& image, const TFilterProgress& progress) {
    return WithMagick(image, progress, {TMagickFilter::kNormalize});
}

QString MagickPluginPath() {
    // The plug-in is looked for in the folder of the running executable.
    return platform::joinPath({platform::executableFolder(), common::kMagickPluginName});
}

} // namespace dialogs
