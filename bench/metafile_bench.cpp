// What metafile pictures cost: a design holding one EMF of line records, or one WMF, rendered by
// oravix-render to a 150 dpi PNG (its peak memory, and its helper's, from GNU time), and the
// picture object made and drawn as the designer draws it (the peak of this process). The files of
// 1,000,000 EMF and 2,000,000 WMF records are past the metafile bounds; those of 190,000 records lie
// within them and play.
//
// build/bin/metafile_bench --benchmark_counters_tabular=true (oravix-render is run from the same
// folder).
#include "bench/renderrun.h"
#include "objects/image.h"
#include "objects/picture.h"
#include "testsupport/peakmemory.h"
#include "testsupport/renderdesignfile.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void u32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void u16(QByteArray& b, quint16 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

// An EMF of lines lines (EMR_LINETO records, zigzag over a frame of 100 x 100 mm).
QByteArray LinesEmf(int lines) {
    QByteArray records;
    records.reserve(16LL * lines + 32);
    for (int i = 0; i < lines; ++i) {
        u32(records, 54);
        u32(records, 16);
        u32(records, static_cast<quint32>((i * 37) % 370));
        u32(records, static_cast<quint32>((i % 2) * 370));
    }
    u32(records, 14);
    u32(records, 20);
    u32(records, 0);
    u32(records, 16);
    u32(records, 20);
    QByteArray header;
    u32(header, 1);
    u32(header, 108);
    for (quint32 v : {0u, 0u, 377u, 377u}) u32(header, v);
    for (quint32 v : {0u, 0u, 10000u, 10000u}) u32(header, v);
    u32(header, 0x464D4520);
    u32(header, 0x10000);
    u32(header, static_cast<quint32>(108 + records.size()));
    u32(header, static_cast<quint32>(lines + 2));
    u16(header, 1);
    u16(header, 0);
    for (quint32 v : {0u, 0u, 0u, 1024u, 768u, 271u, 203u, 0u, 0u, 0u, 270933u, 203200u}) u32(header, v);
    return header + records;
}

// A placeable WMF of lines META_LINETO records over 1000 x 1000 units at 1000 an inch.
QByteArray LinesWmf(int lines) {
    QByteArray records;
    records.reserve(10LL * lines + 32);
    const auto record = [&](quint16 function, std::initializer_list<quint16> words) {
        u32(records, static_cast<quint32>(3 + words.size()));
        u16(records, function);
        for (quint16 w : words) u16(records, w);
    };
    record(0x020B, {0, 0});
    record(0x020C, {1000, 1000});
    for (int i = 2; i < lines; ++i)
        record(0x0213, {static_cast<quint16>((i % 2) * 1000), static_cast<quint16>((i * 37) % 1000)});
    record(0x0000, {});
    QByteArray meta;
    u16(meta, 1);
    u16(meta, 9);
    u16(meta, 0x300);
    u32(meta, static_cast<quint32>((18 + records.size()) / 2));
    u16(meta, 0);
    u32(meta, 5);
    u16(meta, 0);
    QByteArray placeable;
    u32(placeable, 0x9AC6CDD7);
    u16(placeable, 0);
    for (quint16 v : {0, 0, 1000, 1000}) u16(placeable, v);
    u16(placeable, 1000);
    u32(placeable, 0);
    u16(placeable, 0);
    return placeable + meta + records;
}

QByteArray MetafileOf(const benchmark::State& state) {
    const int records = static_cast<int>(state.range(1));
    return state.range(0) == 0 ? LinesEmf(records) : LinesWmf(records);
}

QString WriteDesign(const QTemporaryDir& dir, const QByteArray& metafile) {
    TVLSheetInfo sheet;
    sheet.LabelName = QStringLiteral("BENCH");
    sheet.LabelRows = 1;
    sheet.LabelCols = 1;
    std::vector<testsupport::TRenderDesignLabel> labels(1);
    labels[0].Label = 1;
    auto image = std::make_unique<TVLImage>(nullptr);
    image->SetPicture(TVLPicture::FromStored(kPictureMetafile, metafile));
    image->FitMode = 2;
    image->SetObjectBounds(10, 10, 100, 100);
    image->LayerTag = 10001;
    labels[0].Objects.push_back(std::move(image));
    const QString path = dir.filePath(QStringLiteral("metafile.dgo"));
    return testsupport::WriteRenderDesign(path, sheet, labels) ? path : QString();
}

// Args: 0 EMF or 1 WMF, records.
void BM_RenderMetafileDesign(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray metafile = MetafileOf(state);
    const QString design = WriteDesign(dir, metafile);
    const QStringList arguments{design, dir.filePath(QStringLiteral("out.png")), QStringLiteral("--dpi"),
                                QStringLiteral("150")};
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0;
        long kb = 0;
        if (design.isEmpty() ||
            !benchsupport::RunRender(arguments, dir.filePath(QStringLiteral("time.txt")), seconds, kb)) {
            state.SkipWithError("oravix-render failed (is it built beside this program, and /usr/bin/time?)");
            break;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, kb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(metafile.size()) / 1e6;
}
BENCHMARK(BM_RenderMetafileDesign)
    ->ArgsProduct({{0}, {1'000'000, 190'000}})
    ->ArgsProduct({{1}, {2'000'000, 190'000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The picture object made from the stored bytes and drawn once, as a design's load and the
// designer's first paint make it.
void BM_MakeAndDrawMetafilePicture(benchmark::State& state) {
    const QByteArray metafile = MetafileOf(state);
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Bytes of their own, as a design read from its file holds them.
        const QByteArray bytes(metafile.constData(), metafile.size());
        if (!testsupport::StartMeasuringPeak()) {
            state.SkipWithError("the peak memory cannot be measured here");
            break;
        }
        const long before = testsupport::ResidentKb();
        state.ResumeTiming();
        {
            const TVLPicture picture = TVLPicture::FromStored(kPictureMetafile, bytes, {}, 96);
            QImage surface(400, 400, QImage::Format_RGB32);
            surface.fill(Qt::white);
            QPainter painter(&surface);
            platform::GdiCanvas canvas(painter, 96);
            picture.Draw(canvas, {0, 0, 400, 400});
        }
        state.PauseTiming();
        peakMb = std::max(peakMb, (testsupport::PeakResidentKb() - before) / 1024.0);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_MakeAndDrawMetafilePicture)
    ->ArgsProduct({{0}, {1'000'000, 190'000}})
    ->ArgsProduct({{1}, {2'000'000, 190'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
