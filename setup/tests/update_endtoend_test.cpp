// The whole road of an update: the designer's check fetches the version list and a package from the
// loopback server and queues its files, then the real updater program applies the work list and starts
// the (fake) designer again with "wex".
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "testsupport/waiting.h"
#include "updatefixture.h"

#include <QProcess>

#include <map>

using testsupport::ReadTestFile;
using testsupport::WriteTestFile;

namespace {

class UpdateEndToEnd : public UpdateFixture {};

TEST_F(UpdateEndToEnd, CheckDownloadQueueApplyAndRestart) {
    const QString bin = platform::executableFolder();
    ASSERT_TRUE(QFileInfo(bin + "/" + common::kUpdaterFileName).isExecutable())
        << "build the oravix-update target";

    // The data folder was moved away from the documents folder; both programs must find it.
    const QString moved = root.filePath("moved/Oravix");
    const QString home = root.filePath("home");
    {
        platform::Registry registry(platform::Hive::kCurrentUser);
        ASSERT_TRUE(registry.openKey(common::kSettingsKey, true));
        registry.writeString("CDDir", moved);
        registry.writeString("CDTempDir", moved + "/Temp");
        registry.writeString("HomePath", home + "/");
    }
    ASSERT_TRUE(WriteTestFile(home + "/oravix", "the old designer"));
    QFile::setPermissions(home + "/oravix", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WriteTestFile(home + "/$.$$$", ""));

    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentSetup setup(folders(bin));
    ASSERT_EQ(setup.DataDir, moved + "/");
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [log = std::make_shared<ProgressLog>()] {
        return std::make_unique<RecordingProgress>(log);
    };

    // A first start fills the data folder from the install folder (the updater program included); the
    // shipped version list names no server, so nothing is fetched.
    EXPECT_FALSE(update.CheckForUpdates());
    const QString updater = setup.DataDir + common::kUpdaterFileName;
    ASSERT_TRUE(QFileInfo(updater).isExecutable());
    EXPECT_TRUE(server->requests().isEmpty());

    {
        platform::IniFile local(setup.DataDir + "Oravix_Ver.ini");
        ASSERT_TRUE(local.writeString("DGNF_ENV", "SRC_ROOT", server->url()));
        local.writeString("DGNF_ENV", "PG_CNT", "1");
        local.writeString("DGNF_ENV", "PG_1", "PROGRAM");
    }
    serveList("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=1\r\nPG_1=PROGRAM\r\nPG_DATE=2\r\n"
              "[PROGRAM]\r\nCNT=3\r\n"
              "1_NAME=oravix\r\n1_VERX=7.0.0.2\r\n1_DATE=2\r\n1_SRCP=PG/oravix.zip\r\n1_TGTP=VLHomeDir\r\n"
              "2_NAME=CDCode.ini\r\n2_VERX=1\r\n2_DATE=2\r\n2_SRCP=PG/CDCode.zip\r\n2_TGTP=VLBaseDir\r\n"
              "3_NAME=e2e.png\r\n3_VERX=1\r\n3_DATE=2\r\n3_SRCP=PG/e2e.zip\r\n3_TGTP=..\\Image\\\r\n");
    const QByteArray designer = ReadTestFile(QStringLiteral(ORAVIX_TEST_DATA "/fake_designer.py"));
    serveEntry("oravix", designer, 0100755);
    serveEntry("CDCode.ini", "[the new catalogue]\r\n");
    serveEntry("e2e.png", "picture");

    ASSERT_TRUE(update.CheckForUpdates());
    EXPECT_TRUE(update.UpdateReady);
    // The loopback server speaks plain http, so the program is not taken from it; a program that came
    // over verified https waits in Temp and is queued like the others.
    const QString refused =
        QString::fromUtf8("oravix - 프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다.");
    EXPECT_EQ(update.RefusedFiles, QStringList{refused});
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=CDCode.ini", "2=e2e.png", "CNT=2"}));
    // The start says what it refused (once for this list).
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QString::fromUtf8("다음 파일은 받지 않았습니다.\r\n") + refused);
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "oravix", designer));
    {
        platform::IniFile queue(setup.DataDir + common::kUpdateQueueFileName);
        ASSERT_TRUE(common::WriteUpdateQueueEntry(queue, {3, "oravix", "PG/oravix.zip", "VLHomeDir", ""}));
    }

    // The designer now starts the updater from the data folder and ends.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORAVIX_UPDATER_TEST", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(environment);
    run.start(updater, {" /Rewexlun^"});
    ASSERT_TRUE(testsupport::WaitForExit(run)) << "the updater did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    const QString printed = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_EQ(printed, QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                                         "BOX 프로그램의 업데이트가 정상적으로 이루어졌습니다.\n"));

    EXPECT_EQ(ReadTestFile(home + "/oravix"), designer);
    EXPECT_EQ(ReadTestFile(setup.DataDir + "CDCode.ini"), "[the new catalogue]\r\n");
    EXPECT_EQ(ReadTestFile(setup.DataDir + "Image/e2e.png"),
              "picture"); // ".." names a folder below the data folder
    EXPECT_EQ(queueOf(setup.DataDir), QStringList{"CNT=0"});
    EXPECT_EQ(QDir(setup.TempFolder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"$.$$$", QString::fromLatin1(platform::kFolderLockName)}));

    // The new designer was started with "wex" (it writes what it got beside itself).
    const QString started = home + "/started.txt";
    EXPECT_TRUE(testsupport::WaitUntil([&] { return QFile::exists(started); }));
    EXPECT_EQ(ReadTestFile(started), "wex");
}

