// Serial barcodes in print: oravix-render of 510 labels (17 copies of an A4 sheet of 3 x 10) whose
// common layer holds a Code 128 serial barcode, against the same sheet without it, run in turn. Each
// label has its own text and frame. The barcode run should take at most 1.5 times as long (the
// ratio counter).
//
// build/bin/barcode_bench --benchmark_counters_tabular=true (oravix-render is run from the same
// folder).
#include "bench/renderrun.h"
#include "objects/barcode.h"
#include "objects/factory.h"
#include "objects/textlabel.h"
#include "sheet/sheetgeometry.h"
#include "testsupport/renderdesignfile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

TVLSheetInfo Sheet() {
    TVLSheetInfo s;
    s.LabelName = QStringLiteral("BARCODES");
    s.LabelRows = 3;
    s.LabelCols = 10;
    s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 5;
    s.DistRows = s.DistCols = 1;
    return s;
}

QString WriteDesign(const QTemporaryDir& dir, bool withBarcode) {
    const TVLSheetInfo sheet = Sheet();
    const long double w = LabelWidth(sheet);
    const long double h = LabelHeight(sheet);
    std::vector<testsupport::TRenderDesignLabel> labels(1);
    if (withBarcode) {
        auto barcode = std::make_unique<TVLBarcode>(nullptr);
        barcode->SetObjectBounds(w / 2, 1, w / 2 - 1, h - 2);
        barcode->TypBarCode = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128"));
        barcode->DataGubun = dgSerial;
        barcode->Prefix = QStringLiteral("ORX-");
        barcode->PaddingZero = true;
        barcode->NumberWidth = 6;
        barcode->ShowLabels = true;
        barcode->BackgroundColor = platform::clWhite;
        barcode->LayerTag = 1;
        labels[0].Objects.push_back(std::move(barcode));
    }
    for (int n = 1; n <= sheet.LabelRows * sheet.LabelCols; ++n) {
        testsupport::TRenderDesignLabel label{n, {}};
        auto text = std::make_unique<TVLLabel>(nullptr);
        text->Caption = QStringLiteral("라벨 %1 Label").arg(n);
        text->SetObjectBounds(1, 1, w / 2 - 2, h - 2);
        text->LayerTag = 10001;
        label.Objects.push_back(std::move(text));
        std::unique_ptr<TVLGraphic> frame = objects::CreateGraphic(otRect, nullptr);
        frame->SetObjectBounds(0.5L, 0.5L, w - 1, h - 1);
        frame->SetBrush({platform::clWhite, platform::bsClear});
        frame->LayerTag = 10001;
        label.Objects.push_back(std::move(frame));
        labels.push_back(std::move(label));
    }
    const QString path =
        dir.filePath(withBarcode ? QStringLiteral("barcodes.dgo") : QStringLiteral("plain.dgo"));
    return testsupport::WriteRenderDesign(path, sheet, labels) ? path : QString();
}

// The two designs in turn, plain then barcodes, so that a machine busy for a while slows both
// alike. The iteration time is the pair's; the counters give each design's median and the median
// of the ratios of the pairs.
void BM_Render510LabelsPaired(benchmark::State& state) {
    QTemporaryDir dir;
    const QString designs[] = {WriteDesign(dir, false), WriteDesign(dir, true)};
    std::vector<double> seconds[2];
    std::vector<double> ratios;
    long peakKb[2] = {0, 0};
    for (auto _ : state) {
        double pair[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const QStringList arguments{designs[k], dir.filePath(QStringLiteral("out.pdf")),
                                        QStringLiteral("--copies"), QStringLiteral("17")};
            const benchsupport::TChildRun run = benchsupport::RunProgram(
                QStringLiteral("oravix-render"), arguments, dir.filePath(QStringLiteral("time.txt")));
            if (designs[k].isEmpty() || !run.Ok) {
                state.SkipWithError(
                    "oravix-render failed (is it built beside this program, and /usr/bin/time there?)");
                return;
            }
            pair[k] = run.Seconds;
            seconds[k].push_back(run.Seconds);
            peakKb[k] = std::max(peakKb[k], run.PeakKb);
        }
        ratios.push_back(pair[1] / pair[0]);
        state.SetIterationTime(pair[0] + pair[1]);
    }
    state.counters["plain_ms"] = benchsupport::Median(seconds[0]) * 1e3;
    state.counters["barcodes_ms"] = benchsupport::Median(seconds[1]) * 1e3;
    state.counters["ratio"] = benchsupport::Median(ratios);
    state.counters["plain_peak_MB"] = static_cast<double>(peakKb[0]) / 1024.0;
    state.counters["barcodes_peak_MB"] = static_cast<double>(peakKb[1]) / 1024.0;
}
BENCHMARK(BM_Render510LabelsPaired)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
