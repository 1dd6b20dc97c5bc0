#pragma once
// A filled shape of a label's own design, as the benchmark designs put on every label.
#include "objects/factory.h"
#include "objects/graphic.h"

#include <memory>

inline std::unique_ptr<TVLGraphic> BenchShape(TObjectType kind, platform::TColor color, long double l,
                                              long double t, long double w, long double h) {
    std::unique_ptr<TVLGraphic> o = objects::CreateGraphic(kind, nullptr);
    o->SetObjectBounds(l, t, w, h);
    o->SetBrush({color, platform::bsSolid});
    o->LayerTag = 10001;
    return o;
}