// A program that does not hold the data folder's Temp folder (another desktop's designer works there)
// downloads into a folder of its own, which goes when it closes; the updater looks in the Temp folder
// and finds what was queued there. While the designer working there runs, nothing of its folder is
// taken and the entry waits; once it has ended, the next run installs the file.
TEST_F(UpdateEndToEnd, AnUpdateOfALaterProgramIsFoundByTheUpdater) {
    const QString bin = platform::executableFolder();
    ASSERT_TRUE(QFileInfo(bin + "/" + common::kUpdaterFileName).isExecutable())
        << "build the oravix-update target";
    setup::EnvironmentSetup setup(folders(bin));
    fillDataFolder(setup);
    auto holder = platform::ClaimFolder(setup.TempFolder);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "00_001.$$$", "the other designer's label"));
    const QString own = setup.DataDir + "Temp-later/";
    ASSERT_TRUE(QDir().mkpath(own));

    ASSERT_TRUE(WriteTestFile(setup.DataDir + "Oravix_Ver.ini",
                              platform::toCp949("[DGNF_ENV]\r\nSRC_ROOT=" + server->url() +
                                                "\r\nPG_CNT=1\r\nPG_1=DATA\r\nPG_DATE=1\r\n")));
    serveList("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=1\r\nPG_1=DATA\r\nPG_DATE=2\r\n"
              "[DATA]\r\nCNT=1\r\n1_NAME=CDCode.ini\r\n1_VERX=1\r\n1_DATE=2\r\n1_SRCP=PG/CDCode.zip\r\n"
              "1_TGTP=VLBaseDir\r\n");
    serveEntry("CDCode.ini", "[the new catalogue]\r\n");

    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.TempDir = own;
    update.CreateProgress = [log = std::make_shared<ProgressLog>()] {
        return std::make_unique<RecordingProgress>(log);
    };
    ASSERT_TRUE(update.UpdateProgram());
    EXPECT_TRUE(update.UpdateReady);
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=CDCode.ini", "CNT=1"}));
    ASSERT_TRUE(QDir(own).removeRecursively()); // the later program closed

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORAVIX_UPDATER_TEST", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(environment);
    run.start(bin + "/" + common::kUpdaterFileName, {" /wexlun^"});
    ASSERT_TRUE(testsupport::WaitForExit(run)) << "the updater did not end";
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(
        QString::fromUtf8(run.readAllStandardOutput()),
        QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                          "BOX 다음 파일을 업데이트하지 못했습니다. / CDCode.ini - 실행 중인 다른 프로그램이 "
                          "Temp 폴더를 쓰고 있어 다음 업데이트 때 설치합니다.\n"));
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=CDCode.ini", "CNT=1"}));
    EXPECT_EQ(ReadTestFile(setup.TempFolder + "00_001.$$$"), "the other designer's label");
    EXPECT_EQ(ReadTestFile(setup.TempFolder + "CDCode.ini"), "[the new catalogue]\r\n");

    holder.reset(); // the designer on the other desktop closed
    QProcess later;
    later.setProcessEnvironment(environment);
    later.start(bin + "/" + common::kUpdaterFileName, {" /wexlun^"});
    ASSERT_TRUE(testsupport::WaitForExit(later)) << "the updater did not end";
    EXPECT_EQ(QString::fromUtf8(later.readAllStandardOutput()),
              QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                                "BOX 프로그램의 업데이트가 정상적으로 이루어졌습니다.\n"));
    EXPECT_EQ(ReadTestFile(setup.DataDir + "CDCode.ini"), "[the new catalogue]\r\n");
    EXPECT_EQ(queueOf(setup.DataDir), QStringList{"CNT=0"});
}

