#include "common/uitext.h"
#include "platform/folderlock.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "setup/download.h"
#include "testsupport/childtask.h"
#include "testsupport/smallfilesystem.h"
#include "testsupport/waiting.h"
#include "updatefixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <unistd.h>

using common::UiText;

using testsupport::page;
using testsupport::ReadTestFile;
using testsupport::WriteTestFile;

// A progress window whose user pressed "중 지" from the start, or once the first entry is named.
class CancellingProgress : public RecordingProgress {
public:
    using RecordingProgress::RecordingProgress;
    bool CancelRequested() const override { return cancelled; }
    void addLine(const QString& text) override {
        RecordingProgress::addLine(text);
        if (atFirstEntry) cancelled = true;
    }
    bool cancelled = false;
    bool atFirstEntry = false;
};

// Every disk sync of a file or folder directly in folder fails while it lives; the rest go on.
class FailingSyncIn {
public:
    explicit FailingSyncIn(const QString& folder) {
        folder_ = QDir(folder).canonicalPath();
        platform::setDiskSync(&sync);
    }
    ~FailingSyncIn() { platform::setDiskSync(nullptr); }

private:
    static int sync(int fd) {
        const QString path = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        const bool isFolder = QFileInfo(path).isDir();
        if (path == folder_ || (!isFolder && QFileInfo(path).absolutePath() == folder_)) {
            errno = EIO;
            return -1;
        }
        return isFolder ? ::fsync(fd) : ::fdatasync(fd);
    }
    static inline QString folder_;
};

namespace {

struct Entry {
    const char* name;
    const char* verx;
    const char* date;
    const char* target = "VLBaseDir";
};

// The DGNF_ENV section of a version list.
QString env(const char* root, const QStringList& packages, const char* date, const char* pgUpdate = "OK",
            const char* count = nullptr) {
    QString text = QStringLiteral("[DGNF_ENV]\r\nSRC_ROOT=%1\r\nPG_UPDATE=%2\r\nPG_CNT=%3\r\nPG_DATE=%4\r\n")
                       .arg(root, pgUpdate, count ? count : QString::number(packages.size()), date);
    for (int i = 0; i < packages.size(); ++i)
        text += QStringLiteral("PG_%1=%2\r\n").arg(i + 1).arg(packages[i]);
    return text;
}

QString package(const char* section, const std::vector<Entry>& entries) {
    QString text = QStringLiteral("[%1]\r\nCNT=%2\r\n").arg(section).arg(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int k = int(i) + 1;
        const QString name = QString::fromUtf8(entries[i].name);
        text += QStringLiteral("%1_NAME=%2\r\n%1_VERX=%3\r\n%1_DATE=%4\r\n%1_SRCP=PG/%5.zip\r\n%1_TGTP=%6\r\n"
                               "%1_INFO=\r\n")
                    .arg(k)
                    .arg(name, entries[i].verx, entries[i].date, name.section(u'.', 0, 0),
                         QString::fromUtf8(entries[i].target));
    }
    return text;
}

const QString Checking = UiText("서버에서 프로그램의 버전을 확인하고 있습니다.");
const QString DefaultCaption = UiText("프로그램 파일을 다운로드 합니다.");
const QString NoEnvironment = UiText("업데이트를 위한 환경파일을 로드할 수 없습니다.");
const QString Stopped = UiText("프로그램 다운로드가 중지되었습니다..");
// The manual update names why the version list did not come.
const QString ListNotRead =
    Stopped + UiText("\r\n서버의 버전 목록을 읽을 수 없습니다. (압축 파일이 손상되었거나 "
                     "압축 파일이 아닙니다)");
const QString ListNotFetched =
    Stopped +
    UiText("\r\n서버에서 버전 목록을 받지 못했습니다. (서버에 연결할 수 없습니다: 응답이 없습니다)");
const QString UpToDate = UiText("이미 최신버전으로 업데이트 되어 있습니다.");

QString downloading(const char* name) {
    return QString::fromUtf8(name) + UiText("파일의 버전 확인 및 다운로드 중입니다.");
}

QString notTaken(const QStringList& lines) {
    return UiText("다음 파일은 받지 않았습니다.") + "\r\n" + lines.join("\r\n");
}

struct Scenario {
    const char* name;
    bool manual = false;
    bool https = false; // the server's certificate verifies (program files come)
    QString local{};
    QString server{}; // empty: the server has no version list
    QString queueBefore{};
    QStringList waiting{}; // files in Temp before the run (the Temp folder is emptied first)
    QStringList served{};  // entry files the server holds
    bool htmlList = false;
    bool result = false;
    bool ready = false;
    QStringList queue{};
    QStringList messages{};
    QStringList counts{};
    QStringList lines{};
    QStringList localValues{};  // "SECTION|KEY|value" after the run
    QStringList notRequested{}; // paths the server must not have seen
    bool noRequests = false;
};

const QString Local =
    env("%ROOT%", {"PROGRAM"}, "D1") + package("PROGRAM", {{"a.png", "1.0", "old"}, {"b.png", "1.0", "old"}});
const QString LocalThree =
    env("%ROOT%", {"PROGRAM"}, "D1") +
    package("PROGRAM", {{"a.png", "1.0", "old"}, {"x.png", "1.0", "old"}, {"b.png", "1.0", "old"}});
const QString Programs = package(
    "PROGRAM",
    {{"Oravix_Help.chm", "1.0.10", "same"}, {"oravix", "2.0.9", "same"}, {"CDCode.ini", "1.0", "same"}});
// 1.1.0 against 1.0.10: a number made of the digits alone (110 against 1010) would keep the older file.
const QString ServerPrograms = package(
    "PROGRAM",
    {{"Oravix_Help.chm", "1.1.0", "same"}, {"oravix", "2.0.10", "same"}, {"CDCode.ini", "9.9", "same"}});

const Scenario Scenarios[] = {
    {.name = "counts, selection by date and two new packages",
     .local = Local,
     .server = env("", {"PROGRAM", "NEWA", "NEWB"}, "D2", "NO") +
               package("PROGRAM", {{"a.png", "1.0", "new"}, {"b.png", "1.0", "old"}}) +
               package("NEWA", {{"c.png", "1.0", "x"}}) + package("NEWB", {}),
     .served = {"a.png", "b.png", "c.png"},
     .result = true,
     .ready = true,
     .queue = {"1=a.png", "2=c.png", "CNT=2"},
     .counts = {"0/3", "1/3", "2/3", "3/3"},
     .lines = {downloading("a.png"), downloading("c.png")},
     .localValues = {"PROGRAM|1_DATE|new", "PROGRAM|2_DATE|old", "NEWA|1_NAME|c.png", "NEWB|CNT|0",
                     "DGNF_ENV|PG_DATE|D2", "DGNF_ENV|PG_CNT|3"},
     .notRequested = {"/PG/b.zip"}},
    {.name = "program versions compared as numbers at start-up",
     .https = true,
     .local = env("%ROOT%", {"PROGRAM"}, "D1") + Programs,
     .server = env("", {"PROGRAM"}, "D1") + ServerPrograms,
     .served = {"Oravix_Help.chm", "oravix", "CDCode.ini"},
     .result = true,
     .ready = true,
     .queue = {"1=Oravix_Help.chm", "2=oravix", "CNT=2"},
     .localValues = {"PROGRAM|1_VERX|1.1.0", "PROGRAM|3_VERX|1.0"},
     .notRequested = {"/PG/CDCode.zip"}},
    {.name = "the manual update compares dates only",
     .manual = true,
     .local = env("%ROOT%", {"PROGRAM"}, "D1") + Programs,
     .server = env("", {"PROGRAM"}, "D2") + ServerPrograms,
     .served = {"Oravix_Help.chm", "oravix", "CDCode.ini"},
     .result = true,
     .queue = {"CNT="},
     .localValues = {"PROGRAM|1_VERX|1.1.0", "PROGRAM|3_VERX|9.9"},
     .notRequested = {"/PG/Oravix_Help.zip", "/PG/oravix.zip"}},
    {.name = "a new updater is installed, not queued, and takes no number",
     .https = true,
     .local = LocalThree,
     .server = env("", {"PROGRAM"}, "D2") +
               package("PROGRAM",
                       {{"a.png", "1.0", "new"}, {"oravix-update", "1.1", "new"}, {"b.png", "1.0", "new"}}),
     .served = {"a.png", "oravix-update", "b.png"},
     .result = true,
     .ready = true,
     .queue = {"1=a.png", "2=b.png", "CNT=2"},
     .localValues = {"PROGRAM|2_NAME|oravix-update"}},
    {.name = "a failed download takes no number and keeps its old record",
     .local = LocalThree,
     .server =
         env("", {"PROGRAM"}, "D2") +
         package("PROGRAM", {{"a.png", "1.0", "new"}, {"x.png", "1.0", "new"}, {"b.png", "1.0", "new"}}),
     .served = {"a.png", "b.png"},
     .result = true,
     .ready = true,
     .queue = {"1=a.png", "2=b.png", "CNT=2"},
     .messages = {notTaken(
         {UiText("x.png - 서버에서 파일을 받지 못했습니다. (서버에 그 파일이 없습니다: HTTP 404)")})},
     .localValues = {"PROGRAM|2_DATE|old", "PROGRAM|3_DATE|new"}},
    {.name = "the manual update with an unchanged list date",
     .manual = true,
     .local = Local,
     .server =
         env("", {"PROGRAM"}, "D1") + package("PROGRAM", {{"a.png", "1.0", "new"}, {"b.png", "1.0", "old"}}),
     .queueBefore = "[UPDATE]\r\nPG_CNT=0\r\n",
     .served = {"a.png"},
     .queue = {"CNT=0"},
     .messages = {UpToDate},
     .notRequested = {"/PG/a.zip"}},
    {.name = "no server root at start-up", .local = env("", {"PROGRAM"}, "D1"), .noRequests = true},
    {.name = "no server root in the manual update",
     .manual = true,
     .local = env("", {"PROGRAM"}, "D1"),
     .messages = {NoEnvironment},
     .noRequests = true},
    {.name = "a run that fetched only a new updater does not hand over",
     .https = true,
     .local = Local,
     .server = env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"oravix-update", "1.1", "new"}}),
     .served = {"oravix-update"},
     .queue = {"CNT="}},
    {.name = "an update queued but never applied is fetched again",
     .local = Local,
     .server =
         env("", {"PROGRAM"}, "D1") + package("PROGRAM", {{"a.png", "1.0", "old"}, {"b.png", "1.0", "old"}}),
     .queueBefore = "[UPDATE]\r\nPG_CNT=2\r\nPG_2_NAME=a.png\r\nPG_2_TGTP=VLBaseDir\r\n",
     .served = {"a.png", "b.png"},
     .result = true,
     .ready = true,
     .queue = {"1=a.png", "CNT=1"},
     .localValues = {"PROGRAM|1_DATE|old"},
     .notRequested = {"/PG/b.zip"}},
    // Its file still waits (another designer beside this one queued it): it stays listed, is not
    // fetched again, and the updater takes it.
    {.name = "an update queued whose file still waits is handed over as it is",
     .local = Local,
     .server =
         env("", {"PROGRAM"}, "D1") + package("PROGRAM", {{"a.png", "1.0", "old"}, {"b.png", "1.0", "old"}}),
     .queueBefore = "[UPDATE]\r\nPG_CNT=2\r\nPG_2_NAME=a.png\r\nPG_2_TGTP=VLBaseDir\r\n",
     .waiting = {"a.png"},
     .served = {"a.png", "b.png"},
     .result = true,
     .queue = {"2=a.png", "CNT=2"},
     .notRequested = {"/PG/a.zip", "/PG/b.zip"}},
    {.name = "an HTML page in place of the list at start-up", .local = Local, .htmlList = true},
    {.name = "an HTML page in place of the list in the manual update",
     .manual = true,
     .local = Local,
     .htmlList = true,
     .messages = {ListNotRead}},
    {.name = "a list count that is not a number at start-up",
     .local = Local,
     .server = env("", {"PROGRAM"}, "D2", "OK", "abc") + package("PROGRAM", {{"a.png", "1.0", "new"}}),
     .served = {"a.png"},
     .notRequested = {"/PG/a.zip"}},
    {.name = "a list count that is not a number in the manual update",
     .manual = true,
     .local = Local,
     .server = env("", {"PROGRAM"}, "D2", "OK", "abc") + package("PROGRAM", {{"a.png", "1.0", "new"}}),
     .served = {"a.png"},
     .messages = {NoEnvironment},
     .notRequested = {"/PG/a.zip"}},
    {.name = "the manual update keeps the record of a failed download",
     .manual = true,
     .local = Local,
     .server =
         env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"a.png", "1.0", "new"}, {"b.png", "1.1", "old"}}),
     .result = true,
     .queue = {"CNT="},
     .messages = {UiText("다음 파일은 받지 않았습니다.\r\na.png - 서버에서 파일을 받지 못했습니다. (서버에 "
                         "그 파일이 없습니다: HTTP 404)")},
     .localValues = {"PROGRAM|1_DATE|old", "PROGRAM|2_VERX|1.1", "DGNF_ENV|PG_DATE|D2"}},
    {.name = "an unreachable server in the manual update",
     .manual = true,
     .local = env("%DEAD%", {"PROGRAM"}, "D1"),
     .messages = {ListNotFetched},
     .noRequests = true},
    {.name = "a server file name with a folder part is not fetched",
     .local = Local,
     .server = env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"../evil.png", "1.0", "new"}}),
     .served = {"../evil.png"},
     .queue = {"CNT="},
     .messages = {notTaken({UiText("../evil.png - 파일 이름에 폴더 경로가 들어 있습니다.")})},
     .notRequested = {"/PG/.zip", "/PG/...zip"}},
};

