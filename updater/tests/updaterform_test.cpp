/*
 * Drives the update form as the program would: built from its arguments, given ResolveFolders,
 * shown with FormShow, ticked by calling tmrCheckerTimer by hand, then closed with btnCloseClick.
 * The fixture keeps settings in the temporary root, writes the home folder to the registry, puts a
 * recording launcher in place and places a designer file in that home folder, so the tests can
 * read the boxes' texts and the programs started. Each test queues entries with the fixture's
 * helper and then checks the shown texts, the list's keys, what is left in Temp and what was
 * launched. The lock tests show that a held updater lock keeps the timer waiting, while a lock
 * that cannot be written ends the run after one tick.
 */
#include "platform/filefault.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "testsupport/lockholder.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"
#include "updater/updaterform.h"
#include "updaterfixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cerrno>

using testsupport::ReadTestFile;
using testsupport::WriteTestFile;

namespace {

class UpdaterForm : public UpdaterFixture {
protected:
    void SetUp() override {
        UpdaterFixture::SetUp();
        // Kept in a member so the variable lasts the whole test, and set before the Registry below
        // is opened.
        settings = std::make_unique<testsupport::ScopedEnv>("ORAVIX_SETTINGS_DIR",
                                                            QFile::encodeName(root.filePath("settings")));
        platform::Registry registry(platform::Hive::kCurrentUser);
        ASSERT_TRUE(registry.openKey(common::kSettingsKey, true));
        // The form is expected to pass this HomePath to ResolveFolders; run checks that it gets
        // exactly folders.Home.
        ASSERT_TRUE(registry.writeString("HomePath", folders.Home));
        // TearDown puts nullptr back so that nothing uses this member after the test has destroyed
        // it.
        platform::setLauncher(&launcher);
        // The program that every relaunch below is expected to start.
        ASSERT_TRUE(WriteTestFile(folders.Home + "oravix", "designer"));
        ASSERT_TRUE(WriteTestFile(folders.Home + "$.$$$", ""));
    }
    void TearDown() override { platform::setLauncher(nullptr); }

    // Runs the form as the program does: shown, one timer tick, the close button.
    void run(const QStringList& arguments, bool expectApplied) {
        // When expectApplied is false only FormShow is checked and the function returns before any
        // tick.
        TfrmUpdate form(arguments);
        form.ResolveFolders = [&](const QString& homePath) {
            EXPECT_EQ(homePath, folders.Home);
            return folders;
        };
        // The title line says nothing until the queue is applied (no sample-code hint of another window).
        EXPECT_EQ(form.lblTitle->text(), QString());
        // FormShow returns whether the arguments were accepted, and the timer must be running
        // exactly in that case.
        const bool accepted = form.FormShow();
        EXPECT_EQ(accepted, expectApplied);
        EXPECT_EQ(form.tmrChecker->isActive(), accepted);
        if (!accepted) return;
        EXPECT_EQ(form.tmrChecker->interval(), 1000);
        // With no other updater holding the lock, one tick applies the whole list and stops the
        // timer.
        form.tmrCheckerTimer();
        EXPECT_EQ(form.lblTitle->text(),
                  QString::fromUtf8("Update된 프로그램 실행환경을 적용하고 있습니다."));
        EXPECT_FALSE(form.tmrChecker->isActive());
        EXPECT_TRUE(form.btnClose->isEnabled());
        // Closing ends the run; ASecondUpdaterWaitsForTheFirst relies on this to release the
        // updater lock.
        form.btnCloseClick();
    }

    QStringList texts() const {
        QStringList all;
        // Texts in the order the boxes were shown, so a test can compare the whole sequence.
        for (const auto& shown : boxes.boxes.shown) all << shown.text;
        return all;
    }

