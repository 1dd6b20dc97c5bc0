#include "setup/updateprogress.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TfrmUpdate::TfrmUpdate(QWidget* owner, const QString& caption)
    : QDialog(nullptr, Qt::Tool), lblTitle(new QLabel), memUpdate(new QPlainTextEdit), lblTotal(new QLabel),
      pgbTotalDown(new QProgressBar), btnAbort(new QPushButton), lblFile(new QLabel),
      pgbDown(new QProgressBar) {
    setWindowTitle(caption.isEmpty() ? QString::fromUtf8("프로그램 업데이트 중...") : caption);
    setFixedSize(428, 217);
    lblTitle->setAlignment(Qt::AlignCenter);
    memUpdate->setReadOnly(true);
    memUpdate->setPlainText(QString::fromUtf8("다운로드 중..."));
    lblTotal->setText(QStringLiteral("Total"));
    btnAbort->setText(QString::fromUtf8("중 지"));
    for (QWidget* unused : {static_cast<QWidget*>(lblFile), static_cast<QWidget*>(pgbDown)}) unused->hide();
    // A slow server must not hold the user: the run stops at the next progress report.
    pump_.admit(btnAbort);
    connect(btnAbort, &QPushButton::clicked, this, [this] {
        pump_.requestStop();
        btnAbort->setEnabled(false);
    });

    auto* count = new QHBoxLayout;
    count->addWidget(pgbTotalDown, 1);
    count->addWidget(lblTotal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(memUpdate, 1);
    layout->addWidget(lblFile);
    layout->addWidget(pgbDown);
    layout->addLayout(count);
    layout->addWidget(btnAbort, 0, Qt::AlignRight);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Above the window that started the run, without being its child: the run alone owns it.
    if (QWidget* above = owner ? owner->window() : nullptr; above && above->windowHandle()) {
        winId();
        if (QWindow* window = windowHandle()) window->setTransientParent(above->windowHandle());
    }
}

void TfrmUpdate::setTitle(const QString& text) {
    lblTitle->setText(text);
}

void TfrmUpdate::addLine(const QString& text) {
    memUpdate->appendPlainText(text);
}

void TfrmUpdate::setCount(int done, int total) {
    pgbTotalDown->setRange(0, total);
    pgbTotalDown->setValue(done);
    lblTotal->setText(QStringLiteral("%1/%2").arg(done).arg(total));
}

void TfrmUpdate::ShowProgress(bool visible) {
    setVisible(visible);
    if (!visible) return;
    // In front of the window that started the run, so "중 지" can be reached.
    raise();
    activateWindow();
    pump_.processPending();
}