class UpdateCheck : public UpdateFixture {};

TEST_F(UpdateCheck, Scenarios) {
    for (const Scenario& s : Scenarios) {
        SCOPED_TRACE(s.name);
        const QString base = root.filePath(QString::fromUtf8(s.name).replace(u' ', u'_').replace(u',', u'_'));
        QDir().mkpath(base);
        const testsupport::ScopedEnv ownSettings("ORAVIX_SETTINGS_DIR",
                                                 QFile::encodeName(base + "/settings"));
        QDir(root.filePath("served")).removeRecursively();
        QDir().mkpath(root.filePath("served"));
        setup::EnvironmentSetup setup(common::ResolveDataFolders(base, base + "/install", base + "/install"));
        fillDataFolder(setup);
        const QString deadRoot = QStringLiteral("http://127.0.0.1:1/");
        QString local = s.local;
        ASSERT_TRUE(
            WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                          platform::toCp949(local.replace("%ROOT%", s.https ? kVerifiedRoot : server->url())
                                                .replace("%DEAD%", deadRoot))));
        ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Env.ini"), s.queueBefore.toUtf8()));
        for (const QString& name : QDir(setup.TempFolder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(setup.TempFolder).filePath(name));
        for (const QString& name : s.waiting)
            ASSERT_TRUE(WriteTestFile(QDir(setup.TempFolder).filePath(name), "waiting"));
        if (!s.server.isEmpty()) serveList(s.server);
        if (s.htmlList)
            server->setRoutes({{"/PG/Oravix_Ver.zip", page("<html><body>Temporarily moved</body></html>")}});
        else
            server->setRoutes({});
        for (const QString& name : s.served) serveEntry(name, name.toUtf8() + " from the server");
        const int requestsBefore = int(server->requests().size());

        platform::ScopedRecordingBoxes boxes;
        auto log = std::make_shared<ProgressLog>();
        setup::EnvironmentUpdate update(setup);
        update.CreateProgress = [log] { return std::make_unique<RecordingProgress>(log); };
        if (s.https) answerVerifiedHttps(update);
        if (QString(s.name).contains("new packages")) {
            log->onCount = [&](int done,
                               int total) { // the new packages are listed before anything is compared
                if (done != 0 || total == 0) return;
                const platform::IniFile ini(QDir(setup.DataDir).filePath("Oravix_Ver.ini"));
                EXPECT_EQ(ini.readString("DGNF_ENV", "PG_CNT", ""), "3");
                EXPECT_EQ(ini.readString("DGNF_ENV", "PG_3", ""), "NEWB");
                EXPECT_EQ(ini.readString("NEWA", "CNT", ""), "1");
                EXPECT_EQ(ini.readString("NEWB", "CNT", ""), "1");
            };
        }
        const bool result = s.manual ? update.UpdateProgram() : update.CheckForUpdates();

        EXPECT_EQ(result, s.result);
        EXPECT_EQ(update.UpdateReady, s.ready);
        if (!s.queue.isEmpty()) {
            EXPECT_EQ(queueOf(setup.DataDir), s.queue);
        }
        QStringList texts;
        for (const auto& shown : boxes.boxes.shown) texts << shown.text;
        EXPECT_EQ(texts, s.messages) << texts.join("|").toStdString();
        if (!s.counts.isEmpty()) {
            EXPECT_EQ(log->counts, s.counts);
        }
        if (!s.lines.isEmpty()) {
            EXPECT_EQ(log->lines, s.lines);
        }
        const platform::IniFile after(QDir(setup.DataDir).filePath("Oravix_Ver.ini"));
        for (const QString& check : s.localValues) {
            const QStringList parts = check.split(u'|');
            EXPECT_EQ(after.readString(parts[0], parts[1], "<none>"), parts[2]) << check.toStdString();
        }
        const QStringList requests = server->requests().mid(requestsBefore);
        if (s.noRequests) {
            EXPECT_TRUE(requests.isEmpty()) << requests.join(u'\n').toStdString();
        }
        for (const QString& request : requests)
            EXPECT_FALSE(s.notRequested.contains(request.section(u' ', 1, 1))) << request.toStdString();
        // Queued files wait in Temp; nothing is written beside the data folder.
        for (const QString& entry : queueOf(setup.DataDir)) {
            if (!entry.startsWith("CNT=")) {
                EXPECT_TRUE(QFile::exists(QDir(setup.TempFolder).filePath(entry.section(u'=', 1))));
            }
        }
        EXPECT_FALSE(QFile::exists(QDir(setup.DataDir).filePath("../evil.png")));
        EXPECT_FALSE(QFile::exists(QDir(setup.TempFolder).filePath("../evil.png")));
    }
}

