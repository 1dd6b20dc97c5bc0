// The program entry with its steps replaced, the close hand-over, the splash, one designer per user
// and errors that reach the event loop.
#include "app/application.h"
#include "app/shutdown.h"
#include "app/singleinstance.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/tests/appfixture.h"
#include "common/updatequeue.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "setup/updatecheck.h"
#include "testsupport/childtask.h"
#include "testsupport/scopedenv.h"
#include "testsupport/testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <latch>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace apptest;

namespace {

// Every step of the entry recorded.
struct EntryRecord {
    bool adminChecked = false;
    bool homePathWritten = false;
    bool updateChecked = false;
    bool setupRan = false;
    bool setupChecked = false;
    std::vector<std::pair<QString, bool>> updaterStarts;
};

app::TEntrySteps RecordingSteps(EntryRecord& rec, bool otherInstance, bool updateDue, TOSVersionSet os,
                                const QString& documents) {
    app::TEntrySteps steps;
    steps.RequireAdministrator = [&rec] {
        rec.adminChecked = true;
        throw std::runtime_error("no console");
    };
    steps.RaiseRunningInstance = [otherInstance] { return otherInstance; };
    steps.WriteHomePath = [&rec](const QString&) { rec.homePathWritten = true; };
    steps.CheckForUpdates = [&rec, updateDue](const QString&) {
        rec.updateChecked = true;
        return updateDue;
    };
    steps.StartUpdater = [&rec](const QString& dataDir, bool relaunch) {
        rec.updaterStarts.emplace_back(dataDir, relaunch);
        return true;
    };
    steps.SetupEnvironment = [&rec] { rec.setupRan = true; };
    steps.SetupWhenNeeded = [&rec] { rec.setupChecked = true; };
    steps.OSVersionSet = [os] { return os; };
    steps.ProgramFolder = QStringLiteral("/opt/velmora/oravix/");
    steps.DocumentsDir = documents;
    return steps;
}

TEST(ProgramEntry, TheStepsByArgumentsUpdatesAndOtherInstances) {
    const TOSVersionSet xp = osWinNT | osWinXP;
    const TOSVersionSet nt6 = osWinNT | osWinNT6;
    struct Case {
        QStringList args;
        bool other;
        bool updateDue;
        TOSVersionSet os;
        app::TEntryOutcome outcome;
        bool checked, setup, updater;
        QString file;
    };
    const Case cases[] = {
        {{}, false, false, nt6, app::TEntryOutcome::kShowMainWindow, true, false, false, {}},
        {{}, false, true, nt6, app::TEntryOutcome::kUpdaterStarted, true, false, true, {}},
        {{}, true, true, nt6, app::TEntryOutcome::kOtherInstanceRaised, false, false, false, {}},
        {{QStringLiteral("wex")},
         false,
         true,
         xp,
         app::TEntryOutcome::kShowMainWindow,
         false,
         true,
         false,
         {}},
        {{QStringLiteral("wex")},
         false,
         false,
         nt6,
         app::TEntryOutcome::kShowMainWindow,
         false,
         false,
         false,
         {}},
        // A design's path may hold the restart letters: it is a file to open, nothing else.
        {{QStringLiteral("/home/u/newexport/a.dgo")},
         false,
         false,
         xp,
         app::TEntryOutcome::kShowMainWindow,
         false,
         false,
         false,
         QStringLiteral("/home/u/newexport/a.dgo")},
        {{QStringLiteral("/t/a.dgo"), QStringLiteral("extra")},
         false,
         false,
         nt6,
         app::TEntryOutcome::kShowMainWindow,
         false,
         false,
         false,
         QStringLiteral("/t/a.dgo")},
    };
    for (const Case& c : cases) {
        EntryRecord rec;
        const app::TEntryResult r = app::RunProgramEntry(
            c.args, RecordingSteps(rec, c.other, c.updateDue, c.os, QStringLiteral("/d")));
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_TRUE(rec.adminChecked) << what;
        EXPECT_EQ(r.Outcome, c.outcome) << what;
        EXPECT_EQ(rec.homePathWritten, !c.other) << what;
        EXPECT_EQ(rec.updateChecked, c.checked) << what;
        EXPECT_EQ(rec.setupRan, c.setup) << what;
        EXPECT_EQ(r.SetupRan, c.setup) << what;
        EXPECT_EQ(r.FileToOpen, c.file) << what;
        // Without the update check, a start with arguments still fills a data folder that lacks parts.
        EXPECT_EQ(rec.setupChecked, !c.args.isEmpty() && !c.other) << what;
        if (c.updater) {
            ASSERT_EQ(rec.updaterStarts.size(), 1u) << what;
            EXPECT_EQ(rec.updaterStarts[0].first, QStringLiteral("/d/Velmora/Oravix/"));
            EXPECT_TRUE(rec.updaterStarts[0].second); // it starts the designer again
        } else {
            EXPECT_TRUE(rec.updaterStarts.empty()) << what;
        }
    }
}

TEST(ProgramEntry, AFailingUpdateCheckAndALeftOverDownloadedDesigner) {
    TestUser user;
    EntryRecord rec;
    app::TEntrySteps steps = RecordingSteps(rec, false, false, osWinNT6, user.Documents());
    steps.CheckForUpdates = [](const QString&) -> bool { throw std::runtime_error("network"); };
    const QString stale = user.TempDir() + QString(common::kDesignerFileName);
    ASSERT_TRUE(WriteAll(stale, "an old download"));
    const app::TEntryResult r = app::RunProgramEntry({}, steps);
    EXPECT_EQ(r.Outcome, app::TEntryOutcome::kShowMainWindow);
    EXPECT_TRUE(r.StaleProgramDeleted);
    EXPECT_FALSE(QFile::exists(stale));
}

// An update is due and the updater does not start (missing, a folder in its place, not executable):
// the start says so, naming the file and the cause, and the designer starts as usual.
TEST(ProgramEntry, AnUpdaterThatDoesNotStartIsToldWithItsCause) {
    TestUser user;
    const QString updater = user.DataDir() + QString(common::kUpdaterFileName);
    const struct {
        const char* what;
        std::function<bool()> make;
        QString cause;
    } cases[] = {
        {"missing", [] { return true; }, QStringLiteral("파일이나 폴더가 없습니다.")},
        {"a folder", [&] { return QDir().mkpath(updater); }, QStringLiteral("파일이 아니라 폴더입니다.")},
        {"not executable", [&] { return WriteAll(updater, "#!/bin/sh\n"); },
         QStringLiteral("실행 권한이 없습니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(updater).removeRecursively();
        QFile::remove(updater);
        ASSERT_TRUE(c.make());
        platform::ScopedRecordingBoxes boxes;
        EntryRecord rec;
        app::TEntrySteps steps = RecordingSteps(rec, false, true, osWinNT6, user.Documents());
        steps.StartUpdater = setup::StartUpdater; // the real start, which fails
        const app::TEntryResult r = app::RunProgramEntry({}, steps);
        EXPECT_EQ(r.Outcome, app::TEntryOutcome::kShowMainWindow);
        EXPECT_TRUE(r.UpdaterFailed);
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text,
                  QStringLiteral("업데이트 프로그램을 시작할 수 없습니다.\n%1\n%2\n\n업데이트는 다음에 다시 "
                                 "시도합니다.")
                      .arg(updater, c.cause));
    }
}

// A start without a design deletes a designer an update left in the Temp folder, unless the list
// still waits for it.
TEST(ProgramEntry, ADownloadedDesignerTheListWaitsForStays) {
    TestUser user;
    EntryRecord rec;
    const QString downloaded = user.TempDir() + QString(common::kDesignerFileName);
    ASSERT_TRUE(WriteAll(downloaded, "new designer"));
    platform::IniFile queue(user.DataDir() + QStringLiteral("Oravix_Env.ini"));
    ASSERT_TRUE(common::WriteUpdateQueueEntry(queue, {1, QString(common::kDesignerFileName),
                                                      QStringLiteral("PG/Oravix.zip"),
                                                      QStringLiteral("VLHomeDir"), QString()}));
    const app::TEntryResult r =
        app::RunProgramEntry({}, RecordingSteps(rec, false, false, osWinNT6, user.Documents()));
    EXPECT_FALSE(r.StaleProgramDeleted);
    EXPECT_EQ(ReadAll(downloaded), QByteArray("new designer"));
}

// The check runs in the folder the Temp claim gave, after the claim: beside a program that holds the
// data folder's Temp, it is the program's own, and only what lies there is this program's to delete.
TEST(ProgramEntry, TheCheckRunsInTheClaimedFolder) {
    TestUser user;
    for (const bool holder : {true, false}) {
        SCOPED_TRACE(holder ? "holder" : "beside a holder");
        const QString own = user.DataDir() + QStringLiteral("Temp-abcdef/");
        QDir().mkpath(own);
        const QString claimed = holder ? user.TempDir() : own;
        ASSERT_TRUE(WriteAll(user.TempDir() + QString(common::kDesignerFileName), "the holder's download"));
        ASSERT_TRUE(WriteAll(own + QString(common::kDesignerFileName), "an old download of mine"));
        EntryRecord rec;
        app::TEntrySteps steps = RecordingSteps(rec, false, false, osWinNT6, user.Documents());
        QStringList order;
        steps.ClaimTempFolder = [&] {
            order << QStringLiteral("claim");
            return claimed;
        };
        steps.CheckForUpdates = [&](const QString& folder) {
            order << QStringLiteral("check ") + folder;
            return false;
        };
        const app::TEntryResult r = app::RunProgramEntry({}, steps);
        EXPECT_EQ(order, (QStringList{QStringLiteral("claim"), QStringLiteral("check ") + claimed}));
        EXPECT_TRUE(r.StaleProgramDeleted);
        EXPECT_FALSE(QFile::exists(claimed + QString(common::kDesignerFileName)));
        if (!holder) {
            EXPECT_EQ(ReadAll(user.TempDir() + QString(common::kDesignerFileName)),
                      QByteArray("the holder's download"));
        }
    }
}

TEST(ProgramEntry, HomePathIsTheProgramFolder) {
    TestUser user;
    app::WriteHomePathValue(QStringLiteral("/opt/velmora/oravix/"));
    platform::Registry registry(platform::Hive::kCurrentUser);
    ASSERT_TRUE(registry.openKey(common::kSettingsKey, false));
    EXPECT_EQ(registry.readString(QStringLiteral("HomePath"), QString()),
              QStringLiteral("/opt/velmora/oravix/"));
}

// ----- Closing.

struct Starts {
    std::vector<std::pair<QString, bool>> calls;
    bool result = true;
    app::TUpdaterStarter starter() {
        return [this](const QString& dir, bool relaunch) {
            calls.emplace_back(dir, relaunch);
            return result;
        };
    }
};

TEST(CloseHandOver, TheTableOfPendingUpdatesDownloadsAndTheTempFolder) {
    struct Case {
        bool pending;
        bool downloaded;
        bool received; // this program received the designer over verified https
        app::TCloseHandOver handOver;
        int starts;
        bool relaunch;
    };
    // A designer in Temp that this program did not receive is not its update: it is neither queued
    // nor started, and goes with the rest of the folder.
    for (const Case c : {Case{false, false, false, app::TCloseHandOver::kTempEmptied, 0, false},
                         Case{true, false, false, app::TCloseHandOver::kUpdaterStarted, 1, false},
                         Case{true, true, true, app::TCloseHandOver::kUpdaterStarted, 1, false},
                         Case{false, true, true, app::TCloseHandOver::kProgramQueued, 1, true},
                         Case{false, true, false, app::TCloseHandOver::kTempEmptied, 0, false}}) {
        TestUser user;
        const setup::MainSettings s = user.Settings();
        platform::ScopedRecordingBoxes boxes;
        ASSERT_TRUE(WriteAll(user.TempDir() + QStringLiteral("00_001.$$$"), "label"));
        if (c.downloaded) {
            ASSERT_TRUE(WriteAll(user.TempDir() + QString(common::kDesignerFileName), "new designer"));
        }
        // An older queue entry with a higher number must not count.
        platform::IniFile queue(user.DataDir() + QStringLiteral("Oravix_Env.ini"));
        queue.writeString(QStringLiteral("UPDATE"), QStringLiteral("PG_2_NAME"), QStringLiteral("stale.bin"));
        Starts starts;
        const app::TCloseResult r = app::CloseHandOver(s, c.pending, c.received, starts.starter());
        EXPECT_EQ(r.HandOver, c.handOver);
        ASSERT_EQ(starts.calls.size(), static_cast<std::size_t>(c.starts));
        if (c.starts) {
            EXPECT_EQ(starts.calls[0].first, user.DataDir());
            EXPECT_EQ(starts.calls[0].second, c.relaunch);
        }
        const bool emptied = c.handOver == app::TCloseHandOver::kTempEmptied;
        EXPECT_EQ(QFile::exists(user.TempDir() + QStringLiteral("00_001.$$$")), !emptied);
        EXPECT_EQ(QFile::exists(user.TempDir() + QStringLiteral("$.$$$")), emptied);
        if (emptied) {
            EXPECT_FALSE(QFile::exists(user.TempDir() + QString(common::kDesignerFileName)));
            EXPECT_TRUE(boxes.boxes.shown.empty());
        }
        if (c.handOver == app::TCloseHandOver::kProgramQueued) {
            ASSERT_EQ(boxes.boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.boxes.shown[0].text, app::ProgramUpdatedText());
            queue.reload();
            const common::TUpdateQueue read = common::ReadUpdateQueue(queue);
            ASSERT_EQ(read.entries.size(), 1u);
            EXPECT_EQ(read.entries[0].Name, QString(common::kDesignerFileName));
            EXPECT_EQ(read.entries[0].SrcPath, QStringLiteral("PG/Oravix.zip"));
            EXPECT_EQ(read.entries[0].TgtPath, QStringLiteral("VLHomeDir"));
            EXPECT_EQ(read.entries[0].Info, QStringLiteral("수정된 오라빅스를 다운로드 합니다."));
        }
    }
}

TEST(CloseHandOver, AMissingUpdaterIsToldAndTheWindowStillCloses) {
    TestUser user;
    platform::ScopedRecordingBoxes boxes;
    Starts starts;
    starts.result = false;
    const app::TCloseResult r = app::CloseHandOver(user.Settings(), true, false, starts.starter());
    EXPECT_TRUE(r.UpdaterFailed);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, app::UpdaterMissingText(user.DataDir() + "oravix-update"));
    EXPECT_TRUE(
        boxes.boxes.shown[0].text.contains(QStringLiteral("oravix-update\n파일이나 폴더가 없습니다.")));
}

TEST(CloseHandOver, TheTempFolderIsEmptiedOnlyWhereItIsSafe) {
    TestUser user;
    setup::MainSettings s = user.Settings();
    const QString precious = user.Documents() + QStringLiteral("/letter.txt");
    ASSERT_TRUE(WriteAll(precious, "mine"));
    for (const QString& folder : {QString(), QStringLiteral("/"), QStringLiteral("relative/Temp/"),
                                  user.Documents() + QLatin1Char('/'), QDir::homePath() + QLatin1Char('/')}) {
        s.CDTempDir = folder;
        EXPECT_EQ(app::EmptyTempFolder(s), 0) << folder.toStdString();
    }
    EXPECT_TRUE(QFile::exists(precious));
}

// Another program's update waits in the Temp folder for the updater: the close of the program that
// works there keeps its files and its list, and takes another program's designer for none of its own:
// no word that it was updated, no updater, no designer started for the user who just quit.
TEST(CloseHandOver, AnotherProgramsQueuedUpdateOutlivesTheClose) {
    for (const bool designerQueued : {false, true}) {
        TestUser user;
        const setup::MainSettings s = user.Settings();
        platform::ScopedRecordingBoxes boxes;
        ASSERT_TRUE(WriteAll(user.TempDir() + QStringLiteral("00_001.$$$"), "label"));
        ASSERT_TRUE(WriteAll(user.TempDir() + QStringLiteral("CDCode.ini"), "catalogue"));
        platform::IniFile queue(user.DataDir() + QStringLiteral("Oravix_Env.ini"));
        ASSERT_TRUE(common::WriteUpdateQueueEntry(queue, {1, QStringLiteral("CDCode.ini"),
                                                          QStringLiteral("PG/CDCode.zip"),
                                                          QStringLiteral("VLBaseDir"), QString()}));
        if (designerQueued) {
            ASSERT_TRUE(WriteAll(user.TempDir() + QString(common::kDesignerFileName), "new designer"));
            ASSERT_TRUE(common::WriteUpdateQueueEntry(queue, {2, QString(common::kDesignerFileName),
                                                              QStringLiteral("PG/Oravix.zip"),
                                                              QStringLiteral("VLHomeDir"), QString()}));
        }
        Starts starts;
        const app::TCloseResult r = app::CloseHandOver(s, false, false, starts.starter());
        EXPECT_EQ(r.HandOver, app::TCloseHandOver::kTempEmptied);
        EXPECT_TRUE(starts.calls.empty());
        EXPECT_TRUE(boxes.boxes.shown.empty());
        EXPECT_FALSE(QFile::exists(user.TempDir() + QStringLiteral("00_001.$$$")));
        EXPECT_EQ(ReadAll(user.TempDir() + QStringLiteral("CDCode.ini")), QByteArray("catalogue"));
        if (designerQueued) {
            EXPECT_EQ(ReadAll(user.TempDir() + QString(common::kDesignerFileName)),
                      QByteArray("new designer"));
        }
        queue.reload();
        const common::TUpdateQueue read = common::ReadUpdateQueue(queue);
        ASSERT_EQ(read.entries.size(), designerQueued ? 2u : 1u);
        EXPECT_EQ(read.entries[0].Name, QStringLiteral("CDCode.ini"));
    }
}

TEST(CloseHandOver, StagedMakerFilesMoveUp) {
    TestUser user;
    const QString maker = user.Path(QStringLiteral("maker/"));
    QDir().mkpath(maker + QStringLiteral("Temp"));
    ASSERT_TRUE(WriteAll(maker + QStringLiteral("Temp/FileVer.ini"), "[v]"));
    app::MoveStagedMakerFiles(maker);
    EXPECT_EQ(ReadAll(maker + QStringLiteral("FileVer.ini")), QByteArray("[v]"));
    EXPECT_FALSE(QFile::exists(maker + QStringLiteral("Temp/FileVer.ini")));
    EXPECT_FALSE(QFile::exists(maker + QStringLiteral("Update.exe")));
}

// ----- Splash, one designer per user, errors.

TEST(Splash, ClosesOnTheThirdTick) {
    QPointer<app::TfrmSplash> splash = new app::TfrmSplash;
    // The ticks count from the show, not from the creation.
    EXPECT_FALSE(splash->Timer()->isActive());
    splash->show();
    EXPECT_TRUE(splash->Timer()->isActive());
    EXPECT_EQ(splash->size(), QSize(483, 345));
    EXPECT_EQ(splash->Timer()->interval(), 500);
    EXPECT_TRUE(splash->VersionLabel()->text().startsWith(QStringLiteral("Build: ")));
    splash->Timer()->stop(); // the test gives the ticks
    splash->Timer1Timer();
    splash->Timer1Timer();
    EXPECT_TRUE(splash->isVisible());
    splash->Timer1Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()); // closed and freed
}

