// The readers on large inputs: a clip of 200,000 grouped objects read and loaded onto a design
// model shown nowhere (groups nested ten by ten, and all in one wide record), the ini reader on
// 50,000 keys, the sheet catalogue with 20,000 codes (its paper types and every definition), and
// oravix-dump of the 20-MB clip as a program (its peak memory as a counter), design files of
// 3 GiB (sparse) refused by the reader and by oravix-dump, a damaged design of 1,000 MiB refused by
// both, 100-MB designs opened as the designer
// opens them (the memory the open takes at its peak, as a multiple of the file's size), and designs
// holding a chain of nested groups: at the nesting a file may hold, and 200,000 deep (refused).
#include "app/container.h"
#include "app/designstore.h"
#include "bench/benchclip.h"
#include "bench/renderrun.h"
#include "designer/clipboardstream.h"
#include "designer/designer.h"
#include "designer/designmodel.h"
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "files/devicerange.h"
#include "files/objectstream.h"
#include "platform/binstream.h"
#include "platform/inifile.h"
#include "sheet/sheetcatalogue.h"
#include "testsupport/largedesign.h"
#include "testsupport/peakmemory.h"
#include "testsupport/widecatalogue.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kIniKeys = 50000;

const QByteArray& Clip(bench::TGrouping grouping) {
    static const QByteArray nested = bench::GroupedClip(bench::kClipObjects, bench::TGrouping::kNested);
    static const QByteArray wide = bench::GroupedClip(bench::kClipObjects, bench::TGrouping::kOneWideRecord);
    return grouping == bench::TGrouping::kNested ? nested : wide;
}

void WriteInputFile(benchmark::State& state, const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        state.SkipWithError("the input file cannot be written");
}

void LoadClipOntoSurface(benchmark::State& state, bench::TGrouping grouping) {
    // A clip file's bytes, as reading the file gives them.
    const files::TSessionStream clip = files::TSessionStream::FromStored(Clip(grouping));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<designer::DesignModel>();
        state.ResumeTiming();
        const TStreamLoad load = LoadObjectsFromStream(*model, clip, false);
        state.PauseTiming();
        if (!load.Ok || load.Objects.size() != bench::kClipObjects)
            state.SkipWithError("the clip did not load");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(clip.Bytes().size()) / 1e6;
}
BENCHMARK_CAPTURE(LoadClipOntoSurface, nested_groups, bench::TGrouping::kNested)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadClipOntoSurface, one_wide_record, bench::TGrouping::kOneWideRecord)
    ->Unit(benchmark::kMillisecond);

