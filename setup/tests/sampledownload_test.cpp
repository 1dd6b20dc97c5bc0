// Sample downloads against the loopback server: the main window's download of one code or a list,
// the options form's whole set and listed codes, and hostile names from the server.
#include "common/uitext.h"
#include "platform/messagebox.h"
#include "setup/download.h"
#include "setup/sampledownload.h"
#include "updatefixture.h"

#include <QJsonObject>

using common::UiText;

namespace {

struct Sample {
    const char* code;
    const char* name; // "" leaves the entry out of "ORAVIX_KOR_SAMPLE"
    const char* date;
    const char* target = "Template\\";
};

// A server version list with the sample sections; listed names "ORAVIX_KOR_SAMPLE_ALL" (nullptr
// leaves the section out).
QString sampleList(const char* allDate, const QStringList* listed, const std::vector<Sample>& samples) {
    QString text =
        QStringLiteral("[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=0\r\nSP_KOR_ALL_DATE=%1\r\n").arg(allDate);
    if (listed) {
        text += QStringLiteral("[ORAVIX_KOR_SAMPLE_ALL]\r\nCNT=%1\r\n").arg(listed->size());
        for (int j = 0; j < listed->size(); ++j)
            text += QStringLiteral("%1_NAME=%2\r\n").arg(j + 1).arg((*listed)[j]);
    }
    text += QStringLiteral("[ORAVIX_KOR_SAMPLE]\r\n");
    for (const Sample& s : samples) {
        if (!*s.name) continue;
        text += QStringLiteral("%1_NAME=%2\r\n%1_DATE=%3\r\n%1_SRCP=SP/%1.zip\r\n%1_TGTP=%4\r\n%1_INFO=\r\n")
                    .arg(QString::fromUtf8(s.code), QString::fromUtf8(s.name), QString::fromUtf8(s.date),
                         QString::fromUtf8(s.target));
    }
    return text;
}

// What the progress windows were told, and how many are still open.
struct ProgressRecord {
    QStringList titles, counts;
    int open = 0;
};

class SampleProgress : public setup::UpdateProgress {
public:
    explicit SampleProgress(ProgressRecord& record) : record_(record) {}
    ~SampleProgress() override { --record_.open; }
    void setTitle(const QString& text) override { record_.titles << text; }
    void addLine(const QString&) override {}
    void setCount(int done, int total) override {
        record_.counts << QStringLiteral("%1/%2").arg(done).arg(total);
    }
    void ShowProgress(bool visible) override { record_.open += visible ? 1 : 0; }

private:
    ProgressRecord& record_;
};

class SampleDownloadTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        folders = {root.filePath("docs/data/"), root.filePath("docs/data/Temp/"),
                   root.filePath("docs/data/Template/")};
        QDir().mkpath(folders.TempDir);
        QDir().mkpath(folders.TemplateDir);
        platform::IniFile local(folders.DataDir + "Oravix_Ver.ini");
        local.writeString("DGNF_ENV", "SRC_ROOT", server->url());
    }

    std::unique_ptr<setup::SampleDownload> download() {
        auto d = std::make_unique<setup::SampleDownload>(folders);
        d->CreateProgress = [this] { return std::make_unique<SampleProgress>(progress); };
        return d;
    }
    void serveSample(const char* code, const std::vector<ZipMember>& members) const {
        ASSERT_TRUE(writeZip(servedPath(QStringLiteral("SP/%1.zip").arg(code)), members));
    }
    QString local(const QString& section, const QString& key) const {
        return platform::IniFile(folders.DataDir + "Oravix_Ver.ini").readString(section, key, "-");
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : boxes.boxes.shown) texts << shown.text;
        return texts;
    }
    QStringList sampleRequests() const {
        QStringList got;
        for (const QString& r : server->requests())
            if (r.startsWith("GET /SP/")) got << r.section(u' ', 1, 1);
        return got;
    }

    setup::TSampleFolders folders;
    ProgressRecord progress;
    platform::ScopedRecordingBoxes boxes;
};

const std::vector<ZipMember> kGoodSample = {{"a.bmp", "BM"}, {"a.dgt", "design"}};

QString wrongCode(const char* code) {
    return UiText("코드를 잘못 입력하셨거나, ") + "\r\n" + code +
           UiText("코드는 샘플 디자인을 제공하지 않습니다.");
}

