// The designer program. Its main window comes with a later piece of work; until then it runs the start-up
// check it has and says plainly that there is no window to show.
#include "common/useraccess.h"
#include "platform/fonts.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    try {
        RequireAdministrator();
    } catch (...) {
        // A program without a console cannot write the notice; start-up goes on.
    }
    std::fputs("oravix: the designer's main window is not built yet; nothing to show.\n", stderr);
    return 2;
}
