// The design model without a view: selecting, moving and undoing the move of 1,000 objects.
#include "designer/designmodel.h"
#include "objects/screen.h"

#include <benchmark/benchmark.h>

namespace {

// 1,000 rectangles on a 40 x 25 grid, with the model's own undo list.
struct Design {
    TVLFixedScreen screen{96, false};
    designer::DesignModel model;

    Design() {
        model.SetScreen(&screen);
        for (int i = 0; i < 1000; ++i) {
            TVLGraphic* o = model.AdoptObject(model.CreateObject(otRect));
            o->SetObjectBounds(1 + (i % 40) * 5.2L, 1 + (i / 40) * 5.9L, 4.5L, 5);
            o->SetVisible(true);
        }
    }
};

void BM_SelectAllOf1000(benchmark::State& state) {
    Design d;
    for (auto _ : state) d.model.SelectAll();
    state.counters["selected"] = static_cast<double>(d.model.Selection().size());
}
BENCHMARK(BM_SelectAllOf1000)->Unit(benchmark::kMillisecond);

void BM_MoveAllOf1000(benchmark::State& state) {
    Design d;
    d.model.SelectAll();
    int direction = 1;
    for (auto _ : state) {
        d.model.MoveSelection(direction, 0);
        direction = -direction;
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_MoveAllOf1000)->Unit(benchmark::kMillisecond);

void BM_UndoTheMoveOf1000(benchmark::State& state) {
    Design d;
    d.model.SelectAll();
    for (auto _ : state) {
        state.PauseTiming();
        d.model.MoveSelection(3, 2);
        state.ResumeTiming();
        d.model.Undo();
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_UndoTheMoveOf1000)->Unit(benchmark::kMillisecond);

} // namespace
