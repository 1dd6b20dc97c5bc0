#pragma once
// One designer per desktop: the first start on a desktop listens on a local socket of the user and
// that desktop; a later start there asks it to bring its window to the front, hands it the design
// file it was given, and ends once the running designer has taken the file. A start on another
// desktop of the same user gets a program of its own, as it would find no window there.
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLocalServer;

namespace app {

// The desktop this program shows on: the Wayland socket name, else the X display without its
// screen number (":92.0" and ":92" are one display). Empty when neither is set.
QString CurrentDesktopName();

// The socket of the current user on the current desktop (or of the user and desktop given, for
// tests). It lives in the user's runtime folder when there is one, else in a folder of the
// temporary folder that only this user may enter (made here when missing). Empty when there is no
// such folder (another user's, or a link in its place).
QString InstanceServerName(const QString& user = QString(), const QString& desktop = CurrentDesktopName());

// The folder that holds the sockets when the user has no runtime folder.
QString PrivateSocketFolder();

// A file handed over by a later start, which waits until the running designer takes it.
class THandOver {
public:
    THandOver() = default;
    THandOver(QString path, QLocalSocket* from);
    QString Path;
    // Tells the later start that its file is being opened here, so it may end. A hand-over never
    // taken (this program ended first) makes the later start try again.
    void Taken();

private:
    QPointer<QLocalSocket> from_;
};

enum class TInstanceClaim {
    kHandedOver, // a running designer came to the front and took the file: this start ends
    kListening,  // this start is the designer of its desktop
    kNoCheck,    // the socket cannot be made or is in doubt: this start runs without the check
};

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(QString serverName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Decides, one start at a time, whether this start hands over to a running designer or becomes
    // the designer of its desktop (listening at once). Starts at the same instant agree on one.
    TInstanceClaim Claim(const QString& fileToOpen = QString());

    // True when another instance answered and was asked to come to the front, and took fileToOpen
    // when one is given: this one should end. False when nobody answered, or the one that answered
    // ended before it took the file.
    bool AskRunningInstance(int timeoutMs = 1000, const QString& fileToOpen = QString());
    // Starts listening; a socket nobody answers on (left by a program that ended without closing
    // it) is removed first, a live program's never. False when the socket cannot be made.
    bool Listen();
    // Stops listening: a program that is ending takes no more files.
    void Close();

    // Called when a later start asks this one to come to the front.
    std::function<void()> OnRaise;
    // Called when a later start hands over a design file to open: an absolute path, nothing more.
    std::function<void(THandOver handOver)> OnOpen;

private:
    // Sends the requests over a connected socket; true when they were taken.
    bool talk(QLocalSocket& socket, int timeoutMs, const QString& fileToOpen);
    void acceptConnections();
    void takeRequest(QLocalSocket* socket, const QByteArray& line);

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace app
