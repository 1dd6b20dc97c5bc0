// Sample downloads against the loopback server: the main window's download of one code or a list,
// the options form's whole set and listed codes, and hostile names from the server.
#include "common/serverplan.h"
#include "common/uitext.h"
#include "platform/messagebox.h"
#include "setup/download.h"
#include "setup/sampledownload.h"
#include "testsupport/smallfilesystem.h"
#include "updatefixture.h"

#include "platform/folderlock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QJsonObject>
#include <QLockFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <map>

using common::UiText;

namespace {

// Each Sample becomes one entry of the server's sample section. The target defaults to the
// Template folder written with a backslash, and the entry's source is always SP/<code>.zip, where
// serveSample puts the archive.
struct Sample {
    const char* code;
    const char* name; // "" leaves the entry out of "ORAVIX_KOR_SAMPLE"
    const char* date;
    const char* target = "Template\\";
};

// A server version list with the sample sections; listed names "ORAVIX_KOR_SAMPLE_ALL" (nullptr
// leaves the section out).
QString sampleList(const char* allDate, const QStringList* listed, const std::vector<Sample>& samples) {
    // Lines end in CRLF. The environment section carries the whole set's date, which a whole-set
    // download compares with the local one.
    QString text =
        QStringLiteral("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=0\r\nSP_KOR_ALL_DATE=%1\r\n").arg(allDate);
    // The listed section numbers its codes from 1: listed {"7392", "7398"} gives CNT=2,
    // 1_NAME=7392 and 2_NAME=7398.
    if (listed) {
        text += QStringLiteral("[ORAVIX_KOR_SAMPLE_ALL]\r\nCNT=%1\r\n").arg(listed->size());
        for (int j = 0; j < listed->size(); ++j)
            text += QStringLiteral("%1_NAME=%2\r\n").arg(j + 1).arg((*listed)[j]);
    }
    text += QStringLiteral("[ORAVIX_KOR_SAMPLE]\r\n");
    for (const Sample& s : samples) {
        // A sample with an empty name writes no keys, so its code can be listed with no entry
        // behind it, as the "listed without a name" case needs.
        if (!*s.name) continue;
        text += QStringLiteral("%1_NAME=%2\r\n%1_DATE=%3\r\n%1_SRCP=SP/%1.zip\r\n%1_TGTP=%4\r\n%1_INFO=\r\n")
                    .arg(QString::fromUtf8(s.code), QString::fromUtf8(s.name), QString::fromUtf8(s.date),
                         QString::fromUtf8(s.target));
    }
    return text;
}

// What the progress windows were told, and how many are still open.
struct ProgressRecord {
    // Titles and counts collect across every progress window a run opens, in call order.
    QStringList titles, counts;
    // Each ShowProgress(true) adds one and each destruction takes one away. open is therefore 0
    // after a run only when the number of windows destroyed equals the number shown.
    int open = 0;
};

class SampleProgress : public setup::UpdateProgress {
public:
    // record_ is a reference, so the ProgressRecord must outlive every progress; the fixture's
    // member does.
    explicit SampleProgress(ProgressRecord& record) : record_(record) {}
    ~SampleProgress() override { --record_.open; }
    void setTitle(const QString& text) override { record_.titles << text; }
    void addLine(const QString&) override {}
    // Each count is kept as "done/total", for example "1/3", so a test can compare the whole
    // sequence.
    void setCount(int done, int total) override {
        record_.counts << QStringLiteral("%1/%2").arg(done).arg(total);
    }
    // Hiding a window does not lower the count; only the destructor does.
    void ShowProgress(bool visible) override { record_.open += visible ? 1 : 0; }

private:
    ProgressRecord& record_;
};

class SampleDownloadTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        // The data, Temp and Template folders under root, in that order; the three trailing fields
        // stay empty in this fixture.
        folders = {root.filePath("docs/data/"),
                   root.filePath("docs/data/Temp/"),
                   root.filePath("docs/data/Template/"),
                   {},
                   {},
                   {}};
        QDir().mkpath(folders.TempDir);
        QDir().mkpath(folders.TemplateDir);
        platform::IniFile local(folders.DataDir + "Oravix_Ver.ini");
        // The download reads the server's root from the local version file before asking for
        // anything, so it is pointed at the fixture server.
        local.writeString("DGNF_ENV", "SRC_ROOT", server->url());
    }

    std::unique_ptr<setup::SampleDownload> download() {
        // A fresh SampleDownload on each call: only the files on disk and the server's request log
        // link one run to the next.
        auto d = std::make_unique<setup::SampleDownload>(folders);
        // Every progress window the run makes records into the fixture's progress.
        d->CreateProgress = [this] { return std::make_unique<SampleProgress>(progress); };
        return d;
    }
    void serveSample(const char* code, const std::vector<ZipMember>& members) const {
        ASSERT_TRUE(writeZip(servedPath(QStringLiteral("SP/%1.zip").arg(code)), members));
    }
    QString local(const QString& section, const QString& key) const {
        // "-" as the default tells a missing key from an empty value; the checks that nothing was
        // recorded rely on it.
        return platform::IniFile(folders.DataDir + "Oravix_Ver.ini").readString(section, key, "-");
    }
    QStringList messages() const {
        QStringList texts;
        // The texts of every message box shown since boxes.boxes.shown was last cleared, in order.
        for (const auto& shown : boxes.boxes.shown) texts << shown.text;
        return texts;
    }
    QStringList sampleRequests() const {
        QStringList got;
        // Only GET requests under /SP/ count, reduced to their second space-separated field, the
        // path: a request beginning "GET /SP/7392.zip " gives "/SP/7392.zip". The version list and
        // requests with other methods are left out.
        for (const QString& r : server->requests())
            if (r.startsWith("GET /SP/")) got << r.section(u' ', 1, 1);
        return got;
    }

    setup::TSampleFolders folders;
    ProgressRecord progress;
    platform::ScopedRecordingBoxes boxes;
};

