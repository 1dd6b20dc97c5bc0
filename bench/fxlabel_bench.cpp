// Expanding a function label's template: a short one as labels hold, and templates of 100 to
// 10,000 placeholders of every kind, which should cost in proportion to their length.
#include "objects/placeholders.h"

#include <benchmark/benchmark.h>

namespace {

const QDateTime kMoment(QDate(2026, 9, 3), QTime(14, 7, 9));

void BM_ExpandShortTemplate(benchmark::State& state) {
    const QString text = QStringLiteral("No. {SERIALNO} / {DATE:2} {TIME:1}");
    const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    int value = 1;
    for (auto _ : state) benchmark::DoNotOptimize(objects::ExpandTemplate(text, value++, 3, kMoment, locale));
}
BENCHMARK(BM_ExpandShortTemplate);

void BM_ExpandManyPlaceholders(benchmark::State& state) {
    QString text;
    for (int i = 0; i < state.range(0); ++i)
        text += QLatin1String(
                    objects::kPlaceholders[static_cast<std::size_t>(i) % objects::kPlaceholders.size()]) +
                u' ';
    const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    for (auto _ : state) benchmark::DoNotOptimize(objects::ExpandTemplate(text, 42, 4, kMoment, locale));
    state.SetComplexityN(state.range(0));
    state.counters["placeholders/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExpandManyPlaceholders)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

} // namespace
