/*
 * Tests TDownloadByURL against a local fixture server that serves files from a temporary folder,
 * logs each request it gets and takes per-path behaviour (statuses, redirects, lengths, trickling)
 * from routes written as JSON. Each test runs Download into an empty target folder, then checks
 * the result fields (FileName, ErrorText, Reason, Received, Cancelled, TimedOut), the server's
 * request log, and that the target holds nothing but the finished file. A TLS fixture adds two
 * loopback https servers, one signed by a test authority handed to the downloader through the
 * environment and one self-signed. A last group fills a small tmpfs to check how a full disk is
 * reported.
 */
#include "common/uitext.h"
#include "setup/download.h"
#include "testsupport/downloadserver.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"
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

// Hidden entries are listed too, so a leftover temporary or partial file whose name starts with a
// dot still fails the emptiness checks; "." and ".." are left out so an empty folder gives an
// empty list.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// served is the server's root and target receives the downloads; both are fresh per test, so a
// test only sees its own files and its own request log.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(served.isValid() && target.isValid());
        // The payload must be on disk before the server starts, as the server serves served.path()
        // as its root.
        ASSERT_TRUE(WriteTestFile(served.filePath(QStringLiteral("start/x/a.zip")), payload));
        server = std::make_unique<DownloadServer>(served.path());
        ASSERT_TRUE(server->running());
    }

    QTemporaryDir served, target;
    std::unique_ptr<DownloadServer> server;
    // 200000 bytes of 'z' plus "end" make 200003 bytes; the distinct tail shows the end arrived,
    // and the bound tests below use 200002 and 200003 around this size.
    const QByteArray payload = QByteArray(200000, 'z') + "end";
};

TEST_F(DownloadTest, FetchesTheFileWithProgressAndSiteRootReferer) {
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("start/x/a.zip"));
    int reports = 0;
    qint64 last = 0;
    // Counts the reports and keeps the last progress value, which must equal the full size once
    // the download ends.
    download.OnDownloadProgress = [&](TDownloadByURL&, qint64 progress, qint64, bool&, const QString&) {
        ++reports;
        last = progress;
    };
    // The target is given here with a trailing '/' and without one in the other tests, so both
    // forms must work.
    ASSERT_TRUE(download.Download(target.path() + u'/', QStringLiteral("caption"), 1, 1))
        << download.ErrorText.toStdString();
    // With no LocalName set, the file takes the last segment of the URL as its name inside the
    // target folder.
    EXPECT_EQ(download.FileName, target.filePath(QStringLiteral("a.zip")));
    EXPECT_EQ(ReadTestFile(download.FileName), payload);
    // Only the finished file may remain: any partial or temporary file beside it would show up in
    // this list.
    EXPECT_EQ(entriesOf(target.path()), QStringList{QStringLiteral("a.zip")}); // no temporary left behind
    EXPECT_GT(reports, 0);
    EXPECT_EQ(last, payload.size());
    EXPECT_TRUE(download.ErrorText.isEmpty());
    const QStringList requests = server->requests();
    // Exactly one HEAD, used to resolve the address, and one GET for the body; the log line is
    // "METHOD path referer", and the HEAD's third field must be the site root that server->url()
    // gives with no path.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0], QStringLiteral("HEAD /start/x/a.zip ") + server->url());
    EXPECT_TRUE(requests[1].startsWith(QStringLiteral("GET /start/x/a.zip ")));
    // The library is opened for the download, as the programs do not link it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("/libcurl"));
}

