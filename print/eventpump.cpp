/*
 * Runs one pass of Qt's pending events at a time while holding back user input to widgets that the
 * innermost live EventPump has not admitted. Pumps form a stack in construction order;
 * processPendingEvents goes to the top one, or with none uses an empty list so all user input to
 * widgets is held back. Each pass installs an application-wide filter for the single processEvents
 * call and removes it afterwards.
 */
#include "print/eventpump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <algorithm>

namespace print {

namespace {

// Function-local static, so it exists before the first pump is constructed.
std::vector<EventPump*>& pumps() {
    static std::vector<EventPump*> stack;
    return stack;
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    // A close request counts as input, so the user cannot close a window during a pass unless it
    // is admitted.
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

class InputFilter : public QObject {
public:
    explicit InputFilter(const std::vector<QPointer<QWidget>>& admitted) : admitted_(admitted) {}
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!EventPump::holdsBack(receiver, event, admitted_)) return false;
        // A close held back is refused: left accepted, the window would go without its close handler.
        if (event->type() == QEvent::Close) event->ignore();
        return true;
    }

private:
    // A reference to the caller's list, which must outlive the filter; widgets admitted during the
    // pass are seen at once.
    const std::vector<QPointer<QWidget>>& admitted_;
};

bool runPass(const std::vector<QPointer<QWidget>>& admitted) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    InputFilter filter(admitted);
    app->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&filter);
    return true;
}

} // namespace

EventPump::EventPump() {
    pumps().push_back(this);
}

EventPump::~EventPump() {
    auto& stack = pumps();
    // Removed by value, not popped, so pumps destroyed out of order still leave the stack.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void EventPump::admit(QWidget* w) {
    // The QPointer turns null if the widget is deleted; holdsBack skips such entries.
    if (w != nullptr) admitted_.emplace_back(w);
}

bool EventPump::processPending() {
    ++passes_;
    runPass(admitted_);
    return stopRequested_;
}

EventPump* EventPump::active() {
    return pumps().empty() ? nullptr : pumps().back();
}

bool EventPump::processPendingEvents() {
    if (EventPump* pump = active()) return pump->processPending();
    static const std::vector<QPointer<QWidget>> none;
    runPass(none);
    return false;
}

bool EventPump::holdsBack(QObject* receiver, const QEvent* event,
                          const std::vector<QPointer<QWidget>>& admitted) {
    if (!isUserInput(event->type())) return false;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (widget == nullptr) {
        // Windows pass their input on to their widgets, which decide; shortcuts go to actions.
        return event->type() == QEvent::Shortcut;
    }
    for (const QPointer<QWidget>& w : admitted) {
        // An admitted widget lets input through to itself and every descendant.
        if (w && (w == widget || w->isAncestorOf(widget))) return false;
    }
    return true;
}

} // namespace print
