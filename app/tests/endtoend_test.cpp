// The designer as a user starts it: the real program on an X server of its own (Xvfb on a display
// no other run can take, see e2e/own_display.sh) opens a design given on its command line, is driven
// by the keys and menus, saves under a new name through File > Save As, and ends on Alt+X.
#include "app/container.h"
#include "app/tests/appfixture.h"
#include "designer/labeldesigns.h"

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

    static bool Load(TVLDesigner& designer, const QString& path, app::TSheetNames& names) {
        return app::LoadDesignContainer(designer, path, names, [](std::uint16_t) { return true; }) ==
               app::TContainerLoad::kLoaded;
    }

    // The objects on the surface when the design is opened.
    static int ObjectsIn(const QString& path) {
        TVLDesigner designer;
        app::TSheetNames names;
        return Load(designer, path, names) ? designer.ObjectCount() : 0;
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

// A settings file that cannot be read whole: one notice, the defaults for the run, and the file kept
// byte for byte (see kept_settings.sh).
TEST_F(EndToEnd, ASettingsFileTooLargeToReadIsToldOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(Run("kept_settings.sh"));
}

// A design opened from the file manager while the designer runs: the later start hands it over and
// ends, the running designer opens it (a version-5 design here), and says so when a file handed
// over is no design or a named pipe; a pipe on the command line is said so too (see run_handover.sh).
TEST_F(EndToEnd, ALaterStartHandsItsDesignToTheRunningProgram) {
    const QString five = work.filePath(QStringLiteral("from the file manager.dgo"));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("files/tests/data/version5.dgn")), five));
    ASSERT_NO_FATAL_FAILURE(Run("run_handover.sh", five));
}

// Three starts at the same instant on one display, each given a design, again and again (see
// three_starts.sh): one window, which opens all three designs.
TEST_F(EndToEnd, ThreeStartsAtOneInstantOpenOneWindowWithEveryDesign) {
    constexpr int kRuns = 10;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"),
              {SourcePath(QStringLiteral("app/tests/e2e/own_display.sh")), QStringLiteral("1024x768x24"),
               QStringLiteral("bash"), SourcePath(QStringLiteral("app/tests/e2e/three_starts.sh")),
               QStringLiteral(ORAVIX_BIN_DIR "/oravix"), design, work.path(), QString::number(kRuns)});
    // Each of the script's waits is bounded; this bound is for the runs as a whole.
    ASSERT_TRUE(testsupport::WaitForExit(run, (kRuns + 4) * testsupport::kPatienceMs))
        << "the runs did not end";
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
}

// A save onto another design's file as a hurried user makes it, Enter after Enter (see
// run_overwrite.sh): 클립파일 저장 and Save As both ask, naming the file, and Enter keeps it byte for
// byte; a save onto a new name still writes.
TEST_F(EndToEnd, EnterOnTheQuestionKeepsAnotherDesignsFile) {
    const QString victim = work.filePath(QStringLiteral("victim.dgo"));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("designer/tests/data/render_2x8.dgo")), victim));
    const QByteArray theirs = ReadAll(victim);
    ASSERT_NO_FATAL_FAILURE(Run("run_overwrite.sh", victim));
    EXPECT_EQ(ReadAll(victim), theirs);
    EXPECT_EQ(ReadAll(work.filePath(QStringLiteral("new name.dgo"))), bytes);
    // The question was drawn: a picture, not one colour.
    const QImage question(work.filePath(QStringLiteral("question.png")));
    ASSERT_FALSE(question.isNull());
    EXPECT_NE(question.pixel(2, 2), question.pixel(question.width() / 2, question.height() - 20));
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

// Two programs of one user started at the same instant on two desktops, again and again, and later
// programs ended by SIGKILL (see two_desktops.sh): one decision gives the Temp folder to one program,
// and no program's label files are lost or mixed with the other's.
TEST_F(EndToEnd, TwoDesktopsStartedTogetherNeverShareTheTempFolder) {
    constexpr int kRuns = 20;
    // Design B: design A with label 1's design moved to label 3.
    const QString other = work.filePath(QStringLiteral("label three.dgo"));
    {
        TVLDesigner designer;
        app::TSheetNames names;
        ASSERT_TRUE(Load(designer, design, names));
        ASSERT_TRUE(designer.LabelHasContent(0));
        ASSERT_TRUE(designer.LabelHasContent(1));
        ASSERT_TRUE(designer.LabelDesigns().CopyDesign(1, 3, false, true).Ok);
        ASSERT_TRUE(app::SaveDesignContainer(designer, names, {}, other, QStringLiteral("7.0")));
    }
    {
        TVLDesigner designer;
        app::TSheetNames names;
        ASSERT_TRUE(Load(designer, other, names));
        ASSERT_FALSE(designer.LabelHasContent(1));
        ASSERT_TRUE(designer.LabelHasContent(3));
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"),
              {SourcePath(QStringLiteral("app/tests/e2e/own_display.sh")), QStringLiteral("1024x768x24"),
               QStringLiteral("bash"), SourcePath(QStringLiteral("app/tests/e2e/two_desktops.sh")),
               QStringLiteral(ORAVIX_BIN_DIR "/oravix"), design, QStringLiteral("00_000.$$$ 00_001.$$$"),
               other, QStringLiteral("00_000.$$$ 00_003.$$$"), work.path(), QString::number(kRuns)});
    // Each of the script's waits is bounded; this bound is for the runs as a whole.
    ASSERT_TRUE(testsupport::WaitForExit(run, (kRuns + 4) * testsupport::kPatienceMs))
        << "the runs did not end";
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
}

// Two designers on two desktops save one design in turn (see two_saves.sh): the second save finds
// the first's, asks before replacing it, and Enter keeps the first's; 예 then replaces it.
TEST_F(EndToEnd, TheSecondOfTwoProgramsSavingOneDesignAsksFirst) {
    const int objects = ObjectsIn(design);
    ASSERT_GT(objects, 0);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"),
              {SourcePath(QStringLiteral("app/tests/e2e/own_display.sh")), QStringLiteral("1024x768x24"),
               QStringLiteral("bash"), SourcePath(QStringLiteral("app/tests/e2e/two_saves.sh")),
               QStringLiteral(ORAVIX_BIN_DIR "/oravix"), design, work.path()});
    ASSERT_TRUE(testsupport::WaitForExit(run, kRunPatienceMs)) << "the run did not end";
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    EXPECT_EQ(ObjectsIn(work.filePath(QStringLiteral("first saved"))), 2 * objects);
    EXPECT_LT(ObjectsIn(design), objects);
}

} // namespace