// Four redirect forms: a relative Location resolved against the current folder /start/, a rooted
// path with 301, an absolute address with 307, and a chain of two hops.
TEST_F(DownloadTest, RedirectsAreResolvedBeforeTheDownload) {
    const QString absolute = server->url(QStringLiteral("start/x/a.zip"));
    server->setRoutes({
        {QStringLiteral("/start/relative"), redirectTo(QStringLiteral("x/a.zip"))},
        {QStringLiteral("/start/rooted"), redirectTo(QStringLiteral("/start/x/a.zip"), 301)},
        {QStringLiteral("/absolute"), redirectTo(absolute, 307)},
        {QStringLiteral("/chain"), redirectTo(QStringLiteral("start/rooted"))},
    });
    // Each pass writes a.zip into the same target again, so a successful download replaces a file
    // already there.
    for (const char* path : {"start/relative", "start/rooted", "absolute", "chain"}) {
        TDownloadByURL download;
        download.URL = server->url(QString::fromLatin1(path));
        ASSERT_TRUE(download.Download(target.path(), QString(), 1, 1))
            << path << download.ErrorText.toStdString();
        // After resolving, URL holds the final absolute address, whichever form of redirect led
        // there.
        EXPECT_EQ(download.URL, absolute) << path;
        EXPECT_EQ(ReadTestFile(target.filePath(QStringLiteral("a.zip"))), payload) << path;
    }
}

// A Location of another scheme than http and https is refused by its name, before anything is asked
// for there, not glued behind the current folder and reported as the server's 404.
TEST_F(DownloadTest, ARedirectToAnotherSchemeIsRefusedByName) {
    // The last Location has an upper-case scheme and no slashes; the scheme is still recognised,
    // and the expected reason names it in lower case.
    for (const char* location : {"file:///etc/passwd", "ftp://127.0.0.1/a.zip", "FILE:a.zip"}) {
        SCOPED_TRACE(location);
        server->setRoutes({{QStringLiteral("/away.zip"), redirectTo(QString::fromLatin1(location))}});
        TDownloadByURL download;
        download.URL = server->url(QStringLiteral("away.zip"));
        EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
        const QString scheme = QString::fromLatin1(location).section(u':', 0, 0).toLower();
        EXPECT_EQ(download.Reason,
                  common::UiText("서버가 %1 주소로 넘겼습니다. http와 https 주소만 받습니다").arg(scheme));
        EXPECT_FALSE(download.Reason.contains(QStringLiteral("404")));
        // Only the first HEAD reaches the server: the redirect is refused before anything is asked
        // for at its target.
        EXPECT_EQ(server->requests(), QStringList{QStringLiteral("HEAD /away.zip ") + server->url()});
        EXPECT_TRUE(entriesOf(target.path()).isEmpty());
        // Deleting the log resets what requests() reports, since it returns an empty list when the
        // log file is missing.
        QFile::remove(served.filePath(QStringLiteral("requests.log")));
    }
}

