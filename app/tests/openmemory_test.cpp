// What opening a large design takes in memory. Each open runs in a child process of its own, so no
// other test's freed memory hides or adds to what it takes; the child prints what it measured.
#include "app/container.h"
#include "designer/designer.h"
#include "testsupport/childtask.h"
#include "testsupport/largedesign.h"
#include "testsupport/peakmemory.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The child: opens args[0] onto a designer whose label files go to args[1] and prints the most the
// open took above what the process held before it, and what the open design holds after it, in
// KiB. Exit code 0 when it opened and could measure.
ORAVIX_CHILD_TASK(OpenLargeDesign) {
    if (args.size() != 2) return 2;
    TVLDesigner designer;
    designer.TempFolder = args[1];
    // The program's start freed memory the open would reuse unseen.
    if (!testsupport::StartMeasuringPeak()) return 4;
    const long before = testsupport::ResidentKb();
    app::TSheetNames names;
    QString error;
    if (app::LoadDesignContainer(designer, args[0], names, {}, &error) != app::TContainerLoad::kLoaded) {
        std::printf("%s\n", qPrintable(error));
        return 3;
    }
    const long peak = testsupport::PeakResidentKb();
    const long held = testsupport::HeldKb();
    if (peak < before) return 4;
    std::printf("peak %ld held %ld\n", peak - before, held - before);
    return 0;
}

struct TOpenMemory {
    qint64 PeakKb = -1;
    qint64 HeldKb = -1;
    qint64 FileKb = 0;
};

TOpenMemory OpenInAChild(const QTemporaryDir& dir, testsupport::TLargeContent content,
                         testsupport::TLargeLayout layout) {
    const QString path = dir.filePath(QStringLiteral("large.dgo"));
    const QString labels = dir.filePath(QStringLiteral("labels")) + QLatin1Char('/');
    QDir().mkpath(labels);
    TOpenMemory memory;
    if (!testsupport::WriteLargeDesign(path, content, layout, 10000000)) return memory;
    memory.FileKb = QFileInfo(path).size() / 1024;
    const testsupport::ChildRun run = testsupport::RunChildTask("OpenLargeDesign", {path, labels});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("peak (\\d+) held (\\d+)")).match(run.Output);
    if (run.ExitCode == 0 && m.hasMatch()) {
        memory.PeakKb = m.captured(1).toLongLong();
        memory.HeldKb = m.captured(2).toLongLong();
    }
    return memory;
}

// A design linked to a data file is one stream of objects, all on the surface at once, where each
// takes several times its record. The open holds them once: what it takes beyond the open design
// stays below what the design itself holds.
TEST(OpenMemory, ASingleStreamsObjectsAreNeverHeldTwice) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory back, so the peak says nothing here";
#endif
    QTemporaryDir dir;
    const TOpenMemory memory =
        OpenInAChild(dir, testsupport::TLargeContent::kObjects, testsupport::TLargeLayout::kSingleStream);
    ASSERT_GT(memory.PeakKb, 0) << "the child could not open or measure the design";
    EXPECT_LT(memory.PeakKb - memory.HeldKb, memory.HeldKb)
        << "peak " << memory.PeakKb << " KiB, held " << memory.HeldKb << " KiB, file " << memory.FileKb
        << " KiB";
}

// A design of labels of their own keeps only the shown label on the surface, and its labels' bytes
// are read from the file once, each where it lies: its open takes at most twice the file, whether
// the labels hold many small objects or a large picture each.
TEST(OpenMemory, ADesignOfLabelsTakesAtMostTwiceItsFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory back, so the peak says nothing here";
#endif
    for (const testsupport::TLargeContent content :
         {testsupport::TLargeContent::kObjects, testsupport::TLargeContent::kPictures}) {
        SCOPED_TRACE(content == testsupport::TLargeContent::kObjects ? "objects" : "pictures");
        QTemporaryDir dir;
        const TOpenMemory memory = OpenInAChild(dir, content, testsupport::TLargeLayout::kLabels);
        ASSERT_GT(memory.PeakKb, 0) << "the child could not open or measure the design";
        EXPECT_LE(memory.PeakKb, 2 * memory.FileKb)
            << "peak " << memory.PeakKb << " KiB, file " << memory.FileKb << " KiB";
    }
}

} // namespace