// Entries the updater would refuse are neither fetched nor queued; what was left out, and why, is
// said in one message at the end of the manual update, and the entries after them still come.
TEST_F(UpdateCheck, RefusedEntriesAreLeftOutAndNamed) {
    const QString server =
        env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"../evil.png", "1.0", "new"},
                                                         {"up.png", "1.0", "new", "..\\..\\..\\tmp\\x\\"},
                                                         {"abs.png", "1.0", "new", "/tmp/x/"},
                                                         {"cut.png", "1.0", "new"},
                                                         {"slip.png", "1.0", "new"},
                                                         {"good.png", "1.0", "new", "..\\Template\\"}});
    const QString refused =
        UiText("다음 파일은 받지 않았습니다.\r\n"
               "../evil.png - 파일 이름에 폴더 경로가 들어 있습니다.\r\n"
               "up.png - 설치할 위치가 프로그램의 데이터 폴더나 프로그램 폴더가 아닙니다.\r\n"
               "abs.png - 설치할 위치가 프로그램의 데이터 폴더나 프로그램 폴더가 아닙니다.\r\n"
               "cut.png - 서버에서 파일을 받지 못했습니다. "
               "(100000바이트 중 2바이트만 받고 연결이 끊겼습니다)\r\n"
               "slip.png - 압축 파일의 '../slip.png' 항목이 풀 폴더 밖을 가리킵니다.");
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "at start-up");
        const QString base = root.filePath(manual ? "manual" : "start");
        const testsupport::ScopedEnv ownSettings("ORAVIX_SETTINGS_DIR",
                                                 QFile::encodeName(base + "/settings"));
        setup::EnvironmentSetup setup(common::ResolveDataFolders(base, base + "/install", base + "/install"));
        fillDataFolder(setup);
        ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                                  platform::toCp949(QString(Local).replace("%ROOT%", this->server->url()))));
        serveList(server);
        for (const char* name : {"up.png", "abs.png", "good.png"}) serveEntry(name, "from the server");
        ASSERT_TRUE(writeZip(servedPath("PG/slip.zip"), {{"../slip.png", "evil"}}));
        this->server->setRoutes({{"/PG/cut.zip", QJsonObject{{"body", "PK"}, {"length", 100000}}}});
        const int before = int(this->server->requests().size());

        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };
        EXPECT_TRUE(manual ? update.UpdateProgram() : update.CheckForUpdates());
        EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=good.png", "CNT=1"}));
        EXPECT_TRUE(QFile::exists(QDir(setup.TempFolder).filePath("good.png")));
        EXPECT_EQ(update.RefusedFiles.size(), 5);
        QStringList texts;
        for (const auto& shown : boxes.boxes.shown) texts << shown.text;
        EXPECT_EQ(texts, QStringList{refused}); // at start-up too, where they were refused unsaid
        QStringList fetched;
        for (const QString& request : this->server->requests().mid(before))
            if (request.startsWith("GET /PG/") && !request.contains("Oravix_Ver"))
                fetched << request.section(u' ', 1, 1);
        EXPECT_EQ(fetched, (QStringList{"/PG/cut.zip", "/PG/slip.zip", "/PG/good.zip"}));
        EXPECT_FALSE(QFile::exists(QDir(setup.DataDir).filePath("../slip.png")));
        EXPECT_FALSE(QFile::exists(QDir(setup.TempFolder).filePath("../slip.png")));
    }
}

// What is not data (the designer, the updater, the plug-ins and libraries, a file for the program
// folder whatever it is, the version list, whose values become download addresses, any other file)
// comes only over verified https: over plain http it is refused without being asked for, and named
// with the reason, at start-up as in the manual update; a data file that arrives with an execute bit is
// a program file too. The data files of the run still come.
TEST_F(UpdateCheck, ProgramFilesAndTheServerAddressComeOnlyOverVerifiedHttps) {
    const QString list =
        env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"oravix", "9.0", "new", "VLHomeDir"},
                                                         {"plug.so", "1.0", "new", "%VLHomeDir%\\"},
                                                         {"oravix-update", "1.1", "new", "VLBaseDir"},
                                                         {"oravix-update", "1.1", "new", ""},
                                                         {"oravix", "9.0", "new", "VLBaseDir"},
                                                         {"liboravix-magick.so", "1.0", "new", "..\\Image\\"},
                                                         {"Oravix_Ver.ini", "1.0", "new", "VLBaseDir"},
                                                         {"tool.sh", "1.0", "new"},
                                                         {"run.png", "1.0", "new"},
                                                         {"a.png", "1.0", "new"}});
    const QString program = UiText(" - 프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다.");
    const QString notData = UiText(" - 데이터 파일이 아닌 파일은 인증서가 확인된 https 주소에서만 받습니다.");
    const QStringList refused = {
        "oravix" + program,         "plug.so" + program, "oravix-update" + program,
        "oravix-update" + program,  "oravix" + notData,  "liboravix-magick.so" + notData,
        "Oravix_Ver.ini" + notData, "tool.sh" + notData, "run.png" + program};
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "at start-up");
        const QString base = root.filePath(manual ? "manual" : "start");
        const testsupport::ScopedEnv ownSettings("ORAVIX_SETTINGS_DIR",
                                                 QFile::encodeName(base + "/settings"));
        setup::EnvironmentSetup setup(common::ResolveDataFolders(base, base + "/install", base + "/install"));
        fillDataFolder(setup);
        const QString localList = QString(Local).replace("%ROOT%", server->url());
        ASSERT_TRUE(
            WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"), platform::toCp949(localList)));
        ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("oravix-update"), "the updater"));
        serveList(list);
        for (const char* name : {"oravix", "plug.so", "oravix-update", "liboravix-magick.so", "a.png"})
            serveEntry(name, "from the server");
        serveEntry("tool.sh", "#!/bin/sh\n", 0100755);
        serveEntry("run.png", "#!/bin/sh\n", 0100755);
        const int before = int(server->requests().size());
        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };

        EXPECT_TRUE(manual ? update.UpdateProgram() : update.CheckForUpdates());
        EXPECT_EQ(update.RefusedFiles, refused);
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text, notTaken(refused));
        EXPECT_FALSE(update.ProgramReceived);
        EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=a.png", "CNT=1"}));
        EXPECT_EQ(QDir(setup.TempFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.png"});
        EXPECT_EQ(ReadTestFile(QDir(setup.TempFolder).filePath("a.png")), "from the server");
        EXPECT_EQ(ReadTestFile(QDir(setup.DataDir).filePath("oravix-update")), "the updater");
        // Only the data files were asked for.
        QStringList fetched;
        for (const QString& request : server->requests().mid(before))
            if (!request.contains("Oravix_Ver.zip")) fetched << request.section(u' ', 0, 1);
        EXPECT_EQ(fetched,
                  (QStringList{"HEAD /PG/run.zip", "GET /PG/run.zip", "HEAD /PG/a.zip", "GET /PG/a.zip"}));
        const platform::IniFile local(QDir(setup.DataDir).filePath("Oravix_Ver.ini"));
        EXPECT_EQ(local.readString("DGNF_ENV", "SRC_ROOT", ""), server->url());
        EXPECT_EQ(local.readString("PROGRAM", "1_DATE", ""), "old"); // offered again next time
    }
}

