#pragma once
// TfrmRemoteHelp: the remote-support window: how to reach the support centre, the service's web page
// and nine help steps, each with its text and picture.
#include <QDialog>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace app {

// One help step: its caption and the help text shown when it is clicked.
struct RemoteHelpStep {
    int Tag = 0; // 1 .. 9, the picture shown
    QString Caption;
    QString Hint;
};
// The eleven step labels of the help column (steps 3 and 4 have a second line for one system).
const std::vector<RemoteHelpStep>& RemoteHelpSteps();

} // namespace app

class TfrmRemoteHelp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRemoteHelp(QWidget* owner = nullptr);

    // Shows the help of a step label: its text in the memo and only its picture.
    void lblHelp1Click(const app::RemoteHelpStep& step);
    void lblLinkClick();
    // The page finished loading: the page replaces the loading text.
    void WBDownloadComplete(bool ok);

    QString HelpText() const;
    int ShownPicture() const; // 1 .. 9, 0 for none
    bool PageShown() const;
    // What the page area says while no page shows.
    QString LoadingText() const;
    // The page view (see webpages.h).
    QWidget* PageView() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QPlainTextEdit* memHelp_ = nullptr;
    std::vector<QLabel*> pictures_;
    QWidget* loading_ = nullptr;
    QLabel* loadingCaption_ = nullptr;
    QLabel* lbl_ = nullptr;
    QWidget* view_ = nullptr;
    QString pageAddress_;
    QString agentAddress_;
    bool shownOnce_ = false;
};

namespace app {
void ShowRemoteHelp(QWidget* owner);
}