    std::unique_ptr<testsupport::ScopedEnv> settings;
    platform::ScopedRecordingBoxes boxes;
    platform::RecordingLauncher launcher;
};

// The first box of every run that applies a list.
const QString Start = QString::fromUtf8("프로그램의 업데이트를 시작합니다.");
// The last box when every entry was installed.
const QString Done = QString::fromUtf8("프로그램의 업데이트가 정상적으로 이루어졌습니다.");

TEST_F(UpdaterForm, Arguments) {
    const struct {
        QStringList arguments;
        bool applies;
        bool relaunches;
        const char* message; // of a refusal
    } cases[] = {
        {{}, false, false, "Oravix의 Update를 위한 프로그램입니다.\r\n단독으로 실행될 수 없습니다."},
        {{"x"}, false, false, "Oravix의 Update를 위한 프로그램입니다.\r\n정상적으로 실행되지 않았습니다."},
        {{"/rewexlun"},
         false,
         false,
         "Oravix의 Update를 위한 프로그램입니다.\r\n정상적으로 실행되지 않았습니다."},
        {{"x", " /wexlun^"},
         false,
         false,
         "Oravix의 Update를 위한 프로그램입니다.\r\n정상적으로 실행되지 않았습니다."},
        {{" /wexlun^"}, true, false, nullptr},
        {{"/wexlun^"}, true, false, nullptr},
        {{" /Rewexlun^"}, true, true, nullptr},
        {{"/Rewexlun^", "more"}, true, true, nullptr},
    };
    // Accepted only when the first argument is the wexlun^ switch, with or without a leading
    // space; a capital R in front also asks for a relaunch, and arguments after it are ignored. A
    // missing caret, a lowercase r or anything before the switch is refused with the second text,
    // and no arguments at all with the first.
    for (const auto& c : cases) {
        const std::string label = c.arguments.join('|').toStdString();
        boxes.boxes.shown.clear();
        launcher.started.clear();
        // Queued again on each pass: an applied pass leaves PG_CNT at 0, and removing CDCode.ini
        // from Base makes the read below prove this pass's copy.
        queue(1, "CDCode.ini", "VLBaseDir", "catalogue");
        // A work file that an applied run cleans from Temp but that a refusal must leave in place.
        ASSERT_TRUE(WriteTestFile(folders.Temp + "00_001.$$$", "x"));
        QFile::remove(folders.Base + "CDCode.ini");

        run(c.arguments, c.applies);
        if (!c.applies) {
            EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.message)}) << label;
            EXPECT_EQ(queued("PG_CNT"), "1") << label; // nothing touched
            EXPECT_TRUE(QFile::exists(folders.Temp + "00_001.$$$")) << label;
            EXPECT_TRUE(launcher.started.empty()) << label;
            continue;
        }
        EXPECT_EQ(texts(), (QStringList{Start, Done})) << label;
        EXPECT_EQ(ReadTestFile(folders.Base + "CDCode.ini"), "catalogue") << label;
        // The count drops to 0 once the single entry is installed.
        EXPECT_EQ(queued("PG_CNT"), "0") << label;
        // The folder's lock file stays for the next claim.
        EXPECT_EQ(QDir(folders.Temp).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"$.$$$", ".oravix-owner.lock"}))
            << label;
        if (c.relaunches) {
            ASSERT_EQ(launcher.started.size(), 1u) << label;
            // The relaunch starts the designer from Home with the single argument wex, running in
            // Home.
            EXPECT_EQ(launcher.started[0].program, folders.Home + "oravix");
            EXPECT_EQ(launcher.started[0].arguments, QStringList{"wex"});
            EXPECT_EQ(launcher.started[0].workingFolder, folders.Home);
        } else {
            EXPECT_TRUE(launcher.started.empty()) << label;
        }
    }
}

TEST_F(UpdaterForm, AnEmptyListStillBringsTheDesignerBack) {
    // A list whose count is 0: nothing to apply, yet the R switch still relaunches the designer.
    platform::IniFile(queuePath()).writeString("UPDATE", "PG_CNT", "0");
    ASSERT_TRUE(WriteTestFile(folders.Temp + "00_001.$$$", "x"));
    run({" /Rewexlun^"}, true);
    EXPECT_EQ(texts(), (QStringList{Start, QString::fromUtf8("Update할 내용이 없습니다.")}));
    EXPECT_TRUE(QFile::exists(folders.Temp + "00_001.$$$")); // nothing applied: nothing cleaned
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].arguments, QStringList{"wex"});
}

