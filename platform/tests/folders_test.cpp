/*
 * Tests the path helpers: where the documents, desktop and executable folders resolve, how parts
 * are joined, how trailing separators are added or removed, and how files and folders are told
 * apart. The documents folder reads an environment variable first and falls back to Qt's standard
 * location when that variable is empty.
 */
#include "platform/folders.h"
#include "testsupport/scopedenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using testsupport::ScopedEnv;

TEST(Folders, DocumentsFolderFollowsTheEnvironment) {
    {
        // The trailing slash is dropped but the inner space is kept, and the same value answers
        // the shell folder name Personal in either letter case.
        ScopedEnv env("ORAVIX_DOCUMENTS_DIR", "/tmp/some docs/");
        EXPECT_EQ(documentsFolder(), QString("/tmp/some docs"));
        EXPECT_EQ(shellFolder("Personal"), QString("/tmp/some docs"));
        EXPECT_EQ(shellFolder("personal"), QString("/tmp/some docs"));
    }
    // An empty value counts as unset, so the Qt documents location is used, trimmed of its
    // trailing separator.
    ScopedEnv env("ORAVIX_DOCUMENTS_DIR", "");
    EXPECT_EQ(documentsFolder(),
              withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

TEST(Folders, ShellFolderNames) {
    EXPECT_EQ(shellFolder("Desktop"),
              withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    // An empty string means no folder, both for AppData and for an empty name.
    EXPECT_EQ(shellFolder("AppData"), QString());
    EXPECT_EQ(shellFolder(""), QString());
}

TEST(Folders, ExecutableIsTheRunningTestProgram) {
    EXPECT_EQ(executablePath(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(fileExists(executablePath()));
    EXPECT_EQ(executableFolder(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(executableFolder().endsWith('/'));
}

TEST(Folders, JoinPath) {
    EXPECT_EQ(joinPath({"/home/u", "Velmora", "Oravix"}), QString("/home/u/Velmora/Oravix"));
    EXPECT_EQ(joinPath({"/home/u/", "/Velmora/", "InfoORX_Kor.ini"}),
              QString("/home/u/Velmora/InfoORX_Kor.ini"));
    EXPECT_EQ(joinPath({"/", "tmp"}), QString("/tmp"));
    // Empty parts are skipped, so no separator is put before the first real part.
    EXPECT_EQ(joinPath({"", "a", "", "b"}), QString("a/b"));
    EXPECT_EQ(joinPath({"a//", "//b"}), QString("a/b"));
    // Runs of separators between parts collapse to one, but the last part's own trailing separator
    // is kept.
    EXPECT_EQ(joinPath({"a", "Temp/"}), QString("a/Temp/"));
    EXPECT_EQ(joinPath({"/"}), QString("/"));
    EXPECT_EQ(joinPath({}), QString());
}

TEST(Folders, Separators) {
    EXPECT_EQ(fromWindowsPath("Velmora\\Oravix\\Temp\\"), QString("Velmora/Oravix/Temp/"));
    const struct {
        const char* path;
        const char* with;
        const char* without;
    } cases[] = {{"", "", ""},        {"/", "/", "/"},      {"//", "/", "/"},
                 {"/a", "/a/", "/a"}, {"/a/", "/a/", "/a"}, {"a//", "a/", "a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(withTrailingSeparator(c.path), QString(c.with)) << c.path;
        EXPECT_EQ(withoutTrailingSeparator(c.path), QString(c.without)) << c.path;
    }
}

TEST(Folders, Existence) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = joinPath({dir.path(), "f.txt"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(folderExists(dir.path()));
    // A trailing separator does not stop a folder being found, while a folder is not a file and a
    // file is not a folder.
    EXPECT_TRUE(folderExists(withTrailingSeparator(dir.path())));
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_TRUE(fileExists(file));
    EXPECT_FALSE(folderExists(file));
    EXPECT_FALSE(fileExists(joinPath({dir.path(), "missing"})));
    EXPECT_FALSE(folderExists(""));
    EXPECT_FALSE(fileExists(""));
}

} // namespace
