// The readers' samples with one four-byte field at a time set to the values a crafted file holds
// (0x7fffffff, 0x80000000, 0xfffffff0), through the fuzz entry point. No reader may crash, hang or
// allocate without bound on any of them, nor (in a sanitizer build) do anything undefined. The
// sweep runs in a child, whose peak memory is measured.
#include "fuzz/fuzzreaders.h"
#include "testsupport/childtask.h"
#include "testsupport/peakmemory.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size);

using namespace filestest;

namespace {

constexpr std::uint32_t kExtremes[] = {0x7fffffffu, 0x80000000u, 0xfffffff0u};

struct TSweptSample {
    const char* seed; // in the fuzz corpus
    int stride;       // every stride-th offset is set
};

// What the suite sweeps in a few seconds: the quick readers and the version-5 design file (whose
// fields lie at any offset) at every offset, the other file readers (a file written and read for
// each input) at a share of them.
constexpr TSweptSample kQuickSweep[] = {
    {"container_2x2", 1},    {"block_2x2", 1},           {"stream_groups", 1},    {"stream_label", 1},
    {"stream_label_302", 1}, {"stream_fxlabel", 1},      {"stream_wordart", 1},   {"stream_bmp", 1},
    {"stream_ico", 1},       {"stream_line", 1},         {"stream_rect", 1},      {"device_groups", 1},
    {"device_rect_half", 1}, {"list_jpeg", 1},           {"bitmap", 1},           {"icon", 1},
    {"extended", 1},         {"label_onto_surface", 1},  {"design_file_v5", 1},   {"clip_onto_surface", 8},
    {"dbf_table", 4},        {"design_file_v6_222", 16}, {"design_file_2x2", 16}, {"label_files", 16},
    {"player_emf", 1},       {"player_wmf", 1},          {"picture_png", 1},      {"picture_gif", 1},
    {"picture_bmp", 1},      {"picture_ico", 1},         {"picture_jpg", 4},
};

// Every seed of a reader of binary data at every offset (a few minutes; for sanitizer builds). The
// text readers (ini files, the catalogue, the lists, the settings file) hold no binary field.
constexpr TSweptSample kWholeSweep[] = {
    {"design_file_v5", 1},
    {"design_file_v6_125_image", 1},
    {"design_file_v6_140", 1},
    {"design_file_v6_222", 1},
    {"design_file_older", 1},
    {"design_file_2x2", 1},
    {"container_2x2", 1},
    {"block_2x2", 1},
    {"block_2x2_150", 1},
    {"clip_onto_surface", 1},
    {"clip_autosize_overflow", 1},
    {"label_onto_surface", 1},
    {"label_files", 1},
    {"stream_groups", 1},
    {"stream_label", 1},
    {"stream_label_302", 1},
    {"stream_fxlabel", 1},
    {"stream_wordart", 1},
    {"stream_bmp", 1},
    {"stream_ico", 1},
    {"stream_line", 1},
    {"stream_rect", 1},
    {"device_groups", 1},
    {"device_rect_half", 1},
    {"list_jpeg", 1},
    {"bitmap", 1},
    {"icon", 1},
    {"extended", 1},
    {"dbf_table", 1},
    {"mp3_id3v1_cp949", 1},
    {"zip_archive", 1},
    {"picture_jpg", 1},
    {"picture_png", 1},
    {"picture_gif", 1},
    {"picture_bmp", 1},
    {"picture_ico", 1},
    {"picture_emf", 1},
    {"picture_wmf", 1},
    {"player_emf", 1},
    {"player_wmf", 1},
};

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each input of the sample with one field set, in turn. The selector and option bytes stay.
long Sweep(const QByteArray& sample, int stride) {
    long runs = 0;
    for (qsizetype at = 2; at + 4 <= sample.size(); at += stride) {
        for (const std::uint32_t value : kExtremes) {
            QByteArray input = sample;
            qToLittleEndian(value, input.data() + at);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                   static_cast<std::size_t>(input.size()));
            ++runs;
        }
    }
    return runs;
}

// args: "quick" or "whole". Prints the runs made and the peak memory in KiB.
ORAVIX_CHILD_TASK(SweepExtremes) {
    int argc = 0;
    char** argv = nullptr;
    LLVMFuzzerInitialize(&argc, &argv);
    const bool whole = args.value(0) == QStringLiteral("whole");
    long runs = 0;
    const auto samples = whole ? std::vector<TSweptSample>(std::begin(kWholeSweep), std::end(kWholeSweep))
                               : std::vector<TSweptSample>(std::begin(kQuickSweep), std::end(kQuickSweep));
    for (const TSweptSample& s : samples) {
        const QByteArray sample = ReadWhole(QStringLiteral(ORAVIX_FUZZ_CORPUS "/") + QLatin1String(s.seed));
        if (sample.size() < 2) return 3; // a seed went missing
        runs += Sweep(sample, s.stride);
    }
    if (whole) {
        // The design files of the test data as the designer opens them, list and live.
        for (const char* design : {"version5.dgn", "version6.dgn"}) {
            const QByteArray data =
                ReadWhole(QStringLiteral(ORAVIX_SOURCE_DIR "/files/tests/data/") + QLatin1String(design));
            if (data.isEmpty()) return 3;
            for (const std::uint8_t option : {0, 4})
                runs += Sweep(FuzzInput(TFuzzReader::kDesignFile, option, data), 1);
        }
    }
    std::printf("runs %ld peak %ld\n", runs, testsupport::PeakResidentKb());
    return 0;
}

void ExpectSweepHolds(const char* which) {
    const testsupport::ChildRun run =
        testsupport::RunChildTask("SweepExtremes", {QString::fromLatin1(which)});
    ASSERT_TRUE(run.Finished) << run.Output.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    const QStringList words = run.Output.trimmed().split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
    ASSERT_EQ(words.size(), 4) << run.Output.toStdString();
    EXPECT_GT(words[1].toLong(), 0);
    // The samples are at most a few kilobytes: no field of theirs may make a reader hold a large
    // share of memory.
    EXPECT_LT(words[3].toLong(), 1024L * 1024) << "peak KiB";
}

TEST(ExtremeFields, NoReaderCrashesHangsOrGrowsOnAnyOfThem) {
    ExpectSweepHolds("quick");
}

// The whole sweep: --gtest_also_run_disabled_tests --gtest_filter=ExtremeFields.*
TEST(ExtremeFields, DISABLED_EverySeedAtEveryOffset) {
    ExpectSweepHolds("whole");
}

} // namespace
