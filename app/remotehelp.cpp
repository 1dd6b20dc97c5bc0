/*
 * Builds the modal remote-support window. One fixed step list supplies both the clickable help
 * labels and the captions painted into nine step pictures. A waiting panel holds the page area
 * until a web view replaces it once its page loads. The first show leaves only the first picture
 * visible and starts the page load, and the load result either switches the stacked panel to the
 * view or rewrites the waiting text. Clicking a step label puts its hint in the memo and shows the
 * picture whose position matches the step's Tag.
 */
#include "app/remotehelp.h"

#include "app/inform.h"
#include "app/interlink.h"
#include "app/weblinks.h"
#include "app/webpages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

// Built on the first call and shared by every window; the help column and the picture loop both
// read it, so changing a Tag changes which picture a label shows. Tags 3 and 4 occur twice, so
// eleven labels map onto nine pictures.
const std::vector<RemoteHelpStep>& RemoteHelpSteps() {
    static const std::vector<RemoteHelpStep> steps{
        {1, QStringLiteral("1. 고객 로그인"),
         QStringLiteral(
             "상담원이 알려 드린 접속 페이지에서 이름과 전화번호를 입력하고 [접속]을 누르십시오.")},
        {2, QStringLiteral("2. 보안 경고"),
         QStringLiteral("보안 경고 창이 나타나면 [예]를 눌러 원격지원 프로그램의 설치를 허락하십시오.")},
        {3, QStringLiteral("3. ActiveX 설치"),
         QStringLiteral("원격지원 구성 요소의 설치를 묻는 창에서 [설치]를 누르십시오.")},
        {3, QStringLiteral("(Windows XP SP2 일 경우)"),
         QStringLiteral("원격지원 구성 요소의 설치를 묻는 창에서 [설치]를 누르십시오.")},
        {4, QStringLiteral("4. ActiveX 설치 도움말"),
         QStringLiteral(
             "주소 표시줄 아래에 알림 줄이 나타나면 알림 줄을 누르고 [ActiveX 컨트롤 설치]를 고르십시오.")},
        {4, QStringLiteral("(Windows XP SP2 일 경우)"),
         QStringLiteral(
             "주소 표시줄 아래에 알림 줄이 나타나면 알림 줄을 누르고 [ActiveX 컨트롤 설치]를 고르십시오.")},
        {5, QStringLiteral("5. 보안 인증"),
         QStringLiteral("보안 인증서 확인 창이 나타나면 게시자를 확인한 다음 [예]를 누르십시오.")},
        {6, QStringLiteral("6. 환경설정"),
         QStringLiteral("원격지원 환경설정 창에서 화면 품질을 고른 다음 [확인]을 누르십시오.")},
        {7, QStringLiteral("7. 에이전트 대기창"),
         QStringLiteral("에이전트 대기창이 나타나면 상담원이 연결할 때까지 기다리십시오.")},
        {8, QStringLiteral("8. 제어 수락창"),
         QStringLiteral("상담원이 화면 제어를 요청하면 제어 수락창에서 [수락]을 누르십시오.")},
        {9, QStringLiteral("9. 원격지원 서비스 시작"),
         QStringLiteral("연결되면 상담원이 고객님의 화면을 보면서 문제를 해결해 드립니다.")},
    };
    return steps;
}

} // namespace app

namespace {

// One picture per Tag from 1 to 9; the picture loop looks up each number in RemoteHelpSteps, so
// every value up to this count has to occur there as a Tag.
constexpr int kStepPictures = 9;

// A step picture: the service's own screens belong to its agent, so each step shows its caption.
QPixmap stepPicture(const QString& caption) {
    // The labels holding this pixmap scale their contents, so 300 by 150 only sets the resolution
    // the caption is drawn at.
    QPixmap picture(300, 150);
    picture.fill(QColor(236, 242, 250));
    QPainter painter(&picture);
    painter.setPen(QColor(66, 92, 150));
    // Shrunk by one pixel on the right and the bottom so the whole border falls inside the pixmap.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("굴림"), 14, QFont::Bold);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return picture;
}

// Wrapping is on so long instruction lines fit the fixed-size window.
QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The grid puts the instructions in row 0, the page area in row 1 (the only stretching row) and
// the closing notes in row 2, with the help column spanning all three rows on the right.
TfrmRemoteHelp::TfrmRemoteHelp(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("1:1원격 고객지원"));
    setFixedSize(821, 602);
    // The addresses are read here, once per window, and kept for the page load and the link.
    const app::ShellAddresses addresses = app::ReadShellAddresses();
    pageAddress_ = addresses.RemoteHelpPage;
    agentAddress_ = addresses.RemoteAgentPage;

