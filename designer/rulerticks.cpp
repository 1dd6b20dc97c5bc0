#include "designer/rulerticks.h"

#include "platform/rounding.h"
#include "sheet/sheetgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

enum TTickDensity { kCoarse, kMedium, kFine };

// Mm scales switch at zoom 70 and 150, inch scales (in tenths of an inch) at 30 and 70.
TTickDensity DensityOf(TRulerUnit unit, int zoom) {
    const int medium = unit == ruMM ? 70 : 30;
    const int fine = unit == ruMM ? 150 : 70;
    if (zoom < medium) return kCoarse;
    if (zoom < fine) return kMedium;
    return kFine;
}

int StepOf(TTickDensity density) {
    switch (density) {
    case kCoarse:
        return 5;
    case kMedium:
        return 2;
    case kFine:
        break;
    }
    return 1;
}

TRulerTick TickOf(TTickDensity density, std::int64_t k, int pos) {
    TRulerTick tick;
    tick.Pos = pos;
    tick.Inset = kShortTickInset;
    auto label = [&](std::int64_t every) {
        tick.Inset = kLabelledTickInset;
        tick.Text = QString::number(k / every);
    };
    switch (density) {
    case kCoarse:
        if (k % 2 == 0) label(2);
        break;
    case kMedium:
        if (k % 5 == 0) label(5);
        break;
    case kFine:
        if (k % 10 == 0)
            label(10);
        else if (k % 5 == 0)
            tick.Inset = kMiddleTickInset;
        break;
    }
    return tick;
}

} // namespace

int RulerEdge(const TRulerScale& scale) {
    const std::int64_t edge =
        std::int64_t{scale.Indent} - scale.Scroll + (scale.Kind == rkTop ? kTopRulerOffset : 0);
    return static_cast<int>(std::clamp<std::int64_t>(edge, INT32_MIN / 2, INT32_MAX / 2));
}

std::vector<TRulerTick> RulerTicks(const TRulerScale& scale) {
    std::vector<TRulerTick> ticks;
    if (scale.Zoom <= 0 || scale.PixelsPerInch <= 0 || scale.Length <= 0) return ticks;
    const TTickDensity density = DensityOf(scale.Unit, scale.Zoom);
    const long double unit = scale.Unit == ruMM ? scale.PixelsPerInch / 25.4L * scale.Zoom / 100
                                                : scale.PixelsPerInch / 10.0L * scale.Zoom / 100;
    const long double pitch = unit * StepOf(density);
    if (!(pitch > 0) || !std::isfinite(pitch)) return ticks;
    const auto distance = [&](std::int64_t k) { return std::int64_t{platform::RoundPixel(pitch * k)}; };
    const std::int64_t edge = RulerEdge(scale);
    const std::int64_t start = scale.Kind == rkTop ? kTopRulerOffset : 0;
    const std::int64_t end = scale.Length;
    // A k whose tick still lies short of the distance from, so none in range is skipped; the
    // steps back cover the rounding of the distance.
    auto firstK = [&](long double from, std::int64_t least) {
        const long double k = std::floor((from - 1) / pitch) - 1;
        return std::max<std::int64_t>(least, k > 0 ? static_cast<std::int64_t>(std::min(k, 1e15L)) : 0);
    };

    // Past the edge: edge + d within [start, end).
    for (std::int64_t k = firstK(static_cast<long double>(start - edge), 0);; ++k) {
        const std::int64_t pos = edge + distance(k);
        if (pos >= end) break;
        if (pos >= start) ticks.push_back(TickOf(density, k, static_cast<int>(pos)));
    }
    // Before the edge, mirrored: edge - d beyond the start and short of the end.
    std::vector<TRulerTick> before;
    for (std::int64_t k = firstK(static_cast<long double>(edge - end), 1);; ++k) {
        const std::int64_t pos = edge - distance(k);
        if (pos <= start) break;
        if (pos < end) before.push_back(TickOf(density, k, static_cast<int>(pos)));
    }
    ticks.insert(ticks.begin(), before.rbegin(), before.rend());

    // Where ticks fall on one pixel (tiny zooms) the longest line and its label stand for them.
    std::vector<TRulerTick> merged;
    merged.reserve(ticks.size());
    for (TRulerTick& tick : ticks) {
        if (!merged.empty() && merged.back().Pos == tick.Pos) {
            TRulerTick& kept = merged.back();
            if (tick.Inset < kept.Inset) kept.Inset = tick.Inset;
            if (kept.Text.isEmpty()) kept.Text = tick.Text;
            continue;
        }
        merged.push_back(std::move(tick));
    }
    return merged;
}
