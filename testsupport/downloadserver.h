#pragma once
// The HTTP fixture of the download tests: fixture_server.py on 127.0.0.1 and a free port, serving
// the files of a folder, over http or, given a certificate, https. Ready when it has printed its port
// (however long a busy machine takes to start Python); stopped when the object goes, or by itself when
// the test program ends.
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// Certificates made for a test run by openssl in a folder of the test's: a test authority, a server
// certificate for 127.0.0.1 signed by it, and one of the same name that signed itself (trusted by
// nobody). Valid when every file was made.
struct TestCertificates {
    explicit TestCertificates(const QString& folder);
    bool valid = false;
    QString authority;                 // the test authority's certificate (PEM)
    QString server, serverKey;         // signed by the authority
    QString selfSigned, selfSignedKey; // signed by itself
};

class DownloadServer {
public:
    explicit DownloadServer(const QString& root);
    // https with the certificate chain and key given (PEM files).
    DownloadServer(const QString& root, const QString& certificate, const QString& key);
    ~DownloadServer();
    DownloadServer(const DownloadServer&) = delete;
    DownloadServer& operator=(const DownloadServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>/" + path ("https://" for a TLS server)
    QString url(const QString& path = {}) const;
    // Redirects and made-up pages by path: {"/a": {"status": 302, "location": "b"}}.
    void setRoutes(const QJsonObject& routes) const;
    // Every request so far, as "METHOD PATH REFERER".
    QStringList requests() const;

private:
    void start(const QStringList& arguments);

    QString root_;
    QString scheme_ = QStringLiteral("http");
    QProcess process_;
    int port_ = 0;
};

// A route that answers with a status and a Location header.
QJsonObject redirectTo(const QString& location, int status = 302);
// A route that answers with a status and a body.
QJsonObject page(const QString& body, int status = 200);

} // namespace testsupport