// Flips a byte in the stored data of the archive's last member, so that member fails to unpack after
// the others were written.
bool DamageLastMember(const QString& archive) {
    QByteArray bytes = testsupport::ReadTestFile(archive);
    // The first central-directory signature ends the members' local data. The last local-header
    // signature before it starts the last member.
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    const qsizetype header = bytes.lastIndexOf("PK\x03\x04", central);
    if (central < 0 || header < 0) return false;
    // Reads a little-endian 16-bit field at the given offset.
    const auto u16 = [&](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    // A local header is 30 fixed bytes, followed by the name and the extra field, whose lengths
    // sit at offsets 26 and 28. For a last member named "b.dgt" with no extra field, the data
    // begins 35 bytes after the header, and the byte 37 bytes after it is flipped.
    const qsizetype data = header + 30 + u16(header + 26) + u16(header + 28);
    // The member's data must reach past its third byte before the central directory; otherwise
    // nothing is changed and false is returned.
    if (data + 2 >= central) return false;
    bytes[data + 2] = char(bytes[data + 2] ^ 0x55);
    return testsupport::WriteTestFile(archive, bytes);
}

// One picture and one design, members that the plain-http runs accept.
const std::vector<ZipMember> kGoodSample = {{"a.bmp", "BM"}, {"a.dgt", "design"}};

QString wrongCode(const char* code) {
    // The code sits between the two halves of the message, after a CRLF.
    return UiText("코드를 잘못 입력하셨거나, ") + "\r\n" + code +
           UiText("코드는 샘플 디자인을 제공하지 않습니다.");
}

TEST(SampleCodes, ListsAreSplitTrimmedCheckedAndRepeatsDropped) {
    // Codes are split on commas and trimmed, empty pieces are dropped, and repeats after the first
    // are dropped, keeping order. A piece holding a path character, a space, '=' or non-ASCII
    // letters is refused on its own while the others still count. Letters after the digits, as in
    // "7392A", are accepted.
    const struct {
        const char* text;
        QStringList codes, refused;
    } cases[] = {
        {"7392", {"7392"}, {}},
        {" 7398 , 7422,7392A ", {"7398", "7422", "7392A"}, {}},
        {"7392,,7392, 7392", {"7392"}, {}},
        {"../x,7 3,a=b", {}, {"../x", "7 3", "a=b"}},
        {"가나,7392", {"7392"}, {"가나"}},
        {"  ,  ", {}, {}},
    };
    for (const auto& c : cases) {
        const setup::TSampleCodeList list = setup::SplitSampleCodes(QString::fromUtf8(c.text));
        EXPECT_EQ(list.codes, c.codes) << c.text;
        EXPECT_EQ(list.refused, c.refused) << c.text;
    }
}

TEST(SampleFolders, ServerNamesStayInsideTheSampleFolderAndOffTheProgramsOwn) {
    // Six folders: data, Temp, Template, then three more, the last of them outside the data
    // folder.
    const setup::TSampleFolders kFolders{"/d/",       "/d/Temp/", "/d/Template/",
                                         "/d/Image/", "/d/Help/", "/opt/ov/"};
    // The target is read relative to the data folder, with backslashes taken as separators, and
    // the name without ".zip" becomes the code's folder: "Template\\" with "7392.zip" gives
    // "/d/Template/7392/". Only a folder below Template is accepted. Names matching Temp, a Temp-
    // folder, Template, Image, Help or the program's own names are refused whatever their case, as
    // "help.zip" shows. Names holding a separator, or with nothing before ".zip", are refused too.
    const struct {
        const char* target;
        const char* name;
        const char* folder; // nullptr: refused
    } cases[] = {
        {"Template\\", "7392.zip", "/d/Template/7392/"},
        {"Template/sub\\", "7392A.zip", "/d/Template/sub/7392A/"},
        {"", "7392", nullptr}, // the data folder itself
        {"", "Temp.zip", nullptr},
        {"Template\\", "", nullptr},
        {"Template\\", "Temp.zip", nullptr},
        {"Template\\", "Temp-abc123.zip", nullptr},
        {"Template\\", "Template.zip", nullptr},
        {"", "Template.zip", nullptr}, // the sample-design folder itself
        {"Template\\", "Image.zip", nullptr},
        {"Template\\", "help.zip", nullptr},
        {"Template\\", "oravix.zip", nullptr},
        {"Template\\", "oravix-update.zip", nullptr},
        {"Template\\Temp\\", "7392.zip", nullptr},
        {"Temp\\", "7392.zip", nullptr},
        {"Image\\", "7392.zip", nullptr},
        {"Template\\..\\Temp\\", "7392.zip", nullptr},
        {".\\Template\\", "7392.zip", "/d/Template/7392/"},
        {"..\\..\\", "7392.zip", nullptr},
        {"Template\\..\\..\\x\\", "7392.zip", nullptr},
        {"/etc/", "7392.zip", nullptr},
        {"\\\\server\\share\\", "7392.zip", nullptr},
        {"C:\\Temp\\", "7392.zip", nullptr},
        {"Template\\", "../7392.zip", nullptr},
        {"Template\\", "a/b.zip", nullptr},
        {"Template\\", ".zip", nullptr},
    };
    for (const auto& c : cases) {
        SPPG_INFO entry;
        entry.TGTP = QString::fromUtf8(c.target);
        entry.NAME = QString::fromUtf8(c.name);
        const std::optional<QString> folder = setup::SampleFolderOf(kFolders, entry);
        if (c.folder)
            EXPECT_EQ(folder.value_or("refused"), QString::fromUtf8(c.folder)) << c.target << " " << c.name;
        else
            EXPECT_FALSE(folder) << c.target << " " << c.name << " gave " << folder->toStdString();
    }
}

TEST_F(SampleDownloadTest, MainWindowDownloadByServerList) {
    const QStringList listed{"7392", "7398"};
    const QString notInstalled = UiText("7392코드의 샘플디자인을 설치하지 않았습니다.\r\n");
    const struct {
        const char* name;
        QString list;
        std::vector<ZipMember> archive; // served as SP/7392.zip; empty: a page that is not a zip
        const char* codes;
        bool result;
        QStringList messages;
        // Per case: the served list, the archive, the typed codes, the result, the boxes and the
        // archive paths requested. Cases refused from the list alone request nothing; "not a zip"
        // and "only a folder" fetch the archive and then give the reason after the not-installed
        // line.
        QStringList fetched;
    } cases[] = {
        {"not offered",
         sampleList("1", &listed, {{"7398", "7398.zip", "1"}}),
         kGoodSample,
         "7422",
         false,
         {UiText("7422코드는 샘플 디자인을 제공하지 않습니다.")},
         {}},
        {"listed without a name",
         sampleList("1", &listed, {}),
         kGoodSample,
         "7392",
         false,
         {wrongCode("7392")},
         {}},
        {"not a zip",
         sampleList("1", &listed, {{"7392", "7392.zip", "1"}}),
         {},
         "7392",
         false,
         {notInstalled + UiText("압축 파일이 손상되었거나 압축 파일이 아닙니다.")},
         {"/SP/7392.zip"}},
        {"only a folder",
         sampleList("1", &listed, {{"7392", "7392.zip", "1"}}),
         {{"dir/", ""}},
         "7392",
         false,
         {notInstalled + UiText("압축 파일에 파일이 없습니다.")},
         {"/SP/7392.zip"}},
        {"good",
         sampleList("1", &listed, {{"7392", "7392.zip", "1"}}),
         kGoodSample,
         " 7392 ",
         true,
         {},
         {"/SP/7392.zip"}},
        {"without a server list",
         sampleList("1", nullptr, {{"7392", "7392.zip", "1"}}),
         kGoodSample,
         "7392",
         true,
         {},
         {"/SP/7392.zip"}},
        {"typed code refused",
         sampleList("1", &listed, {{"7392", "7392.zip", "1"}}),
         kGoodSample,
         "7392/..",
         false,
         {wrongCode("7392/..")},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes, the progress record and the Template folder are reset for each case. The
        // server's request log is not reset, hence before.
        boxes.boxes.shown.clear();
        progress = {};
        QDir(folders.TemplateDir).removeRecursively();
        serveList(c.list);
        // An empty member list serves an HTML page under the archive's name, which must be refused
        // as no zip.
        if (c.archive.empty())
            ASSERT_TRUE(testsupport::WriteTestFile(servedPath("SP/7392.zip"), "<html>not here</html>"));
        else
            serveSample("7392", c.archive);
        const qsizetype before = sampleRequests().size();

        // " 7392 " in the good case shows the typed code is trimmed; "7392/.." is refused before
        // anything is fetched.
        EXPECT_EQ(download()->DownloadSampleDesigns(nullptr, c.codes), c.result);
        EXPECT_EQ(messages(), c.messages) << messages().join("\n").toStdString();
        EXPECT_EQ(sampleRequests().mid(before), c.fetched);
        EXPECT_EQ(progress.open, 0) << "every progress window is closed";
        // The design exists exactly when the run reported success.
        EXPECT_EQ(QFileInfo(folders.TemplateDir + "7392/a.dgt").isFile(), c.result);
    }
    // The good runs recorded the entry, and the code once in the local list.
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_NAME"), "7392.zip");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_TGTP"), "Template\\");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "1");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "1_NAME"), "7392");
}

TEST_F(SampleDownloadTest, ACommaListFetchesEachCodeAndCountsThem) {
    const QStringList listed{"7392", "7398"};
    serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1"}, {"7398", "7398.zip", "1"}}));
    serveSample("7392", kGoodSample);
    serveSample("7398", {{"b.bmp", "BM"}, {"b.dgt", "design"}});

    // 7392 is named twice; the repeat is dropped, so each archive is asked for once.
    ASSERT_TRUE(download()->DownloadSampleDesigns(nullptr, "7392, 7398,7392"));
    EXPECT_EQ(sampleRequests(), (QStringList{"/SP/7392.zip", "/SP/7398.zip"}));
    // One count before the first code and one after each code: two codes give "0/2", "1/2", "2/2".
    EXPECT_EQ(progress.counts, (QStringList{"0/2", "1/2", "2/2"}));
    EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7398/b.dgt").isFile());
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "2");
    // A successful main window run shows no message.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SampleDownloadTest, HostileNamesWriteNothingOutsideTheDataFolder) {
    const QStringList listed{"7392"};
    const QString outside = root.filePath("outside");
    const struct {
        const char* name;
        const char* target;
        std::vector<ZipMember> archive;
        // The three member cases fetch their archive and refuse it for what it holds. The two
        // target cases are refused from the list alone, before any request.
        bool fetched;
    } cases[] = {
        {"member leaving its folder", "Template\\", {{"a.dgt", "x"}, {"../../x", "evil"}}, true},
        {"absolute member", "Template\\", {{QFile::encodeName(outside + "/abs"), "evil"}}, true},
        {"backslash member", "Template\\", {{"..\\..\\x", "evil"}}, true},
        {"target above the data folder", "..\\..\\", kGoodSample, false},
        {"absolute target", "/tmp/", kGoodSample, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.shown.clear();
        // The case's target is the fourth field of the list's only entry.
        serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1", c.target}}));
        serveSample("7392", c.archive);
        const qsizetype before = sampleRequests().size();
        EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
        // Exactly one new archive request for the member cases, none for the target cases.
        EXPECT_EQ(sampleRequests().size() - before, c.fetched ? 1 : 0);
        // One message naming the code and saying why.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(UiText("7392코드의 샘플디자인을 설치하지 않았습니다.\r\n")))
            << messages()[0].toStdString();
        // The reason names the archive for a member case and the outside of the sample-design
        // folder for a target case.
        EXPECT_TRUE(messages()[0].contains(c.fetched ? UiText("압축 파일의") : UiText("샘플 디자인 폴더 밖")))
            << messages()[0].toStdString();
        EXPECT_EQ(progress.open, 0);
    }
    // After all five cases nothing exists where any hostile name pointed. The good a.dgt beside
    // the first case's bad member was never installed either.
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("x")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("docs/x")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("7392")));
    EXPECT_FALSE(QFileInfo::exists(folders.TemplateDir + "7392/a.dgt")) << "a refused archive writes nothing";
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_NAME"), "-") << "nothing recorded";
}

