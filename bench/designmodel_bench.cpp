// The design model without a view: selecting, moving and undoing the move of 1,000 objects;
// deleting 40,000 groups (Ctrl+A, Delete) and undoing that; grouping them into one, undoing that,
// and ungrouping it.
#include "designer/clipboardstream.h"
#include "designer/designmodel.h"
#include "objects/rect.h"
#include "objects/screen.h"

#include <benchmark/benchmark.h>

namespace {

// 1,000 rectangles on a 40 x 25 grid, with the model's own undo list.
struct Design {
    // The screen is declared before the model, so it is built first and destroyed after the model
    // that is given its address.
    TVLFixedScreen screen{96, false};
    designer::DesignModel model;

    Design() {
        model.SetScreen(&screen);
        // Each index lands on a 40-column grid, 25 rows deep: i = 41 is column 1, row 1, so its
        // left is 1 + 5.2 = 6.2 and its top 1 + 5.9 = 6.9. A width of 4.5 and a height of 5 leave
        // gaps of 0.7 and 0.9 between neighbours.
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
    // The counter reports the selection size after the last SelectAll, which runs on a model that
    // is already fully selected from the second iteration on.
    state.counters["selected"] = static_cast<double>(d.model.Selection().size());
}
BENCHMARK(BM_SelectAllOf1000)->Unit(benchmark::kMillisecond);

void BM_MoveAllOf1000(benchmark::State& state) {
    Design d;
    d.model.SelectAll();
    int direction = 1;
    // The step alternates between +1 and -1, so the objects swing between two places instead of
    // drifting further across the design with every iteration.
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
        // Only the Undo is timed. The move by 3 and 2 that gives it something to undo runs with
        // timing paused.
        state.PauseTiming();
        d.model.MoveSelection(3, 2);
        state.ResumeTiming();
        d.model.Undo();
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_UndoTheMoveOf1000)->Unit(benchmark::kMillisecond);

constexpr int kGroups = 40000;

// 40,000 groups of two rectangles each, read onto the model as a clip is.
struct GroupedDesign {
    TVLFixedScreen screen{96, false};
    designer::DesignModel model;
    bool loaded = false;

    GroupedDesign() {
        model.SetScreen(&screen);
        // The vector owns the rectangles while content only points into it, so both must stay
        // alive until the load at the end of the constructor.
        std::vector<std::unique_ptr<TVLGraphic>> objects;
        files::TStreamContent content;
        // Each g from 1 to kGroups makes two rectangles sharing GroupId g and a left edge, with
        // tops one apart: g = 1 gives tops 2 and 3. One group entry is pushed per g, at k == 0, so
        // content ends with 80,000 objects and 40,000 groups.
        for (int g = 1; g <= kGroups; ++g)
            for (int k = 0; k < 2; ++k) {
                objects.push_back(std::make_unique<TVLRect>(nullptr));
                objects.back()->SetObjectBounds(1 + g % 70, 1 + (g + k) % 50, 3, 2);
                objects.back()->GroupId = g;
                content.Objects.push_back(objects.back().get());
                if (k == 0) content.Groups.push_back({{g, 0}});
            }
        // The load's Ok result is kept so that each benchmark can skip before timing anything on a
        // design that did not load.
        loaded = LoadObjectsFromStream(model, files::TSessionStream::Of(content, {}), false).Ok;
    }
};

void BM_DeleteOf40000Groups(benchmark::State& state) {
    GroupedDesign d;
    // Once a run is skipped with an error, the state loop runs no iterations.
    if (!d.loaded) state.SkipWithError("the design did not load");
    for (auto _ : state) {
        // Only DeleteSelection is timed. The SelectAll before it, the emptiness check and the Undo
        // that brings the groups back for the next iteration all run paused.
        state.PauseTiming();
        d.model.SelectAll();
        state.ResumeTiming();
        d.model.DeleteSelection();
        state.PauseTiming();
        if (d.model.ObjectCount() != 0) state.SkipWithError("not everything was deleted");
        d.model.Undo();
        state.ResumeTiming();
    }
    state.counters["groups"] = kGroups;
}
BENCHMARK(BM_DeleteOf40000Groups)->Unit(benchmark::kMillisecond);

void BM_UndoTheDeleteOf40000Groups(benchmark::State& state) {
    GroupedDesign d;
    if (!d.loaded) state.SkipWithError("the design did not load");
    for (auto _ : state) {
        state.PauseTiming();
        d.model.SelectAll();
        // The delete runs paused, so only the Undo that restores all 40,000 groups is measured.
        d.model.DeleteSelection();
        state.ResumeTiming();
        d.model.Undo();
        state.PauseTiming();
        if (d.model.Groups().Count() != kGroups) state.SkipWithError("the groups did not come back");
        state.ResumeTiming();
    }
    state.counters["groups"] = kGroups;
}
BENCHMARK(BM_UndoTheDeleteOf40000Groups)->Unit(benchmark::kMillisecond);

void BM_GroupingOf40000GroupsUndoneAndUngrouped(benchmark::State& state) {
    GroupedDesign d;
    if (!d.loaded) state.SkipWithError("the design did not load");
    for (auto _ : state) {
        // Every step is timed: grouping everything into one, undoing it, then grouping again and
        // ungrouping. The check afterwards expects the group count and the selection size both
        // back at kGroups.
        d.model.SelectAll();
        d.model.GroupSelection();
        d.model.Undo();
        d.model.SelectAll();
        d.model.GroupSelection();
        d.model.UngroupSelection();
        state.PauseTiming();
        if (d.model.Groups().Count() != kGroups || d.model.Selection().size() != std::size_t{kGroups})
            state.SkipWithError("the groups are not as they were");
        state.ResumeTiming();
    }
    state.counters["groups"] = kGroups;
}
BENCHMARK(BM_GroupingOf40000GroupsUndoneAndUngrouped)->Unit(benchmark::kMillisecond);

} // namespace
