#pragma once
// Letting pending events run in the middle of long work (recording, rendering, printing) without
// letting the user change what is being worked on: while a pump runs, input events (mouse, keys,
// wheel, touch, drag and drop, shortcuts, context menus) and window close requests reach only the
// widgets admitted to it, such as the stop button of a progress window. Everything else the user
// does meanwhile is dropped. Timers, painting and posted events run as usual.
//
// The pumps form a stack: the newest one alive is the active one. Long work calls
// EventPump::processPendingEvents(); with no pump alive it lets events run with all input held
// back.
#include <QPointer>
#include <QWidget>
#include <vector>

namespace print {

class EventPump {
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Input to w and its children passes while this pump runs.
    void admit(QWidget* w);

    // The cancel flag, set by the stop button (connect its clicked signal to requestStop).
    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

    // Runs the pending events once; returns stopRequested().
    bool processPending();
    // How often processPending ran.
    int passes() const { return passes_; }

    // The newest pump alive, or null.
    static EventPump* active();
    // processPending of the active pump, or a pass that holds back all input when none is alive.
    // Returns whether a stop was requested.
    static bool processPendingEvents();

    // Whether the event, sent to receiver while a pump with these admitted widgets runs, is held
    // back.
    static bool holdsBack(QObject* receiver, const QEvent* event,
                          const std::vector<QPointer<QWidget>>& admitted);

private:
    std::vector<QPointer<QWidget>> admitted_;
    bool stopRequested_ = false;
    int passes_ = 0;
};

} // namespace print