// The converse: from a server whose certificate verifies the same files come. The updater is put into
// the data folder, executable (its archive stored it without the bit) and runs; the designer, a
// plug-in and the version list are queued, and the run says it received the designer.
TEST_F(UpdateCheck, VerifiedHttpsProgramFilesStillComeAndTheUpdaterRuns) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(
        QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
        platform::toCp949(env("", {"PROGRAM"}, "D1").replace("SRC_ROOT=", "SRC_ROOT=" + kVerifiedRoot))));
    const QString list = env("", {"PROGRAM"}, "D2", "NO") +
                         package("PROGRAM", {{"oravix-update", "1.1", "new"},
                                             {"oravix", "9.0", "new", "VLHomeDir"},
                                             {"liboravix-magick.so", "1.0", "new", "VLHomeDir"},
                                             {"Oravix_Ver.ini", "1.0", "new", "VLBaseDir"}});
    serveList(list);
    serveEntry("oravix-update", "#!/bin/sh\necho \"updater ran$1\"\n", 0100644);
    serveEntry("oravix", "the new designer", 0100755);
    serveEntry("liboravix-magick.so", "the new plug-in");
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [log = std::make_shared<ProgressLog>()] {
        return std::make_unique<RecordingProgress>(log);
    };
    answerVerifiedHttps(update);

    EXPECT_TRUE(update.CheckForUpdates());
    EXPECT_TRUE(update.RefusedFiles.isEmpty()) << update.RefusedFiles.join('\n').toStdString();
    EXPECT_TRUE(boxes.boxes.shown.empty());
    EXPECT_TRUE(update.ProgramReceived);
    for (const QString& asked : transports) EXPECT_TRUE(asked.startsWith("https ")) << asked.toStdString();
    EXPECT_EQ(queueOf(setup.DataDir),
              (QStringList{"1=oravix", "2=liboravix-magick.so", "3=Oravix_Ver.ini", "CNT=3"}));
    EXPECT_EQ(ReadTestFile(QDir(setup.TempFolder).filePath("oravix")), "the new designer");
    EXPECT_EQ(ReadTestFile(QDir(setup.TempFolder).filePath("Oravix_Ver.ini")), platform::toCp949(list));
    const QString installed = QDir(setup.DataDir).filePath("oravix-update");
    ASSERT_TRUE(QFileInfo(installed).isExecutable());
    EXPECT_FALSE(QFile::exists(QDir(setup.TempFolder).filePath("oravix-update")));
    QProcess run;
    run.start(installed, {" /Rewexlun^"});
    ASSERT_TRUE(testsupport::WaitForExit(run));
    EXPECT_EQ(run.readAllStandardOutput(), "updater ran /Rewexlun^\n");
    platform::Registry registry(platform::Hive::kCurrentUser);
    ASSERT_TRUE(registry.openKey(common::kSettingsKey, false));
    EXPECT_EQ(registry.readInteger("PGUpdate", 0), 2); // the server's PG_UPDATE was not "OK"
}

// Over plain http only data kinds come, each into a data folder. A library named so Qt takes it for a
// plug-in, into a plug-in folder of the data folder, a qt.conf, a file for another run's staging
// folder or for Temp: each is refused unasked and named, at start-up as in the manual update, and
// takes no number in the work list, so the good entry after hundreds of refused ones is entry 1. The
// staging folder of another run stays as it was.
TEST_F(UpdateCheck, PlainHttpBringsOnlyDataKindsAndRefusedEntriesTakeNoNumber) {
    std::vector<Entry> entries = {{"libevil.so.+1", "1.0", "new", "..\\platformthemes"},
                                  {"libevil.so. 1", "1.0", "new", "..\\Image\\"},
                                  {"qt.conf", "1.0", "new", "VLBaseDir"},
                                  {"qt6.conf", "1.0", "new", "..\\"},
                                  {"a.png", "1.0", "new", "..\\Temp-abcdef\\"},
                                  {"b.png", "1.0", "new", "VLTempDir"}};
    std::vector<QByteArray> refusedNames;
    for (int i = 0; i < 300; ++i) refusedNames.push_back("r" + QByteArray::number(i) + ".ini");
    for (const QByteArray& name : refusedNames) entries.push_back({name.constData(), "1.0", "new"});
    entries.push_back({"good.png", "1.0", "new", "..\\Image\\"});
    const QString list = env("", {"PROGRAM"}, "D2") + package("PROGRAM", entries);
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "at start-up");
        const QString base = root.filePath(manual ? "manual" : "start");
        const testsupport::ScopedEnv ownSettings("ORAVIX_SETTINGS_DIR",
                                                 QFile::encodeName(base + "/settings"));
        setup::EnvironmentSetup setup(common::ResolveDataFolders(base, base + "/install", base + "/install"));
        fillDataFolder(setup);
        ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                                  platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
        // Another run's staging folder, beside Temp.
        const QString otherRun = QDir(setup.DataDir).filePath("Temp-abcdef/");
        ASSERT_TRUE(WriteTestFile(otherRun + "its.file", "the other run's"));
        serveList(list);
        for (const Entry& e : entries) serveEntry(e.name, "from the server");
        const qsizetype before = server->requests().size();

        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };
        update.StartupTimeLimitMs = 60000;
        EXPECT_TRUE(manual ? update.UpdateProgram() : update.CheckForUpdates());
        EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=good.png", "CNT=1"}));
        const platform::IniFile queue(QDir(setup.DataDir).filePath("Oravix_Env.ini"));
        EXPECT_EQ(queue.keys("UPDATE").size(), 5) << "keys only for the one entry and the count";
        const QString notData =
            UiText(" - 데이터 파일이 아닌 파일은 인증서가 확인된 https 주소에서만 받습니다.");
        const QString notPlace =
            UiText(" - 설치할 위치가 프로그램의 데이터 폴더나 프로그램 폴더가 아닙니다.");
        ASSERT_GE(update.RefusedFiles.size(), 6);
        EXPECT_EQ(update.RefusedFiles.mid(0, 6),
                  (QStringList{"libevil.so.+1" + notPlace, "libevil.so. 1" + notData, "qt.conf" + notData,
                               "qt6.conf" + notData, "a.png" + notPlace,
                               "b.png" + UiText(" - Temp 폴더에는 업데이트 파일을 설치하지 않습니다.")}));
        EXPECT_EQ(update.RefusedFiles.size(), 6 + 300);
        QStringList fetched;
        for (const QString& request : server->requests().mid(before))
            if (request.startsWith("GET /PG/") && !request.contains("Oravix_Ver"))
                fetched << request.section(u' ', 1, 1);
        EXPECT_EQ(fetched, QStringList{"/PG/good.zip"});
        EXPECT_EQ(ReadTestFile(QDir(setup.TempFolder).filePath("good.png")), "from the server");
        EXPECT_EQ(QDir(otherRun).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"its.file"});
        EXPECT_FALSE(QFileInfo::exists(QDir(setup.DataDir).filePath("platformthemes")));
        EXPECT_FALSE(QFileInfo::exists(QDir(setup.DataDir).filePath("qt.conf")));
    }
}

// Another designer holds the data folder's Temp folder with its label files. A later program's update
// takes no name the programs keep in Temp, unpacks of each archive only the file its entry names (of
// the version list's archive only the list), downloads under names of the server's choosing only into
// a folder of its own, and never moves a file in the place of one that is there.
TEST_F(UpdateCheck, ServerChosenNamesNeverTakeTheFilesOfAProgramInTemp) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    const std::unique_ptr<platform::TFileLock> holder = platform::ClaimFolder(setup.TempFolder);
    ASSERT_NE(holder, nullptr);
    for (const char* name : {"00_000.$$$", "00_001.$$$", "00_002.$$$", "$.$$$", "$.BMP", "d.png"})
        ASSERT_TRUE(WriteTestFile(QDir(setup.TempFolder).filePath(name), QByteArray("the holder's ") + name));
    const auto holdersFiles = [&] {
        QStringList files;
        for (const QFileInfo& file : QDir(setup.TempFolder).entryInfoList(QDir::Files | QDir::Hidden))
            files << file.fileName() + "=" + QString::fromUtf8(ReadTestFile(file.filePath()).toHex());
        return files;
    };
    const QStringList before = holdersFiles();
    const QString own = setup.DataDir + "Temp-later/";
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    const QString list =
        env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"00_002.$$$", "1.0", "new"},
                                                         {"$.$$$", "1.0", "new"},
                                                         {".oravix-owner.lock", "1.0", "new"},
                                                         {"$.BMP", "1.0", "new"},
                                                         {"Oravix_Env.ini", "1.0", "new"},
                                                         {"a.png", "1.0", "new"},
                                                         {"c.png", "1.0", "new"},
                                                         {"d.png", "1.0", "new"}});
    ASSERT_TRUE(writeZip(servedPath("PG/Oravix_Ver.zip"), {{"Oravix_Ver.ini", platform::toCp949(list)},
                                                           {"oravix", "#!/bin/sh\n", 0100755},
                                                           {"00_001.$$$", "the server's label"},
                                                           {".oravix-owner.lock", "1\noravix\n"}}));
    ASSERT_TRUE(writeZip(servedPath("PG/a.zip"), {{"a.png", "a from the server"},
                                                  {"oravix", "#!/bin/sh\n", 0100755},
                                                  {"00_002.$$$", "the server's label"},
                                                  {"b.png", "not listed"}}));
    // A download named by the server after a label file, by a redirect.
    ASSERT_TRUE(writeZip(servedPath("PG/00_001.$$$"), {{"c.png", "c from the server"}}));
    server->setRoutes({{"/PG/c.zip", testsupport::redirectTo("00_001.$$$")}});
    serveEntry("d.png", "d from the server");
    const int requestsBefore = int(server->requests().size());

    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.TempDir = own;
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    EXPECT_TRUE(update.UpdateProgram());

    const QString kept = UiText(" - 프로그램이 Temp 폴더에 두는 파일과 이름이 같습니다.");
    EXPECT_EQ(update.RefusedFiles,
              (QStringList{"00_002.$$$" + kept, "$.$$$" + kept, ".oravix-owner.lock" + kept, "$.BMP" + kept,
                           UiText("Oravix_Env.ini - 업데이트 작업 목록은 서버에서 받지 않습니다."),
                           UiText("d.png - Temp 폴더에 같은 이름의 파일이 이미 있습니다.")}))
        << update.RefusedFiles.join(u'\n').toStdString();
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=a.png", "2=c.png", "CNT=2"}))
        << queueOf(setup.DataDir).join(u' ').toStdString();
    QStringList after = holdersFiles();
    after.removeAll("a.png=" + QString::fromUtf8(QByteArray("a from the server").toHex()));
    after.removeAll("c.png=" + QString::fromUtf8(QByteArray("c from the server").toHex()));
    EXPECT_EQ(after, before); // the holder's files, its lock among them, byte for byte
    EXPECT_FALSE(platform::ClaimFolder(setup.TempFolder)); // still held
    EXPECT_TRUE(QDir(own).isEmpty());
    // No folder of the run is left behind.
    EXPECT_EQ(QDir(setup.DataDir).entryList({"Temp-*"}, QDir::Dirs), QStringList{"Temp-later"})
        << QDir(setup.DataDir).entryList({"Temp-*"}, QDir::Dirs).join(u' ').toStdString();
    QStringList fetched;
    for (const QString& request : server->requests().mid(requestsBefore))
        if (request.startsWith("GET ")) fetched << request.section(u' ', 1, 1);
    EXPECT_EQ(fetched, (QStringList{"/PG/Oravix_Ver.zip", "/PG/a.zip", "/PG/00_001.$$$", "/PG/d.zip"}))
        << fetched.join(u' ').toStdString();

    // A run's list stays in the run's own folder, which goes with the run: nothing lands in Temp.
    const QStringList beforeList = holdersFiles();
    QString runFolder;
    {
        setup::TServerRun run(setup.TempFolder);
        const std::optional<QString> list = run.VersionList(server->url(), "list", nullptr);
        ASSERT_TRUE(list && !list->isEmpty());
        runFolder = run.StagingPath();
        EXPECT_TRUE(list->startsWith(runFolder)) << list->toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(runFolder));
    EXPECT_EQ(holdersFiles(), beforeList);
}

