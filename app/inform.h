#pragma once
// TfrmInform: the web-page window of the news page, the notice page and the page of all cut lines,
// with a title strip that tells when the next notice comes. On the cut-lines page a click on the page
// offers to open the chosen sheet's product page.
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <functional>

class QLabel;
class QToolButton;

namespace setup {
struct MainSettings;
}

namespace app {

// The title strip's text for a notice interval in days: -1 never, 0 every start, N the date N days on.
QString NoticeTitle(int noticeInterval, QDate today);

// Whether a left press at x (page-view pixels) on the cut-lines page asks to open the product page:
// not on the rightmost 50 pixels, where the scroll bar is.
bool CutLinesPressAsks(int x, int viewWidth);

} // namespace app

class TfrmInform : public QDialog {
    Q_OBJECT
public:
    TfrmInform(setup::MainSettings& settings, QWidget* owner = nullptr);
    ~TfrmInform() override;

    // Set by the main window after creating the window.
    bool CutLinesPage = false;
    bool PageLoaded = false;
    bool Shown = false;
    // Run when the window closes (the main window stops its notice timer there).
    std::function<void()> OnClosed;
    // Today, for the title strip (tests fix it).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // Loads an http or https page; anything else shows nothing. False when refused.
    bool Navigate(const QString& address);
    QUrl Address() const { return address_; }
    // The page view (see webpages.h).
    QWidget* PageView() const { return view_; }
    QString TitleText() const;

    // What a left press at a point of the page view does; true when the question was answered Yes
    // (the product page was opened and the window closes).
    bool CutLinesPress(QPoint atView);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnCloseClick();
    void pnTitleResize();
    void FormClose();
    bool onPageView(QObject* watched) const;

    setup::MainSettings& s_;
    QWidget* view_ = nullptr;
    QWidget* pnTitle_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QToolButton* btnClose_ = nullptr;
    QUrl address_;
    bool asking_ = false;
    const QEvent* lastPress_ = nullptr;
    quint64 lastPressTime_ = 0;
    bool closed_ = false;
};

namespace app {
// Opens the window as the main window's hidden help items do: the page of an address from the
// language ini, the size, the caption, and the cut-lines mode; shown modally.
void ShowInformWindow(QWidget* owner, setup::MainSettings& settings, const QString& address, QSize size,
                      const QString& caption, bool cutLinesPage);
} // namespace app