// The files directly in folder with their bytes, the lock left out.
std::map<QString, QByteArray> filesIn(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name != QLatin1String(platform::kFolderLockName)) files[name] = ReadTestFile(folder + name);
    return files;
}

int RunUpdater(const QString& updater, const QStringList& arguments, QString* printed) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORAVIX_UPDATER_TEST", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(environment);
    run.start(updater, arguments);
    if (!testsupport::WaitForExit(run)) return -1;
    *printed = QString::fromUtf8(run.readAllStandardOutput());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

// A designer on a second desktop runs its start-up check while the first one holds the data folder's
// Temp folder with its label files and a queued file: the check works in its own folder, leaves
// every file and entry of the holder as it was and starts no updater beside it; the holder's close
// then installs its entry and the later one's.
TEST_F(UpdateEndToEnd, AStartUpCheckBesideAHolderLeavesItsFilesAndEntry) {
    const QString bin = platform::executableFolder();
    ASSERT_TRUE(QFileInfo(bin + "/" + common::kUpdaterFileName).isExecutable())
        << "build the oravix-update target";
    setup::EnvironmentSetup setup(folders(bin));
    fillDataFolder(setup);
    auto holder = platform::ClaimFolder(setup.TempFolder);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "00_001.$$$", "label 1 of the holder"));
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "00_002.$$$", "label 2 of the holder"));
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "$.$$$", ""));
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "Oravix_Ver.ini", "the holder's copy of the list"));
    ASSERT_TRUE(WriteTestFile(setup.TempFolder + "Help.ini", "the holder's queued file"));
    {
        platform::IniFile queue(setup.DataDir + common::kUpdateQueueFileName);
        ASSERT_TRUE(common::WriteUpdateQueueEntry(queue, {1, "Help.ini", "PG/Help.zip", "VLHelpDir", ""}));
    }
    const auto before = filesIn(setup.TempFolder);

    ASSERT_TRUE(WriteTestFile(setup.DataDir + "Oravix_Ver.ini",
                              platform::toCp949("[DGNF_ENV]\r\nSRC_ROOT=" + server->url() +
                                                "\r\nPG_CNT=1\r\nPG_1=DATA\r\nPG_DATE=1\r\n"
                                                "[DATA]\r\nCNT=1\r\n1_NAME=Help.ini\r\n1_DATE=2\r\n")));
    serveList("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=1\r\nPG_1=DATA\r\nPG_DATE=2\r\n"
              "[DATA]\r\nCNT=2\r\n1_NAME=Help.ini\r\n1_DATE=2\r\n1_SRCP=PG/Help.zip\r\n1_TGTP=VLHelpDir\r\n"
              "2_NAME=CDCode.ini\r\n2_VERX=1\r\n2_DATE=2\r\n2_SRCP=PG/CDCode.zip\r\n2_TGTP=VLBaseDir\r\n");
    // The archive carries a member of a label file's name besides the file the list names.
    ASSERT_TRUE(writeZip(servedPath("PG/CDCode.zip"),
                         {{"CDCode.ini", "[the new catalogue]\r\n"}, {"00_002.$$$", "the server's label"}}));

    const QString own = setup.DataDir + "Temp-second/";
    ASSERT_TRUE(QDir().mkpath(own));
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.TempDir = own;
    update.CreateProgress = [log = std::make_shared<ProgressLog>()] {
        return std::make_unique<RecordingProgress>(log);
    };
    EXPECT_FALSE(update.HoldsDataTemp());
    EXPECT_FALSE(update.CheckForUpdates()) << "an updater would run beside the holder";
    EXPECT_TRUE(update.UpdateReady);
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=Help.ini", "2=CDCode.ini", "CNT=2"}));
    auto after = filesIn(setup.TempFolder);
    EXPECT_EQ(after.erase("CDCode.ini"), 1u); // the one file the second program queued
    EXPECT_EQ(after, before);
    EXPECT_TRUE(boxes.boxes.shown.empty());
    ASSERT_TRUE(QDir(own).removeRecursively()); // the second program closed

    // The holder closes with its update pending: the updater applies the whole list.
    holder.reset();
    QString printed;
    EXPECT_EQ(RunUpdater(bin + "/" + common::kUpdaterFileName, {" /wexlun^"}, &printed), 0);
    EXPECT_EQ(printed, QString::fromUtf8("BOX 프로그램의 업데이트를 시작합니다.\n"
                                         "BOX 프로그램의 업데이트가 정상적으로 이루어졌습니다.\n"));
    EXPECT_EQ(ReadTestFile(setup.HelpDir + "Help.ini"), "the holder's queued file");
    EXPECT_EQ(ReadTestFile(setup.DataDir + "CDCode.ini"), "[the new catalogue]\r\n");
    EXPECT_EQ(queueOf(setup.DataDir), QStringList{"CNT=0"});
}