// Runs work on a thread of its own, as a later start runs in a process of its own: its waits for
// the running designer must not stop this thread's events. Pumps events until it ended.
template <typename Work> auto OnAnotherThread(Work work) -> decltype(work()) {
    decltype(work()) result{};
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    thread->start();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return thread->isFinished(); }));
    thread->wait();
    return result;
}

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
    const QString name =
        app::InstanceServerName(QStringLiteral("test-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_NE(name, app::InstanceServerName(QStringLiteral("someone else")));
    app::TSingleInstance first(name);
    EXPECT_FALSE(first.AskRunningInstance(200)); // nobody listens yet
    ASSERT_TRUE(first.Listen());
    int raised = 0;
    first.OnRaise = [&raised] { ++raised; };
    app::TSingleInstance second(name);
    EXPECT_TRUE(second.AskRunningInstance(testsupport::kPatienceMs));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return raised > 0; }));
    EXPECT_EQ(raised, 1);
}

// A running designer's side of the socket, counting what later starts ask of it.
class RunningInstance : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(first.Listen());
        first.OnRaise = [this] { ++raised; };
        first.OnOpen = [this](app::THandOver handOver) {
            opened.append(handOver.Path);
            if (takes)
                handOver.Taken();
            else
                waiting.push_back(std::move(handOver));
        };
    }
    // A later start given file, on a thread of its own: whether it was handed over.
    bool LaterStart(const QString& file) {
        return OnAnotherThread([&] { return app::TSingleInstance(name).AskRunningInstance(5000, file); });
    }
    const QString name =
        app::InstanceServerName(QStringLiteral("running-%1").arg(QCoreApplication::applicationPid()));
    app::TSingleInstance first{name};
    int raised = 0;
    QStringList opened;
    bool takes = true;
    std::vector<app::THandOver> waiting;
};