// The start-up check names what it refused once for each server list, not at every start.
TEST_F(UpdateCheck, TheStartUpNamesItsRefusalsOncePerList) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    const QString refused =
        notTaken({UiText("oravix-update - 프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다.")});
    for (const auto& [date, shown] : std::vector<std::pair<const char*, bool>>{
             {"D2", true}, {"D2", false}, {"D2", false}, {"D3", true}}) {
        SCOPED_TRACE(date);
        serveList(env("", {"PROGRAM"}, date) + package("PROGRAM", {{"oravix-update", "1.1", "new", ""}}));
        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };
        EXPECT_FALSE(update.CheckForUpdates());
        QStringList texts;
        for (const auto& box : boxes.boxes.shown) texts << box.text;
        EXPECT_EQ(texts, shown ? QStringList{refused} : QStringList{});
    }
    for (const QString& request : server->requests())
        EXPECT_FALSE(request.contains("oravix-update")) << request.toStdString();
}

// A download the server makes larger than the bound is cut off and named with that reason.
TEST_F(UpdateCheck, ADownloadBeyondTheBoundIsNamedWithItsReason) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    serveList(env("", {"PROGRAM"}, "D2") +
              package("PROGRAM", {{"a.png", "1.0", "new"}, {"b.png", "1.0", "new"}}));
    serveEntry("b.png", "b");
    const qint64 huge = TDownloadByURL::kMaxFileSize + 1;
    server->setRoutes({{"/PG/a.zip", QJsonObject{{"body", "PK"}, {"length", QJsonValue(huge)}}}});
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };

    EXPECT_TRUE(update.UpdateProgram());
    EXPECT_EQ(update.RefusedFiles,
              QStringList{UiText("a.png - 서버에서 파일을 받지 못했습니다. (파일이 %1바이트보다 큽니다)")
                              .arg(TDownloadByURL::kMaxFileSize)});
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=b.png", "CNT=1"}));
    EXPECT_FALSE(QFile::exists(QDir(setup.TempFolder).filePath("a.zip")));
}

// A list past the bound (a 102 KB archive once unpacked to 100 MB of blank lines) is refused before
// it is parsed, with its reason; nothing it names is fetched.
TEST_F(UpdateCheck, AVersionListLargerThanAnyListIsRefusedUnread) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    serveList(env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"a.png", "1.0", "new"}}) +
              QString(setup::kMaxServerListBytes, u'\n'));
    serveEntry("a.png", "a");
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "at start-up");
        platform::ScopedRecordingBoxes boxes;
        const int requestsBefore = int(server->requests().size());
        EXPECT_FALSE(manual ? update.UpdateProgram() : update.CheckForUpdates());
        // The start-up check is silent about a list it cannot read, as about one that did not come.
        if (manual) {
            ASSERT_EQ(boxes.boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.boxes.shown[0].text.contains(
                UiText("압축 파일을 풀면 %1바이트보다 커집니다").arg(setup::kMaxServerListBytes)))
                << boxes.boxes.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(boxes.boxes.shown.empty());
        }
        for (const QString& request : server->requests().mid(requestsBefore))
            EXPECT_FALSE(request.contains("/PG/a.zip")) << request.toStdString();
    }
}

// Where each target kind puts a file is the same for the designer's check and for the updater: the
// updater gets the designer's folder as "HomePath" and runs from the data folder.
TEST_F(UpdateCheck, TheDesignerAndTheUpdaterPutEveryTargetInTheSameFolder) {
    const QString install = root.filePath("install");
    QDir().mkpath(install);
    setup::EnvironmentSetup setup(folders(install));
    fillDataFolder(setup);
    const setup::EnvironmentUpdate update(setup);
    const common::TUpdateFolders designer = update.UpdateFolders();
    const common::TUpdateFolders updater =
        common::ResolveUpdateFolders(folders(install), setup.InstallDir, setup.DataDir);
    const struct {
        const char* target;
        QString folder; // empty: refused
    } cases[] = {
        {"..\\Image\\", setup.ImageDir},      {"VLHomeDir", install + "/"},
        {"VLBaseDir", setup.DataDir},         {"VLTempDir", {}},
        {"VLTemplateDir", setup.TemplateDir}, {"VLHelpDir", setup.HelpDir},
        {"C:\\Program Files\\", {}},
    };
    const auto placeOf = [](const common::TServerPlan& plan) {
        return plan ? std::optional<QString>(plan.Place->Path()) : std::nullopt;
    };
    for (const auto& c : cases) {
        const auto mine = placeOf(common::PlanUpdateFile(c.target, "f.dat", designer));
        EXPECT_EQ(mine, placeOf(common::PlanUpdateFile(c.target, "f.dat", updater))) << c.target;
        if (c.folder.isEmpty())
            EXPECT_FALSE(mine.has_value()) << c.target;
        else
            EXPECT_EQ(mine.value_or("<refused>"), c.folder + "f.dat") << c.target;
    }
}

