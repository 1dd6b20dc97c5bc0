#include "setup/download.h"
#include "testsupport/downloadserver.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::DownloadServer;
using testsupport::page;
using testsupport::ReadTestFile;
using testsupport::redirectTo;
using testsupport::WriteTestFile;

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(served.isValid() && target.isValid());
        ASSERT_TRUE(WriteTestFile(served.filePath(QStringLiteral("start/x/a.zip")), payload));
        server = std::make_unique<DownloadServer>(served.path());
        ASSERT_TRUE(server->running());
    }

    QTemporaryDir served, target;
    std::unique_ptr<DownloadServer> server;
    const QByteArray payload = QByteArray(200000, 'z') + "end";
};

TEST_F(DownloadTest, FetchesTheFileWithProgressAndSiteRootReferer) {
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("start/x/a.zip"));
    int reports = 0;
    qint64 last = 0;
    download.OnDownloadProgress = [&](TDownloadByURL&, qint64 progress, qint64, bool&, const QString&) {
        ++reports;
        last = progress;
    };
    ASSERT_TRUE(download.Download(target.path() + u'/', QStringLiteral("caption"), 1, 1))
        << download.ErrorText.toStdString();
    EXPECT_EQ(download.FileName, target.filePath(QStringLiteral("a.zip")));
    EXPECT_EQ(ReadTestFile(download.FileName), payload);
    EXPECT_EQ(entriesOf(target.path()), QStringList{QStringLiteral("a.zip")}); // no temporary left behind
    EXPECT_GT(reports, 0);
    EXPECT_EQ(last, payload.size());
    EXPECT_TRUE(download.ErrorText.isEmpty());
    const QStringList requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0], QStringLiteral("HEAD /start/x/a.zip ") + server->url());
    EXPECT_TRUE(requests[1].startsWith(QStringLiteral("GET /start/x/a.zip ")));
    // The library is opened for the download, as the programs do not link it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("/libcurl"));
}

TEST_F(DownloadTest, RedirectsAreResolvedBeforeTheDownload) {
    const QString absolute = server->url(QStringLiteral("start/x/a.zip"));
    server->setRoutes({
        {QStringLiteral("/start/relative"), redirectTo(QStringLiteral("x/a.zip"))},
        {QStringLiteral("/start/rooted"), redirectTo(QStringLiteral("/x/a.zip"), 301)},
        {QStringLiteral("/absolute"), redirectTo(absolute, 307)},
        {QStringLiteral("/chain"), redirectTo(QStringLiteral("start/rooted"))},
    });
    for (const char* path : {"start/relative", "start/rooted", "absolute", "chain"}) {
        TDownloadByURL download;
        download.URL = server->url(QString::fromLatin1(path));
        ASSERT_TRUE(download.Download(target.path(), QString(), 1, 1))
            << path << download.ErrorText.toStdString();
        EXPECT_EQ(download.URL, absolute) << path;
        EXPECT_EQ(ReadTestFile(target.filePath(QStringLiteral("a.zip"))), payload) << path;
    }
}

TEST_F(DownloadTest, ARedirectLoopStopsAfterTheBound) {
    server->setRoutes({{QStringLiteral("/loop"), redirectTo(QStringLiteral("loop"))}});
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("loop"));
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_FALSE(download.ErrorText.isEmpty());
    EXPECT_EQ(server->requests().size(), TDownloadByURL::kMaxRedirects + 1);
    EXPECT_TRUE(entriesOf(target.path()).isEmpty());
}

TEST_F(DownloadTest, AnHttpsLocationIsFollowedAsAnAbsoluteAddress) {
    // The fixture speaks plain http, so the TLS handshake must fail: the address was taken as it is and
    // the peer was checked, instead of the location being glued behind the current folder.
    const QString secure = QStringLiteral("https://127.0.0.1:%1/start/x/a.zip").arg(server->port());
    server->setRoutes({{QStringLiteral("/secure"), redirectTo(secure)}});
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("secure"));
    EXPECT_FALSE(download.ResolveURL(download.URL).has_value());
    EXPECT_FALSE(download.ErrorText.isEmpty());
    EXPECT_EQ(server->requests(), QStringList{QStringLiteral("HEAD /secure ") + server->url()});
}

