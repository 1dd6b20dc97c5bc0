#include "testsupport/downloadserver.h"

#include "testsupport/waiting.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace testsupport {

DownloadServer::DownloadServer(const QString& root) : root_(root) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"), {QStringLiteral(ORAVIX_FIXTURE_SERVER), root_});
    if (const auto port = WaitForLine(process_, "PORT ")) port_ = port->toInt();
}

DownloadServer::~DownloadServer() {
    StopFixture(process_);
}

QString DownloadServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_) + path;
}

void DownloadServer::setRoutes(const QJsonObject& routes) const {
    QFile file(QDir(root_).filePath(QStringLiteral("routes.json")));
    if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(routes).toJson());
}

QStringList DownloadServer::requests() const {
    QFile file(QDir(root_).filePath(QStringLiteral("requests.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QJsonObject redirectTo(const QString& location, int status) {
    return {{QStringLiteral("status"), status}, {QStringLiteral("location"), location}};
}

QJsonObject page(const QString& body, int status) {
    return {{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
}

} // namespace testsupport
