// The one plan of server files: where each entry goes, what it is refused for, and how it must come.
#include "common/serverplan.h"
#include "common/uitext.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using common::TServerTransport;

const common::TUpdateFolders kFolders{"/d/", "/d/Temp/", "/d/Template/", "/d/Help/", "/p/", "/d/Image/"};

constexpr auto kAny = TServerTransport::kHttpOrHttps;
constexpr auto kHttps = TServerTransport::kVerifiedHttps;

// Every target kind, every name the plan refuses, and the transport each place needs: a data kind
// into a data folder may come over plain http, anything else only over verified https.
TEST(ServerPlan, UpdateFilesGoToOnePlaceOverTheTransportTheirKindNeeds) {
    const struct {
        const char* target;
        const char* name;
        const char* place; // nullptr: refused
        TServerTransport transport;
    } cases[] = {
        {"..\\Image\\", "a.png", "/d/Image/a.png", kAny},
        {"..Image", "a.PNG", "/d/Image/a.PNG", kAny},
        {"..\\image\\icons\\", "a.bmp", "/d/Image/icons/a.bmp", kAny},
        {"..\\Template\\7392\\", "a.dgt", "/d/Template/7392/a.dgt", kAny},
        {"..\\", "CDCode.ini", "/d/CDCode.ini", kAny},
        {"VLBaseDir", "CDCode.ini", "/d/CDCode.ini", kAny},
        {"%VLBaseDir%\\", "InfoORX_Kor.ini", "/d/InfoORX_Kor.ini", kHttps},
        {"VLBaseDir", "Oravix_Ver.ini", "/d/Oravix_Ver.ini", kHttps},
        {"VLTemplateDir", "t.dgt", "/d/Template/t.dgt", kAny},
        {"VLTemplateDir", "t.clp", "/d/Template/t.clp", kAny},
        {"VLHelpDir", "Oravix_Help.chm", "/d/Help/Oravix_Help.chm", kAny},
        {"VLHelpDir", "Help.ini", "/d/Help/Help.ini", kHttps},
        {"VLHomeDir", "oravix", "/p/oravix", kHttps},
        {"VLHomeDir", "a.png", "/p/a.png", kHttps}, // a data kind, but for the program's folder
        {"VLHomeDir", "liboravix-magick.so", "/p/liboravix-magick.so", kHttps},
        // The updater goes to the data folder whatever its target says.
        {"..\\Image\\", "oravix-update", "/d/oravix-update", kHttps},
        // Shared libraries and Qt's files in a data folder come only from a verified server.
        {"VLBaseDir", "qt.conf", "/d/qt.conf", kHttps},
        {"VLBaseDir", "libevil.so.+1", "/d/libevil.so.+1", kHttps},
        {"..\\Image\\", "x.so. 1", "/d/Image/x.so. 1", kHttps},
        {"..\\Image\\", "a.png.so", "/d/Image/a.png.so", kHttps},
        // Only the data folder's own data folders below it: no plug-in folder, no run's staging
        // folder, no Temp.
        {"..\\platformthemes\\", "libevil.so.+1", nullptr, kHttps},
        {"..\\Temp-abcdef\\", "a.png", nullptr, kHttps},
        {"..\\Temp\\", "a.png", nullptr, kHttps},
        {"VLTempDir", "t.dat", nullptr, kHttps},
        {"..\\Image\\Temp\\", "a.png", nullptr, kHttps},
        {"..\\..\\..\\etc\\", "passwd", nullptr, kHttps},
        {"..\\Image\\..\\..\\", "x.png", nullptr, kHttps},
        {"C:\\Program Files\\Velmora\\", "x", nullptr, kHttps},
        {"/etc/", "passwd", nullptr, kHttps},
        {"", "x.png", nullptr, kHttps},
        {"VLHomeDir", "../evil", nullptr, kHttps},
        {"VLHomeDir", "a\\b", nullptr, kHttps},
        {"VLHomeDir", "..", nullptr, kHttps},
        {"VLHomeDir", "", nullptr, kHttps},
        {"VLBaseDir", "Oravix_Env.ini", nullptr, kHttps},
        {"VLBaseDir", "$.$$$", nullptr, kHttps},
        {"VLBaseDir", "00_001.$$$", nullptr, kHttps},
        {"VLBaseDir", ".oravix-update.lock", nullptr, kHttps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.name);
        const common::TServerPlan plan =
            common::PlanUpdateFile(c.target, QString::fromUtf8(c.name), kFolders);
        if (!c.place) {
            EXPECT_FALSE(plan);
            EXPECT_FALSE(plan.Why.isEmpty());
            continue;
        }
        ASSERT_TRUE(plan) << plan.Why.toStdString();
        EXPECT_EQ(plan.Place->Path(), QString::fromUtf8(c.place));
        EXPECT_EQ(plan.Place->Transport, c.transport);
        if (plan.Place->Placement == common::TServerPlacement::kWaitingUpdate) {
            EXPECT_EQ(plan.Place->Waiting, "/d/Temp/" + QString::fromUtf8(c.name));
        }
    }
}

