// A full repaint of 100 word-art objects with 20-step 3D shadows (10 x 10 over a 200 x 140 mm
// label, alternately along a line and around a circle) at zoom 100, onto a QImage the size of the
// surface; beside it the same objects recorded on the print canvas and drawn at 600 dpi.
#include "bench/benchpaint.h"
#include "objects/screen.h"
#include "objects/tests/shaperecorder.h"
#include "objects/wordart.h"
#include "print/vlpcanvas.h"
#include "print/vlptextobjects.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Gives every object a fixed screen at 96 dpi.
class BenchHost : public TVLObjectHost {
public:
    TVLFixedScreen screen{96, false};
    const TVLScreen& Screen() const override { return screen; }
};

struct Design {
    BenchHost host;
    std::vector<std::unique_ptr<TVLWordArt>> objects;

    // The 100 objects form a 10 x 10 grid of 19 x 13 mm cells. Object 23 sits at x = 2 + 3*20 = 62
    // mm and y = 2 + 2*14 = 30 mm, with angle 23*37 % 360 = 131. With circles, each odd index
    // takes wtArc.
    Design(bool circles, bool shadows) {
        for (int i = 0; i < 100; ++i) {
            auto art = std::make_unique<TVLWordArt>(&host);
            art->Caption = QStringLiteral("워드아트 Word Art %1").arg(i);
            art->WordartType = circles && i % 2 ? wtArc : wtLine;
            art->Angle = (i * 37) % 360;
            art->ShowShadow = shadows;
            art->Shadow3D = true;
            art->Total3DStep = 20;
            art->ShadowDistance = 1.5L;
            platform::GdiFont font = art->Font();
            font.setSize(12);
            art->SetFont(font);
            art->SetObjectBounds(2 + (i % 10) * 20.0L, 2 + (i / 10) * 14.0L, 19, 13);
            art->SetVisible(true);
            objects.push_back(std::move(art));
        }
    }
};

void BM_RepaintOf100WordArts(benchmark::State& state) {
    // Arg 0 is circles and arg 1 is shadows. The surface is 210 x 150 mm, converted to pixels
    // through the first object.
    Design design(state.range(0) != 0, state.range(1) != 0);
    const TVLGraphic& first = *design.objects.front();
    RepaintEachIteration(state, design.objects, {first.MmToPx(210), first.MmToPx(150)});
}
BENCHMARK(BM_RepaintOf100WordArts)
    ->ArgNames({"circles", "shadows"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void BM_PrintOf100WordArtsAt600Dpi(benchmark::State& state) {
    Design design(true, true);
    // The objects are recorded once, outside the loop, so only drawing the recorded shapes is
    // timed.
    objectstest::ShapeRecorder recorder;
    TVLPCanvas canvas(recorder);
    for (const auto& object : design.objects) object->PrintTo(canvas, 0, 0, 0, 0);
    const int dpi = 600;
    // At 600 dpi, 210 mm gives 210*6000/254 = 4960 px and 150 mm gives 3543 px, both truncated by
    // integer division.
    QImage page(210 * dpi * 10 / 254, 150 * dpi * 10 / 254, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        platform::GdiCanvas gdi(painter, dpi);
        for (const auto& object : recorder.objects) object->Draw(gdi, dpi, QPoint(0, 0), nullptr);
        // The painter is ended before the bits are read, so all drawing is finished when
        // DoNotOptimize keeps the result.
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_PrintOf100WordArtsAt600Dpi)->Unit(benchmark::kMillisecond);

} // namespace