TEST_F(SampleDownloadTest, WholeSetFetchesOnlyTheCodesWithANewDate) {
    const QStringList listed{"7392", "7398", "7422"};
    {
        // Locally the set and all three codes carry date 1. WriteSampleEntry takes the fields
        // name, date, source, target and info, in that order.
        platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
        ini.writeString("DGNF_ENV", "SP_KOR_ALL_DATE", "1");
        for (const char* code : {"7392", "7398", "7422"})
            setup::WriteSampleEntry(ini, code, {QString(code) + ".zip", "1", "SP/x.zip", "Template\\", ""});
    }
    // The server raises the set's date to 2 but only 7398's own date, so only its archive is
    // needed, and only it is served.
    serveList(sampleList("2", &listed,
                         {{"7392", "7392.zip", "1"}, {"7398", "7398.zip", "2"}, {"7422", "7422.zip", "1"}}));
    serveSample("7398", kGoodSample);

    download()->DownloadFromOptions(nullptr, true, "");
    EXPECT_EQ(sampleRequests(), QStringList{"/SP/7398.zip"});
    // Every code of the set is counted, the ones skipped for an unchanged date too: "0/3", then
    // one step per code.
    EXPECT_EQ(progress.counts, (QStringList{"0/3", "1/3", "2/3", "3/3"}));
    EXPECT_EQ(progress.open, 0);
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "3");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "2_NAME"), "7398");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7398_DATE"), "2");
    // With every code settled, the local set date takes the server's.
    EXPECT_EQ(local("DGNF_ENV", "SP_KOR_ALL_DATE"), "2");
    EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7398/a.dgt").isFile());
    // The options form ends with the completion message.
    EXPECT_EQ(messages(), QStringList{UiText("다운로드 작업이 완료되었습니다.")});

    // The set's date is now the server's: nothing more is fetched.
    boxes.boxes.shown.clear();
    download()->DownloadFromOptions(nullptr, true, "");
    // The count stays 1 because the request log is cumulative: the second run asked for no
    // archive.
    EXPECT_EQ(sampleRequests().size(), 1);
    EXPECT_EQ(messages(), QStringList{UiText("이미 최신버전으로 업데이트 되어 있습니다.")});
}

// A code whose archive does not arrive whole (missing, cut short, too large, from a server that does
// not answer) or is refused for what it holds, is damaged or holds no file is reported with the
// reason, and the codes after it still come; the options form still says it is done.
TEST_F(SampleDownloadTest, ARefusedCodeIsReportedAndTheNextOneFollows) {
    const QStringList listed{"7398", "7395", "7396"};
    const QString done = UiText("다운로드 작업이 완료되었습니다.");
    const QString notReceived = UiText("서버에서 파일을 받지 못했습니다. (%1)");
    const QString dead = QStringLiteral("http://127.0.0.1:1/SP/7395.zip");
    // Replaces all of the server's routes with a single answer for 7395's archive.
    const auto route = [this](const QJsonObject& answer) {
        server->setRoutes({{QStringLiteral("/SP/7395.zip"), answer}});
    };
    const struct {
        const char* name;
        std::function<void()> serve7395;
        QString why;
        // false marks the cases that fail without a GET of the archive, so the expected fetch list
        // leaves 7395 out. The missing archive and the silent server are two of these.
        bool requested = true; // the archive is asked for with GET
    } archives[] = {
        {"a member leaving its folder",
         [&] {
             // The first member is good and the second climbs out, so the whole archive must be
             // refused.
             serveSample("7395", {{"a.dgt", "x"}, {"../a.dgt", "evil"}});
         },
         UiText("압축 파일의 '../a.dgt' 항목이 풀 폴더 밖을 가리킵니다.")},
        {"damaged",
         // The start of a zip that breaks off.
         [&] { ASSERT_TRUE(testsupport::WriteTestFile(servedPath("SP/7395.zip"), "PK\x03\x04broken off")); },
         UiText("압축 파일이 손상되었거나 압축 파일이 아닙니다.")},
        {"only a folder",
         [&] {
             serveSample("7395", {{"dir/", ""}});
         },
         UiText("압축 파일에 파일이 없습니다.")},
        {"larger than the download bound",
         [&] {
             // The announced length is one byte over the download bound, so the archive is refused
             // without being asked for by GET.
             route({{"body", "PK"}, {"length", TDownloadByURL::kMaxFileSize + 1}});
         },
         notReceived.arg(UiText("파일이 %1바이트보다 큽니다").arg(TDownloadByURL::kMaxFileSize)), false},
        {"missing on the server", [] {}, notReceived.arg(UiText("서버에 그 파일이 없습니다: HTTP 404")),
         false},
        {"cut short",
         [&] {
             // The body is "x" 500 times, 500 bytes against an announced 2594, matching the
             // message.
             route({{"body", "x"}, {"repeat", 500}, {"length", 2594}});
         },
         notReceived.arg(UiText("2594바이트 중 500바이트만 받고 연결이 끊겼습니다"))},
        {"a server error on GET",
         [&] {
             // Only the GET gets the 503, which is why this case counts as requested.
             route({{"status", 200}, {"get_status", 503}});
         },
         notReceived.arg(UiText("서버에 오류가 났습니다: HTTP 503"))},
        {"sent to a server that does not answer", [&] { route(testsupport::redirectTo(dead)); },
         notReceived.arg(UiText("서버에 연결할 수 없습니다: 응답이 없습니다")), false},
    };
    for (const auto& a : archives) {
        SCOPED_TRACE(a.name);
        const QString refused = UiText("7395코드의 샘플디자인을 설치하지 않았습니다.\r\n") + a.why;
        // The order matters. The previous case's routes are cleared and 7395's file is removed
        // before the case serves it, so nothing earlier is left for 7395. The missing-archive case
        // serves nothing and so gets a 404. 7398 before it and 7396 after it are served normally.
        const auto serve = [&] {
            serveList(sampleList(
                "2", &listed,
                {{"7398", "7398.zip", "2"}, {"7395", "7395.zip", "2"}, {"7396", "7396.zip", "2"}}));
            serveSample("7398", kGoodSample);
            server->setRoutes({});
            QFile::remove(servedPath("SP/7395.zip"));
            a.serve7395();
            serveSample("7396", {{"c.dgt", "design"}});
        };
        const struct {
            const char* name;
            std::function<void()> run;
            // Each way shows the refusal alone; a failed code keeps the options form's completion
            // message from following.
            QStringList messages;
        } cases[] = {
            {"options, listed codes",
             [&] { download()->DownloadFromOptions(nullptr, false, "7398,7395,7396"); },
             {refused}},
            {"options, whole set", [&] { download()->DownloadFromOptions(nullptr, true, ""); }, {refused}},
            {"main window",
             [&] { EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7398,7395,7396")); },
             {refused}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Each way starts from an empty Template folder and a version file that only names the
            // server, so no earlier install or record counts.
            QDir(folders.TemplateDir).removeRecursively();
            QFile::remove(folders.DataDir + "Oravix_Ver.ini");
            platform::IniFile(folders.DataDir + "Oravix_Ver.ini")
                .writeString("DGNF_ENV", "SRC_ROOT", server->url());
            serve();
            boxes.boxes.shown.clear();
            progress.counts.clear();
            const qsizetype before = sampleRequests().size();
            c.run();
            EXPECT_EQ(messages(), c.messages);
            // The codes around 7395 are always fetched; 7395 only where it was asked for with GET.
            const QStringList fetched = a.requested
                                            ? QStringList{"/SP/7398.zip", "/SP/7395.zip", "/SP/7396.zip"}
                                            : QStringList{"/SP/7398.zip", "/SP/7396.zip"};
            EXPECT_EQ(sampleRequests().mid(before), fetched);
            // 7395 is counted like the others, so the last count is "3/3".
            EXPECT_EQ(progress.counts.back(), "3/3");
            EXPECT_EQ(progress.open, 0);
            EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7398/a.dgt").isFile());
            EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7396/c.dgt").isFile());
            EXPECT_FALSE(QFileInfo::exists(folders.TemplateDir + "7395"))
                << "a refused archive writes nothing";
            // The refused code leaves no record, while the code after it is recorded.
            EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7395_NAME"), "-");
            EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7396_NAME"), "7396.zip");
            // The refused code is offered again by the next whole-set run.
            EXPECT_EQ(local("DGNF_ENV", "SP_KOR_ALL_DATE"), "-");
        }
    }
}

// The members of an archive after the first are written and then one breaks: the code's folder is
// as it was before the run, whether it was missing or held an older sample set; a good archive
// replaces the older set whole. Every way a sample set comes in.
TEST_F(SampleDownloadTest, ASampleSetIsInstalledWholeOrNotAtAll) {
    const QStringList listed{"7392"};
    // The last member, b.dgt, is 5000 bytes, so DamageLastMember flips a byte well inside its data
    // after the three members before it have unpacked.
    const std::vector<ZipMember> newer = {
        {"a.bmp", "new BM"}, {"a.dgt", "new design"}, {"b.bmp", "BM"}, {"b.dgt", QByteArray(5000, 'd')}};
    // The older set shares a.bmp and a.dgt with the newer one; old.bmp and old.dgt exist only in
    // it, so a good update must remove them.
    const std::map<QString, QByteArray> older = {
        {"a.bmp", "old BM"}, {"a.dgt", "old design"}, {"old.bmp", "BM"}, {"old.dgt", "design"}};
    // The set's files, and the mark of the code that installed it.
    std::map<QString, QByteArray> newerFiles = {
        {QString::fromLatin1(common::kSampleOwnerFileName), "7392\n"}};
    // The newer members join the owner mark to give everything the folder must hold afterwards.
    for (const ZipMember& m : newer) newerFiles[QString::fromUtf8(m.name)] = m.data;
    const QString folder = folders.TemplateDir + "7392/";
    // Lists only the files directly in the folder, hidden ones too, so the owner mark is compared
    // with the rest; a missing folder gives an empty map.
    const auto filesOf = [](const QString& path) {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden))
            files[name] = testsupport::ReadTestFile(path + name);
        return files;
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } ways[] = {
        {"main window", [&] { download()->DownloadSampleDesigns(nullptr, "7392"); }},
        {"options, listed code", [&] { download()->DownloadFromOptions(nullptr, false, "7392"); }},
        {"options, whole set", [&] { download()->DownloadFromOptions(nullptr, true, ""); }},
    };
    const struct {
        const char* name;
        bool installed; // an older set of the code is there, recorded with date 1
        bool broken;    // the last member's data is damaged
    } cases[] = {
        {"first install, broken", false, true},
        {"update, broken", true, true},
        {"first install", false, false},
        {"update", true, false},
    };
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            QDir(folders.TemplateDir).removeRecursively();
            QFile::remove(folders.DataDir + "Oravix_Ver.ini");
            {
                platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
                ini.writeString("DGNF_ENV", "SRC_ROOT", server->url());
                if (c.installed)
                    setup::WriteSampleEntry(ini, "7392", {"7392.zip", "1", "SP/7392.zip", "Template\\", ""});
            }
            // The older set carries no owner mark. The recorded entry named 7392.zip is what makes
            // its folder the code's own.
            if (c.installed) {
                for (const auto& [name, data] : older)
                    ASSERT_TRUE(testsupport::WriteTestFile(folder + name, data));
            }
            // Server date 2 against the recorded 1 makes the whole-set run fetch 7392 as well.
            serveList(sampleList("2", &listed, {{"7392", "7392.zip", "2"}}));
            serveSample("7392", newer);
            if (c.broken) {
                ASSERT_TRUE(DamageLastMember(servedPath("SP/7392.zip")));
            }
            boxes.boxes.shown.clear();

            way.run();
            // A broken archive must leave exactly the older files, or no folder at all, and the
            // recorded date unchanged. A good one leaves exactly the newer set plus the mark.
            if (c.broken) {
                ASSERT_FALSE(messages().isEmpty());
                EXPECT_TRUE(
                    messages()[0].startsWith(UiText("7392코드의 샘플디자인을 설치하지 않았습니다.\r\n")))
                    << messages()[0].toStdString();
                if (c.installed) {
                    EXPECT_EQ(filesOf(folder), older);
                } else {
                    EXPECT_FALSE(QFileInfo::exists(folder));
                }
                EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_DATE"), c.installed ? "1" : "-");
            } else {
                EXPECT_EQ(filesOf(folder), newerFiles);
                EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_DATE"), "2");
            }
            // Nothing of the unpacking is left beside the code's folder.
            const QStringList beside =
                QDir(folders.TemplateDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            // Template holds the code's folder, or nothing after a broken first install: no
            // staging folder remains beside it.
            EXPECT_EQ(beside, (c.installed || !c.broken) ? QStringList{"7392"} : QStringList{});
        }
    }
}

