// What a picture-shaped sheet and an MP3 tag cost. The sheet's picture is an 8000 x 8000 PNG: the
// sheet is applied to a designer (portrait), shown in the sheet chooser and in the label-sheet
// preview, and each of the three painted once. The MP3 file's ID3v2 tag is 15 MiB of 1.4 million
// one-byte text frames before 100 audio frames; its playing time is read as the track list reads it.
// Peak memory is this process's own, from the start of each run.
//
// build/bin/boundpics_bench --benchmark_counters_tabular=true
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "designer/pvlabel.h"
#include "designer/pvsheet.h"
#include "dialogs/mp3tracks.h"
#include "objects/screen.h"
#include "testsupport/peakmemory.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString WriteSheetPicture(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("shape.png"));
    QImage picture(8000, 8000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(Qt::red);
    painter.drawEllipse(100, 100, 7800, 7800);
    painter.end();
    picture.save(path);
    return path;
}

void BM_PictureShapedSheet(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteSheetPicture(dir);
    TVLSheetInfo s;
    s.LabelRows = 2;
    s.LabelCols = 4;
    s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 10;
    s.LabelStyle = stImage;
    s.ImagePath = path;
    long peakKb = 0;
    for (auto _ : state) {
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        {
            TVLFixedScreen screen{96, false};
            TVLDesigner designer;
            designer.SetScreen(&screen);
            designer.resize(900, 700);
            designer.SetSheetInfo(s);
            designer.Sheet().SetVisible(true);
            SetOrientation(designer, 0);
            TVLPvSheet chooser;
            chooser.SetSheetInfo(s);
            TVLPvLabel preview;
            preview.resize(213, 300);
            preview.SetDesigner(&designer);
            preview.SyncWithDesigner();
            for (QWidget* widget : {static_cast<QWidget*>(&designer), static_cast<QWidget*>(&chooser),
                                    static_cast<QWidget*>(&preview)}) {
                QImage shot(widget->size(), QImage::Format_RGB32);
                widget->render(&shot);
                benchmark::DoNotOptimize(shot.constBits());
            }
        }
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
    }
    state.counters["peakMB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_PictureShapedSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

QByteArray TinyFramesMp3() {
    QByteArray frames;
    constexpr int kBytes = 15 << 20;
    frames.reserve(kBytes);
    for (int i = 0; frames.size() + 11 <= kBytes; ++i) {
        frames += "TX";
        frames += char('A' + i % 26);
        frames += char('A' + i / 26 % 26);
        frames += QByteArray("\x00\x00\x00\x01\x00\x00", 6);
        frames += 'x';
    }
    QByteArray head("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7) head += char(frames.size() >> shift & 0x7F);
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    return head + frames + frame.repeated(100);
}

void BM_Id3TagOfTinyFrames(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiny.mp3"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(TinyFramesMp3()) < 0) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    long peakKb = 0;
    for (auto _ : state) {
        testsupport::StartMeasuringPeak();
        const long before = testsupport::ResidentKb();
        benchmark::DoNotOptimize(dialogs::Mp3LengthMs(path));
        peakKb = std::max(peakKb, testsupport::PeakResidentKb() - before);
    }
    state.counters["peakMB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_Id3TagOfTinyFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