// A later start given a design file hands it over: the running one comes to the front and is asked
// to open the file by its absolute path, whatever the name holds.
TEST_F(RunningInstance, ASecondStartHandsOverItsFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString design = folder.filePath(QStringLiteral("내 디자인 #1 %20 (copy)\n.dgo"));
    EXPECT_TRUE(LaterStart(design));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(opened, QStringList{design});

    // A relative name is taken from the later start's working folder.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_TRUE(LaterStart(QStringLiteral("plain.dgo")));
    QDir::setCurrent(here);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened.back(), QDir(folder.path()).absoluteFilePath(QStringLiteral("plain.dgo")));

    // Without a file the running one only comes to the front.
    app::TSingleInstance second(name);
    EXPECT_TRUE(second.AskRunningInstance(testsupport::kPatienceMs));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return raised == 3; }));
    EXPECT_EQ(opened.size(), 2);
}

// The later start ends only once its file was taken. A running designer that ends first (its user
// said 아니요 to the close question) never took it, and the later start becomes the designer itself.
TEST_F(RunningInstance, AFileIsHandedOverOnlyOnceTheRunningOneTakesIt) {
    takes = false;
    std::atomic<int> claim{-1};
    std::atomic<bool> listening{false};
    std::unique_ptr<QThread> later(QThread::create([&] {
        app::TSingleInstance start(name);
        claim = int(start.Claim(QStringLiteral("/designs/late.dgo")));
        listening = QFileInfo::exists(name) && app::TSingleInstance(name).AskRunningInstance(5000);
    }));
    later->start();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !waiting.empty(); }));
    // Asked, not yet taken: the later start still waits.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(later->isFinished());
    EXPECT_EQ(claim, -1);
    first.Close();
    waiting.clear();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return later->isFinished(); }));
    later->wait();
    EXPECT_EQ(claim, int(app::TInstanceClaim::kListening));
    EXPECT_TRUE(listening);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/designs/late.dgo")});

    // Taken: the later start ends, handed over.
    ASSERT_TRUE(first.Listen());
    takes = true;
    const auto handedOver =
        OnAnotherThread([&] { return int(app::TSingleInstance(name).Claim("/designs/b.dgo")); });
    EXPECT_EQ(handedOver, int(app::TInstanceClaim::kHandedOver));
    EXPECT_EQ(opened.back(), QStringLiteral("/designs/b.dgo"));
}