TEST_F(UpdaterForm, AFailedCopyIsNotReportedAsSuccess) {
    // A folder named blocked in Home makes the copy of the entry aimed at VLHomeDir fail.
    QDir().mkpath(folders.Home + "blocked");
    queue(1, "blocked", "VLHomeDir", "x");
    queue(2, "fine.ini", "VLBaseDir", "fine");
    // A null content skips writing the file to Temp, so the entry names a file that is not there.
    queue(3, "gone.ini", "VLBaseDir", QByteArray()); // its file never arrived
    ASSERT_TRUE(WriteTestFile(folders.Temp + "00_001.$$$", "x"));
    run({" /wexlun^"}, true);
    // One box lists each failed entry with its own reason, in queue order; fine.ini was installed
    // and is not named.
    EXPECT_EQ(texts(),
              (QStringList{Start, QString::fromUtf8("다음 파일을 업데이트하지 못했습니다.\r\n"
                                                    "blocked - 파일을 복사하지 못했습니다.\r\n"
                                                    "gone.ini - 받은 파일이 Temp 폴더에 없습니다.")}));
    // After the close the list and the Temp folder agree: the entry kept is the file kept.
    const common::TUpdateQueue left = common::ReadUpdateQueue(platform::IniFile(queuePath()));
    QStringList listed;
    // Entries with an empty Name are skipped, so only the entries still waiting are compared.
    for (const common::TUpdateQueueEntry& entry : left.entries)
        if (!entry.Name.isEmpty()) listed << entry.Name;
    EXPECT_EQ(listed, QStringList{"blocked"});
    EXPECT_EQ(QDir(folders.Temp).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"$.$$$", ".oravix-owner.lock", "blocked"}));
    EXPECT_EQ(ReadTestFile(folders.Temp + "blocked"), "x");
}

// Only one updater applies the list at a time: a second one waits, saying so, until the first ends.
TEST_F(UpdaterForm, ASecondUpdaterWaitsForTheFirst) {
    queue(1, "fine.ini", "VLBaseDir", "fine");
    TfrmUpdate form({" /wexlun^"});
    form.ResolveFolders = [&](const QString&) { return folders; };
    ASSERT_TRUE(form.FormShow());
    {
        // The claim is held only inside this block; two ticks while it is held apply nothing, keep
        // the timer running and show the wait text just once.
        const platform::TLockClaim first = updater::ClaimUpdaterRun(folders);
        ASSERT_TRUE(first);
        EXPECT_FALSE(updater::ClaimUpdaterRun(folders));
        form.tmrCheckerTimer();
        form.tmrCheckerTimer();
        EXPECT_TRUE(form.tmrChecker->isActive());
        EXPECT_EQ(queued("PG_1_NAME"), "fine.ini");
        EXPECT_FALSE(QFile::exists(folders.Base + "fine.ini"));
        EXPECT_EQ(
            form.memUpdate->toPlainText().count(QString::fromUtf8("다른 업데이트 프로그램이 실행 중입니다.")),
            1);
    }
    // The claim has been released at the end of the block, so this tick applies the list.
    form.tmrCheckerTimer();
    EXPECT_FALSE(form.tmrChecker->isActive());
    EXPECT_EQ(ReadTestFile(folders.Base + "fine.ini"), "fine");
    EXPECT_EQ(texts(), (QStringList{Start, Done}));
    form.btnCloseClick();
    EXPECT_TRUE(updater::ClaimUpdaterRun(folders)); // the lock ends with the run
}

