// The image editor on a 12-Mpixel photo (4000 x 3000, generated here): invert, a 3 x 3 median and an
// undo snapshot of the whole picture, and a command through the editor's region paste-back.
#include "dialogs/imageeditmodel.h"
#include "dialogs/imagefilters.h"
#include "dialogs/imageundo.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Smooth colour ramps with some fine texture, as a photo has.
const QImage& Photo() {
    static const QImage photo = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int texture = static_cast<int>((x * 7919u + y * 104729u) % 23);
                row[x] = qRgb((x / 16 + texture) & 255, (y / 12 + texture) & 255,
                              static_cast<int>(128 + 100 * std::sin((x + y) / 300.0)));
            }
        }
        return image;
    }();
    return photo;
}

void BM_Invert12MP(benchmark::State& state) {
    const QImage& photo = Photo();
    for (auto _ : state) benchmark::DoNotOptimize(dialogs::Invert(photo));
}
BENCHMARK(BM_Invert12MP)->Unit(benchmark::kMillisecond);

void BM_Median3x3_12MP(benchmark::State& state) {
    const QImage& photo = Photo();
    for (auto _ : state) benchmark::DoNotOptimize(dialogs::MedianFilter(photo, 3));
}
BENCHMARK(BM_Median3x3_12MP)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot12MP(benchmark::State& state) {
    const QImage& photo = Photo();
    QTemporaryDir temp;
    dialogs::TImageUndoRing ring(temp.path() + QLatin1Char('/'), 3);
    for (auto _ : state) {
        if (!ring.SaveUndo(photo)) state.SkipWithError("snapshot failed");
    }
}
BENCHMARK(BM_UndoSnapshot12MP)->Unit(benchmark::kMillisecond);

// Invert of a 1000 x 1000 ellipse region of the photo: work image, operation, paste-back, undo step.
void BM_RegionInvert12MP(benchmark::State& state) {
    QTemporaryDir temp;
    dialogs::TImageEditModel model(temp.path() + QLatin1Char('/'), 3);
    model.Load(Photo());
    model.SetRegion(dialogs::RegionPath(dialogs::TRegionShape::kEllipse, {1500, 1000}, {2500, 2000}));
    for (auto _ : state)
        model.Apply([](const QImage& w) {
            return std::optional(dialogs::TImageResult{dialogs::Invert(w), {}});
        });
}
BENCHMARK(BM_RegionInvert12MP)->Unit(benchmark::kMillisecond);

} // namespace
