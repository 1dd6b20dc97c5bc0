/*
 * Gives one logical pixels-per-inch figure for both axes: an injected value wins, else the primary
 * screen's rounded logical dpi under a GUI application, else 96.
 */
#include "platform/gdiscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {
int injectedPpi = 0;
}

int screenPixelsPerInch() {
    if (injectedPpi > 0) return injectedPpi;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int ppi = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
            if (ppi > 0) return ppi;
        }
    }
    return 96;
}

void setScreenPixelsPerInch(int ppi) {
    // Zero or negative clears the injection.
    injectedPpi = ppi > 0 ? ppi : 0;
}

} // namespace platform
