#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QUrl>
#include <unistd.h>

namespace app {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
// Followed by the file's URL (percent-encoded, so one line whatever the name holds) and a line end.
constexpr char kOpenRequest[] = "open ";
// A connection carries the raise request and one file URL of the longest path, every byte encoded;
// anything longer is not a later start of ours.
constexpr qint64 kMaxConnectionBytes = 16 * 1024;

// The local absolute path of a file URL; empty for anything else.
QString PathOfFileUrl(const QByteArray& encoded) {
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) return {};
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0))) return {};
    return path;
}

} // namespace

QString CurrentDesktopName() {
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty()) return QStringLiteral("wayland:") + wayland;
    QString display = qEnvironmentVariable("DISPLAY");
    // The screen number names a screen of the same display.
    static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
    display.replace(screen, QStringLiteral("\\1"));
    return display;
}

QString InstanceServerName(const QString& user, const QString& desktop) {
    const QString who = user.isEmpty() ? QString::number(::getuid()) : user;
    const QByteArray key = who.toUtf8() + '\n' + desktop.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("velmora-oravix-") + QString::fromLatin1(hash);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name);
    return name;
}

TSingleInstance::TSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), name_(std::move(serverName)) {}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::AskRunningInstance(int timeoutMs, const QString& fileToOpen) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kRaiseRequest);
    if (!fileToOpen.isEmpty())
        socket.write(kOpenRequest +
                     QUrl::fromLocalFile(QFileInfo(fileToOpen).absoluteFilePath()).toEncoded() + '\n');
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen() {
    server_ = new QLocalServer(this);
    // Only this user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::acceptConnections);
    return true;
}

void TSingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // What comes in is outside input: whole lines only, and no more than a later start sends.
        auto pending = std::make_shared<QByteArray>();
        auto total = std::make_shared<qint64>(0);
        const auto take = [this, socket, pending, total] {
            while (socket->bytesAvailable() > 0) {
                const QByteArray bytes = socket->read(kMaxConnectionBytes);
                *total += bytes.size();
                if (*total > kMaxConnectionBytes) {
                    socket->abort();
                    return;
                }
                pending->append(bytes);
                for (qsizetype end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
                    const QByteArray line = pending->left(end);
                    pending->remove(0, end + 1);
                    takeRequest(line);
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        // What arrived just before the other end closed is still read.
        connect(socket, &QLocalSocket::disconnected, this, take);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TSingleInstance::takeRequest(const QByteArray& line) {
    if (line == QByteArray(kRaiseRequest).trimmed()) {
        if (OnRaise) OnRaise();
    } else if (line.startsWith(kOpenRequest)) {
        const QString path = PathOfFileUrl(line.mid(qsizetype(sizeof kOpenRequest) - 1));
        if (!path.isEmpty() && OnOpen) OnOpen(path);
    }
}

} // namespace app
