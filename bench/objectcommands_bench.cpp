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

// Runs the command, alternating between two values, with its repaint.
template <class Command> void runOn1000(benchmark::State& state, TObjectType kind, Command command) {
    Design d(kind);
    bool other = false;
    for (auto _ : state) {
        other = !other;
        benchmark::DoNotOptimize(command(d.designer, other));
        QApplication::processEvents();
    }
    state.counters["objects"] = static_cast<double>(d.designer.SelectedObjects().size());
}

platform::TColor colorOf(bool other) {
    return other ? platform::clBlue : platform::clRed;
}

void BM_FontSizeOn1000Texts(benchmark::State& state) {
    runOn1000(state, otLabel, [](TVLDesigner& d, bool other) {
        return app::ApplyFontSize(d, other ? QStringLiteral("12") : QStringLiteral("10"));
    });
}
BENCHMARK(BM_FontSizeOn1000Texts)->Unit(benchmark::kMillisecond);

void BM_FontColorOn1000Texts(benchmark::State& state) {
    runOn1000(state, otLabel, [](TVLDesigner& d, bool other) {
        return app::ApplyFontPanelColor(d, true, false, colorOf(other));
    });
}
BENCHMARK(BM_FontColorOn1000Texts)->Unit(benchmark::kMillisecond);

void BM_FillOn1000Shapes(benchmark::State& state) {
    runOn1000(state, otRect, [](TVLDesigner& d, bool other) {
        return app::ApplyArrangePanelColor(d, false, true, colorOf(other));
    });
}
BENCHMARK(BM_FillOn1000Shapes)->Unit(benchmark::kMillisecond);

} // namespace
