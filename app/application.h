#pragma once
// The designer's application object: an exception that reaches the event loop is written to
// standard error and shown, unsaved work is offered for saving, and the program ends.
#include <QApplication>
#include <functional>

namespace app {

// What the program does with an error that reached the event loop.
class TAppExceptionHandler {
public:
    // Offers the open design for saving before the program ends; set by the main window's owner.
    std::function<void()> SaveBeforeEnd;
    // Ends the event loop with the exit code.
    std::function<void(int code)> End;
    void Handle(const QString& what);
    bool Ending() const { return ending_; }

private:
    bool ending_ = false;
};

// Runs deliver; an exception it raises goes to the handler and gives false.
bool DeliverGuarded(const std::function<bool()>& deliver, TAppExceptionHandler& handler);

class TOravixApplication : public QApplication {
    Q_OBJECT
public:
    TOravixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    TAppExceptionHandler& Errors() { return errors_; }

private:
    TAppExceptionHandler errors_;
};

} // namespace app
