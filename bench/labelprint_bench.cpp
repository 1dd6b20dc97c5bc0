// Printing whole sheets: every label with its own design (a text, two shapes and a picture that
// all labels share), rendered into the preview and written to PDF and to a 300 dpi page, in this
// process and as whole oravix-render runs. Counters give labels per second and, for the program
// runs, the peak memory of the process (it must not grow with the number of labels).
//
// build/bin/labelprint_bench --benchmark_counters_tabular=true (oravix-render is run from the same
// folder).
#include "bench/benchlogo.h"
#include "bench/benchshape.h"
#include "bench/renderrun.h"
#include "designer/labeldesigns.h"
#include "designer/labelprint.h"
#include "objects/factory.h"
#include "objects/image.h"
#include "objects/textlabel.h"
#include "platform/messagebox.h"
#include "print/printing.h"
#include "testsupport/renderdesignfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using testsupport::TRenderDesignLabel;
using testsupport::WriteRenderDesign;

namespace {

// One logo for every label, as PNG bytes: each label's file holds its own copy.
const TVLPicture& Logo() {
    static const TVLPicture picture = [] { return *TVLPicture::FromData(BenchLogoPng(64)); }();
    return picture;
}

// A sheet of across x down labels on A4, 1 mm gaps, 5 mm margins.
TVLSheetInfo Sheet(int across, int down) {
    TVLSheetInfo s;
    s.LabelName = QStringLiteral("BENCH");
    s.LabelRows = across;
    s.LabelCols = down;
    s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 5;
    s.DistRows = s.DistCols = 1;
    return s;
}

// Label n's own design, sized to a label of w x h mm: a text, a rectangle, an ellipse, the logo.
std::vector<std::unique_ptr<TVLGraphic>> LabelDesign(int label, long double w, long double h) {
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    auto text = std::make_unique<TVLLabel>(nullptr);
    text->Caption = QStringLiteral("라벨 %1 Label").arg(label);
    text->SetObjectBounds(1, h / 2, w - 2, h / 2 - 1);
    text->LayerTag = 10001;
    objects.push_back(std::move(text));
    objects.push_back(BenchShape(otRect, 0xE0F0FF, 0.5L, 0.5L, w - 1, h / 2 - 1));
    objects.push_back(BenchShape(otEllipse, 0x80C0FF, 1, 1, h / 3, h / 3));
    auto logo = std::make_unique<TVLImage>(nullptr);
    logo->SetPicture(Logo());
    logo->SetObjectBounds(w - 1 - h / 3, 1, h / 3, h / 3);
    logo->LayerTag = 10001;
    objects.push_back(std::move(logo));
    return objects;
}

QString WriteDesign(const QTemporaryDir& dir, int across, int down) {
    const TVLSheetInfo sheet = Sheet(across, down);
    std::vector<testsupport::TRenderDesignLabel> labels;
    for (int n = 1; n <= across * down; ++n)
        labels.push_back({n, LabelDesign(n, LabelWidth(sheet), LabelHeight(sheet))});
    const QString path = dir.filePath(QStringLiteral("sheet%1x%2.dgo").arg(across).arg(down));
    if (!testsupport::WriteRenderDesign(path, sheet, labels)) return {};
    return path;
}

// A designer holding the design of a sheet in its label files, and a preview.
struct Rendering {
    explicit Rendering(int across, int down) {
        const TVLSheetInfo sheet = Sheet(across, down);
        preview.ShowHeaderAndFooter(false);
        designer.SetSheetInfo(sheet);
        designer.Sheet().SetVisible(true);
        SetOrientation(designer, 0);
        designer.LabelDesigns().ShowLabel(0);
        for (int n = 1; n <= across * down; ++n) {
            const auto objects = LabelDesign(n, LabelWidth(sheet), LabelHeight(sheet));
            std::vector<const TVLGraphic*> list;
            for (const auto& o : objects) list.push_back(o.get());
            designer.LabelDesigns().PutObjects(n, list);
        }
    }
    TVLDesigner designer;
    TVLPPreview preview;
    int labels() const { return designer.LabelCount(); }
};

void LabelsCounter(benchmark::State& state, int labels) {
    state.counters["labels"] =
        benchmark::Counter(labels, benchmark::Counter::kIsRate | benchmark::Counter::kIsIterationInvariant);
}

void BM_RenderSheetIntoPreview(benchmark::State& state) {
    Rendering r(20, 25);
    for (auto _ : state) {
        const TSheetPrintResult result = PrintToPreview(r.designer, r.preview, true, false, false);
        if (!result.Ok || result.Done != r.labels()) state.SkipWithError("rendering failed");
    }
    LabelsCounter(state, r.labels());
}
BENCHMARK(BM_RenderSheetIntoPreview)->Unit(benchmark::kMillisecond);

void BM_RenderSheetToPdf(benchmark::State& state) {
    Rendering r(20, 25);
    QTemporaryDir dir;
    print::ScopedPrinterList noPrinters{std::vector<TVLPPrinterInfo>{}};
    platform::ScopedRecordingBoxes boxes;
    print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    print::CurrentPrinter().setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    for (auto _ : state) {
        PrintToPreview(r.designer, r.preview, true, false, false);
        if (!r.preview.PrintAll()) state.SkipWithError("printing failed");
    }
    LabelsCounter(state, r.labels());
}
BENCHMARK(BM_RenderSheetToPdf)->Unit(benchmark::kMillisecond);

void BM_RenderSheetToPng300(benchmark::State& state) {
    Rendering r(20, 25);
    for (auto _ : state) {
        PrintToPreview(r.designer, r.preview, true, false, false);
        const TVLPPage& page = *r.preview.CurrentPage();
        QImage image(page.PixelSize(300), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 300);
        page.PrintOnPrinter(canvas, 300, QPoint(0, 0));
        benchmark::DoNotOptimize(image.constBits());
    }
    LabelsCounter(state, r.labels());
}
BENCHMARK(BM_RenderSheetToPng300)->Unit(benchmark::kMillisecond);

// Whole program runs on an A4 sheet of 3 x 10 labels with four objects each: copies of it in one
// PDF (17 copies are 510 labels, 20,000 are 600,000), and the 500-label sheet as PDF and as a 300 dpi
// PNG.
void BM_RenderTool(benchmark::State& state, int across, int down, int copies, const char* format) {
    QTemporaryDir dir;
    const QString design = WriteDesign(dir, across, down);
    const QString output = dir.filePath(QStringLiteral("out.%1").arg(QLatin1String(format)));
    const QStringList arguments{design, output, QStringLiteral("--copies"), QString::number(copies)};
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0;
        long kb = 0;
        if (!benchsupport::RunRender(arguments, dir.filePath(QStringLiteral("time.txt")), seconds, kb)) {
            state.SkipWithError(
                "oravix-render failed (is it built beside this program, and /usr/bin/time there?)");
            break;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, kb);
    }
    const int labels = across * down * copies;
    LabelsCounter(state, labels);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK_CAPTURE(BM_RenderTool, a4_3x10_pdf_copies1, 3, 10, 1, "pdf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTool, a4_3x10_pdf_copies17, 3, 10, 17, "pdf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 20,000 copies (600,000 labels) in one PDF: the pages go to the file as they are made, so the peak
// stays near that of one copy rather than growing with the document.
BENCHMARK_CAPTURE(BM_RenderTool, a4_3x10_pdf_copies20000, 3, 10, 20000, "pdf")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTool, a4_20x25_pdf, 20, 25, 1, "pdf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTool, a4_20x25_png300, 20, 25, 1, "png")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
