/*
 * Checks the shared helpers from common.h in a test-made environment: OS version sets, the base
 * directory read from the registry, shell folders, file versions, file name parts, length-prefixed
 * stream strings, and wildcard copy and delete. Each fixture uses ScopedEnv to point
 * ORAVIX_SETTINGS_DIR, ORAVIX_DOCUMENTS_DIR or HOME at a temporary folder, so every test starts
 * from an empty store and cannot reach real folders. The helpers in the anonymous namespace write,
 * read and list the files that the copy and delete tests compare.
 */
#include "common/common.h"
#include "platform/fileops.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/versioninfo.h"
#include "testsupport/scopedenv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScopedEnv;

namespace {

// The parent folders are made first, so a path in a folder that does not exist yet can be written,
// such as src/a.ini in ShellFilesTest::SetUp. A failing ASSERT here ends only this helper, and the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, so a missing file compares like empty
// contents instead of stopping the test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only plain files are listed, sorted by name, so the result can be compared with a fixed
// QStringList.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Each case holds the platform id, major and minor version that a version call reports, and the
// set that OSVersionSetFor must give. Platform ids outside 1 and 2 (0 and 3 here) give the empty
// set 0. The text after << names the case that failed.
TEST(OSVersionSet, FromWhatTheVersionCallReported) {
    struct Case {
        int platformId, major, minor;
        TOSVersionSet expected;
    };
    const Case cases[] = {
        {1, 4, 0, 3},   {1, 4, 10, 5},  {1, 4, 90, 9},  {1, 4, 3, 1},   {1, 3, 0, 1},  {2, 3, 51, 48},
        {2, 4, 0, 48},  {2, 5, 0, 80},  {2, 5, 1, 144}, {2, 5, 2, 272}, {2, 5, 3, 16}, {2, 6, 0, 528},
        {2, 6, 1, 528}, {2, 6, 3, 528}, {2, 7, 0, 16},  {2, 10, 0, 16}, {0, 6, 0, 0},  {3, 6, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::OSVersionSetFor(c.platformId, c.major, c.minor), c.expected)
            << c.platformId << " " << c.major << "." << c.minor;
}

// platform::setWindowsVersion replaces what the system reports, and nullopt restores the real
// report, so the last check asks only for the NT6 bit. The same 2, 6, 1 that the table maps to 528
// gives 0 here when the fourth field is false.
TEST(OSVersionSet, OfThisSystem) {
    EXPECT_EQ(GetOSVersionSet(), osWinNT | osWinNT6);
    platform::setWindowsVersion(platform::WindowsVersion{2, 5, 1, true});
    EXPECT_EQ(GetOSVersionSet(), osWinNT | osWinXP);
    platform::setWindowsVersion(platform::WindowsVersion{2, 6, 1, false});
    EXPECT_EQ(GetOSVersionSet(), 0);
    platform::setWindowsVersion(std::nullopt);
    EXPECT_EQ(GetOSVersionSet() & osWinNT6, osWinNT6);
}

// settings_ is declared before env_ and is therefore built first, so settings_.path() is valid
// when env_ is built. env_ is destroyed first, which restores the variable before the temporary
// folders go away.
class BaseDirectoryTest : public ::testing::Test {
protected:
    BaseDirectoryTest() : env_("ORAVIX_SETTINGS_DIR", QFile::encodeName(settings_.path())) {}

    // Opens the key with its second argument true, which creates the key when it is missing, then
    // writes the value as a string under BaseDirectory.
    void setValue(const QString& value) {
        platform::Registry registry(platform::Hive::kLocalMachine);
        ASSERT_TRUE(registry.openKey(key, true));
        ASSERT_TRUE(registry.writeString("BaseDirectory", value));
    }

    const QString key = QStringLiteral("\\Software\\Velmora\\Ora Vix");
    // Ends in '/' because GetBaseDirectory returns folders with exactly one trailing separator.
    const QString exeFolder = platform::executableFolder() + "/";
    QTemporaryDir settings_;
    QTemporaryDir install_;
    ScopedEnv env_;
};

// The stored path gives the same result with or without a trailing '/': one separator, never two.
TEST_F(BaseDirectoryTest, AnExistingFolderGetsOneTrailingSeparator) {
    setValue(install_.path());
    EXPECT_EQ(GetBaseDirectory(), install_.path() + "/");
    setValue(install_.path() + "/");
    EXPECT_EQ(GetBaseDirectory(), install_.path() + "/");
}

// With nothing stored, the lookup gives the program's folder and still leaves the key created. An
// empty value, a folder that does not exist and a path to a file all fall back the same way.
TEST_F(BaseDirectoryTest, FallsBackToTheProgramsFolder) {
    EXPECT_EQ(GetBaseDirectory(), exeFolder);
    EXPECT_TRUE(platform::Registry(platform::Hive::kLocalMachine).keyExists(key)); // opened with create
    setValue("");
    EXPECT_EQ(GetBaseDirectory(), exeFolder);
    setValue(install_.path() + "/없는 폴더");
    EXPECT_EQ(GetBaseDirectory(), exeFolder);
    writeFile(install_.path() + "/file", "x");
    setValue(install_.path() + "/file");
    EXPECT_EQ(GetBaseDirectory(), exeFolder);
}

// An integer and a binary value under BaseDirectory both count as absent, even when the binary
// bytes spell an existing folder.
TEST_F(BaseDirectoryTest, AValueOfAnotherTypeFallsBackInsteadOfFailing) {
    platform::Registry registry(platform::Hive::kLocalMachine);
    ASSERT_TRUE(registry.openKey(key, true));
    ASSERT_TRUE(registry.writeInteger("BaseDirectory", 7));
    EXPECT_EQ(GetBaseDirectory(), exeFolder);
    ASSERT_TRUE(registry.writeBinary("BaseDirectory", QFile::encodeName(install_.path())));
    EXPECT_EQ(GetBaseDirectory(), exeFolder);
}

// "Personal" follows ORAVIX_DOCUMENTS_DIR. An unknown folder name gives an empty string, not an
// error.
TEST(ShellFolder, PersonalIsTheDocumentsFolder) {
    QTemporaryDir docs;
    ScopedEnv env("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs.path()));
    EXPECT_EQ(GetShellFolder("Personal"), docs.path());
    EXPECT_EQ(GetShellFolder("No Such Folder"), QString());
}

TEST(FileVersion, OfOurOwnProgram) {
    EXPECT_EQ(GetFileVersionString(platform::executablePath()), platform::programFileVersion());
    EXPECT_NE(platform::programFileVersion(), "unknown");
}

// A text file that only contains version-like text, a missing file and a folder all report
// "unknown".
TEST(FileVersion, UnknownForFilesWithoutOne) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/plain.txt", "FileVersion 1.2.3.4\n");
    EXPECT_EQ(GetFileVersionString(dir.path() + "/plain.txt"), "unknown");
    EXPECT_EQ(GetFileVersionString(dir.path() + "/missing.exe"), "unknown");
    EXPECT_EQ(GetFileVersionString(dir.path()), "unknown");
}

// Traced from the table: the extension is at most three characters after the last dot of the last
// part ("x.jpeg" gives "jpe", "a.dgox" gives "dgo"). The title runs up to the first dot
// ("two.dots.dgo" gives "two"). Both '\' and '/' separate parts, and a name without a dot gets an
// empty title too.
TEST(FileNames, ExtensionAndTitle) {
    struct Case {
        QString path, extension, title;
    };
    const Case cases[] = {
        {"/home/u/label.dgo", "dgo", "label"},
        {"label", "", ""},
        {"/a.b/file", "", ""},
        {"/a.b/file.txt", "txt", "file"},
        {"x.jpeg", "jpe", "x"},
        {"a.dgox", "dgo", "a"},
        {"two.dots.dgo", "dgo", "two"},
        {".hidden", "hid", ""},
        {"/data/.hidden.ini", "ini", ""},
        {"trailing.", "", "trailing"},
        {"C:\\Designs\\새 디자인.dgo", "dgo", "새 디자인"},
        {"mixed\\dir.x/name.tar.gz", "gz", "name"},
        {"folder/", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(ExtractFileTitle(c.path), c.title) << c.path.toStdString();
        QString inPlace = c.path;
        GetFileTitle(inPlace);
        EXPECT_EQ(inPlace, c.title) << c.path.toStdString();
    }
}

// Each string is written as a four-byte little-endian byte count followed by its bytes. "" is four
// zero bytes, and "가a" is a count of 3 plus three bytes, 11 bytes in all.
TEST(StreamString, ByteExactRoundTrip) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WriteStreamString(buffer, ""));
    ASSERT_TRUE(WriteStreamString(buffer, QStringLiteral("가a")));
    EXPECT_EQ(buffer.data(), QByteArray("\0\0\0\0\x03\0\0\0\xB0\xA1"
                                        "a",
                                        11));

    buffer.seek(0);
    QString text = "left over";
    EXPECT_TRUE(ReadStreamString(buffer, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(ReadStreamString(buffer, text));
    EXPECT_EQ(text, QStringLiteral("가a"));
    // At the end of the stream the read fails and also clears the text.
    EXPECT_FALSE(ReadStreamString(buffer, text)); // nothing left
    EXPECT_EQ(text, "");
}

// Every stream must be refused: negative counts, a count larger than the bytes that remain, and a
// count shorter than four bytes. The text, which starts as "left over", must come back empty.
TEST(StreamString, BadCountsFailCleanly) {
    const QByteArray streams[] = {
        QByteArray("\xFF\xFF\xFF\xFF", 4), // -1
        QByteArray("\xFF\xFF\xFF\x7F"
                   "abc",
                   7),                     // 2^31 - 1
        QByteArray("\x00\x00\x00\x80", 4), // most negative
        QByteArray("\x05\x00\x00\x00"
                   "abc",
                   7),             // longer than what remains
        QByteArray("\x01\x00", 2), // short count
    };
    for (const auto& bytes : streams) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QString text = "left over";
        EXPECT_FALSE(ReadStreamString(buffer, text)) << bytes.toHex().toStdString();
        EXPECT_TRUE(text.isEmpty());
    }
}

// Writing to a buffer opened read-only must return false.
TEST(StreamString, AFailedWriteIsReported) {
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WriteStreamString(readOnly, "text"));
}

class ShellFilesTest : public ::testing::Test {
protected:
    // The source folder gets two .ini files and one .txt, so the patterns *.ini and *.* select
    // different sets.
    void SetUp() override {
        src = dir.path() + "/src";
        dst = dir.path() + "/dst";
        writeFile(src + "/a.ini", "a");
        writeFile(src + "/b.ini", "b");
        writeFile(src + "/c.txt", "c");
    }
    QTemporaryDir dir;
    QString src, dst;
};

TEST_F(ShellFilesTest, WildcardCopyReplacesOrRenames) {
    writeFile(dst + "/a.ini", "old");
    ASSERT_TRUE(ShellCopyFiles(src + "/*.ini", dst, false));
    EXPECT_EQ(filesIn(dst), QStringList({"a.ini", "b.ini"}));
    EXPECT_EQ(readFile(dst + "/a.ini"), "a");

    writeFile(src + "/a.ini", "new");
    ASSERT_TRUE(ShellCopyFiles(src + "/*.*", dst, true));
    EXPECT_EQ(filesIn(dst).size(), 5); // a.ini and b.ini kept, their copies under new names, c.txt
    EXPECT_EQ(readFile(dst + "/a.ini"), "a");
    EXPECT_EQ(readFile(dst + "/c.txt"), "c");
}

// A pattern that matches nothing and a source that does not exist both return false.
TEST_F(ShellFilesTest, CopyOfNothingFails) {
    EXPECT_FALSE(ShellCopyFiles(src + "/*.png", dst, false));
    EXPECT_FALSE(ShellCopyFiles(dir.path() + "/missing", dst, false));
}

// A trailing separator removes the folder itself, not only what is in it, and leaves its parent.
// The second call, with nothing left to delete, returns false.
TEST_F(ShellFilesTest, DeleteOfAFolderWithTrailingSeparatorDeletesTheFolder) {
    ASSERT_TRUE(ShellDeleteFiles(src + "/", false));
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_TRUE(QFileInfo::exists(dir.path()));
    EXPECT_FALSE(ShellDeleteFiles(src, false)); // nothing left to delete
}

TEST_F(ShellFilesTest, DeleteRefusesEmptyRootAndHome) {
    // A home of its own, so a fault here cannot reach the real one.
    const QString home = dir.path() + "/home";
    writeFile(home + "/keep", "k");
    ScopedEnv env("HOME", QFile::encodeName(home));
    for (const QString& path : {QString(), QString("/"), QString("//"), home, home + "/"}) {
        QString dropped = path;
        // The trailing separator is dropped before the protected-path check, so "//" is checked as
        // "/".
        if (dropped.endsWith('/')) dropped.chop(1);
        ASSERT_TRUE(platform::isProtectedPath(dropped)) << path.toStdString();
        EXPECT_FALSE(ShellDeleteFiles(path, false)) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(home + "/keep"));
}

// The pattern removes only the matching .ini files and leaves c.txt.
TEST_F(ShellFilesTest, DeleteOfAPattern) {
    ASSERT_TRUE(ShellDeleteFiles(src + "/*.ini", false));
    EXPECT_EQ(filesIn(src), QStringList({"c.txt"}));
}