TEST(SampleCodes, ListsAreSplitTrimmedCheckedAndRepeatsDropped) {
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

TEST(SampleFolders, ServerNamesStayBelowTheDataFolder) {
    const struct {
        const char* target;
        const char* name;
        const char* folder; // nullptr: refused
    } cases[] = {
        {"Template\\", "7392.zip", "/d/Template/7392/"},
        {"Template/sub\\", "7392A.zip", "/d/Template/sub/7392A/"},
        {"", "7392", "/d/7392/"},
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
        const std::optional<QString> folder = setup::SampleFolderOf("/d/", entry);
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
        boxes.boxes.shown.clear();
        progress = {};
        QDir(folders.TemplateDir).removeRecursively();
        serveList(c.list);
        if (c.archive.empty())
            ASSERT_TRUE(testsupport::WriteTestFile(servedPath("SP/7392.zip"), "<html>not here</html>"));
        else
            serveSample("7392", c.archive);
        const qsizetype before = sampleRequests().size();

        EXPECT_EQ(download()->DownloadSampleDesigns(nullptr, c.codes), c.result);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(sampleRequests().mid(before), c.fetched);
        EXPECT_EQ(progress.open, 0) << "every progress window is closed";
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

    ASSERT_TRUE(download()->DownloadSampleDesigns(nullptr, "7392, 7398,7392"));
    EXPECT_EQ(sampleRequests(), (QStringList{"/SP/7392.zip", "/SP/7398.zip"}));
    EXPECT_EQ(progress.counts, (QStringList{"0/2", "1/2", "2/2"}));
    EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7398/b.dgt").isFile());
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "2");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SampleDownloadTest, HostileNamesWriteNothingOutsideTheDataFolder) {
    const QStringList listed{"7392"};
    const QString outside = root.filePath("outside");
    const struct {
        const char* name;
        const char* target;
        std::vector<ZipMember> archive;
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
        serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1", c.target}}));
        serveSample("7392", c.archive);
        const qsizetype before = sampleRequests().size();
        EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
        EXPECT_EQ(sampleRequests().size() - before, c.fetched ? 1 : 0);
        // One message naming the code and saying why.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(UiText("7392코드의 샘플디자인을 설치하지 않았습니다.\r\n")))
            << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].contains(c.fetched ? UiText("압축 파일의") : UiText("데이터 폴더 밖")))
            << messages()[0].toStdString();
        EXPECT_EQ(progress.open, 0);
    }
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
        platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
        ini.writeString("DGNF_ENV", "SP_KOR_ALL_DATE", "1");
        for (const char* code : {"7392", "7398", "7422"})
            setup::WriteSampleEntry(ini, code, {QString(code) + ".zip", "1", "SP/x.zip", "Template\\", ""});
    }
    serveList(sampleList("2", &listed,
                         {{"7392", "7392.zip", "1"}, {"7398", "7398.zip", "2"}, {"7422", "7422.zip", "1"}}));
    serveSample("7398", kGoodSample);

    download()->DownloadFromOptions(nullptr, true, "");
    EXPECT_EQ(sampleRequests(), QStringList{"/SP/7398.zip"});
    EXPECT_EQ(progress.counts, (QStringList{"0/3", "1/3", "2/3", "3/3"}));
    EXPECT_EQ(progress.open, 0);
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "3");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "2_NAME"), "7398");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7398_DATE"), "2");
    EXPECT_EQ(local("DGNF_ENV", "SP_KOR_ALL_DATE"), "2");
    EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7398/a.dgt").isFile());
    EXPECT_EQ(messages(), QStringList{UiText("다운로드 작업이 완료되었습니다.")});

    // The set's date is now the server's: nothing more is fetched.
    boxes.boxes.shown.clear();
    download()->DownloadFromOptions(nullptr, true, "");
    EXPECT_EQ(sampleRequests().size(), 1);
    EXPECT_EQ(messages(), QStringList{UiText("이미 최신버전으로 업데이트 되어 있습니다.")});
}