// Fetched from an address, an entry that needs verified https is refused unasked over plain http,
// with the reason of its kind; over https it is planned; a data file comes over either.
TEST(ServerPlan, AnEntryThatNeedsHttpsIsRefusedOverPlainHttp) {
    const QString http = "http://example.test/PG/x.zip", https = "https://example.test/PG/x.zip";
    const struct {
        const char* target;
        const char* name;
        bool overHttp;
        const char* why;
    } cases[] = {
        {"VLHomeDir", "oravix", false, "프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다."},
        {"VLBaseDir", "oravix-update", false, "프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다."},
        {"VLBaseDir", "qt.conf", false,
         "데이터 파일이 아닌 파일은 인증서가 확인된 https 주소에서만 받습니다."},
        {"..\\Image\\", "libevil.so.+1", false,
         "데이터 파일이 아닌 파일은 인증서가 확인된 https 주소에서만 받습니다."},
        {"..\\Image\\", "a.png", true, ""},
        {"VLBaseDir", "CDCode.ini", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const common::TServerPlan overHttp = common::PlanUpdateEntry(c.target, c.name, http, kFolders);
        EXPECT_EQ(bool(overHttp), c.overHttp);
        EXPECT_EQ(overHttp.Why, common::UiText(c.why));
        EXPECT_TRUE(common::PlanUpdateEntry(c.target, c.name, https, kFolders));
    }
}

// A sample's folder: inside the sample-design folder, outside the program's own folders; over plain
// http its archive brings data kinds only.
TEST(ServerPlan, SampleFoldersAndWhatTheirArchivesMayHold) {
    const struct {
        const char* target;
        const char* name;
        const char* folder; // nullptr: refused
    } cases[] = {
        {"Template\\", "7392.zip", "/d/Template/7392/"},
        {"Template\\Disc\\", "7392A.zip", "/d/Template/Disc/7392A/"},
        {"Template\\", "7392", "/d/Template/7392/"},
        {"", "7392.zip", nullptr},
        {"Template\\", ".zip", nullptr},
        {"Template\\", ".oravix-sample.zip", nullptr},
        {"Template\\Temp\\", "7392.zip", nullptr},
        {"Image\\", "7392.zip", nullptr},
        {"..\\..\\", "7392.zip", nullptr},
        {"/tmp/", "7392.zip", nullptr},
        {"Template\\..\\Help\\", "7392.zip", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.name);
        const common::TServerPlan plan = common::PlanSampleFolder(c.target, c.name, kFolders);
        if (!c.folder) {
            EXPECT_FALSE(plan);
            continue;
        }
        ASSERT_TRUE(plan) << plan.Why.toStdString();
        EXPECT_EQ(plan.Place->Path(), c.folder);
        EXPECT_EQ(plan.Place->Within, "/d/Template/");
    }
    for (const char* data : {"a.dgt", "A.BMP", "b.dgo", "c.clp", "d.jpeg", "e.wmf", "f.emf"})
        EXPECT_FALSE(common::SampleMemberRefusal(data, kAny)) << data;
    for (const char* other :
         {"libevil.so", "libevil.so.+1", "qt.conf", "qt6.conf", "run.sh", "a.dgt.so", "noext"}) {
        EXPECT_TRUE(common::SampleMemberRefusal(other, kAny)) << other;
        EXPECT_FALSE(common::SampleMemberRefusal(other, kHttps)) << other;
    }
}

// A code replaces only its own folder: the one its owner file names, or, left by an older release
// without one, the one the local list records for it.
TEST(ServerPlan, ACodesFolderIsReplacedOnlyByThatCode) {
    EXPECT_TRUE(common::SampleFolderIsOwnedBy("7392", QString("7392"), false));
    EXPECT_FALSE(common::SampleFolderIsOwnedBy("7392", QString("7398"), true));
    EXPECT_TRUE(common::SampleFolderIsOwnedBy("7392", std::nullopt, true));
    EXPECT_FALSE(common::SampleFolderIsOwnedBy("7392", std::nullopt, false));
}

} // namespace
