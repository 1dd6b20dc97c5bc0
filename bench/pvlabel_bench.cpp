// The label-sheet preview of a 500-label sheet: one paint of the whole preview with a thumbnail on
// every label, and switching the label on the design surface (the label shown is saved into its
// file and its thumbnail redrawn, the chosen one is read onto the surface). Each label holds a
// text and two shapes of its own.
//
// build/bin/pvlabel_bench --benchmark_counters_tabular=true
#include "designer/labeldesigns.h"
#include "designer/pvlabel.h"
#include "designer/thumbnail.h"
#include "objects/screen.h"
#include "objects/textcustomlabel.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kAcross = 20;
constexpr int kDown = 25; // 500 labels

// A designer on a sheet of 20 x 25 labels, every label with its own design in its file, and the
// preview bound to it at the main window's size.
struct SheetOf500 {
    TVLFixedScreen screen{96, false};
    TVLDesigner designer;
    TVLPvLabel preview;

    SheetOf500(int previewWidth, int previewHeight) {
        designer.SetScreen(&screen);
        designer.resize(900, 700);
        TVLSheetInfo s;
        s.LabelRows = kAcross;
        s.LabelCols = kDown;
        s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 5;
        s.DistRows = s.DistCols = 0.5L;
        designer.SetSheetInfo(s);
        designer.Sheet().SetVisible(true);
        designer.MultiLabel = true;
        designer.SetDesignKind(3);
        designer.LabelDesigns().ShowLabel(1);
        SetOrientation(designer, 0);
        preview.resize(previewWidth, previewHeight);
        preview.SetDesigner(&designer);
        preview.SyncWithDesigner();
        const sheet::SheetPlacement place = preview.Placement();
        designer.ThumbnailsSuspended = true;
        SetThumbnailBox(designer, place.Width, place.Height);
        for (int n = 1; n <= kAcross * kDown; ++n) {
            std::vector<std::unique_ptr<TVLGraphic>> owned;
            const auto add = [&](TObjectType kind, long double l, long double t, long double w,
                                 long double h) {
                owned.push_back(designer.CreateObject(kind));
                TVLGraphic& o = *owned.back();
                o.SetObjectBounds(designer.Sheet().Left() + l, designer.Sheet().Top() + t, w, h);
                o.LayerTag = 10001;
                o.SetVisible(true);
                return &o;
            };
            add(otRect, 0.5L, 0.5L, 4, 3);
            add(otEllipse, 5, 0.5L, 3, 3);
            if (auto* text = dynamic_cast<TVLCustomLabel*>(add(otLabel, 0.5L, 4, 8, 3)))
                text->SetCaption(QStringLiteral("Label %1").arg(n));
            std::vector<const TVLGraphic*> list;
            for (const auto& o : owned) list.push_back(o.get());
            designer.LabelDesigns().PutObjects(n, list);
        }
        designer.ThumbnailsSuspended = false;
        RebuildLabelThumbnails(designer);
        designer.LabelDesigns().ShowCurrentLabel();
    }
};

void BM_PaintPreviewOf500Labels(benchmark::State& state) {
    SheetOf500 sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage target(sheet.preview.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        sheet.preview.PaintPreview(painter);
    }
    state.counters["labels"] = kAcross * kDown;
}
// The main window's preview, and one four times its area.
BENCHMARK(BM_PaintPreviewOf500Labels)->Args({184, 240})->Args({368, 480})->Unit(benchmark::kMillisecond);

void BM_SwitchCurrentLabelOf500(benchmark::State& state) {
    SheetOf500 sheet(184, 240);
    int next = 2;
    for (auto _ : state) {
        sheet.preview.SelectLabel(next);
        next = next % (kAcross * kDown) + 1;
    }
    state.counters["objects"] = sheet.designer.ObjectCount();
}
BENCHMARK(BM_SwitchCurrentLabelOf500)->Unit(benchmark::kMillisecond);

// 전체 붙여넣기: the current label's design onto the other 499 labels, the question answered yes.
// Repeated, each label already holds that design; first, every label holds a design of its own
// and every stream and file changes (the paste is taken back, untimed, before the next one).
void PasteToAllOf500(benchmark::State& state, bool first) {
    SheetOf500 sheet(184, 240);
    platform::RecordingMessageBoxes boxes;
    platform::setMessageBoxes(&boxes);
    for (auto _ : state) {
        boxes.answers = {platform::IDYES};
        sheet.preview.CopyToAllLabels(true);
        if (!first) continue;
        state.PauseTiming();
        sheet.designer.Undo();
        state.ResumeTiming();
    }
    platform::setMessageBoxes(nullptr);
    state.counters["labels"] = sheet.designer.LabelCount();
}
void BM_PasteToAllOf500(benchmark::State& state) {
    PasteToAllOf500(state, false);
}
BENCHMARK(BM_PasteToAllOf500)->Unit(benchmark::kMillisecond);
void BM_FirstPasteToAllOf500(benchmark::State& state) {
    PasteToAllOf500(state, true);
}
BENCHMARK(BM_FirstPasteToAllOf500)->Unit(benchmark::kMillisecond);

} // namespace
