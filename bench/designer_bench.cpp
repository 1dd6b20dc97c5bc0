// The design surface with many objects: a selection of 1,000 rectangles moved by the keyboard and
// by a mouse drag, each step with the repaint of the surface, and hit testing a click among 10,000
// objects, and the viewport a user sees at 400 %.
#include "designer/designer.h"
#include "objects/screen.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Counts the paint events of the canvas.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A designer shown at 1200 x 900 with count filled and outlined rectangles on a grid.
struct Surface {
    TVLFixedScreen screen{96, false};
    TVLDesigner designer;
    PaintCounter counter;

    explicit Surface(int count, int columns, int cell) {
        designer.SetScreen(&screen);
        designer.resize(1200, 900);
        designer.show();
        QCoreApplication::processEvents();
        designer.Sheet().SetWidth(280);
        designer.Sheet().SetHeight(210);
        designer.Sheet().SetVisible(true);
        for (int i = 0; i < count; ++i) {
            TVLGraphic* o = designer.AdoptObject(designer.CreateObject(otRect));
            const int x = 10 + (i % columns) * cell;
            const int y = 10 + (i / columns) * cell;
            o->SetBoundsFromRect({x, y, x + cell - 4, y + cell - 4});
            o->SetBrush({0xE0F0FF, platform::bsSolid});
            o->SetVisible(true);
        }
        designer.viewport()->installEventFilter(&counter);
        settle();
    }

    // Runs what the step queued, as the event loop would: the repaint of what changed.
    void settle() {
        designer.FlushUpdates();
        QCoreApplication::sendPostedEvents();
    }
};

void BM_KeyboardMoveOf1000(benchmark::State& state) {
    Surface s(1000, 40, 28);
    s.designer.SelectAll();
    s.settle();
    int direction = 1;
    for (auto _ : state) {
        s.designer.KeyDown(direction > 0 ? Qt::Key_Right : Qt::Key_Left, {});
        s.settle();
        direction = -direction;
    }
    state.counters["objects"] = 1000;
    state.counters["paints"] =
        static_cast<double>(s.counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeyboardMoveOf1000)->Unit(benchmark::kMillisecond);

void BM_DragStepOf1000(benchmark::State& state) {
    Surface s(1000, 40, 28);
    s.designer.SelectAll();
    s.designer.DesignMouseDown(Qt::LeftButton, 20, 20, {});
    int step = 0;
    for (auto _ : state) {
        ++step;
        s.designer.DesignMouseMove(20 + step % 50, 20 + step % 30, {});
        s.settle();
    }
    s.designer.DesignMouseUp(Qt::LeftButton, 20 + step % 50, 20 + step % 30, {});
    state.counters["objects"] = 1000;
    state.counters["paints"] =
        static_cast<double>(s.counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragStepOf1000)->Unit(benchmark::kMillisecond);

void BM_DropOfADragOf1000(benchmark::State& state) {
    Surface s(1000, 40, 28);
    s.designer.SelectAll();
    int direction = 1;
    for (auto _ : state) {
        s.designer.DesignMouseDown(Qt::LeftButton, 20, 20, {});
        s.designer.DesignMouseMove(20 + 3 * direction, 20, {});
        s.designer.DesignMouseUp(Qt::LeftButton, 20 + 3 * direction, 20, {});
        s.settle();
        direction = -direction;
    }
    state.counters["objects"] = 1000;
    state.counters["paints"] =
        static_cast<double>(s.counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DropOfADragOf1000)->Unit(benchmark::kMillisecond);

void BM_HitTestAmong10000(benchmark::State& state) {
    // 100 x 100 rectangles of 8 px: a click on the bottom-most one tests them all.
    Surface s(10000, 100, 9);
    for (auto _ : state) benchmark::DoNotOptimize(s.designer.FindObjectAt(12, 12));
    state.counters["objects"] = 10000;
}
BENCHMARK(BM_HitTestAmong10000)->Unit(benchmark::kMicrosecond);

void BM_ClickAmong10000(benchmark::State& state) {
    Surface s(10000, 100, 9);
    for (auto _ : state) {
        s.designer.DesignMouseDown(Qt::LeftButton, 12, 12, {});
        s.designer.DesignMouseUp(Qt::LeftButton, 12, 12, {});
    }
    state.counters["objects"] = 10000;
}
BENCHMARK(BM_ClickAmong10000)->Unit(benchmark::kMicrosecond);

// What the window pays after every command: asking whether the design differs from what was saved.
void BM_ModifiedAskedAfterAnEdit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Surface s(count, 50, 5);
    s.designer.SetModified(false);
    for (auto _ : state) benchmark::DoNotOptimize(s.designer.Modified());
    state.counters["objects"] = count;
}
BENCHMARK(BM_ModifiedAskedAfterAnEdit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole surface with 1,000 objects and their handles, painted into a picture.
void BM_PaintSurfaceOf1000(benchmark::State& state) {
    Surface s(1000, 40, 28);
    s.designer.SelectAll();
    QImage image(s.designer.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        s.designer.PaintSurface(painter, image.rect());
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_PaintSurfaceOf1000)->Unit(benchmark::kMillisecond);

// What a user sees at 400 %: a 1,600 x 1,000 viewport onto a 210 x 150 mm label (7.2 Mpixels at
// this zoom) with 1,000 objects of four kinds spread over it, all selected, scrolled into the
// middle, repainted through the canvas' paint event with its exposed rectangle.
void BM_ViewportRepaintAt400Of1000(benchmark::State& state) {
    TVLFixedScreen screen{96, false};
    TVLDesigner designer;
    designer.SetScreen(&screen);
    designer.setFrameShape(QFrame::NoFrame);
    designer.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    designer.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    designer.resize(1600, 1000);
    designer.show();
    QCoreApplication::processEvents();
    designer.Sheet().SetWidth(210);
    designer.Sheet().SetHeight(150);
    designer.Sheet().SetVisible(true);
    const TObjectType kinds[] = {otRect, otEllipse, otRoundRect, otLabel};
    for (int i = 0; i < 1000; ++i) {
        TVLGraphic* o = designer.AdoptObject(designer.CreateObject(kinds[i % 4]));
        o->SetObjectBounds(designer.Sheet().Left() + 1 + (i % 40) * 5.2L,
                           designer.Sheet().Top() + 1 + (i / 40) * 5.9L, 4.5L, 5);
        o->SetBrush({0xE0F0FF, platform::bsSolid});
        o->SetVisible(true);
    }
    designer.SetZoom(400);
    designer.SelectAll();
    designer.FlushUpdates();
    designer.horizontalScrollBar()->setValue(designer.horizontalScrollBar()->maximum() / 2);
    designer.verticalScrollBar()->setValue(designer.verticalScrollBar()->maximum() / 2);
    PaintCounter counter;
    designer.viewport()->installEventFilter(&counter);
    designer.FlushUpdates();
    QCoreApplication::processEvents();
    counter.paints = 0;
    for (auto _ : state) designer.viewport()->repaint();
    state.counters["objects"] = 1000;
    state.counters["paints"] = static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
    state.counters["pixels"] = designer.viewport()->width() * designer.viewport()->height();
}
BENCHMARK(BM_ViewportRepaintAt400Of1000)->Unit(benchmark::kMillisecond);

} // namespace
