#include "app/application.h"

#include "platform/messagebox.h"

#include <cstdio>
#include <exception>

namespace app {

inline constexpr int ErrorExitCode = 3;

void TAppExceptionHandler::Handle(const QString& what) {
    std::fprintf(stderr, "oravix: unexpected error: %s\n", what.toLocal8Bit().constData());
    if (ending_) return;
    ending_ = true;
    platform::messageBoxes().show(
        platform::mainWindow(),
        QStringLiteral("예기치 않은 오류가 발생하여 프로그램을 끝냅니다.\n\n%1").arg(what),
        QStringLiteral("Ora Vix"), platform::MB_OK | platform::MB_ICONSTOP);
    if (SaveBeforeEnd) {
        try {
            SaveBeforeEnd();
        } catch (...) {
            std::fprintf(stderr, "oravix: the design could not be saved before the end\n");
        }
    }
    if (End) End(ErrorExitCode);
}

bool DeliverGuarded(const std::function<bool()>& deliver, TAppExceptionHandler& handler) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        handler.Handle(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        handler.Handle(QStringLiteral("unknown exception"));
    }
    return false;
}

TOravixApplication::TOravixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    errors_.End = [](int code) { QCoreApplication::exit(code); };
}

bool TOravixApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, errors_);
}

} // namespace app