// A server that never finishes holds the start-up check only until its time limit, the version list
// as well as an entry; the user's cancel in the progress window stops the list or an entry at once, and the
// run ends there. What was cut off is named with the reason and fetched again at the next run.
TEST_F(UpdateCheck, ASlowServerIsCutOffByTheTimeLimitOrTheCancel) {
    const QJsonObject trickle{{"body", "PK"}, {"repeat", 100000}, {"rate", 2}, {"length", QJsonValue::Null}};
    const struct {
        const char* what;
        const char* slowPath;
        bool cancel;
        QStringList refused;
    } cases[] = {
        {"the list at the time limit", "/PG/Oravix_Ver.zip", false, {}},
        {"the list cancelled", "/PG/Oravix_Ver.zip", true, {}},
        // The run ends at the cancel: the entries after it are not asked for.
        {"an entry cancelled",
         "/PG/a.zip",
         true,
         {UiText("a.png - 서버에서 파일을 받지 못했습니다. (다운로드를 중지했습니다)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setup::EnvironmentSetup setup(folders(root.filePath("install")));
        fillDataFolder(setup);
        ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                                  platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
        serveList(env("", {"PROGRAM"}, "D2") +
                  package("PROGRAM", {{"a.png", "1.0", "new"}, {"b.png", "1.0", "new"}}));
        serveEntry("b.png", "b");
        server->setRoutes({{c.slowPath, trickle}});
        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.StartupTimeLimitMs = 300;
        auto log = std::make_shared<ProgressLog>();
        const bool listCancelled = c.cancel && QString(c.slowPath).contains("Oravix_Ver");
        update.CreateProgress = [log, listCancelled, entryCancelled = c.cancel && !listCancelled] {
            auto progress = std::make_unique<CancellingProgress>(log);
            progress->cancelled = listCancelled;
            progress->atFirstEntry = entryCancelled;
            return progress;
        };
        EXPECT_FALSE(update.CheckForUpdates());
        EXPECT_EQ(update.RefusedFiles, c.refused);
        EXPECT_EQ(boxes.boxes.shown.size(), c.refused.isEmpty() ? 0u : 1u);
        EXPECT_EQ(queueOf(setup.DataDir), QStringList{"CNT="});
        const platform::IniFile local(QDir(setup.DataDir).filePath("Oravix_Ver.ini"));
        EXPECT_EQ(local.readString("PROGRAM", "1_DATE", ""), "old");
        EXPECT_EQ(local.readString("PROGRAM", "2_DATE", ""), "old");
        QDir(setup.DataDir).removeRecursively();
    }
}

// A disk that does not take the new updater keeps the old one, and the check names it.
TEST_F(UpdateCheck, AnUpdaterTheDiskDidNotTakeIsNamedAndTheOldOneStays) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    const QString installed = QDir(setup.DataDir).filePath("oravix-update");
    ASSERT_TRUE(WriteTestFile(installed, "the old updater"));
    ASSERT_TRUE(WriteTestFile(
        QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
        platform::toCp949(env("", {"PROGRAM"}, "D1").replace("SRC_ROOT=", "SRC_ROOT=" + kVerifiedRoot))));
    serveList(env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"oravix-update", "1.1", "new"}}));
    serveEntry("oravix-update", "#!/bin/true\n");
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [log = std::make_shared<ProgressLog>()] {
        return std::make_unique<RecordingProgress>(log);
    };
    answerVerifiedHttps(update);
    platform::ScopedRecordingBoxes boxes;
    FailingSyncIn failing(setup.DataDir);
    EXPECT_FALSE(update.CheckForUpdates());
    ASSERT_EQ(update.RefusedFiles.size(), 1);
    EXPECT_TRUE(update.RefusedFiles[0].startsWith(
        UiText("oravix-update - 업데이트 프로그램을 데이터 폴더에 복사하지 못했습니다. (")))
        << update.RefusedFiles[0].toStdString();
    EXPECT_EQ(ReadTestFile(installed), "the old updater");
}

TEST_F(UpdateCheck, TheButtonIsDisabledWhileTheManualUpdateRuns) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    serveList(env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"a.png", "1.0", "new"}}));
    serveEntry("a.png", "a");
    QPushButton button;
    setup::EnvironmentUpdate update(setup);
    auto log = std::make_shared<ProgressLog>();
    bool nestedResult = true;
    log->onShow = [&] {
        EXPECT_FALSE(button.isEnabled());
        nestedResult = update.UpdateProgram(&button); // pressed again while it runs
    };
    update.CreateProgress = [log] { return std::make_unique<RecordingProgress>(log); };
    platform::ScopedRecordingBoxes boxes;
    EXPECT_TRUE(update.UpdateProgram(&button));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(log->shown, 1);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(update.UpdateReady);
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

TEST(UpdateStart, TheUpdaterRunsFromTheDataFolder) {
    platform::RecordingLauncher launcher;
    platform::setLauncher(&launcher);
    EXPECT_TRUE(setup::StartUpdater("/data/Oravix/", true));
    EXPECT_TRUE(setup::StartUpdater("/data/Oravix/", false));
    platform::setLauncher(nullptr);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0].program, "/data/Oravix/oravix-update");
    EXPECT_EQ(launcher.started[0].arguments, QStringList{" /Rewexlun^"});
    EXPECT_EQ(launcher.started[0].workingFolder, "/data/Oravix/");
    EXPECT_EQ(launcher.started[1].arguments, QStringList{" /wexlun^"});
}

TEST(UpdateVersions, DottedVersionsCompareFieldByFieldAsNumbers) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.0.10", "1.0.9", 1}, {"1.1.0", "1.0.10", 1}, {"1.0", "1.0.0", 0}, {"2", "1.9.9", 1},
        {" 1 . 2 ", "1.2", 0},  {"1.0a", "0", 0},       {"", "0.0", 0},      {"0.0.1", "", 1},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(setup::CompareVersions(a, b), expected) << a << " vs " << b;
        EXPECT_EQ(setup::CompareVersions(b, a), -expected) << b << " vs " << a;
    }
}

TEST(UpdateProgressWindow, ShowsTheCount) {
    TfrmUpdate window;
    EXPECT_EQ(window.windowTitle(), UiText("프로그램 업데이트 중..."));
    EXPECT_EQ(window.memUpdate->toPlainText(), UiText("다운로드 중..."));
    EXPECT_EQ(window.lblTotal->text(), "Total");
    window.ShowProgress(true);
    EXPECT_TRUE(window.isVisible());
    // Its stop button cancels the run (a slow server must not hold the user).
    EXPECT_TRUE(window.btnAbort->isVisible());
    EXPECT_FALSE(window.CancelRequested());
    window.btnAbort->click();
    EXPECT_TRUE(window.CancelRequested());
    EXPECT_FALSE(window.pgbDown->isVisible());
    window.setCount(2, 5);
    window.addLine("a.png");
    EXPECT_EQ(window.lblTotal->text(), "2/5");
    EXPECT_EQ(window.pgbTotalDown->maximum(), 5);
    EXPECT_EQ(window.pgbTotalDown->value(), 2);
    EXPECT_EQ(window.memUpdate->toPlainText(), UiText("다운로드 중...\na.png"));
    window.ShowProgress(false);
    EXPECT_FALSE(window.isVisible());
}

} // namespace

namespace {

// A version list from https whose root is http is refused: the later checks stay on https. The
// language file, whose texts are addresses the program opens, comes only over verified https.
TEST_F(UpdateCheck, AVerifiedListNeverMovesTheChecksToHttp) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    const QByteArray localList =
        platform::toCp949(env("", {"PROGRAM"}, "D1").replace("SRC_ROOT=", "SRC_ROOT=" + kVerifiedRoot));
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"), localList));
    // The entry's archive is the list's own: the list it installs names the http root.
    serveList(env("http://127.0.0.1:1/", {"PROGRAM"}, "D2") +
              package("PROGRAM", {{"Oravix_Ver.ini", "1.0", "new"}, {"a.png", "1.0", "new"}}));
    serveEntry("a.png", "a");
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    answerVerifiedHttps(update);
    EXPECT_TRUE(update.UpdateProgram());
    EXPECT_EQ(update.RefusedFiles,
              QStringList{UiText(
                  "Oravix_Ver.ini - 버전 목록이 https가 아닌 서버 주소를 가리킵니다: http://127.0.0.1:1/")});
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=a.png", "CNT=1"}));
    EXPECT_FALSE(QFileInfo::exists(QDir(setup.TempFolder).filePath("Oravix_Ver.ini")));

    // Over http the language file is not fetched at all.
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    serveList(env("", {"PROGRAM"}, "D3") + package("PROGRAM", {{"InfoORX_Kor.ini", "1.0", "new"}}));
    serveEntry("InfoORX_Kor.ini", "[MSG]\r\n1=http://elsewhere/\r\n");
    setup::EnvironmentUpdate plain(setup);
    plain.CreateProgress = update.CreateProgress;
    const qsizetype before = server->requests().size();
    plain.UpdateProgram();
    EXPECT_EQ(plain.RefusedFiles,
              QStringList{UiText(
                  "InfoORX_Kor.ini - 데이터 파일이 아닌 파일은 인증서가 확인된 https 주소에서만 받습니다.")});
    for (const QString& request : server->requests().mid(before))
        EXPECT_FALSE(request.contains("InfoORX_Kor")) << request.toStdString();
}

