#pragma once
// The updater's window: it checks its argument when shown, applies the work list on the first tick of
// its 1000 ms timer, and on "닫 기" cleans the Temp folder and starts the designer again when asked.
// One updater runs at a time: a second one (started by a designer on another desktop) says so and
// waits, tick by tick, until the first has ended. A lock that cannot be had for another reason (a
// full or read-only data folder) is told once with its cause, and the updater ends.
#include "updater/updateapply.h"
#include "updater/updaterargs.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TfrmUpdate : public QWidget {
public:
    // arguments: the program's arguments without its name.
    explicit TfrmUpdate(const QStringList& arguments, QWidget* parent = nullptr);

    QLabel* lblTitle;
    QPlainTextEdit* memUpdate;
    QLabel* lblTotal;
    QProgressBar* pgbTotalDown;
    QPushButton* btnClose;
    QTimer* tmrChecker;

    bool Updated = false;  // the work list was applied
    bool Relaunch = false; // the designer is started again at the end
    QString HomePath;      // the designer's folder, from the settings

    // The folders are worked out when the form is shown; tests may replace how.
    std::function<updater::UpdaterFolders(const QString& homePath)> ResolveFolders;
    // Clicks "닫 기" as soon as the list was applied (the test runs of the program).
    bool CloseWhenApplied = false;

    // False when the argument is refused (after the message); the form then closes.
    bool FormShow();
    void tmrCheckerTimer();
    void ApplyUpdateQueue();
    void btnCloseClick();

    const updater::UpdaterFolders& folders() const { return folders_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList arguments_;
    updater::UpdaterFolders folders_;
    bool shown_ = false;
    std::unique_ptr<platform::TFileLock> running_; // held while this updater applies the list
    bool toldWaiting_ = false;
};
