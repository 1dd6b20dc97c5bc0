// The start-up update check on a server list of 4,000 empty packages, and 1,200 keys written into an
// ini file one by one and as one batch. The list is served from a folder (no network): what is
// measured is the comparison and the writes of the local list, once with the start's time limit and
// once without one.
#include "common/datafolders.h"
#include "platform/cp949.h"
#include "platform/inifile.h"
#include "setup/envsetup.h"
#include "setup/updatecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <zip.h>

#include <optional>

namespace {

// Creates the parent folder first, so a path under a fresh temporary root can be written. It
// returns false when the file cannot be opened or fewer bytes were written than given; empty bytes
// give an empty file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Packs bytes as the one member of a new archive at path, replacing any archive already there
// (ZIP_TRUNCATE). The buffer source is given freep 0, so libzip does not free bytes and reads them
// only at zip_close, while the reference is still alive.
bool writeZip(const QString& path, const char* member, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    // zip_discard closes the archive without writing it, so the function returns false without
    // writing the archive.
    if (!source || zip_file_add(archive, member, source, 0) < 0) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

// A server list of count empty packages.
QByteArray serverList(int count) {
    // For count 2 the result is the env section with PG_CNT=2, PG_DATE=D2, PG_1=P1 and PG_2=P2,
    // followed by [P1] and [P2], each holding only CNT=0. All the PG_ keys go into env before any
    // package section is appended, so they stay in the one [DGNF_ENV] section.
    QByteArray env = "[DGNF_ENV]\r\nSRC_ROOT=\r\nPG_UPDATE=OK\r\nPG_CNT=" + QByteArray::number(count) +
                     "\r\nPG_DATE=D2\r\n";
    QByteArray sections;
    for (int i = 1; i <= count; ++i) {
        env += "PG_" + QByteArray::number(i) + "=P" + QByteArray::number(i) + "\r\n";
        sections += "[P" + QByteArray::number(i) + "]\r\nCNT=0\r\n";
    }
    return env + sections;
}

// arg 0: packages; arg 1: the start's time limit in ms, 0 for none.
void BM_StartCheckOnThousandsOfPackages(benchmark::State& state) {
    const int packages = int(state.range(0));
    const qint64 limitMs = state.range(1);
    QTemporaryDir root;
    // Both folders point into the temporary root for the whole run.
    qputenv("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(root.filePath("docs")));
    qputenv("ORAVIX_SETTINGS_DIR", QFile::encodeName(root.filePath("settings")));
    QDir().mkpath(root.filePath("docs"));
    const QString served = root.filePath("served");
    if (!writeZip(served + "/PG/Oravix_Ver.zip", "Oravix_Ver.ini", serverList(packages))) {
        state.SkipWithError("the server list cannot be written");
        return;
    }
    const QString install = root.filePath("install");
    setup::EnvironmentSetup setup(common::ResolveDataFolders(root.filePath("docs"), install, install));
    // Each required data file is written empty, and the four folders are created before the timed
    // loop.
    for (const QString& name : setup::RequiredDataFiles()) writeFile(QDir(setup.DataDir).filePath(name), {});
    for (const QString& folder : {setup.HelpDir, setup.TempFolder, setup.ImageDir, setup.TemplateDir})
        QDir().mkpath(folder);
    const QString local = QDir(setup.DataDir).filePath("Oravix_Ver.ini");
    int compared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts again from a local list of no packages (PG_CNT=0), so every check
        // meets all the served packages afresh.
        writeFile(local, "[DGNF_ENV]\r\nSRC_ROOT=http://files.test/\r\nPG_CNT=0\r\n");
        setup::EnvironmentUpdate update(setup);
        // A limit of 0 becomes 24 hours, 86,400,000 ms.
        update.StartupTimeLimitMs = limitMs > 0 ? limitMs : qint64(24) * 3600 * 1000;
        update.Fetch = [served](const QString& url, const QString& target, const QString&, QString*,
                                setup::Transport, const setup::DownloadBounds&, qint64) {
            return QFile::copy(QDir(served).filePath(url.section(u'/', 3)), target);
        };
        struct Silent : setup::UpdateProgress {
            int* done;
            explicit Silent(int* d) : done(d) {}
            void setTitle(const QString&) override {}
            void addLine(const QString&) override {}
            // Only the first count is kept, so after the loop compared holds the last count
            // reported.
            void setCount(int d, int) override { *done = d; }
            void ShowProgress(bool) override {}
        };
        // compared is captured by reference and outlives every update built in the loop.
        update.CreateProgress = [&compared] { return std::make_unique<Silent>(&compared); };
        state.ResumeTiming();
        update.CheckForUpdates();
    }
    state.counters["compared"] = compared;
    // The local list is read once after the loop, so this is the PG_CNT that the last check left
    // there.
    state.counters["registered"] = platform::IniFile(local).readInteger("DGNF_ENV", "PG_CNT", 0);
}
BENCHMARK(BM_StartCheckOnThousandsOfPackages)
    ->Args({4000, 2000})
    ->Args({4000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// arg 0: keys; arg 1: 1 for one batch, 0 for one write each.
void BM_IniKeysWritten(benchmark::State& state) {
    // Key i goes to section P(i/6) as (i%6)_DATE, so 1200 keys fill 200 sections of six keys each;
    // for example, i=13 writes 1_DATE in P2.
    const int keys = int(state.range(0));
    QTemporaryDir root;
    const QString path = root.filePath("Oravix_Ver.ini");
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(path, "[DGNF_ENV]\r\nSRC_ROOT=http://files.test/\r\n");
        platform::IniFile ini(path);
        state.ResumeTiming();
        {
            // The batch exists only when arg 1 is nonzero. It ends with the block while timing is
            // running, so whatever its end does is measured.
            std::optional<platform::IniBatch> batch;
            if (state.range(1) != 0) batch.emplace(ini);
            for (int i = 0; i < keys; ++i)
                ini.writeString(QStringLiteral("P%1").arg(i / 6), QStringLiteral("%1_DATE").arg(i % 6), "D2");
        }
    }
}
BENCHMARK(BM_IniKeysWritten)->Args({1200, 0})->Args({1200, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