// A run killed while it unpacked leaves its staging folder, held by a lock file nobody holds: the next
// run of any code clears it. A folder without the lock, or held by a running program, stays.
TEST_F(SampleDownloadTest, AKilledRunsUnpackingIsClearedByTheNext) {
    const QStringList listed{"7392"};
    serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1"}}));
    serveSample("7392", kGoodSample);
    // Three staging folders in Template, each holding a partly unpacked file.
    const QString left = folders.TemplateDir + ".oravix-sample-abc123/";
    const QString running = folders.TemplateDir + ".oravix-sample-def456/";
    const QString unlocked = folders.TemplateDir + ".oravix-sample-ghi789/";
    for (const QString& path : {left, running, unlocked})
        ASSERT_TRUE(testsupport::WriteTestFile(path + "new/a.dgt", "part"));
    {
        // A lock whose holder has ended: its process number is no running program's.
        const QString lockPath = left + QString::fromLatin1(platform::kFolderLockName);
        // QLockFile writes the process number into the file, and unlock deletes the file. The
        // content is therefore read while the lock is held, then written back with the number
        // replaced, leaving a lock file that names no running process.
        QLockFile stale(lockPath);
        ASSERT_TRUE(stale.tryLock(0));
        QByteArray content = testsupport::ReadTestFile(lockPath);
        stale.unlock();
        content.replace(QByteArray::number(QCoreApplication::applicationPid()), "999999999");
        ASSERT_TRUE(testsupport::WriteTestFile(lockPath, content));
    }
    // holder keeps this folder claimed until the test ends, as by a live program.
    const std::unique_ptr<platform::TFileLock> holder = platform::ClaimFolder(running);
    ASSERT_NE(holder, nullptr);

    EXPECT_TRUE(download()->DownloadSampleDesigns(nullptr, "7392"));
    // Only the folder with the stale lock is cleared; the claimed and the unlocked folders keep
    // their files, and the code still installs.
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo(running + "new/a.dgt").isFile());
    EXPECT_TRUE(QFileInfo(unlocked + "new/a.dgt").isFile());
    EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7392/a.dgt").isFile());
}