    auto* grid = new QGridLayout(this);

    auto* instructions = new QWidget(this);
    instructions->setAutoFillBackground(true);
    QPalette white = instructions->palette();
    white.setColor(QPalette::Window, Qt::white);
    instructions->setPalette(white);
    auto* steps = new QVBoxLayout(instructions);
    steps->addWidget(textLabel(QStringLiteral("* 이용방법"), instructions));
    steps->addWidget(textLabel(
        QStringLiteral("1. 고객지원센터(%1)로 전화하여 원격지원을 요청하십시오.").arg(addresses.SupportPhone),
        instructions));
    steps->addWidget(
        textLabel(QStringLiteral("2. 접속 페이지의 입력란에 이름과 전화번호를 입력하십시오."), instructions));
    steps->addWidget(
        textLabel(QStringLiteral("3. 보안 경고 창이 나타나면 [예]를 누르십시오."), instructions));
    steps->addWidget(textLabel(QStringLiteral("4. 제어 수락창이 나타날 때까지 기다리십시오."), instructions));
    auto* lblLink = new TInterLink(instructions);
    lblLink->setText(QStringLiteral("* 벨모라 홈페이지에서 원격지원 서비스 이용하기"));
    // Opens the agent address kept above, not the page shown in the view.
    lblLink->OnClick = [this] { lblLinkClick(); };
    steps->addWidget(lblLink);
    grid->addWidget(instructions, 0, 0);

    loading_ = new QWidget(this);
    // The waiting text is added first, so it stays current until a successful load switches the
    // stack to the view.
    auto* stack = new QStackedLayout(loading_);
    auto* waiting = new QWidget(loading_);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addStretch(1);
    loadingCaption_ = new QLabel(QStringLiteral("1:1 원격 고객지원 페이지 로딩중..."), waiting);
    waitingLayout->addWidget(loadingCaption_, 0, Qt::AlignCenter);
    lbl_ = new QLabel(QStringLiteral("(원격지원 서비스는 인터넷이 연결된 상태에서만 가능합니다.)"), waiting);
    // Across the panel and wrapped: a missing plug-in is told with the loader's long text.
    lbl_->setAlignment(Qt::AlignCenter);
    lbl_->setWordWrap(true);
    waitingLayout->addWidget(lbl_);
    waitingLayout->addStretch(1);
    stack->addWidget(waiting);
    view_ = app::MakeWebPageView(loading_);
    stack->addWidget(view_);
    // Every load result arrives here; the window keeps the waiting page until one reports success.
    app::OnWebPageLoaded(view_, this, [this](bool ok) { WBDownloadComplete(ok); });
    grid->addWidget(loading_, 1, 0);

    auto* column = new QWidget(this);
    column->setFixedWidth(320);
    auto* columnLayout = new QVBoxLayout(column);
    for (const app::RemoteHelpStep& step : app::RemoteHelpSteps()) {
        auto* label = new TInterLink(column);
        label->setText(step.Caption);
        label->setToolTip(step.Hint);
        // The step is captured by value, so each label keeps its own copy of Tag and Hint.
        label->OnClick = [this, step] { lblHelp1Click(step); };
        columnLayout->addWidget(label);
    }
    memHelp_ = new QPlainTextEdit(column);
    memHelp_->setReadOnly(true);
    memHelp_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memHelp_->setPlainText(QStringLiteral(
        "* 접속안내\n원격지원 서비스는 상담원이 인터넷을 통해 고객님의 화면을 함께 보면서 프로그램 사용 중의 "
        "문제를 해결해 드리는 서비스입니다. 오른쪽의 단계를 누르면 단계별 도움말을 볼 수 있습니다."));
    columnLayout->addWidget(memHelp_);
    auto* pictureBox = new QWidget(column);
    auto* pictureLayout = new QStackedLayout(pictureBox);
    // StackAll places every picture in the same spot; which one shows is decided by hiding the
    // others, not by the stack's current index.
    pictureLayout->setStackingMode(QStackedLayout::StackAll);
    for (int i = 1; i <= kStepPictures; ++i) {
        auto* picture = new QLabel(pictureBox);
        picture->setScaledContents(true);
        const auto& all = app::RemoteHelpSteps();
        // find_if takes the first step with this Tag, so pictures 3 and 4 show the caption of the
        // numbered line, not the second line after it.
        const auto step = std::find_if(all.begin(), all.end(), [i](const auto& s) { return s.Tag == i; });
        picture->setPixmap(stepPicture(step->Caption));
        pictureLayout->addWidget(picture);
        pictures_.push_back(picture);
    }
    columnLayout->addWidget(pictureBox, 1);
    // Spans rows 0 to 2 in column 1, fixed at 320 pixels wide.
    grid->addWidget(column, 0, 1, 3, 1);

    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(textLabel(
        QStringLiteral(
            "원격지원 서비스는 고객님의 동의를 받은 경우에만 연결되며, 연결은 언제든지 끊을 수 있습니다."),
        bottom));
    bottomLayout->addWidget(
        textLabel(QStringLiteral("상담이 끝나면 원격지원 프로그램은 자동으로 종료됩니다."), bottom));
    grid->addWidget(bottom, 2, 0);
    grid->setRowStretch(1, 1);
}

