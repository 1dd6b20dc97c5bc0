#pragma once
// The picture operations of the image editor, on QImage: geometry (flips, rotations, shear,
// resize), colour (grey scale, depth, brightness, contrast, hue, saturation, gamma, invert, fill,
// solarize, posterize, intensity detect) and filters (mosaic, average, median, sharpen, despeckle,
// noise, oil paint, emboss, edge kernels, equalise, stretch). GraphicsMagick does the filters it
// has; the rest is our own pixel work. Each one returns a new picture and leaves its input alone.
#include <QColor>
#include <QImage>
#include <QString>
#include <QTransform>
#include <functional>
#include <optional>

namespace dialogs {

// Told now and then how far long work has come; returning false stops it (the operation then
// gives nothing).
using TFilterProgress = std::function<bool(int done, int total)>;

// A picture made by an operation, with where each point of the source went (identity for colour
// work), so a region's outline can follow its content.
struct TImageResult {
    QImage Image;
    QTransform Geometry;
};

// Bounds for a resize (beyond them a picture could not be held).
inline constexpr int kMaxResizeSide = 16384;
inline constexpr long long kMaxResizePixels = 64LL * 1024 * 1024;

enum class TEdgeFilter {
    kGradientNorth,
    kGradientEast,
    kGradientSouth,
    kGradientWest,
    kLaplacian4,
    kLaplacian8,
    kSobelHorizontal,
    kSobelVertical,
    kPrewittHorizontal,
    kPrewittVertical,
    kShiftDiagonal,
    kShiftHorizontal,
    kShiftVertical,
    kLineHorizontal,
    kLineVertical,
    kLineLeftDiagonal,
    kLineRightDiagonal,
};

// Why the last operation gave nothing ("" when the user stopped it).
QString LastFilterError();

// Bits per pixel as the picture holds colours: 24 for 32-bit pixels without alpha.
int BitsPerPixel(const QImage& image);

// The 32-bit form every operation works on (keeps alpha where the picture has it): shared with
// the picture when it has that form already, or a copy of its own to change.
QImage WorkingFormat(const QImage& image);
QImage WorkingCopy(const QImage& image);
// After work on a picture of 8 bits or fewer: back to its grey or palette form.
QImage KeepDepth(const QImage& result, const QImage& source);

TImageResult FlipHorizontal(const QImage& image);
TImageResult FlipVertical(const QImage& image);
// Clockwise in hundredths of a degree; the canvas grows to hold the turned picture and the
// uncovered corners are white. Nothing when stopped.
std::optional<TImageResult> RotateImage(const QImage& image, int hundredths,
                                        const TFilterProgress& progress = {});
// Slanted by angle degrees (-80 .. 80) along x (horizontal) or y, white where uncovered.
std::optional<TImageResult> ShearImage(const QImage& image, int angle, bool horizontal);
// Nothing for a size outside 1 .. kMaxResizeSide or above kMaxResizePixels.
std::optional<TImageResult> ResizeImage(const QImage& image, int width, int height);

QImage GrayScale(const QImage& image);
// 1, 8, 16, 24 or 32 (with alpha) bits per pixel; other values keep the picture.
QImage ColorResolution(const QImage& image, int bitsPerPixel);
// -100 .. 100 percent of the full range added to each channel.
QImage Brightness(const QImage& image, int change);
// -100 .. 100: spread of the channels around the middle grey.
QImage Contrast(const QImage& image, int change);
// The same around the picture's own mean intensity.
QImage HistogramContrast(const QImage& image, int change);
// Hue turned by -180 .. 180 degrees, saturation changed by -100 .. 100 percent.
std::optional<QImage> Hue(const QImage& image, int degrees, const TFilterProgress& progress = {});
std::optional<QImage> Saturation(const QImage& image, int change, const TFilterProgress& progress = {});
// Gamma per channel in hundredths (150 = 1.5; above 100 brightens).
std::optional<QImage> GammaCorrect(const QImage& image, int red, int green, int blue,
                                   const TFilterProgress& progress = {});
QImage Invert(const QImage& image);
QImage FillColor(const QImage& image, QColor color);
// Channels at or above threshold are inverted.
QImage Solarize(const QImage& image, int threshold);
// 2 .. 64 levels per channel.
QImage Posterize(const QImage& image, int levels);
// Intensity within low .. high becomes inColor, the rest outColor.
QImage IntensityDetect(const QImage& image, int low, int high, QColor outColor, QColor inColor);

// Square tiles of tile pixels, each its mean colour.
std::optional<QImage> Mosaic(const QImage& image, int tile, const TFilterProgress& progress = {});
// Mean and median of a size x size neighbourhood (odd size; edges repeat the border pixels).
std::optional<QImage> AverageFilter(const QImage& image, int size, const TFilterProgress& progress = {});
std::optional<QImage> MedianFilter(const QImage& image, int size, const TFilterProgress& progress = {});
// -100 .. 100: above 0 sharpens, below 0 softens.
std::optional<QImage> Sharpen(const QImage& image, int amount, const TFilterProgress& progress = {});
std::optional<QImage> Despeckle(const QImage& image, const TFilterProgress& progress = {});
// Each channel moved by a random amount within +/- range / 2 (0 .. 255); channel 0 all, 1 red,
// 2 green, 3 blue. The same seed gives the same noise.
QImage AddNoise(const QImage& image, int range, int channel, unsigned seed = 1);
std::optional<QImage> OilPaint(const QImage& image, int size, const TFilterProgress& progress = {});
// Relief lit from direction 0 .. 7 (north, then clockwise by 45 degrees); depth 0 .. 10 deepens it.
std::optional<QImage> Emboss(const QImage& image, int direction, int depth,
                             const TFilterProgress& progress = {});
std::optional<QImage> EdgeFilter(const QImage& image, TEdgeFilter filter,
                                 const TFilterProgress& progress = {});
std::optional<QImage> Equalize(const QImage& image, const TFilterProgress& progress = {});
std::optional<QImage> StretchIntensity(const QImage& image, const TFilterProgress& progress = {});

} // namespace dialogs