// Without the version list nothing can be fetched: every way in says whether the list could not be
// fetched or not be read, and why.
TEST_F(SampleDownloadTest, AVersionListThatDoesNotComeIsNamedWithItsReason) {
    const QString notFetched = UiText("서버에서 버전 목록을 받지 못했습니다. (%1)");
    const QString notRead = UiText("서버의 버전 목록을 읽을 수 없습니다. (%1)");
    // Every case sends the list request somewhere it fails, and the message must say whether
    // fetching or reading failed.
    const struct {
        const char* name;
        QString root; // empty: the fixture server
        std::function<void()> serve;
        QString message;
    } cases[] = {
        {"nothing listening", QStringLiteral("http://127.0.0.1:1/"), [] {},
         notFetched.arg(UiText("서버에 연결할 수 없습니다: 응답이 없습니다"))},
        {"no list on the server",
         {},
         [this] { QFile::remove(servedPath("PG/Oravix_Ver.zip")); },
         notFetched.arg(UiText("서버에 그 파일이 없습니다: HTTP 404"))},
        {"a list cut short",
         {},
         [this] {
             // The route announces 2594 bytes but sends only "PK", two bytes.
             server->setRoutes(
                 {{QStringLiteral("/PG/Oravix_Ver.zip"), QJsonObject{{"body", "PK"}, {"length", 2594}}}});
         },
         notFetched.arg(UiText("2594바이트 중 2바이트만 받고 연결이 끊겼습니다"))},
        {"a damaged list",
         {},
         [this] {
             // An HTML page where the list archive should be cannot be read as a zip.
             ASSERT_TRUE(testsupport::WriteTestFile(servedPath("PG/Oravix_Ver.zip"), "<html>moved</html>"));
         },
         notRead.arg(UiText("압축 파일이 손상되었거나 압축 파일이 아닙니다"))},
        {"an archive without the list",
         {},
         [this] {
             // A valid zip that lacks the list file.
             ASSERT_TRUE(writeZip(servedPath("PG/Oravix_Ver.zip"), {{"readme.txt", "x"}}));
         },
         notRead.arg(UiText("압축 파일에 Oravix_Ver.ini 파일이 없습니다"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Routes are cleared and a good list served before each case's change, so every case
        // breaks a working list in one way only.
        server->setRoutes({});
        serveList(sampleList("1", nullptr, {{"7392", "7392.zip", "1"}}));
        c.serve();
        platform::IniFile(folders.DataDir + "Oravix_Ver.ini")
            .writeString("DGNF_ENV", "SRC_ROOT", c.root.isEmpty() ? server->url() : c.root);
        boxes.boxes.shown.clear();
        // All three entry points run in each case, and each shows the same message once. None asks
        // for any archive.
        EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
        download()->DownloadFromOptions(nullptr, false, "7392");
        download()->DownloadFromOptions(nullptr, true, "");
        EXPECT_EQ(messages(), (QStringList{c.message, c.message, c.message}));
        EXPECT_TRUE(sampleRequests().isEmpty());
        EXPECT_EQ(progress.open, 0);
    }
}

TEST_F(SampleDownloadTest, OptionsRefuseInstalledCodesBeforeAnyRequest) {
    {
        // Locally the code is both listed and given its folder below.
        platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "CNT", "1");
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "1_NAME", "7392");
    }
    QDir().mkpath(folders.TemplateDir + "7392");
    const QString installed = UiText("7392코드는 샘플디자인이 설치되어 있습니다.");
    for (const bool all : {false, true}) {
        boxes.boxes.shown.clear();
        // " 7392 " is trimmed before the check, and with the whole set chosen the typed code is
        // still checked.
        download()->DownloadFromOptions(nullptr, all, " 7392 ");
        EXPECT_EQ(messages(), QStringList{installed}) << all;
    }
    // Not even the version list was asked for: the installed code is refused before any request.
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(download()->IsInstalled("7392"));
    // 7398 has neither a record nor a folder.
    EXPECT_FALSE(download()->IsInstalled("7398"));
}

TEST_F(SampleDownloadTest, OptionsListedCodes) {
    const QStringList listed{"7392"};
    serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1"}}));
    serveSample("7392", kGoodSample);
    const QString done = UiText("다운로드 작업이 완료되었습니다.");
    const struct {
        const char* name;
        const char* codes;
        QStringList messages;
        QStringList fetched;
    } cases[] = {
        {"no code", "  ", {UiText("제품코드를 입력해 주십시요.")}, {}},
        // A failure is told once, in one message, and never followed by the completion.
        {"unknown code", "7777", {wrongCode("7777")}, {}},
        {"refused and unknown", "x-1,7777", {wrongCode("x-1") + "\r\n" + wrongCode("7777")}, {}},
        {"only refused", "../..", {wrongCode("../..")}, {}},
        {"good and unknown", "7777, 7392", {wrongCode("7777")}, {"/SP/7392.zip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.shown.clear();
        const qsizetype before = sampleRequests().size();
        download()->DownloadFromOptions(nullptr, false, c.codes);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(sampleRequests().mid(before), c.fetched);
        EXPECT_EQ(progress.open, 0);
    }
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "1");
}

TEST_F(SampleDownloadTest, BadLocalCountsNeitherThrowNorOverwrite) {
    {
        platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
        // A count that is no number.
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "CNT", "abc");
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "1_NAME", "7000");
    }
    QDir().mkpath(folders.TemplateDir + "7000");
    const QStringList listed{"7392"};
    serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1"}}));
    serveSample("7392", kGoodSample);

    // The bad count reads as no codes, so 7000 is not installed despite its folder.
    EXPECT_FALSE(download()->IsInstalled("7000"));
    EXPECT_TRUE(download()->DownloadSampleDesigns(nullptr, "7392"));
    // The new code is added after the existing 1_NAME rather than over it, and the count is
    // rewritten as 2.
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "1_NAME"), "7000");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "2_NAME"), "7392");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "2");
}

// No server set says so, naming where it is set; a version file that is not there is told as
// such, with its name. Nothing is asked of any server.
TEST_F(SampleDownloadTest, NoServerRootIsReported) {
    const QString versions = folders.DataDir + "Oravix_Ver.ini";
    // An empty root counts as no server set.
    platform::IniFile(versions).writeString("DGNF_ENV", "SRC_ROOT", "");
    EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
    download()->DownloadFromOptions(nullptr, false, "7392");
    const QString noServer =
        UiText("샘플 디자인을 받을 서버가 설정되어 있지 않습니다.\n%1의 [DGNF_ENV] SRC_ROOT에 "
               "서버 주소가 없습니다.")
            .arg(versions);
    // Both entry points report the missing server, naming the version file.
    EXPECT_EQ(messages(), (QStringList{noServer, noServer}));
    ASSERT_TRUE(QFile::remove(versions));
    // Without the file, the main window's run names it and says it is missing.
    EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
    const QString missing =
        UiText("업데이트를 위한 환경파일을 로드할 수 없습니다.\n다음 파일을 읽을 수 없습니다: %1\n"
               "파일이 없습니다.")
            .arg(versions);
    EXPECT_EQ(messages(), (QStringList{noServer, noServer, missing}));
    EXPECT_TRUE(server->requests().isEmpty());
}

} // namespace

namespace {

// One sample entry with the address and target the server chooses.
struct ServerSample {
    const char* code;
    const char* name;
    const char* srcp;
    const char* target;
};

// Unlike sampleList, every code is listed, the set's date is 2 and each entry's date is 1, while
// the source path is the caller's. {{"7392", "7392.zip", "SP/x", "Template\\"}} lists 7392 and
// fetches SP/x.
QString listOf(const std::vector<ServerSample>& samples) {
    QString text = QStringLiteral("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=0\r\nSP_KOR_ALL_DATE=2\r\n"
                                  "[ORAVIX_KOR_SAMPLE_ALL]\r\nCNT=%1\r\n")
                       .arg(samples.size());
    for (size_t j = 0; j < samples.size(); ++j)
        text += QStringLiteral("%1_NAME=%2\r\n").arg(j + 1).arg(QString::fromUtf8(samples[j].code));
    text += QStringLiteral("[ORAVIX_KOR_SAMPLE]\r\n");
    for (const ServerSample& s : samples)
        text += QStringLiteral("%1_NAME=%2\r\n%1_DATE=1\r\n%1_SRCP=%3\r\n%1_TGTP=%4\r\n%1_INFO=\r\n")
                    .arg(QString::fromUtf8(s.code), QString::fromUtf8(s.name), QString::fromUtf8(s.srcp),
                         QString::fromUtf8(s.target));
    return text;
}

// Every file below folder with its bytes (and its mode), folders too.
QStringList treeOf(const QString& folder) {
    QStringList tree;
    // System brings in sockets, FIFOs and device files too. Without FollowSymlinks the walk does
    // not descend through a linked folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Each line starts with the path relative to folder.
        QString line = info.filePath().mid(folder.size());
        // Regular files add their bytes and their permissions, both in hex. Links are listed by
        // name only and never read through.
        if (info.isFile() && !info.isSymLink())
            line += "=" + QString::fromLatin1(testsupport::ReadTestFile(info.filePath()).toHex()) +
                    QStringLiteral(" %1").arg(int(info.permissions()), 0, 16);
        tree << line;
    }
    // Sorting makes two trees comparable whatever order the iterator took.
    tree.sort();
    return tree;
}

} // namespace

// A designer holds the Temp folder with its label files, hand-over file and lock. Whatever addresses,
// redirects, names and targets the server chooses, both sample downloads leave its files byte for
// byte, never give a code a folder of the program's own, and leave nothing of theirs behind.
class HeldTempSampleTest : public SampleDownloadTest {
protected:
    void SetUp() override {
        SampleDownloadTest::SetUp();
        // The Temp folder is claimed for the whole test, as a running designer would hold it.
        holder = platform::ClaimFolder(folders.TempDir);
        ASSERT_NE(holder, nullptr);
        for (const char* name : {"00_000.$$$", "00_001.$$$", "$.$$$"})
            ASSERT_TRUE(
                testsupport::WriteTestFile(folders.TempDir + name, QByteArray("the holder's ") + name));
        // The data folder's own files and folders, as a set-up leaves them.
        for (const char* name : {"Image/7392.png", "Help/index.html", "oravix-update", "Template/7000/a.dgt"})
            ASSERT_TRUE(testsupport::WriteTestFile(folders.DataDir + name, name));
        // held is Temp's tree, lock included, taken after its files are written.
        held = treeOf(folders.TempDir);
    }

