// A test program runs as a user of its own: its home, settings, data, cache and runtime folders lie
// in a folder made for the run, the print system it reaches has no server, no display is named, and
// a program the test starts inherits the same user.
#include "testsupport/ownuser.h"
#include "testsupport/waiting.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(OwnUser, EveryFolderOfTheUserLiesInTheRunsOwnFolder) {
    const QString own = qEnvironmentVariable(testsupport::kOwnUserVariable);
    ASSERT_FALSE(own.isEmpty());
    ASSERT_TRUE(QDir(own).exists());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "CUPS_SERVER"})
        EXPECT_TRUE(qEnvironmentVariable(name).startsWith(own + QLatin1Char('/'))) << name;
    EXPECT_TRUE(QDir::homePath().startsWith(own));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(own));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).startsWith(own));
    // The print server is a socket nobody serves.
    EXPECT_FALSE(QFile::exists(qEnvironmentVariable("CUPS_SERVER")));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        EXPECT_FALSE(qEnvironmentVariableIsSet("DISPLAY"));
        EXPECT_FALSE(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
        EXPECT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    }
}

TEST(OwnUser, AProgramTheTestStartsIsTheSameUser) {
    const testsupport::ProgramRun run = testsupport::RunProgram(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$HOME\"")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(QString::fromLocal8Bit(run.out).trimmed(), QDir::homePath());
}

} // namespace
