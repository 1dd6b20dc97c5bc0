// The waits every test uses: a fixture's ready line is found however its output is split and whatever
// it prints first; a fixture that ends without it is reported at its end, not at the bound; a program
// run gives its exit code and both outputs.
#include "testsupport/waiting.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

void StartShell(QProcess& process, const char* script) {
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(script)});
}

TEST(WaitForLine, FindsTheReadyLineAfterOtherOutputAndAcrossWrites) {
    QProcess fixture;
    StartShell(fixture, "echo starting; echo 'PORTS are'; printf 'POR'; sleep 0.2; printf 'T 4123\\n'; cat");
    EXPECT_EQ(testsupport::WaitForLine(fixture, "PORT "), QByteArray("4123"));
    testsupport::StopFixture(fixture); // cat ends when its input closes
    EXPECT_EQ(fixture.state(), QProcess::NotRunning);
    EXPECT_EQ(fixture.exitCode(), 0);
}

TEST(WaitForLine, AFixtureThatEndsWithoutItGivesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"echo 'no port here'; exit 3", "ended"},
        {"printf 'PORT 4123'", "an unfinished line"},
    };
    for (const auto& [script, why] : cases) {
        QProcess fixture;
        StartShell(fixture, script);
        EXPECT_EQ(testsupport::WaitForLine(fixture, "PORT "), std::nullopt) << why;
    }
    QProcess missing;
    missing.start(QStringLiteral("/nonexistent/program"), {});
    EXPECT_EQ(testsupport::WaitForLine(missing, "PORT "), std::nullopt);
}

TEST(RunProgram, GivesTheExitCodeAndBothOutputs) {
    const testsupport::ProgramRun run = testsupport::RunProgram(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "out\n");
    EXPECT_EQ(run.err, "err\n");

    const testsupport::ProgramRun crashed = testsupport::RunProgram(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")});
    EXPECT_TRUE(crashed.finished);
    EXPECT_EQ(crashed.exitCode, -1);

    const testsupport::ProgramRun missing =
        testsupport::RunProgram(QStringLiteral("/nonexistent/program"), {});
    EXPECT_FALSE(missing.finished);
}

TEST(WaitUntil, HandlesEventsWhileItWaits) {
    bool fired = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { fired = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return fired; }));
    EXPECT_FALSE(testsupport::WaitUntil([] { return false; }, 0));
}

} // namespace