    // Runs both entry points, main window and options form, for the code 7392 of list.
    void runBoth(const QString& list, const std::function<void(const char* entry)>& check) {
        for (const char* entry : {"main window", "options"}) {
            SCOPED_TRACE(entry);
            // Leaves out the version file and Template/7392, the only things a run for 7392 may
            // change.
            const auto dataTree = [&] {
                QStringList tree = treeOf(folders.DataDir);
                tree.removeIf([](const QString& line) {
                    return line.startsWith("Oravix_Ver.ini") || line.startsWith("Template/7392");
                });
                return tree;
            };
            const QStringList dataBefore = dataTree();
            serveList(list);
            boxes.boxes.shown.clear();
            if (QString(entry) == "main window")
                download()->DownloadSampleDesigns(nullptr, "7392");
            else
                download()->DownloadFromOptions(nullptr, false, "7392");
            // After each entry point, Temp must be byte for byte as held, and its lock still the
            // holder's.
            EXPECT_EQ(treeOf(folders.TempDir), held);
            // ClaimFolder gives null while the holder's claim stands.
            EXPECT_FALSE(platform::ClaimFolder(folders.TempDir)) << "the holder's lock was taken";
            // No Temp- or staging folder is left in the data folder or in Template.
            EXPECT_EQ(
                QDir(folders.DataDir).entryList({"Temp-*", ".oravix-sample-*"}, QDir::Dirs | QDir::Hidden),
                QStringList{});
            EXPECT_EQ(QDir(folders.TemplateDir).entryList({".oravix-sample-*"}, QDir::Dirs | QDir::Hidden),
                      QStringList{});
            check(entry);
            // The next entry point meets the same data folder.
            QDir(folders.TemplateDir + "7392").removeRecursively();
            platform::IniFile(folders.DataDir + "Oravix_Ver.ini").eraseSection("ORAVIX_KOR_SAMPLE");
            platform::IniFile(folders.DataDir + "Oravix_Ver.ini").eraseSection("ORAVIX_KOR_SAMPLE_ALL");
            EXPECT_EQ(dataTree(), dataBefore);
        }
    }

    std::unique_ptr<platform::TFileLock> holder;
    QStringList held;
};

TEST_F(HeldTempSampleTest, AddressesAndRedirectsNamedLikeTempFilesOnlyEverReachTheCodesFolder) {
    // Archives are served under the names of Temp's files, of a lock and of the program, reached
    // directly or through the redirects below.
    ASSERT_TRUE(writeZip(servedPath("SP/00_001.$$$"), kGoodSample));
    ASSERT_TRUE(writeZip(servedPath("SP/x/$.$$$"), kGoodSample));
    ASSERT_TRUE(writeZip(servedPath("SP/.oravix-owner.lock"), kGoodSample));
    ASSERT_TRUE(writeZip(servedPath("SP/oravix"), kGoodSample));
    server->setRoutes({{"/SP/to-hand-over.zip", testsupport::redirectTo("x/$.$$$")},
                       {"/SP/to-lock.zip", testsupport::redirectTo(".oravix-owner.lock")},
                       {"/SP/to-program.zip", testsupport::redirectTo("oravix")}});
    // The query case comes last because its route replaces the three redirects set above.
    for (const char* srcp : {"SP/00_001.$$$", "SP/to-hand-over.zip", "SP/to-lock.zip", "SP/to-program.zip",
                             "SP/get?file=00_000.$$$"}) {
        SCOPED_TRACE(srcp);
        if (QString(srcp).contains(u'?'))
            server->setRoutes({{"/SP/get", testsupport::redirectTo("00_001.$$$")}});
        runBoth(listOf({{"7392", "7392.zip", srcp, "Template\\"}}), [&](const char* entry) {
            // The options form shows its completion and the main window nothing; the design lands
            // in Template/7392, and no program file appears in the data or Temp folder.
            EXPECT_EQ(messages(), QString(entry) == "options"
                                      ? QStringList{UiText("다운로드 작업이 완료되었습니다.")}
                                      : QStringList{});
            EXPECT_EQ(testsupport::ReadTestFile(folders.TemplateDir + "7392/a.dgt"), "design");
            EXPECT_FALSE(QFileInfo::exists(folders.DataDir + "oravix") ||
                         QFileInfo::exists(folders.TempDir + "oravix"));
        });
    }
}

TEST_F(HeldTempSampleTest, CodesNamingTheProgramsOwnFoldersAreRefusedUnfetched) {
    const struct {
        // The name the server gives the code's archive.
        const char* name;
        const char* target;
    } cases[] = {
        {"Temp.zip", ""},          {"Temp.zip", "Template\\"}, {"Temp-abc123.zip", ""}, {"Template.zip", ""},
        {"oravix-update.zip", ""}, {"Image.zip", ""},          {"Help.zip", "\\"},      {"7392.zip", ""},
        {"7392.zip", "Temp\\"},    {"", "Template\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in '" + c.target + "'");
        // The archive is served, so only the refusal keeps it from being fetched; an unchanged
        // request count proves the refusal came first.
        serveSample("7392", kGoodSample);
        const qsizetype before = sampleRequests().size();
        runBoth(listOf({{"7392", c.name, "SP/7392.zip", c.target}}), [&](const char*) {
            ASSERT_EQ(messages().size(), 1);
            // One message, and it is no completion.
            EXPECT_FALSE(messages()[0].contains(UiText("완료"))) << messages()[0].toStdString();
        });
        EXPECT_EQ(sampleRequests().size(), before) << "a refused code was fetched";
    }
}

TEST_F(HeldTempSampleTest, ArchivesWithProgramsLibrariesOrLinksOverHttpAreRefusedAndNotKept) {
    // 0100755 and 0120777 are the Unix mode fields of an executable regular file and of a symbolic
    // link.
    const std::vector<std::vector<ZipMember>> archives = {
        {{"a.dgt", "design"}, {"tool.sh", "#!/bin/sh\n", 0100755}},
        {{"a.dgt", "design"}, {"libx.so", "ELF"}},
        {{"a.dgt", "design"}, {"libx.so.1.2", "ELF"}},
        {{"a.dgt", "design"}, {"link", "/etc/passwd", 0120777}},
        // Only designs, clip files and pictures come over plain http: nothing Qt or a program loads.
        {{"a.dgt", "design"}, {"libevil.so.+1", "ELF"}},
        {{"a.dgt", "design"}, {"platformthemes/libevil.so. 1", "ELF"}},
        {{"a.dgt", "design"}, {"qt.conf", "[Paths]\nPlugins=.\n"}},
        {{"a.dgt", "design"}, {"qt6.conf", "[Paths]\nPlugins=.\n"}},
        {{"a.dgt", "design"}, {"notes.txt", "text"}},
    };
    for (const auto& archive : archives) {
        // Each archive is traced by its last member, the one that must be refused.
        SCOPED_TRACE(archive.back().name.constData());
        serveSample("7392", archive);
        runBoth(listOf({{"7392", "7392.zip", "SP/7392.zip", "Template\\"}}), [&](const char*) {
            ASSERT_EQ(messages().size(), 1);
            // The message begins with the code, and the good a.dgt beside the refused member is
            // not kept: 7392 gets no folder.
            EXPECT_TRUE(messages()[0].startsWith("7392")) << messages()[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(folders.TemplateDir + "7392"));
        });
    }
}

// From a verified server a sample set may hold any file (none keeps an execute bit); the same set over
// plain http was refused above.
TEST_F(HeldTempSampleTest, AnySampleFileComesFromAVerifiedServer) {
    platform::IniFile(folders.DataDir + "Oravix_Ver.ini").writeString("DGNF_ENV", "SRC_ROOT", kVerifiedRoot);
    serveSample("7392", {{"a.dgt", "design"}, {"notes.txt", "text"}, {"tool.sh", "#!/bin/sh\n", 0100755}});
    serveList(listOf({{"7392", "7392.zip", "SP/7392.zip", "Template\\"}}));
    // Fetch is swapped on this one SampleDownload, so the test uses it directly rather than
    // through download().
    const std::unique_ptr<setup::SampleDownload> d = download();
    d->Fetch = verifiedHttpsAnswers();
    EXPECT_TRUE(d->DownloadSampleDesigns(nullptr, "7392")) << messages().join("\n").toStdString();
    EXPECT_EQ(testsupport::ReadTestFile(folders.TemplateDir + "7392/notes.txt"), "text");
    // The execute bit stored for tool.sh is dropped, and Temp stays as held.
    EXPECT_FALSE(QFileInfo(folders.TemplateDir + "7392/tool.sh").isExecutable());
    EXPECT_EQ(treeOf(folders.TempDir), held);
}

