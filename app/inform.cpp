/*
 * Shows a web page in a modal dialog with a coloured title strip and a close button, for either
 * the notice page or the cut-lines page. An application-wide event filter looks only at presses on
 * the page view. On the cut-lines page, a left press outside the scroll-bar margin asks a yes/no
 * question and, on yes, opens another address and closes. FormClose resets the shared MainSettings
 * flags and runs OnClosed. The destructor calls FormClose when no close event has, so the flags
 * are reset even without a close.
 */
#include "app/inform.h"

#include "app/weblinks.h"
#include "app/webpages.h"
#include "common/msgtext.h"
#include "platform/messagebox.h"
#include "setup/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 29;
// The strip at the view's right edge treated as the scroll bar, where presses do not ask.
constexpr int kScrollBarWidth = 50;
// Far enough for any interval the settings allow, near enough that the date stays valid.
constexpr int kNoticeDaysLimit = 36500;

} // namespace

namespace app {

// -1 and 0 have fixed texts of their own. Any other interval, negatives included, is clamped to
// ±36500 days and added to today, so 3 days from January 30 gives month 2, day 2.
QString NoticeTitle(int noticeInterval, QDate today) {
    if (noticeInterval == -1) return GetMsgText(30044);
    if (noticeInterval == 0) return GetMsgText(30045);
    const QDate next = today.addDays(std::clamp(noticeInterval, -kNoticeDaysLimit, kNoticeDaysLimit));
    return QString::number(next.month()) + GetMsgText(30046) + u' ' + QString::number(next.day()) +
           GetMsgText(30047) + u' ' + GetMsgText(30048);
}

// In a view 600 wide, x from 0 to 549 asks, and 550 onward is the scroll-bar margin.
bool CutLinesPressAsks(int x, int viewWidth) {
    return x >= 0 && x < viewWidth - kScrollBarWidth;
}

void ShowInformWindow(QWidget* owner, setup::MainSettings& settings, const QString& address, QSize size,
                      const QString& caption, bool cutLinesPage) {
    TfrmInform window(settings, owner);
    window.CutLinesPage = cutLinesPage;
    window.setWindowTitle(caption);
    window.resize(size);
    window.Navigate(address);
    window.exec();
}

} // namespace app

TfrmInform::TfrmInform(setup::MainSettings& settings, QWidget* owner) : QDialog(owner), s_(settings) {
    resize(492, 368);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = app::MakeWebPageView(this);
    layout->addWidget(view_, 1);
    // PageLoaded is set when the view reports a load, whatever the success flag.
    app::OnWebPageLoaded(view_, this, [this](bool) { PageLoaded = true; });

    pnTitle_ = new QWidget(this);
    pnTitle_->setFixedHeight(kTitleHeight);
    pnTitle_->setAutoFillBackground(true);
    QPalette strip = pnTitle_->palette();
    strip.setColor(QPalette::Window, QColor(66, 92, 150));
    strip.setColor(QPalette::WindowText, Qt::white);
    pnTitle_->setPalette(strip);
    lblTitle_ = new QLabel(pnTitle_);
    btnClose_ = new QToolButton(pnTitle_);
    btnClose_->setAutoRaise(true);
    btnClose_->setText(QStringLiteral("×"));
    btnClose_->setFixedSize(23, 23);
    connect(btnClose_, &QToolButton::clicked, this, &TfrmInform::btnCloseClick);
    layout->addWidget(pnTitle_);

    // Only the page view's presses are looked at; the rest of the program keeps its mouse.
    qApp->installEventFilter(this);
    // Click mode starts off in the shared settings, and FormClose clears it again.
    s_.InformClickMode = false;
}

TfrmInform::~TfrmInform() {
    qApp->removeEventFilter(this);
    // Covers destruction without a close event. closed_ keeps FormClose from running a second time
    // after closeEvent.
    if (!closed_) FormClose();
}

bool TfrmInform::Navigate(const QString& address) {
    const std::optional<QUrl> url = app::WebPageAddress(address);
    if (!url) return false;
    address_ = *url;
    // Cleared before loading, so the load callback marks this page and not an earlier one.
    PageLoaded = false;
    app::LoadWebPage(view_, address_);
    return true;
}

QString TfrmInform::TitleText() const {
    return lblTitle_->text();
}

void TfrmInform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!CutLinesPage) {
        lblTitle_->setText(app::NoticeTitle(s_.NoticeInterval, Today()));
    } else {
        lblTitle_->setText(GetMsgText(30033));
    }
    Shown = true;
    // The title sits higher on the cut-lines page.
    lblTitle_->move(8, CutLinesPage ? 3 : 8);
    lblTitle_->adjustSize();
    pnTitleResize();
}

void TfrmInform::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    pnTitleResize();
}

void TfrmInform::pnTitleResize() {
    // With a strip height of 29 and a 23-pixel button, the button sits 3 pixels down and 3 from
    // the right edge.
    btnClose_->move(pnTitle_->width() - btnClose_->width() - 3, (kTitleHeight - btnClose_->height()) / 2);
}

void TfrmInform::btnCloseClick() {
    app::StopWebPage(view_);
    close();
}

void TfrmInform::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmInform::FormClose() {
    closed_ = true;
    app::StopWebPage(view_);
    Shown = false;
    CutLinesPage = false;
    s_.InformClickMode = false;
    s_.NoticeLoaded = false;
    PageLoaded = true;
    if (OnClosed) OnClosed();
}

bool TfrmInform::onPageView(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == view_ || view_->isAncestorOf(widget));
}

bool TfrmInform::CutLinesPress(QPoint atView) {
    // asking_ blocks re-entry while the message box is open and presses still reach this filter.
    if (!CutLinesPage || asking_ || !view_->rect().contains(atView)) return false;
    if (!app::CutLinesPressAsks(atView.x(), view_->width())) return false;
    asking_ = true;
    const bool yes = ShowMsgText(30033, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    asking_ = false;
    if (!yes) return false;
    app::OpenWebAddressOrSay(this, GetMsgText(30039));
    close();
    return true;
}

bool TfrmInform::eventFilter(QObject* watched, QEvent* event) {
    // Anything but a press on the view or one of its children passes untouched.
    if (event->type() != QEvent::MouseButtonPress || !onPageView(watched)) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) return true; // no context menu on the page
    // A press the page does not take travels up to its parents: ask once.
    if (event == lastPress_ && mouse->timestamp() == lastPressTime_) return false;
    // The timestamp is kept with the pointer, since a later press could reuse the same address.
    lastPress_ = event;
    lastPressTime_ = mouse->timestamp();
    if (mouse->button() == Qt::LeftButton && CutLinesPage) {
        // Mapped from the global position, because watched may be a child with its own local
        // coordinates.
        const QPoint atView = view_->mapFromGlobal(mouse->globalPosition().toPoint());
        CutLinesPress(atView);
    }
    // Returning false lets the page still receive the press.
    return false;
}
