#include "testsupport/downloadserver.h"

#include "testsupport/waiting.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace testsupport {

namespace {

// Runs openssl with arguments in folder; true when it succeeded.
bool runOpenssl(const QString& folder, const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    // openssl's errors show in the test log instead of being lost.
    openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openssl.start(QStringLiteral("openssl"), arguments);
    return openssl.waitForFinished(-1) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

} // namespace

TestCertificates::TestCertificates(const QString& folder) {
    // The paths are set before any generation runs, so they are filled even when it fails; valid
    // says whether the files were made.
    const QDir dir(folder);
    authority = dir.filePath(QStringLiteral("test-ca.pem"));
    server = dir.filePath(QStringLiteral("server.pem"));
    serverKey = dir.filePath(QStringLiteral("server.key"));
    selfSigned = dir.filePath(QStringLiteral("self-signed.pem"));
    selfSignedKey = dir.filePath(QStringLiteral("self-signed.key"));
    const QString extensions = dir.filePath(QStringLiteral("server.ext"));
    QFile ext(extensions);
    if (!ext.open(QIODevice::WriteOnly) ||
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n") < 0)
        return;
    ext.close();
    const QStringList key = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const QString days = QStringLiteral("2");
    // The authority comes first, because signing the server request needs test-ca.key and
    // test-ca.pem; && stops at the first failed step and leaves valid false.
    valid = runOpenssl(folder, QStringList{"req", "-x509"} + key +
                                   QStringList{"-keyout", "test-ca.key", "-out", "test-ca.pem", "-days", days,
                                               "-subj", "/CN=Oravix Test CA"}) &&
            runOpenssl(folder, QStringList{"req"} + key +
                                   QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj",
                                               "/CN=127.0.0.1"}) &&
            runOpenssl(folder,
                       {"x509", "-req", "-in", "server.csr", "-CA", "test-ca.pem", "-CAkey", "test-ca.key",
                        "-CAcreateserial", "-out", "server.pem", "-days", days, "-extfile", extensions}) &&
            runOpenssl(folder,
                       QStringList{"req", "-x509"} + key +
                           QStringList{"-keyout", "self-signed.key", "-out", "self-signed.pem", "-days", days,
                                       "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
}

DownloadServer::DownloadServer(const QString& root) : root_(root) {
    start({});
}

DownloadServer::DownloadServer(const QString& root, const QString& certificate, const QString& key)
    : root_(root), scheme_(QStringLiteral("https")) {
    // --tls with the certificate and key matches scheme_ set to https.
    start({QStringLiteral("--tls"), certificate, key});
}

void DownloadServer::start(const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"),
                   QStringList{QStringLiteral(ORAVIX_FIXTURE_SERVER), root_} + arguments);
    // When no such line arrives, port_ is not set from it.
    if (const auto port = WaitForLine(process_, "PORT ")) port_ = port->toInt();
}

DownloadServer::~DownloadServer() {
    StopFixture(process_);
}

QString DownloadServer::url(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2/").arg(scheme_).arg(port_) + path;
}

void DownloadServer::setRoutes(const QJsonObject& routes) const {
    QFile file(QDir(root_).filePath(QStringLiteral("routes.json")));
    // WriteOnly truncates, so each call replaces the routes; if the file cannot be opened, the
    // earlier routes stay.
    if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(routes).toJson());
}

QStringList DownloadServer::requests() const {
    QFile file(QDir(root_).filePath(QStringLiteral("requests.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One request per line; a missing log gives an empty list, and blank lines are dropped.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QJsonObject redirectTo(const QString& location, int status) {
    // A route answering with status and a Location target; page below answers with a body instead.
    return {{QStringLiteral("status"), status}, {QStringLiteral("location"), location}};
}

QJsonObject page(const QString& body, int status) {
    return {{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
}

} // namespace testsupport
