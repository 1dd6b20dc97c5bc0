// Serial barcodes in print: oravix-render of 510 labels (17 copies of an A4 sheet of 3 x 10) whose
// common layer holds a Code 128 serial barcode, against the same sheet without it. Each label has
// its own text and frame. The barcode run should take at most 1.5 times as long.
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

void BM_Render510Labels(benchmark::State& state, bool withBarcode) {
    QTemporaryDir dir;
    const QString design = WriteDesign(dir, withBarcode);
    const QStringList arguments{design, dir.filePath(QStringLiteral("out.pdf")), QStringLiteral("--copies"),
                                QStringLiteral("17")};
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
    }
    state.counters["labels"] =
        benchmark::Counter(510, benchmark::Counter::kIsRate | benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK_CAPTURE(BM_Render510Labels, without_barcodes, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render510Labels, code128_serials, true)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
