#include "app/singleinstance.h"

#include "platform/filelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
// Followed by the file's URL (percent-encoded, so one line whatever the name holds) and a line end.
constexpr char kOpenRequest[] = "open ";
// The running designer's answer once it opens the file handed over.
constexpr char kTakenReply[] = "taken\n";
// A connection carries the raise request and one file URL of the longest path, every byte encoded;
// anything longer is not a later start of ours.
constexpr qint64 kMaxConnectionBytes = 16 * 1024;
// A local socket connects at once or not at all; this only bounds a program that hangs.
constexpr int kConnectMs = 5000;
// The claim's lock is held for a connect and a listen; one held longer belongs to a start that
// hangs, and this start then runs on its own.
constexpr int kClaimLockMs = 20000;
// Each new try follows a designer that ended before it took the file; more than this many in a row
// is not a desktop of ours.
constexpr int kClaimTries = 20;

// The local absolute path of a file URL; empty for anything else.
QString PathOfFileUrl(const QByteArray& encoded) {
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) return {};
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0))) return {};
    return path;
}

// Nobody listens on the socket file: it is left from a program that ended, or not there at all.
bool NobodyAnswers(QLocalSocket::LocalSocketError error) {
    return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
}

bool NobodyAnswersOn(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kConnectMs)) {
        probe.abort();
        return false;
    }
    return NobodyAnswers(probe.error());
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

QString PrivateSocketFolder() {
    const QString folder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-oravix-%1").arg(::getuid()));
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
    // The temporary folder is everyone's: the name may hold another user's folder or a link.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return {};
    return folder;
}

QString InstanceServerName(const QString& user, const QString& desktop) {
    const QString who = user.isEmpty() ? QString::number(::getuid()) : user;
    const QByteArray key = who.toUtf8() + '\n' + desktop.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("velmora-oravix-") + QString::fromLatin1(hash);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name);
    const QString folder = PrivateSocketFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

THandOver::THandOver(QString path, QLocalSocket* from) : Path(std::move(path)), from_(from) {}

void THandOver::Taken() {
    if (!from_) return;
    from_->write(kTakenReply);
    from_->flush();
    from_ = nullptr;
}

TSingleInstance::TSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), name_(std::move(serverName)) {}

TSingleInstance::~TSingleInstance() = default;

TInstanceClaim TSingleInstance::Claim(const QString& fileToOpen) {
    if (name_.isEmpty()) return TInstanceClaim::kNoCheck;
    for (int attempt = 0; attempt < kClaimTries; ++attempt) {
        QLocalSocket socket;
        {
            // One start at a time finds the running designer or becomes it: two starts that both
            // find nobody would otherwise both listen, the later one over the first one's socket.
            const platform::TLockClaim lock =
                platform::TakeFileLock(name_ + QStringLiteral(".lock"), QDeadlineTimer(kClaimLockMs));
            if (!lock) return TInstanceClaim::kNoCheck;
            socket.connectToServer(name_);
            if (!socket.waitForConnected(kConnectMs)) {
                if (!NobodyAnswers(socket.error())) return TInstanceClaim::kNoCheck;
                return Listen() ? TInstanceClaim::kListening : TInstanceClaim::kNoCheck;
            }
        }
        // The wait for the file to be taken is no part of the claim: the running designer may ask
        // its user something first.
        if (talk(socket, -1, fileToOpen)) return TInstanceClaim::kHandedOver;
    }
    return TInstanceClaim::kNoCheck;
}

bool TSingleInstance::AskRunningInstance(int timeoutMs, const QString& fileToOpen) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    return talk(socket, timeoutMs, fileToOpen);
}

bool TSingleInstance::talk(QLocalSocket& socket, int timeoutMs, const QString& fileToOpen) {
    socket.write(kRaiseRequest);
    if (fileToOpen.isEmpty()) {
        socket.waitForBytesWritten(timeoutMs);
        socket.disconnectFromServer();
        return true;
    }
    socket.write(kOpenRequest + QUrl::fromLocalFile(QFileInfo(fileToOpen).absoluteFilePath()).toEncoded() +
                 '\n');
    socket.waitForBytesWritten(timeoutMs);
    // The file is safe only once the running designer took it: one that ends first (its user said
    // no to the close question) closes the connection without the answer.
    QByteArray reply;
    for (;;) {
        reply += socket.readAll();
        if (reply.contains(kTakenReply)) {
            socket.disconnectFromServer();
            return true;
        }
        if (reply.size() > qsizetype(sizeof kTakenReply) || socket.state() != QLocalSocket::ConnectedState ||
            !socket.waitForReadyRead(timeoutMs)) {
            reply += socket.readAll();
            return reply.contains(kTakenReply);
        }
    }
}

bool TSingleInstance::Listen() {
    if (name_.isEmpty()) return false;
    // A socket file is removed only when nobody answers on it: a live program's stays its own.
    if (QFileInfo::exists(name_) || QFileInfo(name_).isSymLink()) {
        if (!NobodyAnswersOn(name_)) return false;
        QLocalServer::removeServer(name_);
    }
    auto server = std::make_unique<QLocalServer>(this);
    // Only this user may connect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name_)) return false;
    server_ = server.release();
    connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::acceptConnections);
    return true;
}

void TSingleInstance::Close() {
    if (!server_) return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

void TSingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // What comes in is outside input: whole lines only, and no more than a later start sends.
        auto pending = std::make_shared<QByteArray>();
        auto total = std::make_shared<qint64>(0);
        const QPointer<QLocalSocket> from(socket);
        const auto take = [this, from, pending, total] {
            while (from && from->bytesAvailable() > 0) {
                const QByteArray bytes = from->read(kMaxConnectionBytes);
                *total += bytes.size();
                if (*total > kMaxConnectionBytes) {
                    from->abort();
                    return;
                }
                pending->append(bytes);
                for (qsizetype end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
                    const QByteArray line = pending->left(end);
                    pending->remove(0, end + 1);
                    takeRequest(from, line);
                    if (!from) return;
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        // What arrived just before the other end closed is still read.
        connect(socket, &QLocalSocket::disconnected, this, take);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TSingleInstance::takeRequest(QLocalSocket* socket, const QByteArray& line) {
    if (line == QByteArray(kRaiseRequest).trimmed()) {
        if (OnRaise) OnRaise();
    } else if (line.startsWith(kOpenRequest)) {
        const QString path = PathOfFileUrl(line.mid(qsizetype(sizeof kOpenRequest) - 1));
        if (!path.isEmpty() && OnOpen) OnOpen(THandOver(path, socket));
    }
}

} // namespace app
