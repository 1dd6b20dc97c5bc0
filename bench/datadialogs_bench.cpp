// The two choosers of the listing objects on folders of their size: the track-list reader on a
// folder of 1,000 MP3 files (tag, playing time and the formatted list), and the folder-listing
// chooser filling a folder of 10,000 entries into its sorted tree and listing them all.
#include "dialogs/folderchooser.h"
#include "dialogs/mp3tracks.h"
#include "dialogs/readmp3.h"
#include "dialogs/tests/mp3fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMp3Files = 1000;
constexpr int kTreeEntries = 10000;

const QTemporaryDir& Mp3Folder() {
    static QTemporaryDir dir;
    static const bool filled = [] {
        for (int i = 0; i < kMp3Files; ++i) {
            const QByteArray bytes =
                dialogstest::Mp3Frames(20 + i % 50) +
                dialogstest::Id3v1Tag(QStringLiteral("노래 %1").arg(i), QStringLiteral("가수"));
            dialogstest::WriteBytes(
                dir.filePath(QStringLiteral("%1 track.mp3").arg(i, 4, 10, QLatin1Char('0'))), bytes);
        }
        return true;
    }();
    (void)filled;
    return dir;
}

const QTemporaryDir& BigFolder() {
    static QTemporaryDir dir;
    static const bool filled = [] {
        for (int i = 0; i < kTreeEntries; ++i) {
            QFile file(dir.filePath(QStringLiteral("File %1.txt").arg((i * 7919) % kTreeEntries)));
            if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(i % 100, 'x'));
        }
        return true;
    }();
    (void)filled;
    return dir;
}

// The reader's whole read of the folder: the list, every tag and playing time, the display.
void BM_ReadMp3Folder(benchmark::State& state) {
    const QTemporaryDir& dir = Mp3Folder();
    for (auto _ : state) {
        dialogs::TfrmReadMP3 reader;
        reader.ChooseFolder = [&dir](QWidget*) { return dir.path(); };
        reader.chkMP3PSave->setChecked(false);
        reader.btnReadMP3Click();
        if (reader.Tracks.size() != kMp3Files) state.SkipWithError("not every file was read");
        benchmark::DoNotOptimize(reader.Tracks.data());
    }
    state.counters["files/s"] = benchmark::Counter(kMp3Files, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadMp3Folder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Expanding a folder of 10,000 entries: reading them, one sorted tree item each.
void BM_ExpandTree(benchmark::State& state) {
    const QTemporaryDir& dir = BigFolder();
    for (auto _ : state) {
        dialogs::TfrmDF chooser(nullptr, {dir.path()});
        QTreeWidgetItem* root = chooser.Tree->topLevelItem(0);
        root->setExpanded(true);
        if (root->childCount() != kTreeEntries) state.SkipWithError("not every entry is in the tree");
    }
    state.counters["entries/s"] =
        benchmark::Counter(kTreeEntries, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExpandTree)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The listing of all 10,000 entries checked, with every column.
void BM_ListTree(benchmark::State& state) {
    const QTemporaryDir& dir = BigFolder();
    dialogs::TfrmDF chooser(nullptr, {dir.path()});
    QTreeWidgetItem* root = chooser.Tree->topLevelItem(0);
    root->setExpanded(true);
    root->setCheckState(dialogs::kColumnName, Qt::Checked);
    for (QCheckBox* box : {chooser.chkSize, chooser.chkDate, chooser.chkTime}) box->setChecked(true);
    for (auto _ : state) {
        chooser.btnNextClick();
        chooser.btnPreClick();
    }
    state.counters["entries/s"] =
        benchmark::Counter(kTreeEntries, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ListTree)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