// A code replaces only the folder it owns. A folder of Template named like the code (the user's own,
// another code's), a folder of another code the target leads into, a link in Template or a code's
// folder that is a link: none is replaced or written through, the code is refused with the reason,
// and everything there stays byte for byte, the held Temp folder too. The code's own folder (marked by
// its install, or recorded by an older release that left no mark) is replaced, and a new one made.
TEST_F(HeldTempSampleTest, ACodeReplacesOnlyTheFolderItOwns) {
    const QString outside = root.filePath("outside/");
    const QString owner = QString::fromLatin1(common::kSampleOwnerFileName);
    // The local list's record of a code as an older release wrote it: its folder is the NAME's title.
    const auto record = [&](const char* code, const char* name) {
        platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
        setup::WriteSampleEntry(ini, code, {name, "1", "SP/x.zip", "Template\\", ""});
    };
    // Makes a symbolic link at from, its trailing slash removed by cleanPath, that points at
    // outside; anything written through it would show in outside's tree.
    const auto link = [&](const QString& from) {
        return QFile::link(outside.chopped(1), QDir::cleanPath(from));
    };
    const struct {
        const char* name;
        const char* target;
        std::function<void()> prepare;
        const char* folder; // below Template: where the set lands; nullptr: refused
    } cases[] = {
        {"the user's own folder named like the code", "Template\\",
         [&] { testsupport::WriteTestFile(folders.TemplateDir + "7392/mine.dgt", "mine"); }, nullptr},
        {"another code's folder", "Template\\",
         [&] {
             // The mark names 7398, so the folder belongs to another code.
             testsupport::WriteTestFile(folders.TemplateDir + "7392/" + owner, "7398\n");
             testsupport::WriteTestFile(folders.TemplateDir + "7392/b.dgt", "7398's");
         },
         nullptr},
        {"a folder an older release installed for another code", "Template\\",
         [&] {
             testsupport::WriteTestFile(folders.TemplateDir + "7392/b.dgt", "7398's");
             // There is no mark, but 7398's record names 7392.zip, which makes the folder 7398's
             // by the older release's rule.
             record("7398", "7392.zip");
         },
         nullptr},
        {"inside another code's folder", "Template\\7398\\",
         [&] { testsupport::WriteTestFile(folders.TemplateDir + "7398/" + owner, "7398\n"); }, nullptr},
        {"inside a folder an older release installed for another code", "Template\\7398\\",
         [&] {
             // The same older-release rule makes Template/7398 that code's folder, so 7392 may not
             // be put inside it.
             testsupport::WriteTestFile(folders.TemplateDir + "7398/b.dgt", "7398's");
             record("7398", "7398.zip");
         },
         nullptr},
        {"through a link in Template", "Template\\elsewhere\\",
         [&] { link(folders.TemplateDir + "elsewhere"); }, nullptr},
        {"the code's folder is a link", "Template\\", [&] { link(folders.TemplateDir + "7392"); }, nullptr},
        {"a new folder", "Template\\", [] {}, "7392"},
        {"below a folder of the user's", "Template\\Disc\\",
         [&] { testsupport::WriteTestFile(folders.TemplateDir + "Disc/mine.dgt", "mine"); }, "Disc/7392"},
        {"its own folder", "Template\\",
         [&] {
             // The mark names 7392 itself, so its old set may be replaced.
             testsupport::WriteTestFile(folders.TemplateDir + "7392/" + owner, "7392\n");
             testsupport::WriteTestFile(folders.TemplateDir + "7392/old.dgt", "old");
         },
         "7392"},
        {"its own folder from an older release", "Template\\",
         [&] {
             // There is no mark, but 7392's own record names 7392.zip, so the folder is its own.
             testsupport::WriteTestFile(folders.TemplateDir + "7392/old.dgt", "old");
             record("7392", "7392.zip");
         },
         "7392"},
    };
    serveSample("7392", kGoodSample);
    for (const auto& c : cases) {
        for (const bool options : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (options ? ", options" : ", main window"));
            // Template, the outside folder and the version file are rebuilt for every run, so one
            // run's install never meets the next.
            QDir(folders.TemplateDir).removeRecursively();
            QDir(outside).removeRecursively();
            QDir().mkpath(folders.TemplateDir);
            QDir().mkpath(outside);
            QFile::remove(folders.DataDir + "Oravix_Ver.ini");
            platform::IniFile(folders.DataDir + "Oravix_Ver.ini")
                .writeString("DGNF_ENV", "SRC_ROOT", server->url());
            // prepare runs after the version file is made, so the records it writes land in it.
            c.prepare();
            serveList(listOf({{"7392", "7392.zip", "SP/7392.zip", c.target}}));
            // Taken after prepare, so a refused run must leave the prepared state exactly as it
            // was.
            const QStringList templateBefore = treeOf(folders.TemplateDir);
            boxes.boxes.shown.clear();
            if (options)
                download()->DownloadFromOptions(nullptr, false, "7392");
            else
                download()->DownloadSampleDesigns(nullptr, "7392");
            EXPECT_EQ(treeOf(folders.TempDir), held);
            EXPECT_EQ(treeOf(outside), QStringList{}) << "written through a link";
            // A refused case is checked here and skips the install checks.
            if (!c.folder) {
                EXPECT_EQ(treeOf(folders.TemplateDir), templateBefore);
                ASSERT_EQ(messages().size(), 1);
                EXPECT_TRUE(messages()[0].startsWith(UiText("7392코드의 샘플디자인을 설치하지 않았습니다.")))
                    << messages()[0].toStdString();
                EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_NAME"), "-") << "a refused code is not recorded";
                continue;
            }
            const QString folder = folders.TemplateDir + c.folder + "/";
            EXPECT_EQ(testsupport::ReadTestFile(folder + "a.dgt"), "design");
            // An installed set carries the mark "7392\n", so next time its folder counts as the
            // code's own.
            EXPECT_EQ(testsupport::ReadTestFile(folder + owner), "7392\n");
            EXPECT_FALSE(QFileInfo::exists(folder + "old.dgt")) << "the older set is replaced whole";
            // Installing below Disc replaces only Disc/7392; the user's file beside it stays.
            if (QString(c.folder) == "Disc/7392") {
                EXPECT_EQ(testsupport::ReadTestFile(folders.TemplateDir + "Disc/mine.dgt"), "mine");
            }
            EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7392_TGTP"), c.target);
        }
    }
}

// The options form's codes that fail are named in one message, bounded on the screen, and no
// completion follows; a run where every code came ends with the completion alone.
TEST_F(SampleDownloadTest, OptionsNameFailedCodesInOneBoundedMessageWithoutCompletion) {
    std::vector<QByteArray> names;
    // Forty codes, 8000 to 8039, each pointing at an archive the server does not have, so every
    // one fails with a 404.
    for (int i = 0; i < 40; ++i) names.push_back(QByteArray::number(8000 + i));
    std::vector<ServerSample> samples;
    QStringList codes;
    for (const QByteArray& code : names) {
        samples.push_back({code.constData(), "x.zip", "SP/missing.zip", "Template\\"});
        codes << QString::fromLatin1(code);
    }
    serveList(listOf(samples));
    download()->DownloadFromOptions(nullptr, false, codes.join(u','));
    ASSERT_EQ(messages().size(), 1) << messages().join(u'\n').toStdString();
    EXPECT_FALSE(messages()[0].contains(UiText("다운로드 작업이 완료되었습니다.")));
    EXPECT_TRUE(messages()[0].contains(UiText("서버에 그 파일이 없습니다: HTTP 404")));
    EXPECT_LE(messages()[0].count(u'\n'), 40) << "a box for 40 codes is bounded";
    // The tail counts the codes not named, 40 - 15 = 25, so the message names 15 codes and sums up
    // the rest.
    EXPECT_TRUE(messages()[0].contains(UiText("... 외 %1개").arg(40 - 15)));

    boxes.boxes.shown.clear();
    // The whole set, every code failing again, also gives one message without the completion.
    download()->DownloadFromOptions(nullptr, true, QString());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_FALSE(messages()[0].contains(UiText("다운로드 작업이 완료되었습니다.")));

    boxes.boxes.shown.clear();
    // A single good code ends with the completion and nothing else.
    serveSample("7392", kGoodSample);
    serveList(listOf({{"7392", "7392.zip", "SP/7392.zip", "Template\\"}}));
    download()->DownloadFromOptions(nullptr, false, "7392");
    EXPECT_EQ(messages(), QStringList{UiText("다운로드 작업이 완료되었습니다.")});
}