// A second program's listen never takes the socket of one that answers on it.
TEST_F(RunningInstance, ALiveProgramsSocketIsNeverTakenOver) {
    app::TSingleInstance other(name);
    EXPECT_FALSE(other.Listen());
    EXPECT_TRUE(LaterStart(QStringLiteral("/designs/a.dgo")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return raised == 1; }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/designs/a.dgo")});
}

// What comes over the socket is outside input: only a file URL of a local absolute path is handed
// on, and a connection that sends more than a later start would is cut off.
TEST_F(RunningInstance, WhatComesOverTheSocketIsCheckedBeforeAnythingOpens) {
    const auto send = [this](const QByteArray& bytes) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(name);
        EXPECT_TRUE(socket->waitForConnected(testsupport::kPatienceMs));
        socket->write(bytes);
        EXPECT_TRUE(socket->waitForBytesWritten(testsupport::kPatienceMs));
        return socket;
    };
    // Refused lines, then a good one on the same connection: once it arrived, all were read.
    const QByteArray refused = "open relative/name.dgo\n"
                               "open /plain/path/not/an/url.dgo\n"
                               "open http://example.com/a.dgo\n"
                               "open file://elsewhere/a.dgo\n"
                               "open file:///a%00b.dgo\n"
                               "open \n"
                               "run /bin/sh -c true\n"
                               "raise now\n";
    const auto socket = send(refused + "open file:///home/user/good%20one.dgo\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/home/user/good one.dgo")});
    EXPECT_EQ(raised, 0);

    // A line longer than any path: the connection is cut and nothing of it is taken.
    const auto flood = send("open file:///" + QByteArray(64 * 1024, 'a') + ".dgo\nraise\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return flood->state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(raised, 0);
}

