#pragma once
// The progress window of a sheet being rendered into the print preview: a small stay-on-top
// window with a progress bar, a fixed text and the stop button. The user cannot close it; the
// stop button marks it aborted, and the rendering ends after the label in progress.
#include <QDialog>
#include <QElapsedTimer>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QShowEvent;
class QToolButton;

class TfrmPrintProg : public QDialog {
    Q_OBJECT
public:
    // Centred on the owner's window.
    explicit TfrmPrintProg(QWidget* owner);

    QProgressBar* pbProgress = nullptr;
    QLabel* lbProgress = nullptr;
    QToolButton* btAbort = nullptr;
    bool Aborted = false;

    // Bar maximum := total, position := current, then the window repaints.
    void SetProgress(int current, int total);

    // The window of the rendering in progress, or null.
    static TfrmPrintProg* Active();

signals:
    // The stop button was pressed.
    void AbortRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape does not close it either.
    void reject() override {}

private:
    void btAbortClick();

    QElapsedTimer sincePaint_;
};