// A server that answers HEAD with 405 (or 501) is asked with GET; a redirect the GET gets is followed
// by the downloader's own chain, never by libcurl: HEAD and GET hops count against one bound.
TEST_F(DownloadTest, AServerWithoutHeadIsAskedWithGetAndItsRedirectsFollowedOnce) {
    // Builds a route whose HEAD and GET get different statuses, with an optional Location that
    // only the redirect cases need.
    const auto noHead = [](int headStatus, int getStatus, const QString& location) {
        QJsonObject route{{QStringLiteral("status"), headStatus}, {QStringLiteral("get_status"), getStatus}};
        if (!location.isEmpty()) route[QStringLiteral("location")] = location;
        return route;
    };
    // plain.zip answers HEAD with 405 and GET with 200; moved.zip answers HEAD with 501 and GET
    // with a 302 to the payload; loop.zip answers HEAD with 405 and GET with a 302 back to itself.
    server->setRoutes({
        {QStringLiteral("/plain.zip"), QJsonObject{{QStringLiteral("status"), 405},
                                                   {QStringLiteral("get_status"), 200},
                                                   {QStringLiteral("body"), QStringLiteral("plain")}}},
        {QStringLiteral("/moved.zip"), noHead(501, 302, QStringLiteral("/start/x/a.zip"))},
        {QStringLiteral("/loop.zip"), noHead(405, 302, QStringLiteral("loop.zip"))},
    });
    {
        TDownloadByURL download;
        download.URL = server->url(QStringLiteral("plain.zip"));
        ASSERT_TRUE(download.Download(target.path(), QString(), 1, 1)) << download.ErrorText.toStdString();
        EXPECT_EQ(ReadTestFile(download.FileName), "plain");
        // The file is removed so that the emptiness check at the end of the loop case sees a truly
        // empty target.
        QFile::remove(download.FileName);
    }
    {
        QFile::remove(served.filePath(QStringLiteral("requests.log")));
        TDownloadByURL download;
        download.URL = server->url(QStringLiteral("moved.zip"));
        ASSERT_TRUE(download.Download(target.path(), QString(), 1, 1)) << download.ErrorText.toStdString();
        EXPECT_EQ(download.URL, server->url(QStringLiteral("start/x/a.zip")));
        EXPECT_EQ(ReadTestFile(target.filePath(QStringLiteral("a.zip"))), payload);
        QStringList methods;
        // Keeps the method and the path of each request and drops the referer field.
        for (const QString& request : server->requests()) methods << request.section(u' ', 0, 1);
        // Each hop costs a HEAD that is refused and then a GET that carries the redirect, and the
        // final address is asked for the same way again.
        EXPECT_EQ(methods, (QStringList{"HEAD /moved.zip", "GET /moved.zip", "HEAD /start/x/a.zip",
                                        "GET /start/x/a.zip"}));
        QFile::remove(download.FileName);
    }
    {
        QFile::remove(served.filePath(QStringLiteral("requests.log")));
        TDownloadByURL download;
        download.URL = server->url(QStringLiteral("loop.zip"));
        EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
        EXPECT_EQ(
            download.Reason,
            common::UiText("주소가 %1번 넘게 다른 주소로 넘겨졌습니다").arg(TDownloadByURL::kMaxRedirects));
        // Every hop of the loop costs two requests, and the chain stops after kMaxRedirects + 1
        // hops; with a bound of 5 that would be 12 requests.
        EXPECT_EQ(server->requests().size(), 2 * (TDownloadByURL::kMaxRedirects + 1));
        EXPECT_TRUE(entriesOf(target.path()).isEmpty());
    }
}

// A server that trickles the header lines of its HEAD answers (one a second) is stopped by a cancel
// at once, while the redirects are resolved; the file is never asked for.
TEST_F(DownloadTest, ACancelStopsATricklingHeadRequest) {
    // The route redirects and sends its HEAD answer's header lines slowly, so the request stays
    // open long enough for a cancel to land in the middle of it.
    server->setRoutes({{QStringLiteral("/slow.zip"),
                        QJsonObject{{QStringLiteral("status"), 302},
                                    {QStringLiteral("location"), QStringLiteral("start/x/a.zip")},
                                    {QStringLiteral("head_trickle"), 30}}}});
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("slow.zip"));
    // The user stops once the server has the request and trickles its answer.
    download.OnDownloadProgress = [&](TDownloadByURL&, qint64, qint64, bool& cancel, const QString&) {
        // The progress callback is also called while redirects are resolved; it asks to cancel as
        // soon as the server has logged the HEAD.
        cancel = !server->requests().isEmpty();
    };
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_TRUE(download.Cancelled);
    EXPECT_EQ(download.Reason, common::UiText("다운로드를 중지했습니다"));
    // The GET for the file never appears in the log.
    EXPECT_EQ(server->requests(), QStringList{QStringLiteral("HEAD /slow.zip ") + server->url()});
    EXPECT_TRUE(entriesOf(target.path()).isEmpty());
}