// A list that arrives empty or as garbage is named as unreadable, never taken for an up-to-date one;
// a data folder where no run folder can be made is named as the cause, with no server asked.
TEST_F(UpdateCheck, AnUnreadableListOrAFullDataFolderIsNamedForWhatItIs) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    for (const QByteArray& text : {QByteArray(), QByteArray("\x01\x02 not a list \xff", 15)}) {
        ASSERT_TRUE(writeZip(servedPath("PG/Oravix_Ver.zip"), {{"Oravix_Ver.ini", text}}));
        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };
        EXPECT_FALSE(update.UpdateProgram());
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text,
                  Stopped + UiText("\r\n서버의 버전 목록을 읽을 수 없습니다. (받은 파일이 비어 있거나 버전 "
                                   "목록이 아닙니다)"));
    }

    const testsupport::SmallFileSystem disk("size=1m,nr_inodes=64");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const testsupport::ScopedEnv ownSettings("ORAVIX_SETTINGS_DIR",
                                             QFile::encodeName(disk.Path() + "/settings"));
    setup::EnvironmentSetup full(
        common::ResolveDataFolders(disk.Path(), disk.Path() + "/install", disk.Path() + "/install"));
    fillDataFolder(full);
    ASSERT_TRUE(WriteTestFile(QDir(full.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    ASSERT_TRUE(disk.FillInodes());
    const qsizetype before = server->requests().size();
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(full);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    EXPECT_FALSE(update.UpdateProgram());
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    const QString& text = boxes.boxes.shown[0].text;
    EXPECT_TRUE(
        text.startsWith(Stopped + UiText("\r\n데이터 폴더에 다운로드 작업 폴더를 만들지 못했습니다: ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(UiText("서버"))) << text.toStdString();
    EXPECT_EQ(server->requests().size(), before);
}

// 300 refused entries make a box that fits on the screen: the first ones, then how many more.
TEST_F(UpdateCheck, ABoxOfManyRefusedEntriesIsBounded) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    std::vector<QByteArray> names;
    for (int i = 0; i < 300; ++i)
        names.push_back(QStringLiteral("00_%1.$$$").arg(i, 3, 10, QChar(u'0')).toLatin1());
    std::vector<Entry> entries;
    for (const QByteArray& name : names) entries.push_back({name.constData(), "1.0", "new"});
    serveList(env("", {"PROGRAM"}, "D2") + package("PROGRAM", entries));
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    update.UpdateProgram();
    EXPECT_EQ(update.RefusedFiles.size(), 300);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    const QString& text = boxes.boxes.shown[0].text;
    EXPECT_EQ(text.count(u'\n'), 16) << text.toStdString(); // the title, 15 entries, how many more
    EXPECT_TRUE(text.endsWith(UiText("... 외 %1개").arg(285))) << text.toStdString();
}

} // namespace

namespace {

// A server of files in a folder, answered without a network: "<root>PG/x.zip" is served/PG/x.zip.
// before, when given, sees every address first.
setup::TFetch CopyFrom(const QString& served, std::function<void(const QString& url)> before = {}) {
    return [served, before](const QString& url, const QString& target, const QString&, QString* error,
                            setup::Transport, const setup::DownloadBounds&, qint64) {
        if (before) before(url);
        const QString path = url.section(u'/', 3);
        if (!QFile::copy(QDir(served).filePath(path), target)) {
            if (error) *error = QStringLiteral("no such file");
            return false;
        }
        return true;
    };
}

const QString kFakeRoot = QStringLiteral("http://files.test/");

// What CopyFrom(folder) serves: a version list of date with the package "PROGRAM", and each entry's
// archive holding its file, whose content is the first letter of its name.
bool ServeFromFolder(const QString& folder, const char* date, const std::vector<Entry>& entries) {
    if (!QDir().mkpath(folder + "/PG")) return false;
    bool ok = writeZip(
        folder + "/PG/Oravix_Ver.zip",
        {{"Oravix_Ver.ini", platform::toCp949(env("", {"PROGRAM"}, date) + package("PROGRAM", entries))}});
    for (const Entry& entry : entries) {
        const QByteArray name(entry.name);
        ok = writeZip(folder + "/PG/" + QString::fromUtf8(name.split('.').front()) + ".zip",
                      {{name, name.left(1)}}) &&
             ok;
    }
    return ok;
}

// args: the documents folder, the install folder, the served folder. A manual update of another
// designer's, served from that folder.
ORAVIX_CHILD_TASK(UpdateFromFolder) {
    if (args.size() != 3) return 2;
    setup::EnvironmentSetup setup(common::ResolveDataFolders(args[0], args[1], args[1]));
    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    update.Fetch = CopyFrom(args[2]);
    return update.UpdateProgram() && update.RefusedFiles.isEmpty() ? 0 : 1;
}

} // namespace

// Two designers' runs queue files at the same time (another one's whole run falls between this run's
// start and its first entry): each entry is numbered under the work list's lock when it is written,
// so neither run writes over the other's entries.
TEST_F(UpdateCheck, TwoRunsAtOnceKeepEveryEntry) {
    const QString install = root.filePath("install");
    setup::EnvironmentSetup setup(folders(install));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(
        QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
        platform::toCp949(env("", {"PROGRAM"}, "D1").replace("SRC_ROOT=", "SRC_ROOT=" + kFakeRoot) +
                          package("PROGRAM", {{"a.png", "1.0", "old"}, {"b.png", "1.0", "old"}}))));
    const QString mine = root.filePath("mine"), other = root.filePath("other");
    ASSERT_TRUE(ServeFromFolder(mine, "D2", {{"a.png", "1.0", "new"}, {"b.png", "1.0", "new"}}));
    ASSERT_TRUE(ServeFromFolder(other, "D3", {{"c.png", "1.0", "newer"}, {"d.png", "1.0", "newer"}}));

    platform::ScopedRecordingBoxes boxes;
    setup::EnvironmentUpdate update(setup);
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    testsupport::ChildRun otherRun;
    update.Fetch = CopyFrom(mine, [&](const QString& url) {
        if (url.endsWith("PG/a.zip"))
            otherRun = testsupport::RunChildTask("UpdateFromFolder", {root.filePath("docs"), install, other});
    });
    EXPECT_TRUE(update.UpdateProgram());
    ASSERT_TRUE(otherRun.Finished) << otherRun.Output.toStdString();
    EXPECT_EQ(otherRun.ExitCode, 0) << otherRun.Output.toStdString();
    EXPECT_TRUE(update.RefusedFiles.isEmpty()) << update.RefusedFiles.join('\n').toStdString();
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=c.png", "2=d.png", "3=a.png", "4=b.png", "CNT=4"}));
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        EXPECT_EQ(ReadTestFile(QDir(setup.TempFolder).filePath(name)), QByteArray(name).left(1)) << name;
}

// The start-up check waits for the work list no longer than its own time limit allows: with a limit
// of 0 and the list held by another program, the one try fails, the entry is named with the reason,
// its file does not stay in Temp, and it comes again at the next run, which queues it.
TEST_F(UpdateCheck, TheStartUpWaitsForTheWorkListWithinItsTimeLimit) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", kFakeRoot))));
    const QString served = root.filePath("files");
    ASSERT_TRUE(ServeFromFolder(served, "D2", {{"a.png", "1.0", "new"}, {"b.png", "1.0", "old"}}));
    const auto run = [&] {
        setup::EnvironmentUpdate update(setup);
        update.StartupTimeLimitMs = 0;
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };
        update.Fetch = CopyFrom(served);
        const bool due = update.CheckForUpdates();
        return std::make_pair(due, update.RefusedFiles);
    };
    platform::ScopedRecordingBoxes boxes;
    {
        const platform::TLockClaim other =
            platform::TakeFileLock(QDir(setup.DataDir).filePath("Oravix_Env.ini.lock"));
        ASSERT_TRUE(other);
        const auto [due, refused] = run();
        EXPECT_FALSE(due);
        EXPECT_EQ(refused,
                  QStringList{UiText("a.png - 작업 목록에 넣지 못했습니다. (다른 프로그램이 업데이트 작업 "
                                     "목록을 쓰고 있어 기다리지 못했습니다.)")});
        EXPECT_EQ(queueOf(setup.DataDir), QStringList{"CNT="});
        EXPECT_FALSE(QFile::exists(QDir(setup.TempFolder).filePath("a.png")));
        const platform::IniFile local(QDir(setup.DataDir).filePath("Oravix_Ver.ini"));
        EXPECT_EQ(local.readString("PROGRAM", "1_DATE", ""), "old");
    }
    const auto [due, refused] = run();
    EXPECT_TRUE(due);
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
    EXPECT_EQ(queueOf(setup.DataDir), (QStringList{"1=a.png", "CNT=1"}));
}

// What the start-up time limit cut off is named in words that do not carry the time that was left,
// so the same list is named in a box once, not at every start.
TEST_F(UpdateCheck, ACutOffIsNamedOncePerList) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", kFakeRoot))));
    const QString served = root.filePath("files");
    int runs = 0;
    const QString cutOff =
        UiText("a.png - 서버에서 파일을 받지 못했습니다. (시작할 때 기다리는 0초가 지났습니다. "
               "다음 시작 때 다시 받습니다)");
    for (const auto& [date, shown] :
         std::vector<std::pair<const char*, bool>>{{"D2", true}, {"D2", false}, {"D3", true}}) {
        SCOPED_TRACE(date);
        ASSERT_TRUE(ServeFromFolder(served, date, {{"a.png", "1.0", "new"}, {"b.png", "1.0", date}}));
        platform::ScopedRecordingBoxes boxes;
        setup::EnvironmentUpdate update(setup);
        update.StartupTimeLimitMs = 0;
        update.CreateProgress = [] {
            return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
        };
        // The download's own words name the time that was left, different at each start.
        const setup::TFetch files = CopyFrom(served);
        update.Fetch = [&](const QString& url, const QString& target, const QString& caption, QString* error,
                           setup::Transport transport, const setup::DownloadBounds& bounds, qint64 maxBytes) {
            if (!url.endsWith("PG/a.zip"))
                return files(url, target, caption, error, transport, bounds, maxBytes);
            *error = UiText("다운로드가 %1초 안에 끝나지 않았습니다").arg(1.5 - 0.25 * runs++);
            return false;
        };
        update.CheckForUpdates();
        EXPECT_EQ(update.RefusedFiles, QStringList{cutOff});
        QStringList texts;
        for (const auto& box : boxes.boxes.shown) texts << box.text;
        EXPECT_EQ(texts, shown ? QStringList{notTaken({cutOff})} : QStringList{});
    }
}

