// The designer as a user starts it: the real program on an X server of its own (Xvfb) opens a
// design given on its command line, saves it under a new name through File > Save As, and ends on
// Alt+X; the saved file must be the opened one, byte for byte.
#include "app/tests/appfixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace apptest;

namespace {

TEST(EndToEnd, TheProgramOpensADesignAndSavesItUnderANewName) {
    for (const char* tool : {"xvfb-run", "xdotool", "xwd", "python3"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString design = work.filePath(QStringLiteral("two_by_two.dgo"));
    const QByteArray bytes = HexFile(SourcePath(QStringLiteral("files/tests/data/two_by_two.dgo.hex")));
    ASSERT_TRUE(WriteAll(design, bytes));
    const QString saved = work.filePath(QStringLiteral("saved as.dgo"));
    const QString screenshot = work.filePath(QStringLiteral("screen.png"));

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x900x24"),
               QStringLiteral("bash"), SourcePath(QStringLiteral("app/tests/e2e/run_designer.sh")),
               QStringLiteral(ORAVIX_BIN_DIR "/oravix"), design, saved, screenshot, work.path()});
    ASSERT_TRUE(run.waitForFinished(180000)) << "the run did not end";
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    EXPECT_EQ(ReadAll(saved), bytes);
    // The screenshot shows the window: a picture, not one colour.
    const QImage shot(screenshot);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(1280, 900));
    EXPECT_NE(shot.pixel(10, 10), shot.pixel(700, 400));
}

} // namespace