// A lock an updater left behind, empty, written on another host or held by one that was killed,
// never stops the next: the list is applied at the first tick.
TEST_F(UpdaterForm, AnUpdaterLockLeftBehindIsTakenAtOnce) {
    // The updater lock sits in the data folder, apart from the Temp folder's own lock.
    const QString lock = folders.Base + ".oravix-update.lock";
    const struct {
        const char* what;
        QByteArray content;
        bool killedHolder;
    } cases[] = {
        {"empty", {}, false},
        {"another host's", "4242\nOra Vix Update\nanother-host\n", false},
        {"a killed updater's", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.boxes.shown.clear();
        QFile::remove(folders.Base + "CDCode.ini");
        queue(1, "CDCode.ini", "VLBaseDir", "catalogue");
        ASSERT_TRUE(WriteTestFile(lock, c.content));
        // The holder takes the lock in a process that is then killed, so the file stays behind
        // with no live owner.
        if (c.killedHolder) {
            testsupport::LockHolder updater(lock);
            ASSERT_TRUE(updater.Holding());
            ASSERT_TRUE(updater.Kill());
        }
        run({" /wexlun^"}, true);
        EXPECT_EQ(texts(), (QStringList{Start, Done}));
        EXPECT_EQ(ReadTestFile(folders.Base + "CDCode.ini"), "catalogue");
        EXPECT_EQ(queued("PG_CNT"), "0");
    }
}

// A data folder where the updater's lock cannot be had, having no inode left or being read-only, is
// not another updater: the cause is told once, the list stays as it is, and the updater ends,
// bringing the designer back, instead of waiting tick by tick.
TEST_F(UpdaterForm, ALockThatCannotBeHadIsToldOnceAndTheUpdaterEnds) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "no inode left");
        // A tmpfs with 64 inodes; the test is skipped where it cannot be mounted.
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        // Only the data folders move onto the small disk; Home stays the fixture's, which is why
        // the relaunch below expects folders.Home.
        updater::UpdaterFolders onDisk = folders;
        onDisk.Base = disk.Path() + "/data/";
        onDisk.Temp = onDisk.Base + "Temp/";
        onDisk.Template = onDisk.Base + "Template/";
        onDisk.Help = onDisk.Base + "Help/";
        for (const QString& folder : {onDisk.Temp, onDisk.Template, onDisk.Help})
            ASSERT_TRUE(QDir().mkpath(folder));
        const QString list = onDisk.Base + QString::fromLatin1(common::kUpdateQueueFileName);
        {
            platform::IniFile ini(list);
            ASSERT_TRUE(common::WriteUpdateQueueEntry(ini, {1, "CDCode.ini", "PG/x.zip", "VLBaseDir", {}}));
        }
        ASSERT_TRUE(WriteTestFile(onDisk.Temp + "CDCode.ini", "catalogue"));
        const QByteArray listBefore = ReadTestFile(list);
        // Done after the list and the Temp file are written, so that only the lock's creation
        // meets the fault.
        ASSERT_TRUE(readOnly ? disk.MakeReadOnly() : disk.FillInodes());
        boxes.boxes.shown.clear();
        launcher.started.clear();

        TfrmUpdate form({" /Rewexlun^"});
        form.ResolveFolders = [&](const QString&) { return onDisk; };
        ASSERT_TRUE(form.FormShow());
        form.tmrCheckerTimer();
        EXPECT_FALSE(form.lblTitle->text().contains(QStringLiteral("7392")));
        EXPECT_FALSE(form.tmrChecker->isActive());
        // The expected cause is built from the same helpers, with EROFS for a read-only disk and
        // ENOSPC when no inode is left.
        const QString cause = platform::CannotWriteFileText(
            onDisk.Base + ".oravix-update.lock", platform::FileFaultText(readOnly ? EROFS : ENOSPC));
        EXPECT_EQ(texts(), QStringList{updater::UpdaterCannotRunText(cause)});
        EXPECT_FALSE(form.memUpdate->toPlainText().contains(QString::fromUtf8("다른 업데이트 프로그램")));
        EXPECT_FALSE(form.Updated);
        // The list must stay byte for byte as it was before the run.
        EXPECT_EQ(ReadTestFile(list), listBefore);
        EXPECT_EQ(ReadTestFile(onDisk.Temp + "CDCode.ini"), "catalogue");
        EXPECT_FALSE(QFile::exists(onDisk.Base + "CDCode.ini"));
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0].program, folders.Home + "oravix");
    }
}

} // namespace
