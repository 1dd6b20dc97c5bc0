#pragma once
// The designer's application object: an exception that reaches the event loop is written to
// standard error and shown, unsaved work is offered for saving, and the program ends.
#include <QApplication>
#include <QIcon>
#include <QTranslator>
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

// Ends the program with code: every event loop running now, and the main one as soon as it starts
// when it has not yet (an error while the window first shows, before the loop runs).
void EndProgram(int code);

// Runs deliver; an exception it raises goes to the handler and gives false.
bool DeliverGuarded(const std::function<bool()>& deliver, TAppExceptionHandler& handler);

// The program's icon in the sizes desktops ask for, drawn from its scalable picture.
QIcon ProgramIcon();

// Qt's own texts (dialog buttons, the file chooser) in the program's language, Korean: Qt's
// translation and the few texts it leaves out.
class TQtKoreanTexts {
public:
    // Installs both and makes Korean the default locale of Qt's widgets (calendars, day and month
    // names); false when Qt's Korean translation is not installed.
    bool Install();

private:
    class TGaps : public QTranslator {
    public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return false; }
    };
    QTranslator qtbase_;
    TGaps gaps_;
};

// What every window of the program shares from the start: Qt's texts in Korean and the icon.
void SetUpProgramLooks(QApplication& application, TQtKoreanTexts& qtTexts);

class TOravixApplication : public QApplication {
    Q_OBJECT
public:
    TOravixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    TAppExceptionHandler& Errors() { return errors_; }
    // How many event deliveries are under way on the GUI thread: 1 inside an event the main loop
    // delivered, more inside work that lets events run meanwhile (a modal dialog, a progress loop);
    // 0 outside any (and under another application object). Deliveries on other threads (Qt
    // delivers there too) do not count.
    static int DeliveryDepth();

    // Counts one delivery while it lives, when it is made on the GUI thread.
    class TDeliveryCount {
    public:
        TDeliveryCount();
        ~TDeliveryCount();
        TDeliveryCount(const TDeliveryCount&) = delete;
        TDeliveryCount& operator=(const TDeliveryCount&) = delete;

    private:
        bool counted_;
    };

private:
    TAppExceptionHandler errors_;
    TQtKoreanTexts qtTexts_;
};

} // namespace app
