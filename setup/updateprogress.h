#pragma once
// The download-progress window of the update runs, and what the runs tell it.
#include "print/eventpump.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace setup {

class UpdateProgress {
public:
    virtual ~UpdateProgress() = default;
    virtual void setTitle(const QString& text) = 0; // the current activity
    virtual void addLine(const QString& text) = 0;  // one line per downloaded entry
    virtual void setCount(int done, int total) = 0; // the bar and the "done/total" text
    virtual void ShowProgress(bool visible) = 0;    // shown modeless, or hidden
    // The user asked to stop: the download under way is cut off and the rest are not fetched.
    virtual bool CancelRequested() const { return false; }
};

} // namespace setup

// While it lives, the events a download lets run (print::EventPump) reach only its stop button: the
// user can stop the run, and nothing else of the program acts under it (no menu, no close).
class TfrmUpdate : public QDialog, public setup::UpdateProgress {
public:
    // Owned by the run that makes it (it has no Qt parent); it stays above owner's window, whatever
    // becomes of that window meanwhile. caption: the window title.
    explicit TfrmUpdate(QWidget* owner = nullptr, const QString& caption = {});

    void setTitle(const QString& text) override;
    void addLine(const QString& text) override;
    void setCount(int done, int total) override;
    void ShowProgress(bool visible) override;
    bool CancelRequested() const override { return pump_.stopRequested(); }

    QLabel* lblTitle;
    QPlainTextEdit* memUpdate;
    QLabel* lblTotal;
    QProgressBar* pgbTotalDown;
    QPushButton* btnAbort; // stops the run
    QLabel* lblFile;       // never shown
    QProgressBar* pgbDown; // never shown

private:
    print::EventPump pump_;
};
