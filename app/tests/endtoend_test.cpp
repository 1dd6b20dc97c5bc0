// The designer as a user starts it: the real program on an X server of its own (Xvfb on a display
// no other run can take, see e2e/own_display.sh) opens a design given on its command line, is driven
// by the keys and menus, saves under a new name through File > Save As, and ends on Alt+X.
#include "app/container.h"
#include "app/tests/appfixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace apptest;

namespace {

// A run waits for several windows in turn, each within the script's bound.
constexpr int kRunPatienceMs = 3 * testsupport::kPatienceMs;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd", "python3", "openbox"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(work.isValid());
        bytes = HexFile(SourcePath(QStringLiteral("files/tests/data/two_by_two.dgo.hex")));
        ASSERT_TRUE(WriteAll(design, bytes));
    }

    // Runs one of the scripts of app/tests/e2e on the design; true when it ended well. The script's
    // third argument is the new name, or the file given.
    void Run(const char* script, const QString& third = QString()) {
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("bash"),
                  {SourcePath(QStringLiteral("app/tests/e2e/own_display.sh")), QStringLiteral("1280x900x24"),
                   QStringLiteral("bash"),
                   SourcePath(QStringLiteral("app/tests/e2e/") + QString::fromLatin1(script)),
                   QStringLiteral(ORAVIX_BIN_DIR "/oravix"), design, third.isEmpty() ? saved : third,
                   screenshot, work.path()});
        // The script bounds each of its waits; this bound is for the run as a whole.
        ASSERT_TRUE(testsupport::WaitForExit(run, kRunPatienceMs)) << "the run did not end";
        ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
        // The screenshot shows the window: a picture, not one colour.
        const QImage shot(screenshot);
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), QSize(1280, 900));
        EXPECT_NE(shot.pixel(10, 10), shot.pixel(700, 400));
    }

    // The objects on the surface when the design is opened.
    static int ObjectsIn(const QString& path) {
        TVLDesigner designer;
        app::TSheetNames names;
        if (app::LoadDesignContainer(designer, path, names, [](std::uint16_t) { return true; }) !=
            app::TContainerLoad::kLoaded)
            return 0;
        return designer.ObjectCount();
    }

    QTemporaryDir work;
    QByteArray bytes;
    const QString design = work.filePath(QStringLiteral("two_by_two.dgo"));
    const QString saved = work.filePath(QStringLiteral("saved as.dgo"));
    const QString screenshot = work.filePath(QStringLiteral("screen.png"));
};

TEST_F(EndToEnd, TheProgramOpensADesignAndSavesItUnderANewName) {
    ASSERT_NO_FATAL_FAILURE(Run("run_designer.sh"));
    EXPECT_EQ(ReadAll(saved), bytes);
}

// A design opened from the file manager while the designer runs: the later start hands it over and
// ends, the running designer opens it (a version-5 design here), and says so when a file handed
// over is no design (see run_handover.sh).
TEST_F(EndToEnd, ALaterStartHandsItsDesignToTheRunningProgram) {
    const QString five = work.filePath(QStringLiteral("from the file manager.dgo"));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("files/tests/data/version5.dgn")), five));
    ASSERT_NO_FATAL_FAILURE(Run("run_handover.sh", five));
}

// The keys and the Edit menu agree: copy, paste from the menu and by key, delete, undo from the menu
// and by key, each with nothing selected before (see run_keys.sh).
TEST_F(EndToEnd, TheEditKeysAndTheEditMenuAgree) {
    const int objects = ObjectsIn(design);
    ASSERT_GT(objects, 0);
    ASSERT_NO_FATAL_FAILURE(Run("run_keys.sh"));
    EXPECT_EQ(ObjectsIn(saved), 3 * objects);
}

// Under a window manager the dialog's and the question's buttons act on a click at their drawn
// centres (see run_dialog_clicks.sh): the design comes back with one postal barcode more.
TEST_F(EndToEnd, DialogButtonsActWhereTheyAreDrawnUnderAWindowManager) {
    const int objects = ObjectsIn(design);
    ASSERT_GT(objects, 0);
    ASSERT_NO_FATAL_FAILURE(Run("run_dialog_clicks.sh"));
    EXPECT_EQ(ObjectsIn(saved), objects + 1);
}

} // namespace
