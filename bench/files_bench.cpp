// Saving and loading a design of 500 labels with 20 objects each (10,000 objects) and one picture:
// saving writes every label's object stream and the ".dgo" container around them; loading reads
// the container, every label's stream (all objects are made) and puts the label files in place.
// Counters give megabytes and objects per second. A previous-generation ".dgo" design of the same
// 10,000 objects on one surface, in groups of four, is read and converted too.
#include "bench/benchlogo.h"
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 20 × 25 gives 500 labels; at 20 objects each, that is 10,000 objects.
constexpr int Columns = 20;
constexpr int Rows = 25;
constexpr int Labels = Columns * Rows;
constexpr int ObjectsPerLabel = 20;
constexpr int Objects = Labels * ObjectsPerLabel;

// A 256-pixel PNG of the bench logo, decoded into a picture. The result of FromData is
// dereferenced without a check.
TVLPicture Logo() {
    return *TVLPicture::FromData(BenchLogoPng(256));
}

// The kind cycles with i % 4 through a rectangle with RoundWidth 1, an ellipse, a line running
// LTRB and a gradient rectangle. For example, i = 9 gives an ellipse at left 1 + 9 % 7 = 3, top 1
// + 9 % 5 = 5, size 4 × 3.
std::unique_ptr<TVLGraphic> MakeObject(int i) {
    std::unique_ptr<TVLGraphic> object;
    switch (i % 4) {
    case 0: {
        auto rect = std::make_unique<TVLRect>(nullptr);
        rect->RoundWidth = 1;
        object = std::move(rect);
        break;
    }
    case 1:
        object = std::make_unique<TVLEllipse>(nullptr);
        break;
    case 2: {
        auto line = std::make_unique<TVLLine>(nullptr);
        line->LineDirection = ldLTRB;
        object = std::move(line);
        break;
    }
    default:
        object = std::make_unique<TVLGradRect>(nullptr);
        break;
    }
    object->SetObjectBounds(1 + i % 7, 1 + i % 5, 4, 3);
    return object;
}

struct Design {
    files::TDesignHeader header;
    std::vector<std::vector<std::unique_ptr<TVLGraphic>>> labels; // index 0: the common layer
};

// The design is built once, on the first call, and shared by every benchmark. It has 501 entries:
// entry 0 holds only the logo image, on layer 1, and each of the 500 labels holds the same 20
// objects made from MakeObject(0..19).
const Design& TheDesign() {
    static const Design design = [] {
        Design d;
        d.header.SheetLabelName = QStringLiteral("bench");
        d.header.Info.LabelRows = Columns;
        d.header.Info.LabelCols = Rows;
        d.labels.resize(Labels + 1);
        auto logo = std::make_unique<TVLImage>(nullptr);
        logo->SetPicture(Logo());
        logo->SetObjectBounds(2, 2, 8, 8);
        logo->LayerTag = 1;
        d.labels[0].push_back(std::move(logo));
        for (int label = 1; label <= Labels; ++label)
            for (int i = 0; i < ObjectsPerLabel; ++i) d.labels[label].push_back(MakeObject(i));
        return d;
    }();
    return design;
}

// Each of the 501 entries is turned into its own object stream under its label number, 0 to 500.
// The container is then written around them into an in-memory buffer, so no disk time is counted.
QByteArray Save(const Design& design) {
    files::TDesignBlockSource source;
    source.Header = design.header;
    for (int label = 0; label <= Labels; ++label) {
        std::vector<const TVLGraphic*> objects;
        for (const auto& o : design.labels[label]) objects.push_back(o.get());
        source.Labels.push_back({label, files::ObjectStreamBytes({objects, {}}, {})});
    }
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    files::WriteDesignContainer(buffer, QStringLiteral("7.0.0.1"), source);
    return file;
}

