// The designer program: start-up to the first painted main window (no update check), and opening,
// then saving, a design of 500 labels with 20 objects each through the ".dgo" container.
#include "app/container.h"
#include "app/designstore.h"
#include "app/filechooser.h"
#include "app/mainwindow.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "files/labelfiles.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The shipped data lies beside the programs in the build folder.
QString Shipped(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

void StartUpToFirstPaint(benchmark::State& state) {
    QTemporaryDir root;
    qputenv("ORAVIX_SETTINGS_DIR", root.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("ORAVIX_DOCUMENTS_DIR", root.filePath(QStringLiteral("docs")).toUtf8());
    const QString data = root.filePath(QStringLiteral("docs/Velmora/Oravix/"));
    QDir().mkpath(data + QStringLiteral("Temp"));
    for (const char* name : {"CDCode.ini", "InfoORX_Kor.ini"})
        QFile::copy(Shipped(name), data + QString::fromLatin1(name));
    setup::MainSettings settings;
    settings.CDDir = data;
    settings.CDTempDir = data + QStringLiteral("Temp/");
    settings.BaseDir = QCoreApplication::applicationDirPath() + QStringLiteral("/");
    settings.DesignDir = root.filePath(QStringLiteral("design/"));
    app::TScriptedFileChooser files;
    for (auto _ : state) {
        app::TfrmMain window(settings, files);
        window.resize(1280, 900);
        window.show();
        QApplication::processEvents();
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

// A 20 x 25 sheet whose every label holds 20 rectangles.
struct BigDesign {
    BigDesign() {
        designer.resize(800, 600);
        designer.TempFolder = temp.path() + QStringLiteral("/");
        designer.ForcedDesignKind = 3;
        designer.SetDesignKind(3);
        designer.MultiLabel = true;
        TVLSheetInfo sheet;
        sheet.LabelName = QStringLiteral("BENCH");
        sheet.LabelRows = 20;
        sheet.LabelCols = 25;
        sheet.LeftMargin = sheet.RightMargin = sheet.TopMargin = sheet.BottomMargin = 0;
        sheet.DistRows = 0;
        designer.SetSheetInfo(sheet);
        app::ShowSheetLabel(designer, 0);
        for (int i = 0; i < 20; ++i) {
            TVLGraphic* o = designer.AdoptObject(designer.CreateObject(otRect));
            o->SetObjectBounds(designer.Sheet().Left() + i * 0.4L, designer.Sheet().Top() + i * 0.3L, 3, 2);
            o->SetVisible(true);
        }
        SaveLabelTempFiles(designer);
        TDesignerLabelFiles store(designer);
        for (int label = 2; label <= 500; ++label) files::CopyLabelContent(store, 1, label, true);
        path = temp.filePath(QStringLiteral("big.dgo"));
        app::SaveDesignContainer(designer, names, {}, path, QStringLiteral("7.0.0.1"));
    }
    QTemporaryDir temp;
    TVLDesigner designer;
    app::TSheetNames names{QStringLiteral("BENCH"), QStringLiteral("bench"), QStringLiteral("BENCH")};
    QString path;
};

void OpenDesignOf500Labels(benchmark::State& state) {
    BigDesign big;
    TVLDesigner other;
    other.resize(800, 600);
    QTemporaryDir temp;
    other.TempFolder = temp.path() + QStringLiteral("/");
    other.ForcedDesignKind = 3;
    app::TSheetNames names;
    for (auto _ : state) {
        if (app::LoadDesignContainer(other, big.path, names, {}) != app::TContainerLoad::kLoaded)
            state.SkipWithError("the design did not load");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(big.path).size());
}
BENCHMARK(OpenDesignOf500Labels)->Unit(benchmark::kMillisecond);

void SaveDesignOf500Labels(benchmark::State& state) {
    BigDesign big;
    const QString target = big.temp.filePath(QStringLiteral("saved.dgo"));
    for (auto _ : state) {
        big.designer.SetModified(true);
        if (!app::SaveDesignContainer(big.designer, big.names, {}, target, QStringLiteral("7.0.0.1")))
            state.SkipWithError("the design was not saved");
    }
}
BENCHMARK(SaveDesignOf500Labels)->Unit(benchmark::kMillisecond);

} // namespace
