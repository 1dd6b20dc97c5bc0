#pragma once
// One designer per desktop: the first start on a desktop listens on a local socket of the user and
// that desktop; a later start there asks it to bring its window to the front, hands it the design
// file it was given, and ends. A start on another desktop of the same user gets a program of its
// own, as it would find no window there.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QTemporaryDir;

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
    // True when another instance listens on the name; it is asked nothing.
    bool IsHeld(int timeoutMs = 1000) const;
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

// The data folder's Temp folder holds the label files of the open design and is emptied at every
// close, so two programs of one user (on two desktops) must not share it: the first start holds it
// (a socket of the user, whatever the desktop), a later one works in a Temp folder of its own below
// the data folder, removed when the returned folder goes. Nothing changes for the first.
std::unique_ptr<QTemporaryDir> HoldTempFolder(TSingleInstance& holder, QString& tempFolder,
                                              const QString& dataFolder);
// The name the Temp folder is held by, for the current user (or the one given, for tests).
QString TempFolderHolderName(const QString& user = QString());

} // namespace app