void TfrmRemoteHelp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show resets the pictures and starts the page load; later shows of the same
    // window keep the picture the user last chose.
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow();
}

void TfrmRemoteHelp::FormShow() {
    // Hides pictures 2 to 9 and leaves picture 1, so ShownPicture then gives 1.
    for (std::size_t i = 1; i < pictures_.size(); ++i) pictures_[i]->hide();
    pictures_.front()->show();
    // When the address yields no URL, no load starts and the waiting text stays as it is.
    if (const std::optional<QUrl> url = app::WebPageAddress(pageAddress_)) app::LoadWebPage(view_, *url);
}

void TfrmRemoteHelp::lblHelp1Click(const app::RemoteHelpStep& step) {
    memHelp_->setPlainText(step.Hint);
    // Index i holds the picture for Tag i + 1, so Tag 4 shows pictures_[3]; both Tag 4 labels show
    // the same picture.
    for (std::size_t i = 0; i < pictures_.size(); ++i) pictures_[i]->setVisible(int(i) + 1 == step.Tag);
}

void TfrmRemoteHelp::lblLinkClick() {
    app::OpenWebAddressOrSay(this, agentAddress_);
}

void TfrmRemoteHelp::WBDownloadComplete(bool ok) {
    if (!ok) {
        // Without the page the window says so instead of loading for ever; without the web-page
        // plug-in no connection would help, so it says that instead.
        loadingCaption_->hide();
        // A real page view gives an empty text here, so a failed load falls back to the connection
        // message; otherwise the plug-in text is shown, unless it is empty too.
        const QString missing = app::IsWebPageView(view_) ? QString() : app::WebPagesMissingText();
        lbl_->setText(missing.isEmpty()
                          ? QStringLiteral("원격지원 페이지를 열 수 없습니다. 인터넷 연결을 확인하십시오.")
                          : missing);
        return;
    }
    // The waiting widget simply goes out of sight; its caption is never hidden on this path.
    static_cast<QStackedLayout*>(loading_->layout())->setCurrentWidget(view_);
    lbl_->hide();
}

QString TfrmRemoteHelp::HelpText() const {
    return memHelp_->toPlainText();
}

int TfrmRemoteHelp::ShownPicture() const {
    // Returns the 1-based position of the first picture that is not hidden, which matches the Tag
    // of the step last clicked; 0 when all are hidden.
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (!pictures_[i]->isHidden()) return int(i) + 1;
    return 0;
}

QString TfrmRemoteHelp::LoadingText() const {
    QStringList shown;
    // After a failed load only the message counts, since the caption was hidden; after a success
    // only the caption's text remains, since lbl_ is hidden.
    for (const QLabel* label : {loadingCaption_, lbl_})
        if (!label->isHidden()) shown << label->text();
    return shown.join(u'\n');
}

bool TfrmRemoteHelp::PageShown() const {
    // True only after a successful load has made the view the current page of the stack.
    return static_cast<QStackedLayout*>(loading_->layout())->currentWidget() == view_;
}

namespace app {
void ShowRemoteHelp(QWidget* owner) {
    // Modal: exec returns when the window closes, and the window and its page view are destroyed
    // when the function ends.
    TfrmRemoteHelp window(owner);
    window.exec();
}
} // namespace app
