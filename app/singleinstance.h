#pragma once
// One designer per user: the first start listens on a local socket of the user; a later start
// asks it to bring its window to the front and ends. Two designers would share the Temp folder's
// label files, and each one's close empties that folder under the other.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace app {

// The socket name of the current user (or of the name given, for tests).
QString InstanceServerName(const QString& user = QString());

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(QString serverName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when another instance answered and was asked to come to the front: this one should end.
    bool AskRunningInstance(int timeoutMs = 1000);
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