// A code whose archive is refused for what it holds, is damaged or holds no file is reported with
// the reason, and the codes after it still come; the options form still says it is done.
TEST_F(SampleDownloadTest, ARefusedCodeIsReportedAndTheNextOneFollows) {
    const QStringList listed{"7398", "7395", "7396"};
    const QString done = UiText("다운로드 작업이 완료되었습니다.");
    const struct {
        const char* name;
        std::vector<ZipMember> archive; // empty: bytes that are no zip
        QString why;
        bool tooLarge = false; // served with a length past the download bound, so never fetched
    } archives[] = {
        {"a member leaving its folder",
         {{"a.dgt", "x"}, {"../a.dgt", "evil"}},
         UiText("압축 파일의 '../a.dgt' 항목이 풀 폴더 밖을 가리킵니다.")},
        {"damaged", {}, UiText("압축 파일이 손상되었거나 압축 파일이 아닙니다.")},
        {"only a folder", {{"dir/", ""}}, UiText("압축 파일에 파일이 없습니다.")},
        {"larger than the download bound",
         {},
         UiText("서버에서 파일을 받지 못했습니다.") +
             QStringLiteral(" (the file is larger than %1 bytes)").arg(TDownloadByURL::kMaxFileSize),
         true},
    };
    for (const auto& a : archives) {
        SCOPED_TRACE(a.name);
        const QString refused = UiText("7395코드의 샘플디자인을 설치하지 않았습니다.\r\n") + a.why;
        const auto serve = [&] {
            serveList(sampleList(
                "2", &listed,
                {{"7398", "7398.zip", "2"}, {"7395", "7395.zip", "2"}, {"7396", "7396.zip", "2"}}));
            serveSample("7398", kGoodSample);
            server->setRoutes({});
            if (a.tooLarge) {
                server->setRoutes(
                    {{QStringLiteral("/SP/7395.zip"),
                      QJsonObject{{QStringLiteral("body"), QStringLiteral("PK")},
                                  {QStringLiteral("length"), TDownloadByURL::kMaxFileSize + 1}}}});
            } else if (a.archive.empty()) {
                // The start of a zip that breaks off, as a download cut short leaves it.
                ASSERT_TRUE(testsupport::WriteTestFile(servedPath("SP/7395.zip"), "PK\x03\x04"
                                                                                  "broken off"));
            } else {
                serveSample("7395", a.archive);
            }
            serveSample("7396", {{"c.dgt", "design"}});
        };
        const struct {
            const char* name;
            std::function<void()> run;
            QStringList messages;
        } cases[] = {
            {"options, listed codes",
             [&] { download()->DownloadFromOptions(nullptr, false, "7398,7395,7396"); },
             {refused, done}},
            {"options, whole set",
             [&] { download()->DownloadFromOptions(nullptr, true, ""); },
             {refused, done}},
            {"main window",
             [&] { EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7398,7395,7396")); },
             {refused}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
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
            const QStringList fetched = a.tooLarge
                                            ? QStringList{"/SP/7398.zip", "/SP/7396.zip"}
                                            : QStringList{"/SP/7398.zip", "/SP/7395.zip", "/SP/7396.zip"};
            EXPECT_EQ(sampleRequests().mid(before), fetched);
            EXPECT_EQ(progress.counts.back(), "3/3");
            EXPECT_EQ(progress.open, 0);
            EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7398/a.dgt").isFile());
            EXPECT_TRUE(QFileInfo(folders.TemplateDir + "7396/c.dgt").isFile());
            EXPECT_FALSE(QFileInfo::exists(folders.TemplateDir + "7395"))
                << "a refused archive writes nothing";
            EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7395_NAME"), "-");
            EXPECT_EQ(local("ORAVIX_KOR_SAMPLE", "7396_NAME"), "7396.zip");
            // The refused code is offered again by the next whole-set run.
            EXPECT_EQ(local("DGNF_ENV", "SP_KOR_ALL_DATE"), "-");
        }
    }
}

TEST_F(SampleDownloadTest, OptionsRefuseInstalledCodesBeforeAnyRequest) {
    {
        platform::IniFile ini(folders.DataDir + "Oravix_Ver.ini");
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "CNT", "1");
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "1_NAME", "7392");
    }
    QDir().mkpath(folders.TemplateDir + "7392");
    const QString installed = UiText("7392코드는 샘플디자인이 설치되어 있습니다.");
    for (const bool all : {false, true}) {
        boxes.boxes.shown.clear();
        download()->DownloadFromOptions(nullptr, all, " 7392 ");
        EXPECT_EQ(messages(), QStringList{installed}) << all;
    }
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(download()->IsInstalled("7392"));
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
        {"unknown code", "7777", {wrongCode("7777"), done}, {}},
        {"refused and unknown", "x-1,7777", {wrongCode("x-1"), wrongCode("7777"), done}, {}},
        {"only refused", "../..", {wrongCode("../..")}, {}},
        {"good and unknown", "7777, 7392", {wrongCode("7777"), done}, {"/SP/7392.zip"}},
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
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "CNT", "abc");
        ini.writeString("ORAVIX_KOR_SAMPLE_ALL", "1_NAME", "7000");
    }
    QDir().mkpath(folders.TemplateDir + "7000");
    const QStringList listed{"7392"};
    serveList(sampleList("1", &listed, {{"7392", "7392.zip", "1"}}));
    serveSample("7392", kGoodSample);

    EXPECT_FALSE(download()->IsInstalled("7000"));
    EXPECT_TRUE(download()->DownloadSampleDesigns(nullptr, "7392"));
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "1_NAME"), "7000");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "2_NAME"), "7392");
    EXPECT_EQ(local("ORAVIX_KOR_SAMPLE_ALL", "CNT"), "2");
}

TEST_F(SampleDownloadTest, NoServerRootIsReported) {
    platform::IniFile(folders.DataDir + "Oravix_Ver.ini").writeString("DGNF_ENV", "SRC_ROOT", "");
    EXPECT_FALSE(download()->DownloadSampleDesigns(nullptr, "7392"));
    download()->DownloadFromOptions(nullptr, false, "7392");
    const QString text = UiText("업데이트를 위한 환경파일을 로드할 수 없습니다.");
    EXPECT_EQ(messages(), (QStringList{text, text}));
    EXPECT_TRUE(server->requests().isEmpty());
}

} // namespace
