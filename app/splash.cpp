#include "app/splash.h"

#include "common/common.h"
#include "platform/folders.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace app {
namespace {

constexpr int SplashWidth = 483;
constexpr int SplashHeight = 345;
constexpr int SplashTickMs = 500;
constexpr int SplashCloseTick = 3;

const char* const CopyrightLine = "Copyright (C) Velmora. All rights reserved.";

// The product picture of the splash and About windows: the name over a disc label.
void PaintProduct(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    const int d = std::min(area.width(), area.height()) * 2 / 3;
    const QRect disc(area.left() + area.width() / 2 - d / 2, area.top() + 24, d, d);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 3));
    p.setBrush(QColor(0xe8, 0xf0, 0xfb));
    p.drawEllipse(disc);
    p.setBrush(Qt::white);
    p.drawEllipse(disc.center(), d / 6, d / 6);
    QFont title = p.font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1f, 0x4e, 0x8c));
    p.drawText(disc.adjusted(0, 0, 0, -d / 3), Qt::AlignCenter, QStringLiteral("Velmora Ora Vix"));
}

} // namespace

QString BuildText() {
    return QStringLiteral("Build: ") + GetFileVersionString(platform::executablePath());
}

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      timer_(new QTimer(this)), lbVersion_(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashWidth, SplashHeight);
    lbVersion_->setText(BuildText());
    lbVersion_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lbVersion_->setGeometry(SplashWidth - 248, SplashHeight - 28, 240, 20);
    auto* copyright = new QLabel(QString::fromLatin1(CopyrightLine), this);
    copyright->setGeometry(8, SplashHeight - 28, 240, 20);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_->setInterval(SplashTickMs);
    connect(timer_, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
    timer_->start();
}

void TfrmSplash::Timer1Timer() {
    ++ticks_;
    if (ticks_ >= SplashCloseTick) {
        timer_->stop();
        close();
    }
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintProduct(p, rect());
}

class TfmAbout : public QDialog {
public:
    explicit TfmAbout(QWidget* owner) : QDialog(owner) {
        setWindowTitle(QStringLiteral("About..."));
        setFixedSize(440, 310);
        auto* picture = new QLabel(this);
        QPixmap product(140, 200);
        QPainter p(&product);
        PaintProduct(p, product.rect());
        p.end();
        picture->setPixmap(product);
        picture->setGeometry(10, 10, 140, 200);
        auto* lines = new QLabel(this);
        lines->setText(QStringLiteral("<b>Velmora Ora Vix</b><br>%1<br><br>Velmora<br>라벨 디자인의 모든 것"
                                      "<br><br><a href=\"https://www.example.com/\">Velmora 홈페이지</a>"
                                      "<br><a href=\"mailto:support@example.com\">support@example.com</a>")
                           .arg(QString::fromLatin1(CopyrightLine)));
        lines->setOpenExternalLinks(true);
        lines->setWordWrap(true);
        lines->setGeometry(165, 10, 265, 220);
        auto* version = new QLabel(BuildText(), this);
        version->setObjectName(QStringLiteral("lbVersion"));
        version->setGeometry(10, 278, 240, 20);
        auto* close = new QPushButton(QStringLiteral("닫기"), this);
        close->setGeometry(350, 272, 80, 28);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    }
};

void ShowAboutWindow(QWidget* owner) {
    TfmAbout about(owner);
    about.exec();
}

} // namespace app
