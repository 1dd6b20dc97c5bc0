// A child under limits: whatever it does, the caller gets an answer, and only what was asked for.
#include "platform/boundedchild.h"

#include <gtest/gtest.h>

namespace {

platform::TChildLimits generous() {
    platform::TChildLimits limits;
    limits.CpuSeconds = 60;
    limits.DeadlineMs = 600000; // never reached by a child that behaves
    limits.MaxOutputBytes = 4 * 1024 * 1024;
    return limits;
}

TEST(BoundedChild, ItsInputReachesItAndItsOutputComesBack) {
    QByteArray input(3 * 1024 * 1024 + 17, 'x'); // more than any pipe holds at once
    input[5] = '\n';
    const platform::TChildResult result =
        platform::RunBoundedChild(QStringLiteral("/bin/cat"), {}, input, generous());
    EXPECT_EQ(result.Status, platform::TChildStatus::kExited);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Output, input);
}

TEST(BoundedChild, AChildThatNeverEndsIsKilledByItsProcessorLimit) {
    platform::TChildLimits limits = generous();
    limits.CpuSeconds = 1; // processor time: a busy machine only makes it take longer
    const platform::TChildResult result = platform::RunBoundedChild(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")}, {}, limits);
    EXPECT_EQ(result.Status, platform::TChildStatus::kKilled);
    EXPECT_TRUE(result.Output.isEmpty());
}

TEST(BoundedChild, OutputPastItsBoundIsRefused) {
    platform::TChildLimits limits = generous();
    limits.MaxOutputBytes = 100000;
    const platform::TChildResult result =
        platform::RunBoundedChild(QStringLiteral("/usr/bin/yes"), {}, {}, limits);
    EXPECT_EQ(result.Status, platform::TChildStatus::kOutputTooLong);
    EXPECT_TRUE(result.Output.isEmpty());
}

TEST(BoundedChild, AChildThatLeavesBeforeReadingItsInputGivesItsExit) {
    const platform::TChildResult result = platform::RunBoundedChild(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")},
        QByteArray(8 * 1024 * 1024, 'y'), generous());
    EXPECT_EQ(result.Status, platform::TChildStatus::kExited);
    EXPECT_EQ(result.ExitCode, 3);
}

TEST(BoundedChild, OnlyAProgramNamedByItsPathStarts) {
    // Never looked up in PATH.
    for (const char* name : {"sh", "bin/sh", "/nonexistent/helper"})
        EXPECT_EQ(platform::RunBoundedChild(QString::fromLatin1(name), {}, {}, generous()).Status,
                  platform::TChildStatus::kNotStarted)
            << name;
    EXPECT_TRUE(platform::HelperProgram(QStringLiteral("oravix-metaplay"))
                    .endsWith(QStringLiteral("/oravix-metaplay")));
}

} // namespace