// The updater program itself fetched from a loopback https server whose certificate the test authority
// signed, installed in the data folder, and run from there.
TEST_F(UpdateEndToEnd, TheUpdaterComesOverVerifiedHttpsAndRuns) {
    const QString bin = platform::executableFolder();
    const QByteArray program = ReadTestFile(bin + "/" + common::kUpdaterFileName);
    ASSERT_FALSE(program.isEmpty()) << "build the oravix-update target";
    QDir().mkpath(root.filePath("certificates"));
    const testsupport::TestCertificates certificates(root.filePath("certificates"));
    ASSERT_TRUE(certificates.valid);
    const testsupport::ScopedEnv authority("ORAVIX_TEST_CA_FILE", QFile::encodeName(certificates.authority));
    testsupport::DownloadServer https(root.filePath("served"), certificates.server, certificates.serverKey);
    ASSERT_TRUE(https.running());

    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(setup.DataDir + "Oravix_Ver.ini",
                              platform::toCp949("[DGNF_ENV]\r\nSRC_ROOT=" + https.url() +
                                                "\r\nPG_CNT=1\r\nPG_1=PROGRAM\r\nPG_DATE=1\r\n")));
    serveList("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=1\r\nPG_1=PROGRAM\r\nPG_DATE=2\r\n"
              "[PROGRAM]\r\nCNT=1\r\n1_NAME=oravix-update\r\n1_VERX=2\r\n1_DATE=2\r\n"
              "1_SRCP=PG/oravix-update.zip\r\n1_TGTP=VLBaseDir\r\n");
    serveEntry("oravix-update", program, 0100755);
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [log = std::make_shared<ProgressLog>()] {
        return std::make_unique<RecordingProgress>(log);
    };
    EXPECT_FALSE(update.CheckForUpdates()); // a new updater alone is nothing to hand over
    EXPECT_TRUE(update.RefusedFiles.isEmpty()) << update.RefusedFiles.join(u'\n').toStdString();
    const QString installed = setup.DataDir + common::kUpdaterFileName;
    EXPECT_EQ(ReadTestFile(installed), program);
    // HEAD and GET of the list and of the updater, all over https (both servers log into one file).
    EXPECT_EQ(https.requests().size(), 4) << https.requests().join(u'\n').toStdString();

    QString printed;
    EXPECT_EQ(RunUpdater(installed, {}, &printed), 0);
    EXPECT_TRUE(printed.startsWith(QString::fromUtf8("BOX Oravix의 Update를 위한 프로그램입니다.")))
        << printed.toStdString();
}

} // namespace