// Starts at the same instant on one desktop agree on one designer: each of the others hands its
// file to it.
TEST(SingleInstance, StartsAtTheSameInstantAgreeOnOne) {
    constexpr int kStarts = 6;
    const QString name =
        app::InstanceServerName(QStringLiteral("instant-%1").arg(QCoreApplication::applicationPid()));
    std::latch go(kStarts);
    std::atomic<int> listeners{0}, handedOver{0}, others{0};
    std::vector<std::unique_ptr<QThread>> starts;
    for (int n = 0; n < kStarts; ++n) {
        starts.emplace_back(QThread::create([&, n] {
            app::TSingleInstance start(name);
            int taken = 0;
            QEventLoop loop;
            start.OnOpen = [&](app::THandOver handOver) {
                handOver.Taken();
                if (++taken == kStarts - 1) loop.quit();
            };
            go.arrive_and_wait();
            switch (start.Claim(QStringLiteral("/designs/%1.dgo").arg(n))) {
            case app::TInstanceClaim::kListening:
                ++listeners;
                // The designer takes every other start's file before it ends.
                if (taken < kStarts - 1) loop.exec();
                break;
            case app::TInstanceClaim::kHandedOver:
                ++handedOver;
                break;
            case app::TInstanceClaim::kNoCheck:
                ++others;
                break;
            }
        }));
        starts.back()->start();
    }
    for (auto& start : starts) ASSERT_TRUE(start->wait(testsupport::kPatienceMs));
    EXPECT_EQ(listeners, 1);
    EXPECT_EQ(handedOver, kStarts - 1);
    EXPECT_EQ(others, 0);
}

