// Recording and rendering one page of 500 label-sized groups of print objects (a text box, a
// rectangle, an ellipse and a picture each, 2,000 objects), clipped to the label's rounded shape:
// recording on the preview's canvas, rendering the screen picture, an A4 image at 300 dpi, and
// printing into a PDF file. Counters give objects per second.
#include "bench/benchlogo.h"
#include "bench/benchpdf.h"
#include "platform/gdiscreen.h"
#include "print/preview.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Columns = 20;
constexpr int Rows = 25;
constexpr int Groups = Columns * Rows;
constexpr int ObjectsPerGroup = 4;
constexpr int Objects = Groups * ObjectsPerGroup;
// The labels of an A4 sheet less 5 mm margins: 10 x 11.48 mm cells, 1 mm gaps.
constexpr long double CellWidth = 200.0L / Columns;
constexpr long double CellHeight = 287.0L / Rows;

// One picture shared by every label, as a design that prints the same logo on each.
const QImage& logo() {
    static const QImage image = BenchLogoImage(64);
    return image;
}

void recordSheet(TVLPPreview& preview) {
    TVLPCanvas& canvas = preview.Canvas();
    const TVLPClipShape none;
    for (int i = 0; i < Groups; ++i) {
        const long double left = 5.0L + (i % Columns) * CellWidth;
        const long double top = 5.0L + (i / Columns) * CellHeight;
        const long double right = left + CellWidth - 1.0L;
        const long double bottom = top + CellHeight - 1.0L;
        const TVLPClipShape label{kClipRoundRect, {left, top}, {right, bottom}, {1.0L, 1.0L}};

        canvas.Brush = TVLPBrush{0xE0F0FF, platform::bsSolid};
        canvas.Pen = TVLPPen{platform::clNavy, platform::psSolid, 1};
        canvas.PenWidth = 0.2L;
        canvas.Rectangle(kUnitsMillimeters, label, left, top, right, bottom, none);
        canvas.Brush = TVLPBrush{0x80C0FF, platform::bsSolid};
        canvas.EllipseClipped(kUnitsMillimeters, label, left + 1, top + 1, left + 4, top + 4, none, 0);
        canvas.DrawClipped(logo(), kUnitsMillimeters, right - 4, top + 1, right - 1, top + 4, label, none, 0);
        canvas.Brush = TVLPBrush{platform::clWhite, platform::bsClear};
        canvas.Font = TVLPFont{platform::clBlack, QStringLiteral("Arial"), 5, 0};
        canvas.TextBox(QStringLiteral("라벨 %1 Label").arg(i + 1), 2, left + 0.5L, top + 5, right - 0.5L, 0,
                       0, true, true, true, 1, 0, kUnitsMillimeters, label, none, false);
    }
}

struct Sheet {
    Sheet() {
        platform::setScreenPixelsPerInch(96);
        preview.ShowHeaderAndFooter(false);
        preview.ClipOuter = true;
        recordSheet(preview);
    }
    TVLPPreview preview;
};

void setObjectsCounter(benchmark::State& state) {
    state.counters["objects"] =
        benchmark::Counter(Objects, benchmark::Counter::kIsRate | benchmark::Counter::kIsIterationInvariant);
}

void BM_RecordSheet(benchmark::State& state) {
    platform::setScreenPixelsPerInch(96);
    TVLPPreview preview;
    for (auto _ : state) {
        state.PauseTiming();
        preview.Clear();
        state.ResumeTiming();
        recordSheet(preview);
        benchmark::DoNotOptimize(preview.CurrentPage()->Objects.data());
    }
    setObjectsCounter(state);
}
BENCHMARK(BM_RecordSheet)->Unit(benchmark::kMillisecond);

void BM_RenderScreenPicture(benchmark::State& state) {
    Sheet sheet;
    TVLPPageImage& page = sheet.preview.PageImage();
    for (auto _ : state) {
        page.InvalidatePicture();
        benchmark::DoNotOptimize(page.PagePicture().constBits());
    }
    setObjectsCounter(state);
}
BENCHMARK(BM_RenderScreenPicture)->Unit(benchmark::kMillisecond);

void BM_RenderImage300Dpi(benchmark::State& state) {
    Sheet sheet;
    QImage image(2480, 3508, QImage::Format_RGB32); // A4 at 300 dpi
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 300);
        sheet.preview.CurrentPage()->PrintOnPrinter(canvas, 300, QPoint(0, 0));
    }
    setObjectsCounter(state);
}
BENCHMARK(BM_RenderImage300Dpi)->Unit(benchmark::kMillisecond);

void BM_PrintPdf(benchmark::State& state) {
    Sheet sheet;
    const bench::PdfPrinter pdf;
    for (auto _ : state) {
        if (!sheet.preview.Print(1, 1)) state.SkipWithError("printing failed");
    }
    setObjectsCounter(state);
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond);

} // namespace