TEST_F(DownloadTest, FailuresLeaveNoFileAndKeepAnOlderOne) {
    server->setRoutes({
        {QStringLiteral("/broken.zip"),
         QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("get_status"), 500}}},
        {QStringLiteral("/short.zip"),
         QJsonObject{{QStringLiteral("body"), QStringLiteral("abc")}, {QStringLiteral("length"), 100000}}},
        {QStringLiteral("/moved.zip"),
         QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("get_status"), 302}}},
    });
    struct Case {
        const char* path;
        const char* why;
    } const cases[] = {
        {"missing.zip", "404"},
        {"broken.zip", "500 on GET after a good HEAD"},
        {"short.zip", "body shorter than announced"},
        {"moved.zip", "redirect without a Location on GET"},
        {"start/x/", "the address names no file"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.path).section(u'/', -1);
        const QString old = target.filePath(name.isEmpty() ? QStringLiteral("x") : name);
        if (!name.isEmpty()) {
            ASSERT_TRUE(WriteTestFile(old, "older"));
        }
        TDownloadByURL download;
        download.URL = server->url(QString::fromLatin1(c.path));
        EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1)) << c.why;
        EXPECT_FALSE(download.ErrorText.isEmpty()) << c.why;
        if (!name.isEmpty()) {
            EXPECT_EQ(ReadTestFile(old), "older") << c.why;
            QFile::remove(old);
        }
        EXPECT_TRUE(entriesOf(target.path()).isEmpty())
            << c.why << ": " << entriesOf(target.path()).join(u',').toStdString();
    }
}

TEST_F(DownloadTest, CancelOrAbortStopsTheDownload) {
    for (const bool viaEvent : {true, false}) {
        TDownloadByURL download;
        download.URL = server->url(QStringLiteral("start/x/a.zip"));
        download.OnDownloadProgress = [&](TDownloadByURL& sender, qint64, qint64, bool& cancel,
                                          const QString&) {
            if (viaEvent)
                cancel = true;
            else
                sender.Aborted = true;
        };
        EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
        EXPECT_TRUE(entriesOf(target.path()).isEmpty());
    }
}

// A file beyond the bound is cut off and nothing stays, whether the server announces its length or
// not; a file of exactly the bound arrives.
TEST_F(DownloadTest, AFileBeyondTheBoundIsCutOffWithItsReason) {
    server->setRoutes({
        {QStringLiteral("/unannounced.zip"),
         QJsonObject{{QStringLiteral("body"), QStringLiteral("0123456789")},
                     {QStringLiteral("repeat"), 20000},
                     {QStringLiteral("length"), QJsonValue::Null}}},
    });
    const struct {
        const char* path;
        qint64 bound;
        bool arrives;
    } cases[] = {
        {"start/x/a.zip", 200002, false},
        {"start/x/a.zip", 200003, true},
        {"unannounced.zip", 199999, false},
        {"unannounced.zip", 200000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bound));
        TDownloadByURL download;
        download.URL = server->url(QString::fromLatin1(c.path));
        download.MaxFileSize = c.bound;
        EXPECT_EQ(download.Download(target.path(), QString(), 1, 1), c.arrives);
        if (c.arrives) {
            EXPECT_EQ(QFileInfo(download.FileName).size(), c.bound);
            QFile::remove(download.FileName);
        } else {
            EXPECT_EQ(download.ErrorText, QStringLiteral("the file is larger than %1 bytes").arg(c.bound));
        }
        EXPECT_TRUE(entriesOf(target.path()).isEmpty()) << entriesOf(target.path()).join(u',').toStdString();
    }
}

TEST_F(DownloadTest, HttpsOnlyRefusesAPlainAddressBeforeAskingForIt) {
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("start/x/a.zip"));
    download.HttpsOnly = true;
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_EQ(download.ErrorText, QStringLiteral("not an https address: ") + server->url("start/x/a.zip"));
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(entriesOf(target.path()).isEmpty());
}

// No loopback server speaks verified TLS, so the refusal of a redirect from https to http is checked
// on the options every request puts on its handle: libcurl then follows no address of another scheme.
TEST(Download, HttpsOnlyRequestsVerifyThePeerAndFollowNoOtherScheme) {
    const struct {
        bool httpsOnly;
        const char* protocols;
    } cases[] = {{true, "https"}, {false, "http,https"}};
    for (const auto& c : cases) {
        TDownloadByURL download;
        download.HttpsOnly = c.httpsOnly;
        const TDownloadByURL::RequestOptions options = download.Options();
        EXPECT_STREQ(options.protocols, c.protocols);
        EXPECT_STREQ(options.redirectProtocols, c.protocols);
        EXPECT_EQ(options.verifyPeer, 1L);
        EXPECT_EQ(options.verifyHost, 2L);
        EXPECT_EQ(options.maxFileSize, TDownloadByURL::kMaxFileSize);
    }
}

TEST(Download, UnreachableServerFails) {
    QTemporaryDir target;
    TDownloadByURL download;
    download.URL = QStringLiteral("http://127.0.0.1:1/a.zip");
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_FALSE(download.ErrorText.isEmpty());
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

} // namespace