// The bytes that arrived are counted whatever the download's end: a body cut off short counts.
TEST_F(DownloadTest, TheBytesThatArrivedAreCountedInAFailedDownloadToo) {
    // The body "ab" repeated 50000 times is 100000 bytes, while the route announces a length of
    // 200000, so the download must fail as cut off short.
    server->setRoutes(
        {{QStringLiteral("/short.zip"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ab")},
                                                    {QStringLiteral("repeat"), 50000},
                                                    {QStringLiteral("length"), 200000}}}});
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("short.zip"));
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    // At least the 100000 body bytes that arrived are counted even though the download failed.
    EXPECT_GE(download.Received, 100000);
    TDownloadByURL whole;
    whole.URL = server->url(QStringLiteral("start/x/a.zip"));
    ASSERT_TRUE(whole.Download(target.path(), QString(), 1, 1));
    EXPECT_GE(whole.Received, payload.size());
}

// Here the redirect is answered to HEAD itself, so each hop costs one request, unlike the two per
// hop when HEAD is refused.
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
    // ResolveURL is called directly: it fails without an address and leaves an error text.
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
    // Each case names the path asked for and why it must fail, and the reason is printed with each
    // failed expectation.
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
        // The last path segment is the file name the download would use; "start/x/" gives an empty
        // name, and then no older file is set up.
        const QString name = QString::fromLatin1(c.path).section(u'/', -1);
        const QString old = target.filePath(name.isEmpty() ? QStringLiteral("x") : name);
        if (!name.isEmpty()) {
            // An older file under the same name must come through the failed download untouched.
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
        // After the older file is removed, the target must be empty: no partial download and no
        // temporary is left.
        EXPECT_TRUE(entriesOf(target.path()).isEmpty())
            << c.why << ": " << entriesOf(target.path()).join(u',').toStdString();
    }
}

TEST_F(DownloadTest, CancelOrAbortStopsTheDownload) {
    // Stops the download either through the cancel flag of the progress callback or by setting
    // Aborted on the sender, both at the first report.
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
    // unannounced.zip sends "0123456789" 20000 times, 200000 bytes, with no length announced, so
    // only a count of the bytes received can find the bound.
    server->setRoutes({
        {QStringLiteral("/unannounced.zip"),
         QJsonObject{{QStringLiteral("body"), QStringLiteral("0123456789")},
                     {QStringLiteral("repeat"), 20000},
                     {QStringLiteral("length"), QJsonValue::Null}}},
    });
    // The bound is inclusive: a file of exactly MaxFileSize bytes arrives and one byte more fails,
    // for the announced 200003-byte payload as for the unannounced 200000 bytes.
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
            // The arrived file is exactly the bound in size, so nothing was cut off or padded.
            EXPECT_EQ(QFileInfo(download.FileName).size(), c.bound);
            QFile::remove(download.FileName);
        } else {
            // The English error text names the bound in bytes.
            EXPECT_EQ(download.ErrorText, QStringLiteral("the file is larger than %1 bytes").arg(c.bound));
        }
        EXPECT_TRUE(entriesOf(target.path()).isEmpty()) << entriesOf(target.path()).join(u',').toStdString();
    }
}

TEST_F(DownloadTest, HttpsOnlyRefusesAPlainAddressBeforeAskingForIt) {
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("start/x/a.zip"));
    download.HttpsOnly = true;
    // With HttpsOnly set, an http address fails before any request: the log stays missing and
    // requests() is empty.
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_EQ(download.ErrorText, QStringLiteral("not an https address: ") + server->url("start/x/a.zip"));
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(entriesOf(target.path()).isEmpty());
}

