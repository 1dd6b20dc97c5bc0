/*
 * Runs fixture_server.py under python3 as a child serving root_, takes its port from the first
 * line it prints, and talks to it through two files in root_: routes.json, which setRoutes writes,
 * and requests.log, which requests reads. The child is ended by closing its input.
 */
#include "downloadserver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

DownloadServer::DownloadServer(const QString& root) : root_(root) {
    // The child's error output goes to the test's own, while its standard output is kept for
    // reading the port.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"), {QStringLiteral(ORAVIX_TEST_DATA "/fixture_server.py"), root_});
    if (!process_.waitForStarted(10000)) return;
    // Waits until a whole line has come; only the first line is read, and if it does not start
    // with "PORT ", or no line comes within 10 s, port_ is not set.
    while (process_.waitForReadyRead(10000)) {
        if (!process_.canReadLine()) continue;
        const QByteArray line = process_.readLine().trimmed();
        if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
        break;
    }
}

DownloadServer::~DownloadServer() {
    // Closing the input ends the fixture; it is killed only if it has not ended within 3 s.
    process_.closeWriteChannel(); // the fixture ends when its input closes
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

QString DownloadServer::url(const QString& path) const {
    // An empty path gives the site root, which the tests compare with the referer in the log.
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_) + path;
}

void DownloadServer::setRoutes(const QJsonObject& routes) const {
    QFile file(QDir(root_).filePath(QStringLiteral("routes.json")));
    // Each call replaces the whole routes file.
    if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(routes).toJson());
}

QStringList DownloadServer::requests() const {
    QFile file(QDir(root_).filePath(QStringLiteral("requests.log")));
    // A missing log means no requests, which is why tests delete the log to start counting afresh.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QJsonObject redirectTo(const QString& location, int status) {
    return {{QStringLiteral("status"), status}, {QStringLiteral("location"), location}};
}

QJsonObject page(const QString& body, int status) {
    return {{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
}