TEST(SingleInstance, EachDesktopOfAUserHasItsOwnProgram) {
    const QString user = QStringLiteral("desk-%1").arg(QCoreApplication::applicationPid());
    const QString onFirst = app::InstanceServerName(user, QStringLiteral(":92"));
    const QString onSecond = app::InstanceServerName(user, QStringLiteral(":93"));
    EXPECT_NE(onFirst, onSecond);
    EXPECT_EQ(onFirst, app::InstanceServerName(user, QStringLiteral(":92")));

    app::TSingleInstance first(onFirst);
    ASSERT_TRUE(first.Listen());
    int raised = 0;
    first.OnRaise = [&raised] { ++raised; };
    // A start on the other desktop finds nobody and gets a program of its own...
    app::TSingleInstance other(onSecond);
    EXPECT_FALSE(other.AskRunningInstance(200));
    EXPECT_TRUE(other.Listen());
    // ...while a second start on the first desktop still brings the first to the front.
    app::TSingleInstance again(onFirst);
    EXPECT_TRUE(again.AskRunningInstance(testsupport::kPatienceMs));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return raised > 0; }));
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, TheDesktopComesFromTheEnvironment) {
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const QByteArray oldWayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":92.0");
    EXPECT_EQ(app::CurrentDesktopName(), QStringLiteral(":92")); // one display, whatever its screen
    const QString onDisplay = app::InstanceServerName();
    qputenv("DISPLAY", ":92");
    EXPECT_EQ(app::InstanceServerName(), onDisplay);
    qputenv("DISPLAY", ":93");
    EXPECT_NE(app::InstanceServerName(), onDisplay);
    qputenv("WAYLAND_DISPLAY", "wayland-1");
    EXPECT_EQ(app::CurrentDesktopName(), QStringLiteral("wayland:wayland-1"));

    // The socket sits in the user's runtime folder when there is one.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(QFileInfo(app::InstanceServerName()).absolutePath(),
              QFileInfo(runtime.path()).absoluteFilePath());

    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("DISPLAY", oldDisplay);
    restore("WAYLAND_DISPLAY", oldWayland);
    restore("XDG_RUNTIME_DIR", oldRuntime);
}