void BM_SaveDesign(benchmark::State& state) {
    const Design& design = TheDesign();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = Save(design);
        // Every iteration writes the same design, so the size from the last one holds for all.
        // Bytes processed is that size times the iteration count. The objects counter adds one to
        // Objects for the logo.
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["objects/s"] =
        benchmark::Counter(double(Objects + 1), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = double(bytes) / 1e6;
}

// The file is written once, before the loop. Each iteration then reads it back and stores its
// label entries into the folder again.
void BM_LoadDesign(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dgo"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    const QByteArray file = Save(TheDesign());
    out.write(file);
    out.close();
    files::TLabelFolder store(dir.path(), QStringLiteral("00"), Labels);
    for (auto _ : state) {
        files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        // A read that is not loaded or lacks any of the 501 label blocks skips the run. The break
        // ends the loop at once.
        if (read.Status != files::TDesignFileStatus::kLoaded || read.Block.Labels.size() != Labels + 1) {
            state.SkipWithError("the design did not load");
            break;
        }
        files::StoreLabelEntries(store, read.Block.Labels);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["objects/s"] =
        benchmark::Counter(double(Objects + 1), benchmark::Counter::kIsIterationInvariantRate);
}

// A previous-generation ".dgo" design at version 222: the shapes' records and the header are laid
// out alike in both generations from version 200 on, but that generation numbered the gradient
// rectangle 15 and the group record 24. Every four objects form a group.
constexpr std::uint8_t kGradRectCode222 = 15;
constexpr std::uint8_t kGroupCode222 = 24;
// Four objects to a group gives 10,000 / 4 = 2,500 groups.
constexpr int ObjectsPerGroup = 4;

QByteArray Version6Design() {
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    platform::BinWriter w(buffer);
    QByteArray head = "VELMORA LUMO CRAFT 6 DESIGN FILE";
    // The leading text is padded with spaces to 46 bytes, before the fields that follow it. The
    // version 222 is written twice, before and after the design header.
    w.bytes(head + QByteArray(46 - head.size(), ' '));
    w.u16(0x0A0D);
    w.u16(222);
    w.u8(files::kSingleDesignKind);
    files::WriteDesignHeader(w, TheDesign().header, 222);
    w.u16(222);
    for (int i = 0; i < Objects; ++i) {
        // Kinds repeat as they do on one label, since MakeObject gets i % 20. The group is i / 4 +
        // 1, so objects 0–3 join group 1 and object 9,999 joins group 2,500.
        std::unique_ptr<TVLGraphic> object = MakeObject(i % ObjectsPerLabel);
        object->GroupId = i / ObjectsPerGroup + 1;
        QByteArray record;
        QBuffer recordBuffer(&record);
        recordBuffer.open(QIODevice::WriteOnly);
        platform::BinWriter recordWriter(recordBuffer);
        // Each record is written into its own buffer so that its first byte, the type code, can be
        // rewritten to the older generation's gradient rectangle code before it is appended.
        files::TRecordOut out{recordWriter, {}, 0, 0};
        files::WriteObjectRecord(out, *object);
        if (record[0] == char(otGradRect)) record[0] = char(kGradRectCode222);
        w.bytes(record);
    }
    // Each group gets one record: the older group code, then three 32-bit values with the group
    // number in the middle.
    for (int group = 1; group <= Objects / ObjectsPerGroup; ++group) {
        w.u8(kGroupCode222);
        w.i32(1);
        w.i32(group);
        w.i32(0);
    }
    return file;
}

void BM_LoadVersion6Design(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dgo"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    const QByteArray file = Version6Design();
    out.write(file);
    out.close();
    for (auto _ : state) {
        files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        // A good read holds all 10,000 objects and all 2,500 groups.
        if (read.Status != files::TDesignFileStatus::kLoaded ||
            read.Block.Objects.Objects.size() != Objects ||
            read.Block.Objects.Groups.size() != Objects / ObjectsPerGroup) {
            state.SkipWithError("the design did not load");
            break;
        }
        benchmark::DoNotOptimize(read.Block.Objects.Objects.data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["objects/s"] =
        benchmark::Counter(double(Objects), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// The largest design in real use, which the readers' bound (files/devicerange.h) must hold with a
// wide margin: every one of the 500 labels with its 20 objects and a photograph of its own (1600 x
// 1200, JPEG at quality 90, about what a camera picture scaled for a label keeps).
QByteArray Photograph() {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    // A linear congruential step gives each pixel a grain from its top 4 bits, 0 to 15. The grain
    // is added to slow gradients so the JPEG cannot compress to almost nothing. At x = 70, y = 50,
    // each channel is 10 + grain.
    std::uint32_t noise = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28);
            line[x] = qRgb((x / 7 + grain) & 255, (y / 5 + grain) & 255, ((x + y) / 11 + grain) & 255);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    return jpeg;
}

void BM_SaveDesignWithAPhotographOnEveryLabel(benchmark::State& state) {
    // The photo and the 501 label streams, each with its own 40 × 30 image of the photo, are built
    // before the loop, so only the container write is timed. The photos vector keeps those images
    // alive while the streams are made.
    const TVLPicture photo = *TVLPicture::FromData(Photograph());
    const Design& design = TheDesign();
    std::vector<std::unique_ptr<TVLImage>> photos;
    files::TDesignBlockSource source;
    source.Header = design.header;
    for (int label = 0; label <= Labels; ++label) {
        std::vector<const TVLGraphic*> objects;
        for (const auto& o : design.labels[label]) objects.push_back(o.get());
        photos.push_back(std::make_unique<TVLImage>(nullptr));
        photos.back()->SetPicture(photo);
        photos.back()->SetObjectBounds(2, 2, 40, 30);
        objects.push_back(photos.back().get());
        source.Labels.push_back({label, files::ObjectStreamBytes({objects, {}}, {})});
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        files::WriteDesignContainer(buffer, QStringLiteral("7.0.0.1"), source);
        bytes = file.size();
    }
    state.counters["photo_KB"] = double(photo.Data().size()) / 1024.0;
    // This counter is in units of 1 << 20 bytes, while BM_SaveDesign reports file_MB in units of
    // 1e6.
    state.counters["file_MB"] = double(bytes) / (1 << 20);
}

// Benchmarks run in registration order, so the single photograph save runs first and the
// old-generation load runs before the plain save and load.
BENCHMARK(BM_SaveDesignWithAPhotographOnEveryLabel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadVersion6Design)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDesign)->Unit(benchmark::kMillisecond);
