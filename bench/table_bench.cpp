// A table of 100 rows and 100 columns over 180 x 250 mm, every third column and every fifth row
// filled and a few rows fixed: a full repaint on the design surface at 100 %, and printing it into
// a PDF file (recording it on the preview included).
#include "bench/benchpdf.h"
#include "objects/screen.h"
#include "objects/table.h"
#include "platform/gdiscreen.h"
#include "print/preview.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

class BenchHost : public TVLObjectHost {
public:
    TVLFixedScreen screen{96, false};
    const TVLScreen& Screen() const override { return screen; }
};

struct BigTable {
    BenchHost host;
    TVLTable table{&host};

    BigTable() {
        platform::setScreenPixelsPerInch(96);
        table.SetRowCount(kMaxTableLines);
        table.SetColCount(kMaxTableLines);
        for (int i = 0; i < kMaxTableLines; ++i) {
            if (i % 3 == 0) table.TableList().Col(i) = {false, 0, false, 0xE0F0FF};
            if (i % 5 == 0) table.TableList().Row(i) = {i % 10 == 0, 3.0L, false, 0xFFE0E0};
        }
        table.SetObjectBounds(10, 10, 180, 250);
        table.SetVisible(true);
    }
};

void BM_Table100x100Repaint(benchmark::State& state) {
    BigTable big;
    QImage surface(big.table.MmToPx(200), big.table.MmToPx(270), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        surface.fill(Qt::white);
        QPainter painter(&surface);
        platform::GdiCanvas canvas(painter, 96);
        big.table.Paint(canvas);
    }
}
BENCHMARK(BM_Table100x100Repaint)->Unit(benchmark::kMillisecond);

void BM_Table100x100PrintPdf(benchmark::State& state) {
    BigTable big;
    const bench::PdfPrinter pdf;
    TVLPPreview preview;
    preview.ShowHeaderAndFooter(false);
    for (auto _ : state) {
        preview.Clear();
        big.table.PrintTo(preview.Canvas(), 0, 0, 0, 0);
        if (!preview.Print(1, 1)) state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_Table100x100PrintPdf)->Unit(benchmark::kMillisecond);

} // namespace