// Without a runtime folder the socket goes into a folder of the temporary folder that only the
// user may enter; a link or a folder open to others in its place is not used as it is.
TEST(SingleInstance, WithoutARuntimeFolderTheSocketIsInAFolderOfTheUsersOwn) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testsupport::ScopedEnv tmp("TMPDIR", temp.path().toLocal8Bit());
    const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR",
                                         QDir(temp.path()).filePath("missing").toLocal8Bit());
    const QString folder = QDir(temp.path()).filePath(QStringLiteral("velmora-oravix-%1").arg(::getuid()));
    const auto mode = [&folder] {
        struct stat st {};
        return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const QString name = app::InstanceServerName();
    EXPECT_EQ(QFileInfo(name).absolutePath(), folder);
    EXPECT_EQ(mode(), 0700);
    {
        app::TSingleInstance first(name);
        EXPECT_EQ(first.Claim(), app::TInstanceClaim::kListening);
    }
    // Opened to others: closed again before use.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(app::InstanceServerName(), name);
    EXPECT_EQ(mode(), 0700);
    // A link in its place (made by someone else before the user's first start): no socket there.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(temp.filePath("elsewhere")));
    ASSERT_TRUE(QFile::link(temp.filePath("elsewhere"), folder));
    EXPECT_TRUE(app::InstanceServerName().isEmpty());
    EXPECT_EQ(app::TSingleInstance(app::InstanceServerName()).Claim(), app::TInstanceClaim::kNoCheck);
    EXPECT_TRUE(QDir(temp.filePath("elsewhere")).isEmpty());
}

