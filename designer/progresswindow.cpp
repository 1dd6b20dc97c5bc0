/*
 * An always-on-top dialog with a progress bar, a text line and a stop button. The last one
 * constructed is reachable through Active until it is destroyed. SetProgress moves the bar and
 * paints at a limited rate, and the stop button sets Aborted, disables itself and emits
 * AbortRequested.
 */
#include "designer/progresswindow.h"

#include "common/langtext.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

namespace {

QPointer<TfrmPrintProg>& activeWindow() {
    // QPointer becomes null when its window is destroyed, so Active then returns null.
    static QPointer<TfrmPrintProg> window;
    return window;
}

} // namespace

TfrmPrintProg::TfrmPrintProg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setWindowTitle(GetLangText(116));
    setFixedSize(262, 94);
    pbProgress = new QProgressBar(this);
    pbProgress->setGeometry(10, 10, 242, 18);
    pbProgress->setTextVisible(false);
    // A range of 0 to 0 shows a busy bar until SetProgress gives the first total.
    pbProgress->setRange(0, 0);
    lbProgress = new QLabel(QStringLiteral("페이지: 0, 라벨: 0/0 생성 완료"), this);
    lbProgress->setGeometry(10, 34, 242, 18);
    lbProgress->setAlignment(Qt::AlignCenter);
    btAbort = new QToolButton(this);
    btAbort->setText(GetLangText(117));
    btAbort->setGeometry(91, 60, 80, 26);
    connect(btAbort, &QToolButton::clicked, this, &TfrmPrintProg::btAbortClick);
    if (owner) {
        const QWidget* main = owner->window();
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    activeWindow() = this;
}

TfrmPrintProg* TfrmPrintProg::Active() {
    return activeWindow().data();
}

void TfrmPrintProg::SetProgress(int current, int total) {
    pbProgress->setMaximum(total);
    pbProgress->setValue(current);
    // Painting the window takes longer than printing a label: it is painted at once only a few
    // times a second, and at the end; the events after each label paint what is left.
    if (!isVisible() || (sincePaint_.isValid() && sincePaint_.elapsed() < 50 && current < total)) return;
    repaint();
    sincePaint_.start();
}

void TfrmPrintProg::btAbortClick() {
    Aborted = true;
    btAbort->setEnabled(false);
    emit AbortRequested();
}

void TfrmPrintProg::closeEvent(QCloseEvent* event) {
    // Close requests are refused, so the window stays until its owner destroys it.
    event->ignore();
}

void TfrmPrintProg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    repaint();
}
