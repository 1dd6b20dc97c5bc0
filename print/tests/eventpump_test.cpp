/*
 * Tests for print::EventPump, driven by events posted to real widgets. One pass of processPending
 * delivers input only to widgets admitted to the pump, while timers and other non-input events
 * still run, and the input it holds back is dropped rather than delivered later. Pumps nest:
 * active() is the innermost live pump and falls back to the outer one when the inner is destroyed.
 * A close event posted to a widget during a pass never reaches it.
 */
#include "print/eventpump.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts delivered presses and close events, so a test can tell which events the pump let through.
class CountingWidget : public QWidget {
public:
    int presses = 0;
    int closes = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        e->accept();
    }
};

// Posts rather than sends the press and release, so both wait in the queue until the next pump
// pass or processEvents handles them.
void postClick(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

} // namespace

TEST(EventPump, OnlyAdmittedWidgetsGetInput) {
    QWidget window;
    window.resize(200, 100);
    auto* stop = new QPushButton(QStringLiteral("Stop"), &window);
    stop->setGeometry(10, 10, 80, 30);
    auto* other = new CountingWidget;
    other->setParent(&window);
    other->setGeometry(100, 10, 80, 30);
    window.show();

    print::EventPump pump;
    pump.admit(stop);
    QObject::connect(stop, &QPushButton::clicked, [&] { pump.requestStop(); });
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    postClick(other);
    postClick(stop);
    // In these tests the result follows the stop request: true here and for the inner pump below,
    // false for the outer pump that was never asked to stop.
    EXPECT_TRUE(pump.processPending());
    EXPECT_EQ(other->presses, 0);
    EXPECT_TRUE(pump.stopRequested());
    EXPECT_TRUE(timerRan); // everything that is not input still runs
    EXPECT_EQ(pump.passes(), 1);

    // Input held back during the pass is dropped, not delivered later.
    QCoreApplication::processEvents();
    EXPECT_EQ(other->presses, 0);
    // A fresh click with no pump running reaches the widget, so the filtering lasts only for the
    // pass.
    postClick(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(other->presses, 1);
}

TEST(EventPump, StackAndCloseRequests) {
    EXPECT_EQ(print::EventPump::active(), nullptr);
    EXPECT_FALSE(print::EventPump::processPendingEvents());
    CountingWidget victim;
    victim.show();
    {
        print::EventPump outer;
        {
            // The pump constructed later becomes active() and shadows the outer one.
            print::EventPump inner;
            EXPECT_EQ(print::EventPump::active(), &inner);
            inner.requestStop();
            // The victim is admitted to neither pump, so its close event is swallowed by this pass
            // and closes stays 0.
            QCoreApplication::postEvent(&victim, new QCloseEvent);
            EXPECT_TRUE(print::EventPump::processPendingEvents());
            EXPECT_EQ(inner.passes(), 1);
        }
        EXPECT_EQ(print::EventPump::active(), &outer);
        EXPECT_FALSE(print::EventPump::processPendingEvents());
    }
    EXPECT_EQ(victim.closes, 0);
    EXPECT_EQ(print::EventPump::active(), nullptr);
}
