/*
 * Tests IsUserAdmin and RequireAdministrator against the shell's answer, set through
 * platform::setShellAdminAnswer. The fixture installs hooks that record each line written and each
 * exit code requested. This lets RequireAdministrator return to the test instead of ending it. Two
 * death tests run the real output and exit in a child process, then check the bytes on stdout and
 * the exit status.
 */
#include "common/useraccess.h"
#include "platform/versioninfo.h"
#include "testsupport/scopedenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testsupport::ScopedEnv;

namespace {

// Records what the check writes and how it would end the program.
class AdministratorCheckTest : public ::testing::Test {
protected:
    // Clears the hooks and restores the kCannotAsk answer, which AnswersOfTheShell expects at its
    // start.
    void TearDown() override {
        common::SetAdministratorCheckHooks({});
        platform::setShellAdminAnswer(platform::AdminAnswer::kCannotAsk);
    }
    void install(bool writeSucceeds) {
        // The write hook returns writeSucceeds, so a test can make the notice fail to write.
        common::SetAdministratorCheckHooks({[this, writeSucceeds](const char* line) {
                                                written.push_back(line);
                                                return writeSucceeds;
                                            },
                                            [this](int code) { exitCodes.push_back(code); }});
    }
    std::vector<std::string> written;
    std::vector<int> exitCodes;
};

} // namespace

TEST_F(AdministratorCheckTest, AnswersOfTheShell) {
    EXPECT_EQ(platform::shellAdminAnswer(), platform::AdminAnswer::kCannotAsk);
    EXPECT_TRUE(IsUserAdmin()); // no way to ask: counts as administrator
    platform::setShellAdminAnswer(platform::AdminAnswer::kYes);
    EXPECT_TRUE(IsUserAdmin());
    platform::setShellAdminAnswer(platform::AdminAnswer::kNo);
    EXPECT_FALSE(IsUserAdmin());
}

TEST_F(AdministratorCheckTest, AdministratorsGoOn) {
    install(true);
    for (auto answer : {platform::AdminAnswer::kCannotAsk, platform::AdminAnswer::kYes}) {
        platform::setShellAdminAnswer(answer);
        // Neither kCannotAsk nor kYes writes anything or asks to exit.
        RequireAdministrator();
    }
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(AdministratorCheckTest, OthersGetTheNoticeAndExitCode740) {
    install(true);
    platform::setShellAdminAnswer(platform::AdminAnswer::kNo);
    RequireAdministrator();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], "Access Denied. Administrator permissions are needed to use the selected options. "
                          "Use an administrator command prompt to complete these tasks.");
    EXPECT_EQ(exitCodes, std::vector<int>{740});
}

TEST_F(AdministratorCheckTest, WithoutStandardOutputTheCheckRaisesAndDoesNotExit) {
    install(false);
    platform::setShellAdminAnswer(platform::AdminAnswer::kNo);
    // When the write fails, the check throws after its single attempt and never calls the exit
    // hook.
    EXPECT_THROW(RequireAdministrator(), common::StandardOutputError);
    EXPECT_EQ(written.size(), 1u);
    EXPECT_TRUE(exitCodes.empty());
}

// The real output and exit, in a child process.
TEST(AdministratorCheckDeathTest, WritesTheNoticeToStandardOutputAndExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start: it finds the output file in the environment.
    QTemporaryDir dir;
    const QByteArray inherited = qgetenv("ORAVIX_TEST_NOTICE_FILE");
    // The parent has no such variable and picks a file in its temporary folder. The child inherits
    // the variable and reuses that path instead of its own new folder.
    const QString out = inherited.isEmpty() ? dir.path() + "/stdout.txt" : QFile::decodeName(inherited);
    ScopedEnv env("ORAVIX_TEST_NOTICE_FILE", QFile::encodeName(out));
    // Exit 2 marks a failed redirect and exit 1 a RequireAdministrator that returned. An exit
    // status keeps only its low eight bits, so 740 arrives as 228.
    EXPECT_EXIT(
        {
            if (!std::freopen(QFile::encodeName(out).constData(), "w", stdout)) std::_Exit(2);
            platform::setShellAdminAnswer(platform::AdminAnswer::kNo);
            RequireAdministrator();
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(740 & 0xFF), "");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The notice plus one newline is exactly what reached stdout.
    EXPECT_EQ(file.readAll(), QByteArray(common::kAdministratorNotice) + "\n");
}

TEST(AdministratorCheckDeathTest, AFailedWriteRaisesInsteadOfExiting) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!std::freopen("/dev/full", "w", stdout)) std::_Exit(2);
            platform::setShellAdminAnswer(platform::AdminAnswer::kNo);
            try {
                RequireAdministrator();
            } catch (const common::StandardOutputError&) {
                std::_Exit(3);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(3), "");
}
