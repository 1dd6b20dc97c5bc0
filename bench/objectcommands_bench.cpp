// The main window's style commands on 1,000 selected objects, each with its undo step: a font
// command and a colour command on texts, and the fill on shapes, on a shown design surface with
// the one repaint that follows.
#include "app/objectcommands.h"
#include "designer/designer.h"
#include "objects/screen.h"
#include "objects/textcustomlabel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 1,000 objects of the kind on a 40 x 25 grid, all selected.
struct Design {
    TVLFixedScreen screen{96, false};
    TVLDesigner designer;

    explicit Design(TObjectType kind) {
        designer.SetScreen(&screen);
        designer.resize(1000, 800);
        designer.show();
        for (int i = 0; i < 1000; ++i) {
            TVLGraphic* o = designer.AdoptObject(designer.CreateObject(kind));
            o->SetObjectBounds(1 + (i % 40) * 5.2L, 1 + (i / 40) * 5.9L, 4.5L, 5);
            o->SetVisible(true);
        }
        designer.SelectAll();
        QApplication::processEvents();
    }
};

void BM_FontSizeOn1000Texts(benchmark::State& state) {
    Design d(otLabel);
    int size = 10;
    for (auto _ : state) {
        size = size == 10 ? 12 : 10;
        benchmark::DoNotOptimize(app::ApplyFontSize(d.designer, QString::number(size)));
    }
    state.counters["objects"] = static_cast<double>(d.designer.SelectedObjects().size());
}
BENCHMARK(BM_FontSizeOn1000Texts)->Unit(benchmark::kMillisecond);

void BM_FontColorOn1000Texts(benchmark::State& state) {
    Design d(otLabel);
    platform::TColor color = platform::clRed;
    for (auto _ : state) {
        color = color == platform::clRed ? platform::clBlue : platform::clRed;
        benchmark::DoNotOptimize(app::ApplyFontPanelColor(d.designer, true, false, color));
    }
    state.counters["objects"] = static_cast<double>(d.designer.SelectedObjects().size());
}
BENCHMARK(BM_FontColorOn1000Texts)->Unit(benchmark::kMillisecond);

void BM_FillOn1000Shapes(benchmark::State& state) {
    Design d(otRect);
    platform::TColor color = platform::clRed;
    for (auto _ : state) {
        color = color == platform::clRed ? platform::clBlue : platform::clRed;
        benchmark::DoNotOptimize(app::ApplyArrangePanelColor(d.designer, false, true, color));
    }
    state.counters["objects"] = static_cast<double>(d.designer.SelectedObjects().size());
}
BENCHMARK(BM_FillOn1000Shapes)->Unit(benchmark::kMillisecond);

} // namespace