namespace {

// A server list of 4,000 packages: the start-up check records them in the local list in one write
// and keeps its time limit: the packages after it are left for the next start.
TEST_F(UpdateCheck, TheStartUpKeepsItsTimeLimitOnAListOfThousandsOfPackages) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    const QString localPath = QDir(setup.DataDir).filePath("Oravix_Ver.ini");
    ASSERT_TRUE(WriteTestFile(localPath, platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    QStringList packages{"PROGRAM"};
    QString sections = package("PROGRAM", {{"a.ini", "1.0", "old"}});
    for (int i = 2; i <= 4000; ++i) {
        packages << QStringLiteral("EMPTY%1").arg(i);
        sections += QStringLiteral("[EMPTY%1]\r\nCNT=0\r\n").arg(i);
    }
    const QString served = root.filePath("files");
    ASSERT_TRUE(QDir().mkpath(served + "/PG"));
    ASSERT_TRUE(writeZip(served + "/PG/Oravix_Ver.zip",
                         {{"Oravix_Ver.ini", platform::toCp949(env("", packages, "D2") + sections)}}));
    const int limitMs = 1000;
    for (const bool waitPastTheLimit : {true, false}) {
        SCOPED_TRACE(waitPastTheLimit ? "cut off" : "within the limit");
        ASSERT_TRUE(
            WriteTestFile(localPath, platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
        setup::EnvironmentUpdate update(setup);
        update.StartupTimeLimitMs = waitPastTheLimit ? limitMs : 600000;
        update.Fetch = CopyFrom(served); // the list arrives however slow the machine
        auto log = std::make_shared<ProgressLog>();
        // Started when the run shows its window, after the run's own limit started.
        QDeadlineTimer limit;
        log->onShow = [&] { limit = QDeadlineTimer(limitMs); };
        // The first package is compared whatever the time; the limit is past when it is done.
        log->onCount = [&](int done, int) {
            if (waitPastTheLimit && done == 1) {
                ASSERT_TRUE(testsupport::WaitUntil([&] { return limit.hasExpired(); }));
            }
        };
        update.CreateProgress = [log] { return std::make_unique<RecordingProgress>(log); };
        platform::ScopedRecordingBoxes boxes;
        update.CheckForUpdates();
        const platform::IniFile local(localPath);
        if (waitPastTheLimit) {
            EXPECT_EQ(log->counts, (QStringList{"0/4000", "1/4000"}));
        } else {
            EXPECT_EQ(log->counts.size(), 4001);
            EXPECT_EQ(log->counts.back(), "4000/4000");
            EXPECT_EQ(local.readString("DGNF_ENV", "PG_DATE", ""), "D2");
        }
        // Within the limit every new package is listed locally, each with its count (past it, what
        // is listed depends on the machine's speed).
        if (!waitPastTheLimit) {
            EXPECT_EQ(local.readString("DGNF_ENV", "PG_CNT", ""), "4000");
            EXPECT_EQ(local.readString("DGNF_ENV", "PG_4000", ""), "EMPTY4000");
            EXPECT_EQ(local.readString("EMPTY4000", "CNT", ""), "0");
        }
    }
}

// The run's byte bound counts what arrived in downloads that failed: one cut off at the bound ends
// the run's downloads, and the entries after it are not asked for.
TEST_F(UpdateCheck, FailingDownloadsEndARunAtItsByteBound) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(LocalThree).replace("%ROOT%", server->url()))));
    serveList(
        env("", {"PROGRAM"}, "D2") +
        package("PROGRAM", {{"a.png", "1.0", "new"}, {"x.png", "1.0", "new"}, {"b.png", "1.0", "new"}}));
    const QJsonObject endless{{"body", "0123456789"}, {"repeat", 40000}, {"length", QJsonValue::Null}};
    server->setRoutes({{"/PG/a.zip", endless}, {"/PG/x.zip", endless}, {"/PG/b.zip", endless}});
    setup::EnvironmentUpdate update(setup);
    update.MaxRunBytes = 250000;
    update.CreateProgress = [] {
        return std::make_unique<RecordingProgress>(std::make_shared<ProgressLog>());
    };
    platform::ScopedRecordingBoxes boxes;
    update.UpdateProgram();
    ASSERT_EQ(update.RefusedFiles.size(), 3);
    EXPECT_TRUE(update.RefusedFiles[0].startsWith("a.png - ")) << update.RefusedFiles[0].toStdString();
    const QString spent =
        UiText("서버에서 파일을 받지 못했습니다. (이번 다운로드에 받을 수 있는 크기를 다 썼습니다)");
    EXPECT_EQ(update.RefusedFiles[1], "x.png - " + spent);
    EXPECT_EQ(update.RefusedFiles[2], "b.png - " + spent);
    QStringList asked;
    for (const QString& request : server->requests()) asked << request.section(u' ', 0, 1);
    EXPECT_FALSE(asked.contains("HEAD /PG/x.zip"));
    EXPECT_FALSE(asked.contains("HEAD /PG/b.zip"));
    EXPECT_EQ(queueOf(setup.DataDir), QStringList{"CNT="});
}

// The designer stays live under a download, and only the progress window's "중 지" acts: a click on
// the window that started the run and its close do nothing meanwhile (no menu, no close handler runs
// under the download). "중 지" stops a server that trickles the header lines of its HEAD answers at
// once, while the redirects are resolved; the file is never asked for. After the run the window
// acts again.
TEST_F(UpdateCheck, OnlyTheStopButtonActsUnderADownloadAndStopsATricklingHead) {
    setup::EnvironmentSetup setup(folders(root.filePath("install")));
    fillDataFolder(setup);
    ASSERT_TRUE(WriteTestFile(QDir(setup.DataDir).filePath("Oravix_Ver.ini"),
                              platform::toCp949(QString(Local).replace("%ROOT%", server->url()))));
    serveList(env("", {"PROGRAM"}, "D2") + package("PROGRAM", {{"a.ini", "1.0", "new"}}));
    server->setRoutes({{"/PG/Oravix_Ver.zip",
                        QJsonObject{{"status", 302}, {"location", "/PG/real.zip"}, {"head_trickle", 60}}}});

    struct MainWindow : QWidget {
        int closes = 0;
        void closeEvent(QCloseEvent* event) override {
            ++closes;
            event->accept();
        }
    } window;
    auto* menu = new QPushButton("menu", &window);
    auto* start = new QPushButton("update", &window);
    int menuClicks = 0;
    QObject::connect(menu, &QPushButton::clicked, [&] { ++menuClicks; });
    window.resize(300, 200);
    start->move(0, 50);
    window.show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return window.isVisible() && window.windowHandle(); }));

    setup::EnvironmentUpdate update(setup);
    platform::ScopedRecordingBoxes boxes;
    TfrmUpdate* progress = nullptr;
    bool tried = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Once the HEAD request trickles: what the user does on the designer's window, then "중 지".
        if (tried || !server->requests().join(u'\n').contains("HEAD /PG/Oravix_Ver.zip")) return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<TfrmUpdate*>(top); found && found->isVisible()) progress = found;
        if (!progress) return;
        tried = true;
        QTest::mouseClick(menu, Qt::LeftButton);
        QCloseEvent close;
        QCoreApplication::sendEvent(window.windowHandle(), &close);
        EXPECT_EQ(progress->parent(), nullptr); // the run alone owns it
        QTest::mouseClick(progress->btnAbort, Qt::LeftButton);
    });
    user.start(20);
    EXPECT_FALSE(update.UpdateProgram(start));
    user.stop();
    EXPECT_TRUE(tried);
    EXPECT_EQ(menuClicks, 0);
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.boxes.shown[0].text.contains(UiText("다운로드를 중지했습니다")))
        << boxes.boxes.shown[0].text.toStdString();
    QStringList asked;
    for (const QString& request : server->requests()) asked << request.section(u' ', 0, 1);
    EXPECT_EQ(asked, QStringList{"HEAD /PG/Oravix_Ver.zip"});
    // The run is over: the window acts again.
    QTest::mouseClick(menu, Qt::LeftButton);
    EXPECT_EQ(menuClicks, 1);
}

// The progress window has one owner, the run: the window it stays above may go first.
TEST(UpdateProgressWindow, TheRunAloneOwnsIt) {
    auto owner = std::make_unique<QWidget>();
    owner->show();
    auto progress = std::make_unique<TfrmUpdate>(owner.get());
    progress->ShowProgress(true);
    EXPECT_EQ(progress->parent(), nullptr);
    if (progress->windowHandle() && owner->windowHandle()) {
        EXPECT_EQ(progress->windowHandle()->transientParent(), owner->windowHandle());
    }
    owner.reset();
    EXPECT_TRUE(progress->isVisible());
    progress.reset();
}

} // namespace
