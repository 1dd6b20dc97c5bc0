#include "app/application.h"

#include "platform/messagebox.h"

#include <cstdio>
#include <exception>

namespace app {

TOravixApplication::TOravixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOravixApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        AppException(QStringLiteral("unknown exception"));
    }
    return false;
}

void TOravixApplication::AppException(const QString& what) {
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
    exit(3);
}

} // namespace app