// A list that arrives but is no list, empty or garbage, is named as unreadable, not taken for one
// without the code.
TEST_F(SampleDownloadTest, AVersionListThatIsEmptyOrGarbageIsNamedSo) {
    // Three list files: empty, twelve bytes of binary garbage, and an ini without the environment
    // section.
    for (const QByteArray& text :
         {QByteArray(), QByteArray("\x00\xff garbage \x01", 12), QByteArray("[OTHER]\r\nA=1\r\n")}) {
        // Each is packed as the list archive, so the archive opens but its list cannot be read.
        ASSERT_TRUE(writeZip(servedPath("PG/Oravix_Ver.zip"), {{"Oravix_Ver.ini", text}}));
        for (const bool options : {false, true}) {
            boxes.boxes.shown.clear();
            if (options)
                download()->DownloadFromOptions(nullptr, false, "7392");
            else
                EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].startsWith(UiText("서버의 버전 목록을 읽을 수 없습니다.")))
                << messages()[0].toStdString();
        }
    }
}

// A data folder where no run folder can be made is named as the cause; no server is asked.
TEST_F(SampleDownloadTest, AFullDataFolderIsNamedNotTheServer) {
    // A tmpfs of 1 MiB with 64 inodes; where none can be mounted, the test is skipped.
    const testsupport::SmallFileSystem disk("size=1m,nr_inodes=64");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    // The folders are moved onto the small disk, made there, and given the server before every
    // inode is used up.
    folders = {
        disk.Path() + "/data/", disk.Path() + "/data/Temp/", disk.Path() + "/data/Template/", {}, {}, {}};
    ASSERT_TRUE(QDir().mkpath(folders.TempDir) && QDir().mkpath(folders.TemplateDir));
    platform::IniFile(folders.DataDir + "Oravix_Ver.ini").writeString("DGNF_ENV", "SRC_ROOT", server->url());
    // With no inode free, no run folder can be made.
    ASSERT_TRUE(disk.FillInodes());
    const qsizetype before = server->requests().size();
    download()->DownloadFromOptions(nullptr, false, "7392");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(UiText("데이터 폴더에 다운로드 작업 폴더를 만들지 못했습니다: ") +
                                         QDir::cleanPath(folders.DataDir)))
        << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].endsWith(UiText("디스크 공간이 부족합니다."))) << messages()[0].toStdString();
    // The cause is the disk: the message names no server, and no request was made.
    EXPECT_FALSE(messages()[0].contains(UiText("서버")));
    EXPECT_EQ(server->requests().size(), before);
}

// "중 지" stops the list download as well: a list that trickles is cut off at the user's word.
TEST_F(SampleDownloadTest, TheStopButtonStopsTheListDownload) {
    // The list keeps coming with no announced length, so the run is still receiving it when the
    // stop is asked for.
    server->setRoutes(
        {{"/PG/Oravix_Ver.zip",
          QJsonObject{{"body", "PK"}, {"repeat", 100000}, {"rate", 2}, {"length", QJsonValue::Null}}}});
    // Reports a stop request at every check and reuses SampleProgress's constructor, so the run
    // stops during the list download.
    struct Stopping : SampleProgress {
        using SampleProgress::SampleProgress;
        bool CancelRequested() const override { return true; }
    };
    auto d = std::make_unique<setup::SampleDownload>(folders);
    d->CreateProgress = [this] { return std::make_unique<Stopping>(progress); };
    // A stopped run returns false, shows the stop message once and closes its progress.
    EXPECT_FALSE(d->DownloadSampleDesigns(nullptr, "7392"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(UiText("다운로드를 중지했습니다"))) << messages()[0].toStdString();
    EXPECT_EQ(progress.open, 0);
}

// From an https root every request stays https: a sample that redirects to http is refused with that
// reason and the http server is never asked; a good set over https installs, without execute bits.
TEST_F(SampleDownloadTest, AnHttpsRootNeverLeadsToHttpAndAVerifiedSetInstalls) {
    QTemporaryDir made;
    // Certificates are made in a temporary folder, and the test authority is named through an
    // environment variable for the run to trust.
    const testsupport::TestCertificates certificates(made.path());
    ASSERT_TRUE(certificates.valid);
    const testsupport::ScopedEnv authority("ORAVIX_TEST_CA_FILE", QFile::encodeName(certificates.authority));
    const QString tls = root.filePath("tls/");
    ASSERT_TRUE(QDir().mkpath(tls + "PG") && QDir().mkpath(tls + "SP"));
    // A second server serves the tls folder over https, and it becomes the root.
    testsupport::DownloadServer https(tls, certificates.server, certificates.serverKey);
    ASSERT_TRUE(https.running());
    platform::IniFile(folders.DataDir + "Oravix_Ver.ini").writeString("DGNF_ENV", "SRC_ROOT", https.url());
    ASSERT_TRUE(writeZip(servedPath("SP/oravix"), kGoodSample));
    // The https sample redirects to an http address on the plain server.
    https.setRoutes({{"/SP/7392.zip", testsupport::redirectTo(server->url("SP/oravix"))}});
    ASSERT_TRUE(writeZip(
        tls + "PG/Oravix_Ver.zip",
        {{"Oravix_Ver.ini", listOf({{"7392", "7392.zip", "SP/7392.zip", "Template\\"}}).toLatin1()}}));
    const qsizetype plainBefore = server->requests().size();
    EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(
        UiText("인증서를 확인하는 https 주소가 아닙니다: %1").arg(server->url("SP/oravix"))))
        << messages()[0].toStdString();
    EXPECT_FALSE(messages()[0].contains(UiText("http나 https 주소가 아닙니다")));
    // The plain server's request count is unchanged: the redirect was refused before it was
    // followed.
    EXPECT_EQ(server->requests().size(), plainBefore);
    EXPECT_FALSE(QFileInfo::exists(folders.TemplateDir + "7392"));

    boxes.boxes.shown.clear();
    https.setRoutes({});
    // The redirect is removed and the archive is served over https, with a.dgt stored executable.
    ASSERT_TRUE(writeZip(tls + "SP/7392.zip", {{"a.bmp", "BM"}, {"a.dgt", "design", 0100755}}));
    EXPECT_TRUE(download()->DownloadSampleDesigns(nullptr, "7392")) << messages().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::ReadTestFile(folders.TemplateDir + "7392/a.dgt"), "design");
    EXPECT_FALSE(QFileInfo(folders.TemplateDir + "7392/a.dgt").isExecutable());
}

// The progress window of a sample run belongs to the window that started it, says what it does, and
// its "중 지" ends the run while the list still comes.
TEST_F(SampleDownloadTest, TheProgressWindowBelongsToItsOwnerAndItsStopEndsTheList) {
    // The list trickles, so the run is still waiting for it when the timer fires.
    server->setRoutes(
        {{"/PG/Oravix_Ver.zip",
          QJsonObject{{"body", "PK"}, {"repeat", 1000}, {"rate", 2}, {"length", QJsonValue::Null}}}});
    QWidget owner;
    owner.show();
    // No CreateProgress is set, so the run makes its real progress window, which progressWindows
    // finds among the top-level widgets.
    setup::SampleDownload d(folders);
    // The run's progress windows: the run alone owns them (no Qt parent), above the owner's window.
    const auto progressWindows = [] {
        QList<TfrmUpdate*> windows;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<TfrmUpdate*>(top)) windows << window;
        return windows;
    };
    QString title;
    // parent starts at the owner and above at null, so a timer that never found exactly one window
    // fails the checks below.
    QObject* parent = &owner;
    QWindow* above = nullptr;
    bool visible = false;
    // A zero timer fires only from a running event loop, here the one the run turns while it waits
    // for the list. It reads the window's state, then clicks its stop button.
    QTimer::singleShot(0, [&] {
        const QList<TfrmUpdate*> windows = progressWindows();
        if (windows.size() != 1) return;
        title = windows[0]->windowTitle();
        parent = windows[0]->parent();
        above = windows[0]->windowHandle() ? windows[0]->windowHandle()->transientParent() : nullptr;
        visible = windows[0]->isVisible();
        windows[0]->btnAbort->click();
    });
    EXPECT_FALSE(d.DownloadSampleDesigns(&owner, "7392"));
    EXPECT_EQ(title, UiText("샘플 디자인 다운로드"));
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(above, owner.windowHandle());
    EXPECT_TRUE(visible);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(UiText("다운로드를 중지했습니다"))) << messages()[0].toStdString();
    // No progress window outlives the run.
    EXPECT_TRUE(progressWindows().isEmpty());
}