// A server that trickles a body of no length (2 bytes a second) is cut off at the time limit, or by a
// cancel, with its reason; nothing stays.
TEST_F(DownloadTest, ATricklingServerIsCutOffByTheTimeLimitOrACancel) {
    // 200000 bytes sent at 2 bytes a second would take a very long time, and with no length
    // announced nothing can be checked early, so only the time limit or a cancel ends it.
    server->setRoutes({
        {QStringLiteral("/slow.zip"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ab")},
                                                  {QStringLiteral("repeat"), 100000},
                                                  {QStringLiteral("rate"), 2},
                                                  {QStringLiteral("length"), QJsonValue::Null}}},
    });
    for (const bool byCancel : {false, true}) {
        SCOPED_TRACE(byCancel ? "cancel" : "time limit");
        TDownloadByURL download;
        download.URL = server->url(QStringLiteral("slow.zip"));
        if (byCancel) {
            // Cancels as soon as the first bytes have been reported.
            download.OnDownloadProgress = [](TDownloadByURL&, qint64 progress, qint64, bool& cancel,
                                             const QString&) { cancel = progress > 0; };
        } else {
            // 300 ms appears in the error texts as 0.3 s.
            download.TimeLimitMs = 300;
        }
        EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
        // TimedOut and Cancelled each mark only their own cause, never both.
        EXPECT_EQ(download.TimedOut, !byCancel);
        EXPECT_EQ(download.Cancelled, byCancel);
        EXPECT_EQ(download.ErrorText, byCancel ? QStringLiteral("cancelled")
                                               : QStringLiteral("the download did not end within 0.3 s"));
        EXPECT_EQ(download.Reason, byCancel ? common::UiText("다운로드를 중지했습니다")
                                            : common::UiText("다운로드가 0.3초 안에 끝나지 않았습니다"));
        EXPECT_TRUE(entriesOf(target.path()).isEmpty()) << entriesOf(target.path()).join(u',').toStdString();
    }
}

// A normal download well within its time limit still arrives whole.
TEST_F(DownloadTest, ADownloadWithinItsTimeLimitArrives) {
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("start/x/a.zip"));
    // Ten minutes, 600000 ms, well beyond what the 200003-byte payload needs.
    download.TimeLimitMs = 10 * 60 * 1000;
    ASSERT_TRUE(download.Download(target.path(), QString(), 1, 1)) << download.ErrorText.toStdString();
    EXPECT_EQ(ReadTestFile(download.FileName), payload);
    EXPECT_FALSE(download.TimedOut);
}

// https against loopback TLS servers: one signed by the test authority that the downloader is given,
// one that signed itself.
class DownloadTlsTest : public DownloadTest {
protected:
    // The base SetUp still starts the plain http server, which the cases below use to see whether
    // anything was asked over plain http.
    void SetUp() override {
        DownloadTest::SetUp();
        ASSERT_TRUE(certificates.valid);
        // Each server logs its requests in a folder of its own.
        for (const QString folder : {"trusted", "untrusted"})
            ASSERT_TRUE(WriteTestFile(made.filePath(folder + "/start/x/a.zip"), payload));
        trusted = std::make_unique<DownloadServer>(made.filePath("trusted"), certificates.server,
                                                   certificates.serverKey);
        untrusted = std::make_unique<DownloadServer>(made.filePath("untrusted"), certificates.selfSigned,
                                                     certificates.selfSignedKey);
        ASSERT_TRUE(trusted->running() && untrusted->running());
    }

    // Members are built in declaration order: made must exist before certificates are written into
    // it, and certificates before authority reads their path.
    QTemporaryDir made;
    testsupport::TestCertificates certificates{made.path()};
    // The environment variable points the downloader at the test authority for as long as the
    // fixture lives.
    testsupport::ScopedEnv authority{"ORAVIX_TEST_CA_FILE", QFile::encodeName(certificates.authority)};
    std::unique_ptr<DownloadServer> trusted, untrusted;
};

