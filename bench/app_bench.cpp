// The designer program: opening, then saving, a design of 500 labels with 20 objects each through
// the ".dgo" container. The start-up of the whole program is measured by bench/peer_startup.py.
#include "app/container.h"
#include "app/designstore.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "files/labelfiles.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A 20 x 25 sheet whose every label holds 20 rectangles.
struct BigDesign {
    // Builds the kind-3, multi-label design once per benchmark. Twenty rectangles are placed on
    // the shown label, each offset by 0.4 and 0.3 from the previous one. That label is then copied
    // to labels 2..500, and the whole design is saved as big.dgo.
    BigDesign() {
        designer.resize(800, 600);
        // The Temp folder path ends with a slash, as TTempFolderClaim gives its own folders.
        designer.TempFolder = temp.path() + QStringLiteral("/");
        designer.ForcedDesignKind = 3;
        designer.SetDesignKind(3);
        designer.MultiLabel = true;
        TVLSheetInfo sheet;
        sheet.LabelName = QStringLiteral("BENCH");
        sheet.LabelRows = 20;
        sheet.LabelCols = 25;
        // Zero margins and gaps: the 20 x 25 sheet holds the 500 labels.
        sheet.LeftMargin = sheet.RightMargin = sheet.TopMargin = sheet.BottomMargin = 0;
        sheet.DistRows = 0;
        designer.SetSheetInfo(sheet);
        app::ShowSheetLabel(designer, 0);
        for (int i = 0; i < 20; ++i) {
            TVLGraphic* o = designer.AdoptObject(designer.CreateObject(otRect));
            o->SetObjectBounds(designer.Sheet().Left() + i * 0.4L, designer.Sheet().Top() + i * 0.3L, 3, 2);
            o->SetVisible(true);
        }
        // CopyDesignTo copies label 1, so the objects on the surface are committed to the label
        // designs first.
        designer.LabelDesigns().CommitSurface();
        std::vector<int> others;
        // These are the 499 labels after the first: 2 through 500.
        for (int label = 2; label <= 500; ++label) others.push_back(label);
        designer.LabelDesigns().CopyDesignTo(1, others);
        path = temp.filePath(QStringLiteral("big.dgo"));
        // The save happens in the constructor, so the open benchmark reads a file that already
        // exists, and its time is kept out of the measurement.
        app::SaveDesignContainer(designer, names, {}, path, QStringLiteral("7.0.0.1"));
    }
    // temp is declared before designer, so it is built first and removed only after the designer
    // is destroyed.
    QTemporaryDir temp;
    TVLDesigner designer;
    app::TSheetNames names{QStringLiteral("BENCH"), QStringLiteral("bench"), QStringLiteral("BENCH")};
    QString path;
};

void OpenDesignOf500Labels(benchmark::State& state) {
    BigDesign big;
    // A second designer with its own Temp folder loads the file, so the designer that saved it is
    // left untouched.
    TVLDesigner other;
    other.resize(800, 600);
    QTemporaryDir temp;
    other.TempFolder = temp.path() + QStringLiteral("/");
    other.ForcedDesignKind = 3;
    app::TSheetNames names;
    for (auto _ : state) {
        // Every round loads into the same designer. A failed load marks the run as skipped, and
        // the remaining rounds still run.
        if (app::LoadDesignContainer(other, big.path, names, {}) != app::TContainerLoad::kLoaded)
            state.SkipWithError("the design did not load");
    }
    // The saved file's size in bytes is reported next to the time.
    state.counters["bytes"] = static_cast<double>(QFileInfo(big.path).size());
}
BENCHMARK(OpenDesignOf500Labels)->Unit(benchmark::kMillisecond);

void SaveDesignOf500Labels(benchmark::State& state) {
    BigDesign big;
    const QString target = big.temp.filePath(QStringLiteral("saved.dgo"));
    for (auto _ : state) {
        // Each round marks the design modified again before saving it over the same target file.
        big.designer.SetModified(true);
        if (!app::SaveDesignContainer(big.designer, big.names, {}, target, QStringLiteral("7.0.0.1")))
            state.SkipWithError("the design was not saved");
    }
}
BENCHMARK(SaveDesignOf500Labels)->Unit(benchmark::kMillisecond);

} // namespace
