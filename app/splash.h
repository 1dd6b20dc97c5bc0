#pragma once
// The splash window shown while the designer starts: borderless, on top, centred, 483 x 345, the
// build number at the bottom right. It closes itself on the third tick of a 500 ms timer.
#include <QWidget>

class QLabel;
class QTimer;

namespace app {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    int Ticks() const { return ticks_; }
    QTimer* Timer() const { return timer_; }
    QLabel* VersionLabel() const { return lbVersion_; }
    // One tick of the timer: the third closes the window.
    void Timer1Timer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ticks_ = 0;
    QTimer* timer_;
    QLabel* lbVersion_;
};

// The About window: the product, the build, the maker's lines and a close button.
class TfmAbout;
void ShowAboutWindow(QWidget* owner);

// "Build: " and the program's file version.
QString BuildText();

} // namespace app
