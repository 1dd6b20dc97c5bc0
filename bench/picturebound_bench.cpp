// What a design of large photographs costs, and what refusing a design larger than any costs: eight
// copies of one JPEG of 8000 x 8000 pixels (2 MB) on one label, rendered by oravix-render to a
// 300 dpi PNG (its own peak memory from GNU time) and opened as the designer opens it (the peak of
// this process); a 3 GiB sparse design refused as every way into the designer refuses it.
//
// build/bin/picturebound_bench --benchmark_counters_tabular=true (oravix-render is run from the
// same folder).
#include "app/container.h"
#include "app/filestamp.h"
#include "app/openrefusal.h"
#include "bench/renderrun.h"
#include "designer/designer.h"
#include "objects/image.h"
#include "testsupport/largepictures.h"
#include "testsupport/peakmemory.h"
#include "testsupport/renderdesignfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A sheet of 2 x 4 labels of 90 x 60 mm on A4; label 1 holds eight copies of the photograph,
// 20 x 25 mm each, as eight objects of their own.
QString WritePhotographDesign(const QTemporaryDir& dir) {
    TVLSheetInfo sheet;
    sheet.LabelName = QStringLiteral("BENCH");
    sheet.LabelRows = 2;
    sheet.LabelCols = 4;
    sheet.LeftMargin = sheet.RightMargin = 12;
    sheet.TopMargin = sheet.BottomMargin = 22;
    sheet.DistRows = 6;
    sheet.DistCols = 3;
    const QByteArray photo = testsupport::LargeJpeg(8000, 8000, 20);
    std::vector<testsupport::TRenderDesignLabel> labels(1);
    labels[0].Label = 1;
    for (int n = 0; n < 8; ++n) {
        auto image = std::make_unique<TVLImage>(nullptr);
        // Each object holds its own copy of the bytes, as a design read from its file does.
        image->SetPicture(TVLPicture::FromStored(kPictureJpeg, QByteArray(photo.constData(), photo.size())));
        image->FitMode = 2;
        image->SetObjectBounds(2 + 22 * (n % 4), 2 + 28 * (n / 4), 20, 25);
        image->LayerTag = 10001;
        labels[0].Objects.push_back(std::move(image));
    }
    const QString path = dir.filePath(QStringLiteral("photographs.dgo"));
    if (!testsupport::WriteRenderDesign(path, sheet, labels)) return {};
    return path;
}

void BM_RenderEightPhotographs(benchmark::State& state) {
    QTemporaryDir dir;
    const QString design = WritePhotographDesign(dir);
    const QStringList arguments{design, dir.filePath(QStringLiteral("out.png")), QStringLiteral("--dpi"),
                                QStringLiteral("300")};
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0;
        long kb = 0;
        if (design.isEmpty() ||
            !benchsupport::RunRender(arguments, dir.filePath(QStringLiteral("time.txt")), seconds, kb)) {
            state.SkipWithError(
                "oravix-render failed (is it built beside this program, and /usr/bin/time there?)");
            break;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, kb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["design_MB"] = static_cast<double>(QFileInfo(design).size()) / 1e6;
}
BENCHMARK(BM_RenderEightPhotographs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenEightPhotographs(benchmark::State& state) {
    QTemporaryDir dir;
    const QString design = WritePhotographDesign(dir);
    QDir().mkpath(dir.filePath(QStringLiteral("labels")));
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto designer = std::make_unique<TVLDesigner>();
        designer->TempFolder = dir.filePath(QStringLiteral("labels")) + QLatin1Char('/');
        if (!testsupport::StartMeasuringPeak()) {
            state.SkipWithError("the peak memory cannot be measured here");
            break;
        }
        const long before = testsupport::ResidentKb();
        state.ResumeTiming();
        app::TSheetNames names;
        QString error;
        const app::TContainerLoad load = app::LoadDesignContainer(*designer, design, names, {}, &error);
        // The surface shows label 1 as the window paints it.
        QImage surface(800, 600, QImage::Format_RGB32);
        designer->Canvas()->render(&surface);
        state.PauseTiming();
        peakMb = std::max(peakMb, (testsupport::PeakResidentKb() - before) / 1024.0);
        if (load != app::TContainerLoad::kLoaded) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        designer.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_OpenEightPhotographs)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the designer does with a design of 3 GiB before it says it is larger than any design.
void BM_RefuseHugeDesign(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.dgo"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(3) << 30)) {
            state.SkipWithError("the sparse file cannot be made");
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<app::TRefusedDesign> refused = app::RefusalBeforeReading(path);
        if (!refused || refused->Why != app::TDesignRefusal::kTooLarge) {
            state.SkipWithError("not refused by its size");
            break;
        }
        benchmark::DoNotOptimize(app::RefusedDesignText(path, *refused));
        // A stamp of it, as the save checks take one, costs no read either.
        benchmark::DoNotOptimize(app::StampOfFile(path));
    }
}
BENCHMARK(BM_RefuseHugeDesign)->Unit(benchmark::kMillisecond);

} // namespace
