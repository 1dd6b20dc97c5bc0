// The print-preview window on a sheet of 500 labels, each with a design of its own (a text, two
// shapes): from opening the window to its first page painted, and one zoom step repainted.
//
// build/bin/preview_bench
#include "app/previewwindow.h"
#include "bench/benchshape.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "files/labelfiles.h"
#include "objects/textlabel.h"
#include "platform/messagebox.h"
#include "print/preview.h"
#include "setup/settings.h"
#include "sheet/sheetgeometry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A 20 x 25 sheet on A4 whose labels hold their own designs, and the settings of a user.
struct BigSheet {
    // The message boxes are installed before anything else can ask a question. CDDir needs its
    // trailing slash because file names are appended to it directly. The 20 x 25 sheet gives the
    // 500 labels the loop fills. Each label's objects go out of scope at the end of their pass,
    // after PutObjects has been given them.
    BigSheet() {
        platform::setMessageBoxes(&boxes);
        settings.CDDir = temp.path() + QStringLiteral("/");
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("InfoORX_Kor.ini")),
                    settings.CDDir + QStringLiteral("InfoORX_Kor.ini"));
        designer.resize(800, 600);
        designer.TempFolder = settings.CDDir;
        TVLSheetInfo sheet;
        sheet.LabelName = QStringLiteral("BENCH");
        sheet.LabelRows = 20;
        sheet.LabelCols = 25;
        sheet.LeftMargin = sheet.RightMargin = sheet.TopMargin = sheet.BottomMargin = 5;
        sheet.DistRows = sheet.DistCols = 1;
        designer.SetSheetInfo(sheet);
        designer.Sheet().SetVisible(true);
        SetOrientation(designer, 0);
        designer.LabelDesigns().ShowLabel(0);
        const long double w = LabelWidth(sheet);
        const long double h = LabelHeight(sheet);
        for (int n = 1; n <= 500; ++n) {
            std::vector<std::unique_ptr<TVLGraphic>> objects;
            auto text = std::make_unique<TVLLabel>(nullptr);
            text->Caption = QStringLiteral("라벨 %1").arg(n);
            // The text fills the lower half of the label, the rectangle fills the upper half inset
            // by 0.2 mm, and the ellipse is an h / 3 square in the top-left corner.
            text->SetObjectBounds(0.5L, h / 2, w - 1, h / 2 - 0.5L);
            text->LayerTag = 10001;
            objects.push_back(std::move(text));
            objects.push_back(BenchShape(otRect, 0xE0F0FF, 0.2L, 0.2L, w - 0.4L, h / 2 - 0.4L));
            objects.push_back(BenchShape(otEllipse, 0x80C0FF, 0.5L, 0.5L, h / 3, h / 3));
            std::vector<const TVLGraphic*> list;
            for (const auto& o : objects) list.push_back(o.get());
            designer.LabelDesigns().PutObjects(n, list);
        }
    }
    // The global message-box pointer is cleared before the members are destroyed, so it never
    // points at the destroyed boxes.
    ~BigSheet() { platform::setMessageBoxes(nullptr); }

    // Members are destroyed in reverse order, so the designer goes first and the temporary folder
    // it uses is removed last.
    QTemporaryDir temp;
    platform::RecordingMessageBoxes boxes;
    setup::MainSettings settings;
    TVLDesigner designer;
};

// processEvents lets the pending show and paint events run. grab then renders the viewport, and
// keeping its cache key stops the work from being optimized away.
void PaintPreview(TVLPPreview& preview) {
    QApplication::processEvents();
    const QPixmap painted = preview.viewport()->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
}

// A new window is built in each pass, so the time covers construction, preparation, showing and
// the first paint. The counter keeps the object count of the last pass's page.
void BM_PreviewWindowFirstPage(benchmark::State& state) {
    BigSheet big;
    std::size_t recorded = 0;
    for (auto _ : state) {
        app::TfrmPrPreview window(big.settings, big.designer);
        window.resize(1280, 900);
        if (!app::PreparePrintPreview(window, big.settings, big.designer))
            state.SkipWithError("nothing rendered");
        window.show();
        PaintPreview(window.Preview());
        recorded = window.Preview().CurrentPage()->Objects.size();
    }
    state.counters["objects"] = static_cast<double>(recorded);
}
BENCHMARK(BM_PreviewWindowFirstPage)->Unit(benchmark::kMillisecond);

// The window is built and painted once outside the loop, so only the zoom step and its repaint are
// timed. Alternating in and out keeps the zoom moving between two levels instead of drifting to a
// limit.
void BM_PreviewWindowZoomStep(benchmark::State& state) {
    BigSheet big;
    app::TfrmPrPreview window(big.settings, big.designer);
    window.resize(1280, 900);
    if (!app::PreparePrintPreview(window, big.settings, big.designer))
        state.SkipWithError("nothing rendered");
    window.show();
    TVLPPreview& preview = window.Preview();
    PaintPreview(preview);
    bool in = true;
    for (auto _ : state) {
        if (in)
            preview.ZoomIn();
        else
            preview.ZoomOut();
        in = !in;
        PaintPreview(preview);
    }
}
BENCHMARK(BM_PreviewWindowZoomStep)->Unit(benchmark::kMillisecond);

} // namespace
