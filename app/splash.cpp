#include "app/splash.h"

#include "app/weblinks.h"
#include "common/common.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kSplashWidth = 483;
constexpr int kSplashHeight = 345;
constexpr int kSplashFootHeight = 32; // the copyright and build labels
constexpr int kSplashTickMs = 500;
constexpr int kSplashCloseTick = 3;
constexpr int kSplashShowWaitMs = 1000;
constexpr int kFootMargin = 8;
constexpr int kFootLineHeight = 20;
constexpr int kLargestNamePixels = 40;
constexpr int kSmallestTextPixels = 6;

const char* const kCopyrightLine = "Copyright (C) Velmora. All rights reserved.";
const char* const kProductName = "Velmora Ora Vix";
const QColor kLogoBlue(0x1f, 0x4e, 0x8c);

struct TNameFit {
    int PixelSize = 0;
    QRectF Block; // ink of all lines: x from their common centre, y from the first baseline
};

// The largest pixel size at which lines fit into band, with their ink measured in that font.
TNameFit FitName(const QStringList& lines, QFont font, const QSizeF& band) {
    for (int size = std::min<int>(kLargestNamePixels, band.height()); size >= kSmallestTextPixels; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        QRectF block;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QRectF ink = metrics.boundingRect(lines[i]);
            ink.moveLeft(-ink.width() / 2); // each line is centred
            block |= ink.translated(0, i * metrics.lineSpacing());
        }
        if (block.width() <= band.width() && block.height() <= band.height()) return {size, block};
    }
    return {};
}

// A one-line label whose text is wider than the label gets a smaller font, down to 6 pixels.
void ShrinkToFit(QLabel& label) {
    QFont font = label.font();
    int size = QFontInfo(font).pixelSize();
    while (size > kSmallestTextPixels && QFontMetrics(font).horizontalAdvance(label.text()) > label.width()) {
        font.setPixelSize(--size);
    }
    label.setFont(font);
}

} // namespace

TProductLayout LayOutProduct(const QRect& area, const QFont& font) {
    TProductLayout layout;
    const int margin = std::max(4, area.width() / 30);
    const int d = std::min(area.width() - 2 * margin, area.height() * 3 / 5);
    layout.Disc = QRect(area.left() + (area.width() - d) / 2, area.top() + margin, d, d);
    const int hole = d / 3;
    layout.Hole = QRect(layout.Disc.center().x() - hole / 2, layout.Disc.center().y() - hole / 2, hole, hole);

    const QRect band(area.left() + margin, layout.Disc.bottom() + 1 + margin, area.width() - 2 * margin,
                     area.bottom() - margin - layout.Disc.bottom() - margin);
    layout.NameFont = font;
    layout.NameFont.setBold(true);
    const QString name = QString::fromLatin1(kProductName);
    const qsizetype blank = name.indexOf(u' ');
    const QStringList oneLine{name};
    const QStringList twoLines{name.left(blank), name.mid(blank + 1)};
    const TNameFit wide = FitName(oneLine, layout.NameFont, band.size());
    const TNameFit tall = FitName(twoLines, layout.NameFont, band.size());
    const bool useTwo = tall.PixelSize > wide.PixelSize;
    const TNameFit& fit = useTwo ? tall : wide;
    layout.NameLines = useTwo ? twoLines : oneLine;
    if (fit.PixelSize == 0) return layout; // no room at all: no name rather than a cut one
    layout.NameFont.setPixelSize(fit.PixelSize);

    const QFontMetricsF metrics(layout.NameFont);
    const QPointF origin(band.center().x() + 0.5,
                         band.top() + (band.height() - fit.Block.height()) / 2 - fit.Block.top());
    QRectF nameInk;
    for (qsizetype i = 0; i < layout.NameLines.size(); ++i) {
        const QRectF ink = metrics.boundingRect(layout.NameLines[i]);
        const QPointF baseline(std::round(origin.x() - ink.width() / 2 - ink.left()),
                               std::round(origin.y() + i * metrics.lineSpacing()));
        layout.Baselines.append(baseline);
        nameInk |= ink.translated(baseline);
    }
    layout.NameInk = nameInk.toAlignedRect();
    return layout;
}

// The product picture of the splash and About windows: a disc label with the name below it.
void PaintProduct(QPainter& p, const QRect& area) {
    const TProductLayout layout = LayOutProduct(area, p.font());
    p.save();
    p.fillRect(area, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLogoBlue, 3));
    p.setBrush(QColor(0xe8, 0xf0, 0xfb));
    p.drawEllipse(QRectF(layout.Disc).adjusted(1.5, 1.5, -1.5, -1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(layout.Hole).adjusted(1.5, 1.5, -1.5, -1.5));
    p.setFont(layout.NameFont);
    p.setPen(kLogoBlue);
    for (qsizetype i = 0; i < layout.Baselines.size(); ++i)
        p.drawText(layout.Baselines[i], layout.NameLines[i]);
    p.restore();
}

QString BuildText() {
    return QStringLiteral("Build: ") + GetFileVersionString(platform::executablePath());
}

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      timer_(new QTimer(this)), lbVersion_(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSplashWidth, kSplashHeight);
    // The build at the right, the copyright line in the rest of the foot, smaller when it needs to be.
    const int footTop = kSplashHeight - kSplashFootHeight + 4;
    lbVersion_->setText(BuildText());
    lbVersion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int versionWidth = lbVersion_->fontMetrics().horizontalAdvance(lbVersion_->text()) + 4;
    lbVersion_->setGeometry(kSplashWidth - kFootMargin - versionWidth, footTop, versionWidth,
                            kFootLineHeight);
    auto* copyright = new QLabel(QString::fromLatin1(kCopyrightLine), this);
    copyright->setObjectName(QStringLiteral("lbCopyright"));
    copyright->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    copyright->setGeometry(kFootMargin, footTop, lbVersion_->x() - 2 * kFootMargin, kFootLineHeight);
    ShrinkToFit(*copyright);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_->setInterval(kSplashTickMs);
    connect(timer_, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
}

void TfrmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The ticks count the time on screen: started at creation, the wait for the window system and
    // the building of the main window ate into the splash's 1.5 s.
    if (!timer_->isActive() && ticks_ == 0) timer_->start();
}

void TfrmSplash::Timer1Timer() {
    ++ticks_;
    if (ticks_ >= kSplashCloseTick) {
        timer_->stop();
        close();
    }
}

QRect TfrmSplash::PictureArea() const {
    return rect().adjusted(0, 0, 0, -kSplashFootHeight);
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    PaintProduct(p, PictureArea());
}

QPointer<TfrmSplash> ShowSplash() {
    QPointer<TfrmSplash> splash = new TfrmSplash;
    splash->show();
    // The window system maps the window later; without waiting, the main window is built and shown
    // first and the splash comes up over it.
    QElapsedTimer clock;
    clock.start();
    while (splash && !(splash->windowHandle() && splash->windowHandle()->isExposed()) &&
           clock.elapsed() < kSplashShowWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (splash) {
        splash->repaint();
        splash->Timer()->start(); // from now on it is seen
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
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
                           .arg(QString::fromLatin1(kCopyrightLine)));
        // Opened through the platform launcher, so a desktop without a browser or mail program is
        // told, not ignored.
        connect(lines, &QLabel::linkActivated, this,
                [this](const QString& address) { OpenWebAddressOrSay(this, address); });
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
