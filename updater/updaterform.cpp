/*
 * Drives one updater run through its window. On the first show it checks the argument, reads the
 * designer's folder from the current user's settings, resolves the folders and starts the timer.
 * Each tick tries the run lock until it has it. The tick that holds the lock applies the list in
 * one go with the close button disabled, feeding progress and lines into the widgets through the
 * listener. Closing through the button releases the lock, cleans Temp when the list was applied,
 * and may start the designer; any other close is refused while the list is being applied.
 */
#include "updater/updaterform.h"

#include "common/msgtext.h"
#include "common/uitext.h"
#include "platform/folders.h"
#include "platform/launcher.h"
#include "platform/registry.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using common::UiText;

namespace {

const char* const kAboutText = "Oravix의 Update를 위한 프로그램입니다.";

// Empty when the settings key cannot be opened or holds no HomePath; the folders are then resolved
// from an empty home.
QString readHomePath() {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(common::kSettingsKey, true)) return {};
    return registry.readString(QStringLiteral("HomePath")).value_or(QString());
}

} // namespace

TfrmUpdate::TfrmUpdate(const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), lblTitle(new QLabel),
      memUpdate(new QPlainTextEdit), lblTotal(new QLabel), pgbTotalDown(new QProgressBar),
      btnClose(new QPushButton), tmrChecker(new QTimer(this)), arguments_(arguments) {
    setWindowTitle(UiText("프로그램 업데이트 중..."));
    resize(456, 271);
    lblTitle->setAlignment(Qt::AlignCenter);
    // Empty until the queue is applied: no leftover text of another window.
    memUpdate->setReadOnly(true);
    lblTotal->setText(QStringLiteral("."));
    btnClose->setText(UiText("닫 기"));
    QFont bold = btnClose->font();
    bold.setBold(true);
    btnClose->setFont(bold);
    tmrChecker->setInterval(1000);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTotal, 1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(memUpdate, 1);
    layout->addWidget(pgbTotalDown);
    layout->addLayout(bottom);

    connect(tmrChecker, &QTimer::timeout, this, [this] { tmrCheckerTimer(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    ResolveFolders = [](const QString& homePath) {
        return updater::ResolveUpdateFolders(common::ResolveDataFolders(), homePath,
                                             platform::executableFolder());
    };
    // Centred on the primary screen's free area; with no screen, the window stays where the system
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmUpdate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again each time the window is shown; only the first one runs FormShow.
    if (shown_) return;
    shown_ = true;
    // The close is posted to the event loop rather than done inside the show event.
    if (!FormShow()) QTimer::singleShot(0, this, [this] { close(); });
}

void TfrmUpdate::closeEvent(QCloseEvent* event) {
    // While the list is applied the window stays.
    if (!btnClose->isEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TfrmUpdate::FormShow() {
    switch (updater::ParseUpdaterArguments(arguments_)) {
    case updater::UpdaterRequest::kNoArgument:
        ShowInfo(this, UiText(kAboutText) + UiText("\r\n단독으로 실행될 수 없습니다."));
        return false;
    case updater::UpdaterRequest::kWrongArgument:
        ShowInfo(this, UiText(kAboutText) + UiText("\r\n정상적으로 실행되지 않았습니다."));
        return false;
    case updater::UpdaterRequest::kApply:
    case updater::UpdaterRequest::kApplyAndRelaunch:
        break;
    }
    // Set before the run lock is tried, so a run that cannot start still relaunches the designer
    // when asked.
    Relaunch = updater::ParseUpdaterArguments(arguments_) == updater::UpdaterRequest::kApplyAndRelaunch;
    HomePath = readHomePath();
    folders_ = ResolveFolders(HomePath);
    Updated = false;
    tmrChecker->start();
    return true;
}

void TfrmUpdate::tmrCheckerTimer() {
    // The designer holds nothing the copy must wait for: files are replaced by renaming new ones over
    // them, which a running program does not stop. So the first tick applies the list, unless another
    // updater is at it.
    if (!running_) {
        platform::TLockClaim claim = updater::ClaimUpdaterRun(folders_);
        // Another updater holding the lock is not a failure: the tick falls through and waits.
        if (!claim && !claim.HeldByOther) {
            // Another tick would meet the same disk: the list stays for a later run.
            tmrChecker->stop();
            const QString text = updater::UpdaterCannotRunText(claim.Why);
            memUpdate->appendPlainText(text);
            ShowInfo(this, text);
            btnCloseClick();
            return;
        }
        // Kept across ticks, so later ticks skip the claim; it is released only in btnCloseClick.
        running_ = std::move(claim.Lock);
    }
    if (!running_) {
        if (!toldWaiting_)
            memUpdate->appendPlainText(
                UiText("다른 업데이트 프로그램이 실행 중입니다. 끝나기를 기다립니다."));
        toldWaiting_ = true;
        return;
    }
    tmrChecker->stop();
    // The list is applied within this tick, with closing refused until it returns.
    btnClose->setEnabled(false);
    ShowInfo(this, UiText("프로그램의 업데이트를 시작합니다."));
    ApplyUpdateQueue();
    btnClose->setEnabled(true);
    if (CloseWhenApplied) btnCloseClick();
}

void TfrmUpdate::ApplyUpdateQueue() {
    lblTitle->setText(UiText("Update된 프로그램 실행환경을 적용하고 있습니다."));
    updater::ApplyListener listener;
    listener.started = [this](int total) { pgbTotalDown->setRange(0, total); };
    listener.addLine = [this](const QString& line) { memUpdate->appendPlainText(line); };
    listener.entryDone = [this](int done, const QString& name) {
        lblTotal->setText(name);
        pgbTotalDown->setValue(done);
    };
    const updater::ApplyResult result = updater::ApplyUpdateList(folders_, listener);
    // applied is also true when the queue lock could not be had, so Temp is cleaned in that case
    // too.
    Updated = result.applied;
    if (!result.applied) {
        ShowInfo(this, UiText("Update할 내용이 없습니다."));
    } else if (!result.failed.isEmpty()) {
        ShowInfo(this, UiText("다음 파일을 업데이트하지 못했습니다.") + QStringLiteral("\r\n") +
                           result.failed.join(QStringLiteral("\r\n")));
    } else {
        ShowInfo(this, UiText("프로그램의 업데이트가 정상적으로 이루어졌습니다."));
    }
}

void TfrmUpdate::btnCloseClick() {
    tmrChecker->stop();
    if (Updated) updater::CleanTempFolder(folders_);
    // Released before the designer starts, so a waiting updater can take the lock on its next
    // tick.
    running_.reset();
    // The designer ended to let the update run; it comes back even when there was nothing to apply.
    if (Relaunch) {
        // With no designer in Home, nothing starts and the window just closes.
        if (const auto program = updater::DesignerProgram(folders_))
            platform::launcher().startProgram(*program, {QStringLiteral("wex")}, folders_.Home);
    }
    close();
}
