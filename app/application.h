#pragma once
// The designer's application object: an exception that reaches the event loop is written to
// standard error and shown, unsaved work is offered for saving, and the program ends.
#include <QApplication>
#include <functional>

namespace app {

class TOravixApplication : public QApplication {
    Q_OBJECT
public:
    TOravixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Offers the open design for saving before the program ends; set by the main window's owner.
    std::function<void()> SaveBeforeEnd;

    // What notify does with an exception that reached it (tests call it directly).
    void AppException(const QString& what);
    bool Ending() const { return ending_; }

private:
    bool ending_ = false;
};

} // namespace app