// The lock of the claim, left behind empty or written on another host (or held by a start that was
// killed), keeps no start from becoming the designer of its desktop at once.
TEST(SingleInstance, AClaimLockLeftBehindIsTakenAtOnce) {
    for (const QByteArray& content : {QByteArray(), QByteArray("4242\noravix\nanother-host\n")}) {
        const QString name = app::InstanceServerName(
            QStringLiteral("left-lock-%1-%2").arg(QCoreApplication::applicationPid()).arg(content.size()));
        ASSERT_TRUE(WriteAll(name + QStringLiteral(".lock"), content));
        app::TSingleInstance start(name);
        EXPECT_EQ(start.Claim(), app::TInstanceClaim::kListening);
        app::TSingleInstance next(name);
        EXPECT_TRUE(next.AskRunningInstance(testsupport::kPatienceMs));
    }
}

// A program that was killed leaves its socket file, which nobody answers on: the next start takes it
// over.
TEST(SingleInstance, ASocketLeftBehindIsTakenOver) {
    const QString name =
        app::InstanceServerName(QStringLiteral("stale-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(testsupport::MakeLeftOverSocket(name));
    ASSERT_TRUE(QFileInfo::exists(name));
    app::TSingleInstance next(name);
    EXPECT_FALSE(next.AskRunningInstance(200));
    EXPECT_EQ(next.Claim(), app::TInstanceClaim::kListening);
    app::TSingleInstance after(name);
    EXPECT_TRUE(after.AskRunningInstance(testsupport::kPatienceMs));
}

// The count of event deliveries under way is the GUI thread's: a delivery on another thread (Qt 6
// delivers there too) neither changes it nor sees it, and each delivery's count ends with it.
TEST(ApplicationDeliveries, CountTheGuiThreadOnly) {
    using TCount = app::TOravixApplication::TDeliveryCount;
    const int outside = app::TOravixApplication::DeliveryDepth();
    {
        const TCount one;
        EXPECT_EQ(app::TOravixApplication::DeliveryDepth(), outside + 1);
        std::atomic<int> seenThere{-1};
        std::latch counting(1), checked(1);
        std::unique_ptr<QThread> worker(QThread::create([&] {
            const TCount there;
            seenThere = app::TOravixApplication::DeliveryDepth();
            counting.count_down();
            checked.wait();
        }));
        worker->start();
        counting.wait();
        EXPECT_EQ(app::TOravixApplication::DeliveryDepth(), outside + 1);
        EXPECT_EQ(seenThere, 0);
        checked.count_down();
        worker->wait();
        EXPECT_EQ(app::TOravixApplication::DeliveryDepth(), outside + 1);
    }
    try {
        const TCount failing;
        throw std::runtime_error("a handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(app::TOravixApplication::DeliveryDepth(), outside);
}

TEST(ApplicationErrors, AreShownLoggedOfferTheSaveAndEndTheProgram) {
    platform::ScopedRecordingBoxes boxes;
    app::TAppExceptionHandler handler;
    int saves = 0;
    std::vector<int> ends;
    handler.SaveBeforeEnd = [&saves] { ++saves; };
    handler.End = [&ends](int code) { ends.push_back(code); };
    EXPECT_TRUE(app::DeliverGuarded([] { return true; }, handler));
    EXPECT_FALSE(handler.Ending());
    EXPECT_FALSE(app::DeliverGuarded([]() -> bool { throw std::runtime_error("broken handler"); }, handler));
    EXPECT_TRUE(handler.Ending());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ends, std::vector<int>{3});
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.boxes.shown[0].text.contains(QStringLiteral("broken handler")));
    // A second error while ending is only logged.
    EXPECT_FALSE(app::DeliverGuarded([]() -> bool { throw 7; }, handler));
    EXPECT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(saves, 1);
}

// The child: an error while the window first shows, before the event loop runs (a design opened from
// the command line), then the loop. Its exit code is the loop's; 99 if nothing ended it.
ORAVIX_CHILD_TASK(ErrorBeforeTheEventLoop) {
    platform::ScopedRecordingBoxes boxes;
    app::TAppExceptionHandler handler;
    handler.End = app::EndProgram;
    app::DeliverGuarded([]() -> bool { throw std::bad_alloc(); }, handler);
    // Only a guard against a hang: an event loop nothing ends.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
    return QCoreApplication::exec();
}

// The box says the program ends; it ends, even when the error came before its event loop ran.
TEST(ApplicationErrors, AnErrorBeforeTheEventLoopRunsStillEndsTheProgram) {
    const testsupport::ChildRun run = testsupport::RunChildTask("ErrorBeforeTheEventLoop", {});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 3) << run.Output.toStdString();
}

} // namespace
