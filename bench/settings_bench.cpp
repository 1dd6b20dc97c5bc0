// The settings store and the ini reader at their bounds: a start's reads and writes on a hive of
// 63 MiB, a catalogue of 16 MiB of short lines, and message lookups in a language ini of 16 MiB.
// Each reports the peak memory the work added (peak_MB).
#include "common/msgtext.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "testsupport/peakmemory.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

const QString kKey = QStringLiteral("Software\\Velmora\\Ora Vix");

// What a start reads, writing the default of each value it lacks, as the settings reader does.
const char* const kStartValues[] = {"BaseDirectory",
                                    "InstallBuild",
                                    "ShowRuler",
                                    "ShowTipWindow",
                                    "ActivePrinter",
                                    "Printer1",
                                    "Printer1_LeftMargin",
                                    "Printer1_TopMargin",
                                    "Printer2",
                                    "Printer2_LeftMargin",
                                    "Printer2_TopMargin",
                                    "ShowWizard",
                                    "ClipArtDirGubun",
                                    "ClipArtDir",
                                    "ClippingEnabled",
                                    "ClippingInner",
                                    "ClippingOuter",
                                    "ImagePrintMode",
                                    "LabelOutline_Width",
                                    "LabelOutline_Color",
                                    "MaxUndoLevel",
                                    "MaxImageUndoLevel",
                                    "ShowTextBorder",
                                    "TextBorderColor",
                                    "TextBorderLength",
                                    "DefaultSheetComp",
                                    "DefaultSheetType",
                                    "DefaultSheetCode",
                                    "DefaultDesignPath",
                                    "NoticeInterval",
                                    "NoticeLastDate",
                                    "PGUpdate"};

void WriteFileOf(benchmark::State& state, const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("the input file cannot be written");
        return;
    }
    // Settled, as files are at a start.
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// A hive just under its 64 MiB bound: the user's values of another key.
QByteArray HiveAtTheBound() {
    QByteArray hive = "[Software\\Velmora\\Other]\n";
    const QByteArray text = QByteArray(40, 'v');
    for (int i = 0; hive.size() < (qint64(63) << 20); ++i)
        hive += "\"N" + QByteArray::number(i) + "\"=str:\"" + text + "\"\n";
    return hive;
}

void StartReadsAndWrites() {
    platform::Registry registry(platform::Hive::kCurrentUser);
    registry.openKey(kKey, true);
    registry.writeString(QStringLiteral("HomePath"), QStringLiteral("/opt/oravix/"));
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* name : kStartValues) {
            const QString value = QString::fromLatin1(name);
            if (!registry.readInteger(value)) registry.writeInteger(value, 1);
            benchmark::DoNotOptimize(registry.readInteger(value));
        }
    }
}

void StartOnAHiveAtTheBound(benchmark::State& state, bool gathered) {
    QTemporaryDir dir;
    qputenv("ORAVIX_SETTINGS_DIR", QFile::encodeName(dir.path()));
    const QByteArray hive = HiveAtTheBound();
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFileOf(state, platform::hiveFilePath(platform::Hive::kCurrentUser), hive);
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        state.ResumeTiming();
        {
            std::optional<platform::RegistryBatch> batch;
            if (gathered) batch.emplace();
            StartReadsAndWrites();
        }
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
    }
    state.counters["hive_MB"] = static_cast<double>(hive.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1e3;
    qunsetenv("ORAVIX_SETTINGS_DIR");
}
BENCHMARK_CAPTURE(StartOnAHiveAtTheBound, each_write_saved, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StartOnAHiveAtTheBound, gathered, true)->Unit(benchmark::kMillisecond)->Iterations(3);

// 16 MiB: half short key lines, half short lines of other text.
QByteArray CatalogueOfShortLines() {
    QByteArray text = "[S]\r\n";
    for (int i = 0; text.size() < (8 << 20); ++i)
        text += 'k' + QByteArray::number(i) + '=' + QByteArray::number(i % 10) + "\r\n";
    text += "[T]\r\n";
    while (text.size() < platform::kMaxIniFileBytes - 16) text += "x\r\n";
    return text;
}

void ReadCatalogueAtTheBound(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CDCode.ini"));
    const QByteArray text = CatalogueOfShortLines();
    WriteFileOf(state, path, text);
    long peakKb = 0;
    for (auto _ : state) {
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        {
            const platform::IniFile catalogue(path);
            if (catalogue.readString(QStringLiteral("S"), QStringLiteral("k77"), {}) != u"7")
                state.SkipWithError("a key lost");
        }
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
    }
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1e3;
}
BENCHMARK(ReadCatalogueAtTheBound)->Unit(benchmark::kMillisecond);

// A hundred messages looked up in a language ini at the bound, as windows ask for their texts.
void LookUpMessagesInALargeLanguageIni(benchmark::State& state) {
    QTemporaryDir docs;
    qputenv("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs.path()));
    const QString path = common::LanguageIniPathFor(docs.path());
    QByteArray text = "[STRINGTABLE]\r\n";
    for (int i = 0; text.size() < platform::kMaxIniFileBytes - 64; ++i)
        text += QByteArray::number(i) + "=t" + QByteArray::number(i) + "\r\n";
    QDir().mkpath(QFileInfo(path).path());
    WriteFileOf(state, path, text);
    long peakKb = 0;
    for (auto _ : state) {
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        for (int n = 30000; n < 30100; ++n)
            if (GetMsgText(n) != QStringLiteral("t%1").arg(n)) state.SkipWithError("a text lost");
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
    }
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1e3;
    qunsetenv("ORAVIX_DOCUMENTS_DIR");
}
BENCHMARK(LookUpMessagesInALargeLanguageIni)->Unit(benchmark::kMillisecond);

} // namespace
