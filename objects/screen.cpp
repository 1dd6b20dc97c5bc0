/*
 * Supplies the live screen, as one shared instance: its resolution from the drawing layer and the
 * current Shift state.
 */
#include "objects/screen.h"

#include "platform/gdiscreen.h"

#include <QGuiApplication>

namespace {

class SystemScreenInfo final : public TVLScreen {
public:
    int PixelsPerInch() const override { return platform::screenPixelsPerInch(); }
    bool ShiftDown() const override {
        // Asks the window system at the moment of the call, not the state of the last event.
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    }
};

} // namespace

namespace objects {

const TVLScreen& SystemScreen() {
    static const SystemScreenInfo screen;
    return screen;
}

} // namespace objects
