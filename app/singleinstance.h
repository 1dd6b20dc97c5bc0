#pragma once
// One designer per desktop: the first start on a desktop listens on a local socket of the user and
// that desktop; a later start there asks it to bring its window to the front, hands it the design
// file it was given, and ends. A start on another desktop of the same user gets a program of its
// own, as it would find no window there.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace app {

// The desktop this program shows on: the Wayland socket name, else the X display without its
// screen number (":92.0" and ":92" are one display). Empty when neither is set.
QString CurrentDesktopName();

// The socket of the current user on the current desktop (or of the user and desktop given, for
// tests). It lives in the user's runtime folder when there is one (private to the user), else in
// the temporary folder.
QString InstanceServerName(const QString& user = QString(), const QString& desktop = CurrentDesktopName());

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(QString serverName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when another instance answered and was asked to come to the front, and to open
    // fileToOpen when one is given: this one should end.
    bool AskRunningInstance(int timeoutMs = 1000, const QString& fileToOpen = QString());
    // Starts listening; a socket left behind by a program that ended without closing it is removed
    // first. False when the socket cannot be made (the program then runs without the check).
    bool Listen();

    // Called when a later start asks this one to come to the front.
    std::function<void()> OnRaise;
    // Called when a later start hands over a design file to open: an absolute path, nothing more.
    std::function<void(const QString& path)> OnOpen;

private:
    void acceptConnections();
    void takeRequest(const QByteArray& line);

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace app
