#pragma once
// One designer per desktop: the first start on a desktop listens on a local socket of the user and
// that desktop; a later start there asks it to bring its window to the front and ends. A start on
// another desktop of the same user gets a program of its own, as it would find no window there.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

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

    // True when another instance answered and was asked to come to the front: this one should end.
    bool AskRunningInstance(int timeoutMs = 1000);
    // True when another instance listens on the name; it is asked nothing.
    bool IsHeld(int timeoutMs = 1000) const;
    // Starts listening; a socket left behind by a program that ended without closing it is removed
    // first. False when the socket cannot be made (the program then runs without the check).
    bool Listen();

    // Called when a later start asks this one to come to the front.
    std::function<void()> OnRaise;

private:
    void acceptConnections();

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace app