TEST_F(DownloadTlsTest, OnlyAVerifiedPeerIsFetchedAndNoRedirectLeavesHttps) {
    // Two redirects out of the trusted server: one to the plain http server and one to the
    // self-signed https server.
    trusted->setRoutes({
        {QStringLiteral("/to-http.zip"), redirectTo(server->url(QStringLiteral("start/x/a.zip")))},
        {QStringLiteral("/to-untrusted.zip"), redirectTo(untrusted->url(QStringLiteral("start/x/a.zip")))},
    });
    const struct {
        const char* why;
        QString url;
        bool arrives;
    } cases[] = {
        {"signed by the test authority", trusted->url(QStringLiteral("start/x/a.zip")), true},
        {"signed by itself", untrusted->url(QStringLiteral("start/x/a.zip")), false},
        {"redirect to http", trusted->url(QStringLiteral("to-http.zip")), false},
        {"redirect to an unverified peer", trusted->url(QStringLiteral("to-untrusted.zip")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Snapshot of the plain server's log, so each case can show it did not add a request
        // there.
        const int plainRequests = int(server->requests().size());
        TDownloadByURL download;
        download.URL = c.url;
        download.HttpsOnly = true;
        EXPECT_EQ(download.Download(target.path(), QString(), 1, 1), c.arrives)
            << download.ErrorText.toStdString();
        if (c.arrives) {
            EXPECT_EQ(ReadTestFile(download.FileName), payload);
            QFile::remove(download.FileName);
        } else {
            EXPECT_FALSE(download.ErrorText.isEmpty());
        }
        // Even the redirect to http never reaches the plain server: the address is refused before
        // it is asked for.
        EXPECT_EQ(server->requests().size(), plainRequests) << "the plain server was asked";
        EXPECT_TRUE(entriesOf(target.path()).isEmpty()) << entriesOf(target.path()).join(u',').toStdString();
    }
}

// An http address a redirect of an https download leads to is named as not https, not as a scheme
// the downloader does not speak; the file is written under the name the caller chose.
TEST_F(DownloadTlsTest, AnHttpRedirectTargetIsNamedAsNotHttps) {
    const QString http = server->url(QStringLiteral("start/x/a.zip"));
    // HEAD gets 200 and only the GET answers with a 302 to an http address, so the check must also
    // cover redirects found on GET.
    trusted->setRoutes({{QStringLiteral("/moved.zip"),
                         QJsonObject{{"status", 200}, {"get_status", 302}, {"location", http}}}});
    TDownloadByURL download;
    download.URL = trusted->url(QStringLiteral("moved.zip"));
    download.HttpsOnly = true;
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_EQ(download.Reason, common::UiText("인증서를 확인하는 https 주소가 아닙니다: %1").arg(http));
    TDownloadByURL named;
    named.URL = trusted->url(QStringLiteral("start/x/a.zip"));
    named.HttpsOnly = true;
    // LocalName replaces the name taken from the URL; the target then holds only that file, which
    // also shows the failed download before left nothing.
    named.LocalName = QStringLiteral("1.download");
    ASSERT_TRUE(named.Download(target.path(), QString(), 1, 1)) << named.ErrorText.toStdString();
    EXPECT_EQ(entriesOf(target.path()), QStringList{"1.download"});
}

// The system's reasons reach the user in Korean: a full disk is named as such, not in English.
TEST_F(DownloadTest, AFullDiskIsNamedInKorean) {
    // A 64 KiB tmpfs stands in for a full disk; mounting it needs rights the test may not have,
    // and then the test is skipped.
    const testsupport::SmallFileSystem disk("size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(disk.FillBlocks(2));
    TDownloadByURL download;
    download.URL = server->url(QStringLiteral("start/x/a.zip"));
    EXPECT_FALSE(download.Download(disk.Path(), QString(), 1, 1));
    EXPECT_EQ(download.Reason, common::UiText("받은 파일을 쓰지 못했습니다. 디스크 공간이 부족합니다."));
    // Only the filler stays on the small disk: the partly written download is removed.
    EXPECT_EQ(entriesOf(disk.Path()), QStringList{"filler"});
}

// Nothing listens on port 1 of the loopback address here, so the connection fails at once; no
// fixture and no server are involved.
TEST(Download, UnreachableServerFails) {
    QTemporaryDir target;
    TDownloadByURL download;
    download.URL = QStringLiteral("http://127.0.0.1:1/a.zip");
    EXPECT_FALSE(download.Download(target.path(), QString(), 1, 1));
    EXPECT_FALSE(download.ErrorText.isEmpty());
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

} // namespace
