// The settings store and the ini reader at their bounds: a start's reads and writes on a hive of
// 63 MiB, the first read and the close on a hive of 3.5 million keys, a catalogue of 16 MiB of short lines,
// and message lookups in a language ini of 16 MiB. Each reports the peak memory the work added (peak_MB).
#include "common/msgtext.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "testsupport/peakmemory.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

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

// Just under the bound in keys of one value each, as many small keys as the bound lets in.
QByteArray HiveOfManyKeys() {
    QByteArray hive;
    for (int i = 0; hive.size() < (qint64(63) << 20); ++i)
        hive += "[K" + QByteArray::number(i) + "]\n\"v\"=int:" + QByteArray::number(i % 10) + "\n";
    return hive;
}

// Bytes the process read from files so far.
long long ReadBytes() {
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return -1;
}

// The first read of a start on the hive: its time and the memory it holds.
void FirstReadOfManyKeys(benchmark::State& state) {
    QTemporaryDir dir;
    qputenv("ORAVIX_SETTINGS_DIR", QFile::encodeName(dir.path()));
    const QByteArray hive = HiveOfManyKeys();
    const QString path = platform::hiveFilePath(platform::Hive::kCurrentUser);
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFileOf(state, path, hive);
        QFile::rename(path, path + ".new"); // a file of its own, never the parse kept of the last one
        QFile::rename(path + ".new", path);
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        state.ResumeTiming();
        platform::Registry registry(platform::Hive::kCurrentUser);
        if (!registry.openKey(QStringLiteral("K77"), false) ||
            registry.readInteger(QStringLiteral("v"), -1) != 7)
            state.SkipWithError("a key lost");
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
    }
    state.counters["keys_M"] = static_cast<double>(hive.count('[')) / 1e6;
    state.counters["hive_MB"] = static_cast<double>(hive.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1e3;
    qunsetenv("ORAVIX_SETTINGS_DIR");
}
BENCHMARK(FirstReadOfManyKeys)->Unit(benchmark::kMillisecond)->Iterations(1);

// A run on the hive: the start's gathered writes, then the close's (the recent files' update and a
// few values, each saved at once). read_MB is what the close read from files.
void CloseOnManyKeys(benchmark::State& state) {
    QTemporaryDir dir;
    qputenv("ORAVIX_SETTINGS_DIR", QFile::encodeName(dir.path()));
    const QByteArray hive = HiveOfManyKeys();
    long peakKb = 0;
    long long readBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFileOf(state, platform::hiveFilePath(platform::Hive::kCurrentUser), hive);
        {
            platform::RegistryBatch start;
            StartReadsAndWrites();
        }
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        const long long readBefore = ReadBytes();
        state.ResumeTiming();
        platform::Registry registry(platform::Hive::kCurrentUser);
        registry.openKey(kKey + QStringLiteral("\\Recent File List"), true);
        registry.updateStrings([](platform::Registry::StringValues& values) {
            values[QStringLiteral("1")] = QStringLiteral("/home/user/a.dgo");
        });
        registry.openKey(kKey, true);
        for (const char* name : {"ShowRuler", "MaxUndoLevel", "NoticeLastDate"})
            registry.writeInteger(QString::fromLatin1(name), 2);
        state.PauseTiming();
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
        readBytes = std::max(readBytes, ReadBytes() - readBefore);
        state.ResumeTiming();
    }
    state.counters["hive_MB"] = static_cast<double>(hive.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1e3;
    state.counters["read_MB"] = static_cast<double>(readBytes) / 1e6;
    qunsetenv("ORAVIX_SETTINGS_DIR");
}
BENCHMARK(CloseOnManyKeys)->Unit(benchmark::kMillisecond)->Iterations(1);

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