void ReadIniOf50000Keys(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.ini"));
    QByteArray text = "[Section]\r\n";
    for (int i = 0; i < kIniKeys; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    WriteInputFile(state, path, text);
    for (auto _ : state) {
        const platform::IniFile ini(path);
        benchmark::DoNotOptimize(ini.sections());
        if (ini.keys(QStringLiteral("section")).size() != kIniKeys) state.SkipWithError("keys lost");
        benchmark::DoNotOptimize(ini.readString(QStringLiteral("Section"), QStringLiteral("Key49999"), {}));
    }
}
BENCHMARK(ReadIniOf50000Keys)->Unit(benchmark::kMillisecond);

void ReadCatalogueOf20000Codes(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CDCode.ini"));
    const QByteArray text = testsupport::WideCatalogue();
    WriteInputFile(state, path, text);
    const QString imageDir = sheet::DefaultSheetImageDir(path);
    const TVLSheetInfo base;
    for (auto _ : state) {
        const platform::IniFile catalogue(path);
        const std::vector<sheet::SheetPaperType> types = sheet::ReadSheetPaperTypes(catalogue);
        if (types.size() != 1 || types[0].Codes.size() != testsupport::kWideCatalogueCodes)
            state.SkipWithError("codes lost");
        for (const sheet::SheetPaperType& type : types)
            for (const QString& code : type.Codes)
                benchmark::DoNotOptimize(sheet::ReadSheetDefinition(catalogue, code, imageDir, base));
    }
    state.counters["KB"] = static_cast<double>(text.size()) / 1e3;
}
BENCHMARK(ReadCatalogueOf20000Codes)->Unit(benchmark::kMillisecond);

// The dump tool on the nested clip, its output thrown away; the peak memory is each run's own.
void DumpToolOnClipOf200000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.clp"));
    const QByteArray& clip = Clip(bench::TGrouping::kNested);
    WriteInputFile(state, path, clip);
    long peakKb = 0;
    for (auto _ : state) {
        const benchsupport::TChildRun run = benchsupport::RunProgram(
            QStringLiteral("oravix-dump"), {path}, dir.filePath(QStringLiteral("time.txt")));
        if (!run.Ok) {
            state.SkipWithError(
                "oravix-dump failed (is it built beside this program, and /usr/bin/time there?)");
            break;
        }
        state.SetIterationTime(run.Seconds);
        peakKb = std::max(peakKb, run.PeakKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["MB"] = static_cast<double>(clip.size()) / 1e6;
}
BENCHMARK(DumpToolOnClipOf200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr qint64 kHugeFileBytes = qint64(3) << 30;

// A 3 GiB file of zeros behind the header of a version-6 design (".dgn") or of a ".dgo" container
// whose block runs up to its trailer; sparse, so it takes no disk space.
QString HugeDesign(benchmark::State& state, const QTemporaryDir& dir, bool container) {
    QByteArray head;
    QBuffer buffer(&head);
    buffer.open(QIODevice::WriteOnly);
    platform::BinWriter w(buffer);
    if (container) {
        w.bytes(files::ContainerHeaderLine());
        w.u16(303);
        w.string(QStringLiteral("7.0.0.1"));
        w.i32(files::kDataLinkedPartCount);
    } else {
        const QByteArray text = "VELMORA LUMO CRAFT 6 DESIGN FILE";
        w.bytes(text + QByteArray(46 - text.size(), ' ') + "\r\n");
        w.u16(222);
    }
    const QString path = dir.filePath(container ? QStringLiteral("huge.dgo") : QStringLiteral("huge.dgn"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size() || !file.resize(kHugeFileBytes))
        state.SkipWithError("the sparse file cannot be made");
    return path;
}

// The designer's reader refuses the file; the process's peak memory stays what it was.
void RefuseHugeDesign(benchmark::State& state, bool container) {
    QTemporaryDir dir;
    const QString path = HugeDesign(state, dir, container);
    for (auto _ : state) {
        const files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        if (read.Status != files::TDesignFileStatus::kFailed) {
            state.SkipWithError("the huge design was not refused");
            break;
        }
    }
}
BENCHMARK_CAPTURE(RefuseHugeDesign, version6_dgn, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefuseHugeDesign, container_dgo, true)->Unit(benchmark::kMillisecond);

// oravix-dump refuses it (exit code 1) as a whole program: its time and its own peak memory.
void DumpToolRefusesHugeDesign(benchmark::State& state, bool container) {
    QTemporaryDir dir;
    const QString path = HugeDesign(state, dir, container);
    long peakKb = 0;
    for (auto _ : state) {
        const benchsupport::TChildRun run = benchsupport::RunProgram(
            QStringLiteral("oravix-dump"), {path}, dir.filePath(QStringLiteral("time.txt")));
        if (run.ExitCode != 1) {
            state.SkipWithError("oravix-dump did not refuse the file (is it built beside this program?)");
            break;
        }
        state.SetIterationTime(run.Seconds);
        peakKb = std::max(peakKb, run.PeakKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK_CAPTURE(DumpToolRefusesHugeDesign, version6_dgn, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(DumpToolRefusesHugeDesign, container_dgo, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A design of shapes and texts in one stream (as a design linked to a data file keeps them) of
// about 1,000 MiB, under the bound, with 64 bytes overwritten at nine tenths of the file: the
// designer's reader and oravix-dump refuse it. peak_per_size is the reader's peak above what the
// process held, divided by the file's size; dump_peak_MB is the dump tool's own peak.
void RefuseDamagedDesignOfObjects(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.dgo"));
    if (!testsupport::WriteLargeDesign(path, testsupport::TLargeContent::kObjects,
                                       testsupport::TLargeLayout::kSingleStream, state.range(0) * 1210000)) {
        state.SkipWithError("the design cannot be written");
        return;
    }
    QFile file(path);
    const qint64 size = file.size();
    if (!file.open(QIODevice::ReadWrite) || !file.seek(size * 9 / 10) ||
        file.write(QByteArray(64, '\xff')) != 64) {
        state.SkipWithError("the design cannot be damaged");
        return;
    }
    file.close();
    double peakPerSize = 0;
    long dumpPeakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        state.ResumeTiming();
        const files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        state.PauseTiming();
        peakPerSize = std::max(peakPerSize, (testsupport::PeakResidentKb() - before) * 1024.0 / size);
        if (read.Status != files::TDesignFileStatus::kFailed ||
            read.Error.contains(files::OutOfMemoryMessage())) {
            state.SkipWithError("the damaged design was not refused for its damage");
            break;
        }
        const benchsupport::TChildRun run = benchsupport::RunProgram(
            QStringLiteral("oravix-dump"), {path}, dir.filePath(QStringLiteral("time.txt")));
        if (run.ExitCode != 1) {
            state.SkipWithError("oravix-dump did not refuse the file (is it built beside this program?)");
            break;
        }
        dumpPeakKb = std::max(dumpPeakKb, run.PeakKb);
        state.counters["dump_s"] = run.Seconds;
        state.ResumeTiming();
    }
    state.counters["MiB"] = static_cast<double>(size) / 1048576.0;
    state.counters["peak_per_size"] = peakPerSize;
    state.counters["dump_peak_MB"] = static_cast<double>(dumpPeakKb) / 1024.0;
}
// MiB of the design.
BENCHMARK(RefuseDamagedDesignOfObjects)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A design whose label holds a chain of groups levels deep, each group with a rectangle of its own
// and the group below it, written as the designer saves it (the groups made without the designer's
// grouping command, which would refuse to nest that deep).
bool WriteChainDesign(const QString& path, const QString& labels, int levels) {
    TVLDesigner designer;
    designer.ForcedDesignKind = 3;
    designer.SetDesignKind(3);
    designer.MultiLabel = true;
    designer.TempFolder = labels;
    TVLSheetInfo sheet;
    sheet.LabelName = QStringLiteral("7392");
    sheet.LabelRows = 2;
    sheet.LabelCols = 2;
    designer.SetSheetInfo(sheet);
    app::ShowSheetLabel(designer, 0);
    TGroupInfo* below = nullptr;
    for (int level = 0; level < levels; ++level) {
        TVLGraphic* o = designer.AdoptObject(designer.CreateObject(otRect));
        o->SetObjectBounds(designer.Sheet().Left() + 1 + level % 40, designer.Sheet().Top() + 1, 3, 2);
        o->SetVisible(true);
        auto group = std::make_unique<TGroupInfo>();
        group->GroupId = designer.Model().NextGroupId();
        group->AddMember(TDesignItem::Of(o));
        if (below != nullptr) group->AddMember(TDesignItem::Of(below));
        below = designer.Groups().Add(std::move(group));
    }
    designer.SetModified(true);
    return app::SaveDesignContainer(designer, {QStringLiteral("7392"), {}, {}}, {}, path,
                                    QStringLiteral("7.0.0.1"));
}

void OpenDesignOfNestedGroups(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chain.dgo"));
    QDir().mkpath(dir.filePath(QStringLiteral("write")));
    QDir().mkpath(dir.filePath(QStringLiteral("read")));
    if (!WriteChainDesign(path, dir.filePath(QStringLiteral("write")) + QLatin1Char('/'), levels)) {
        state.SkipWithError("the design cannot be written");
        return;
    }
    const bool refused = levels > files::kMaxGroupNesting;
    for (auto _ : state) {
        state.PauseTiming();
        auto designer = std::make_unique<TVLDesigner>();
        designer->TempFolder = dir.filePath(QStringLiteral("read")) + QLatin1Char('/');
        state.ResumeTiming();
        app::TSheetNames names;
        QString error;
        const app::TContainerLoad load = app::LoadDesignContainer(*designer, path, names, {}, &error);
        state.PauseTiming();
        if ((load == app::TContainerLoad::kLoaded) == refused) {
            state.SkipWithError(refused ? "the chain was not refused" : error.toStdString().c_str());
            break;
        }
        designer.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(OpenDesignOfNestedGroups)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond);

constexpr qint64 kLargeDesignBytes = 100000000;

// A 100-MB design read and put on a designer the way the designer's open does, as often as the
// benchmark likes; peak_per_size is the most the open took above what the process held before it,
// divided by the file's size, and held_per_size what the open design holds.
void OpenLargeDesignOf(benchmark::State& state, testsupport::TLargeContent content,
                       testsupport::TLargeLayout layout, qint64 bytes);

void OpenLargeDesign(benchmark::State& state, testsupport::TLargeContent content,
                     testsupport::TLargeLayout layout) {
    OpenLargeDesignOf(state, content, layout, kLargeDesignBytes);
}

// The same for a 200-MB design, about the largest in real use.
void OpenLargeDesign200(benchmark::State& state, testsupport::TLargeContent content,
                        testsupport::TLargeLayout layout) {
    OpenLargeDesignOf(state, content, layout, 2 * kLargeDesignBytes);
}

void OpenLargeDesignOf(benchmark::State& state, testsupport::TLargeContent content,
                       testsupport::TLargeLayout layout, qint64 bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.dgo"));
    if (!testsupport::WriteLargeDesign(path, content, layout, bytes)) {
        state.SkipWithError("the design cannot be written");
        return;
    }
    QDir().mkpath(dir.filePath(QStringLiteral("labels")));
    const qint64 size = QFileInfo(path).size();
    double peakPerSize = 0;
    double heldPerSize = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto designer = std::make_unique<TVLDesigner>();
        designer->TempFolder = dir.filePath(QStringLiteral("labels")) + QLatin1Char('/');
        // The writing of the design and an earlier round freed memory the open would reuse unseen.
        if (!testsupport::StartMeasuringPeak()) {
            state.SkipWithError("the peak memory cannot be measured here");
            break;
        }
        const long before = testsupport::ResidentKb();
        state.ResumeTiming();
        app::TSheetNames names;
        QString error;
        const app::TContainerLoad load = app::LoadDesignContainer(*designer, path, names, {}, &error);
        state.PauseTiming();
        peakPerSize = std::max(peakPerSize, (testsupport::PeakResidentKb() - before) * 1024.0 / size);
        heldPerSize = std::max(heldPerSize, (testsupport::HeldKb() - before) * 1024.0 / size);
        if (load != app::TContainerLoad::kLoaded) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        designer.reset();
        state.ResumeTiming();
    }
    state.counters["peak_per_size"] = peakPerSize;
    state.counters["held_per_size"] = heldPerSize;
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK_CAPTURE(OpenLargeDesign200, labels_of_pictures, testsupport::TLargeContent::kPictures,
                  testsupport::TLargeLayout::kLabels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(OpenLargeDesign200, labels_of_objects, testsupport::TLargeContent::kObjects,
                  testsupport::TLargeLayout::kLabels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(OpenLargeDesign, labels_of_objects, testsupport::TLargeContent::kObjects,
                  testsupport::TLargeLayout::kLabels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(OpenLargeDesign, labels_of_pictures, testsupport::TLargeContent::kPictures,
                  testsupport::TLargeLayout::kLabels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(OpenLargeDesign, one_stream_of_objects, testsupport::TLargeContent::kObjects,
                  testsupport::TLargeLayout::kSingleStream)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(OpenLargeDesign, one_stream_of_pictures, testsupport::TLargeContent::kPictures,
                  testsupport::TLargeLayout::kSingleStream)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
