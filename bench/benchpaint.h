#pragma once
// A repaint of a design's objects as the design surface does it: a white surface of the size,
// every object painted in order, once per iteration.
#include "platform/gdicanvas.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <benchmark/benchmark.h>

template <class Objects>
void RepaintEachIteration(benchmark::State& state, const Objects& objects, QSize size) {
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        surface.fill(Qt::white);
        QPainter painter(&surface);
        platform::GdiCanvas canvas(painter, 96);
        for (const auto& object : objects) object->Paint(canvas);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["objects"] = static_cast<double>(objects.size());
}
