// Test programs run headless: a QApplication on the offscreen platform (unless the caller chose
// another, such as xcb under Xvfb), the font substitutions of the programs, then GoogleTest.
// Each program runs as a user of its own (ownuser.h), so no test reaches what the machine's user owns.
#include "platform/fonts.h"
#include "testsupport/childtask.h"
#include "testsupport/ownuser.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const testsupport::OwnUser user;
    if (testsupport::IsChildTaskCommandLine(argc, argv)) {
        QApplication app(argc, argv);
        platform::installFontSubstitutions();
        return testsupport::RunChildTaskOfCommandLine(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the tests of every program before a run; that needs no application, whose start
    // (fonts, platform) can take long on a busy machine.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
