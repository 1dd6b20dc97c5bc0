#pragma once
// The splash window shown while the designer starts: borderless, on top, centred, 483 x 345, the
// build number at the bottom right. It closes itself on the third tick of a 500 ms timer.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPainter;
class QTimer;

namespace app {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    int Ticks() const { return ticks_; }
    QTimer* Timer() const { return timer_; }
    QLabel* VersionLabel() const { return lbVersion_; }
    // The part of the window the product picture may use: above the two bottom labels.
    QRect PictureArea() const;
    // One tick of the timer: the third closes the window.
    void Timer1Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int ticks_ = 0;
    QTimer* timer_;
    QLabel* lbVersion_;
};

// Creates the splash and waits until it is on the screen and painted, so it is seen before the main
// window is built; the wait ends after a second even when the window system never shows it.
QPointer<TfrmSplash> ShowSplash();

// Where the product picture puts its parts. The name is sized with the metrics of the font the
// machine really uses, so it always fits the free band below the disc and keeps off the hole.
struct TProductLayout {
    QRect Disc;
    QRect Hole;
    QFont NameFont;
    QStringList NameLines; // the name on one line, or broken at its first blank when that is larger
    QList<QPointF> Baselines;
    QRect NameInk; // the pixels the name covers
};
TProductLayout LayOutProduct(const QRect& area, const QFont& font);
// Paints the picture in area with the painter's font family.
void PaintProduct(QPainter& p, const QRect& area);

// The About window: the product, the build, the maker's lines and a close button.
class TfmAbout;
void ShowAboutWindow(QWidget* owner);

// "Build: " and the program's file version.
QString BuildText();

} // namespace app
