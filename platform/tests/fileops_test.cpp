/*
 * Exercises copyFiles, deleteFiles, isProtectedPath and isSameFile against real files under a
 * fresh temporary folder owned by the FileOpsTest fixture. Each test lays out files with write,
 * runs one operation on absolute paths made by at, then checks contents with read and folder
 * listings with names. Two tests change process-wide state (HOME, XDG_DATA_HOME, the current
 * folder) through ScopedEnv or QDir::setCurrent, and restore it before they end.
 */
#include "platform/fileops.h"
#include "platform/folders.h"
#include "testsupport/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;
using testsupport::ScopedEnv;

namespace {

// Each test gets its own QTemporaryDir, so tests never see one another's files and everything is
// removed when the fixture is destroyed.
class FileOpsTest : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return joinPath({dir.path(), relative}); }
    void write(const QString& relative, const QByteArray& content) const {
        // Parent folders are made first, so a test can write "Install/Help/sub/b.txt" in one call;
        // the ASSERTs below end only this helper on failure, not the calling test.
        QDir().mkpath(QFileInfo(at(relative)).absolutePath());
        QFile f(at(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    QByteArray read(const QString& relative) const {
        QFile f(at(relative));
        // A missing or unreadable file reads as "<missing>", so it compares unequal to any content
        // a test expects.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden entries are included and the list is sorted by name, so expected lists are written in
    // that order: "$.$$$" comes before the long "nnn…" name because '$' sorts before 'n'.
    QStringList names(const QString& relative) const {
        return QDir(at(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(FileOpsTest, FileOntoFileAndIntoFolder) {
    write("src/$.$$$", "marker");
    EXPECT_TRUE(copyFiles(at("src/$.$$$"), at("new/deep/copy.$$$"), false)); // missing folders are made
    EXPECT_EQ(read("new/deep/copy.$$$"), "marker");

    write("old.ini", "old content that is longer");
    EXPECT_TRUE(copyFiles(at("src/$.$$$"), at("old.ini"), false)); // replaced
    EXPECT_EQ(read("old.ini"), "marker");

    QDir().mkpath(at("Temp"));
    EXPECT_TRUE(copyFiles(at("src/$.$$$"), at("Temp"), false));
    EXPECT_EQ(read("Temp/$.$$$"), "marker");
    EXPECT_TRUE(copyFiles(at("src/$.$$$"), at("Made/"), false)); // a trailing separator names a folder
    EXPECT_EQ(read("Made/$.$$$"), "marker");

    // 250 letters plus ".txt" make a 254-character name; copying it twice also covers replacing an
    // existing file of that length.
    const QString longName = QString(250, u'n') + ".txt"; // at the file-name length limit
    EXPECT_TRUE(copyFiles(at("src/$.$$$"), at("Temp/" + longName), false));
    EXPECT_TRUE(copyFiles(at("src/$.$$$"), at("Temp/" + longName), false));
    EXPECT_EQ(read("Temp/" + longName), "marker");
    EXPECT_EQ(names("Temp"), (QStringList{"$.$$$", longName})); // no temporary files are left behind

    // A copy onto itself fails and leaves the source's content as it was.
    EXPECT_FALSE(copyFiles(at("src/$.$$$"), at("src/$.$$$"), false)); // onto itself
    EXPECT_EQ(read("src/$.$$$"), "marker");
}

TEST_F(FileOpsTest, ReadOnlyTargetIsReplacedAndTimesKept) {
    write("a.exe", "new program");
    write("t/a.exe", "old");
    // The target is read-only and the source is given the execute bit, so the checks below show
    // the copy replaces a read-only file and takes the source's permissions and modification time.
    QFile::setPermissions(at("t/a.exe"), QFile::ReadOwner);
    QFile::setPermissions(at("a.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(copyFiles(at("a.exe"), at("t/a.exe"), false));
    EXPECT_EQ(read("t/a.exe"), "new program");
    EXPECT_TRUE(QFileInfo(at("t/a.exe")).isExecutable());
    EXPECT_EQ(QFileInfo(at("t/a.exe")).lastModified(), QFileInfo(at("a.exe")).lastModified());
}

TEST_F(FileOpsTest, FolderOntoMissingAndExistingFolderMerges) {
    write("Install/Help/a.txt", "a1");
    write("Install/Help/sub/b.txt", "b1");
    write("Install/Help/.hidden", "h");
    ASSERT_TRUE(copyFiles(at("Install/Help"), at("Data/Help"), false));
    EXPECT_EQ(read("Data/Help/a.txt"), "a1");
    EXPECT_EQ(read("Data/Help/sub/b.txt"), "b1");
    EXPECT_EQ(read("Data/Help/.hidden"), "h");

    write("Install/Help/a.txt", "a2");
    write("Data/Help/mine.txt", "kept");
    write("Data/Help/sub/c.txt", "kept too");
    ASSERT_TRUE(copyFiles(at("Install/Help/"), at("Data/Help/"), false));
    EXPECT_EQ(read("Data/Help/a.txt"), "a2");
    EXPECT_EQ(read("Data/Help/mine.txt"), "kept");
    EXPECT_EQ(read("Data/Help/sub/c.txt"), "kept too");
    EXPECT_EQ(names("Data/Help"), (QStringList{".hidden", "a.txt", "mine.txt", "sub"}));

    // With renaming, the folder copy gets a name of its own instead of merging.
    ASSERT_TRUE(copyFiles(at("Install/Help"), at("Data/Help"), true));
    // The destination folder exists, so the copy goes to "Help - 복사본"; mine.txt being absent there
    // shows no merge took place.
    EXPECT_EQ(read("Data/Help - 복사본/sub/b.txt"), "b1");
    EXPECT_EQ(read("Data/Help - 복사본/mine.txt"), "<missing>");
}

TEST_F(FileOpsTest, FolderIntoItselfIsRefused) {
    write("A/x.txt", "x");
    EXPECT_FALSE(copyFiles(at("A"), at("A/B"), false));
    EXPECT_FALSE(copyFiles(at("A"), at("A"), false));
    // A nested A/B/B would be the first thing a recursive copy into itself makes; its absence
    // shows the refusal happens before anything is written.
    EXPECT_FALSE(QFileInfo::exists(at("A/B/B")));
    write("F/x.txt", "x");
    // F/loop points back at F, so following it while copying would recurse without end.
    ASSERT_TRUE(QFile::link(at("F"), at("F/loop")));
    ASSERT_TRUE(copyFiles(at("F"), at("G"), false)); // the link is copied as a link, not followed
    EXPECT_TRUE(QFileInfo(at("G/loop")).isSymLink());
    EXPECT_EQ(read("G/x.txt"), "x");
}

TEST_F(FileOpsTest, WildcardCopiesEveryMatch) {
    write("src/CDCode.ini", "1");
    write("src/Oravix_Env.INI", "2");
    write("src/readme", "no dot");
    write("src/pic.png", "3");
    write("src/sub/inner.txt", "4");
    ASSERT_TRUE(copyFiles(at("src/*.ini"), at("ini"), false));
    // "*.ini" takes the ".INI" file too; below, "*.*" also matches "readme", which has no dot, and
    // copies the folder sub with its contents.
    EXPECT_EQ(names("ini"), (QStringList{"CDCode.ini", "Oravix_Env.INI"})); // case as the shell ignores it

    ASSERT_TRUE(copyFiles(at("src/*.*"), at("all"), false));
    EXPECT_EQ(names("all"), (QStringList{"CDCode.ini", "Oravix_Env.INI", "pic.png", "readme", "sub"}));
    EXPECT_EQ(read("all/sub/inner.txt"), "4");

    ASSERT_TRUE(copyFiles(at("src/?ic.*"), at("q"), false));
    EXPECT_EQ(names("q"), QStringList{"pic.png"});

    // A pattern with no match fails and does not create the destination folder.
    EXPECT_FALSE(copyFiles(at("src/*.bmp"), at("none"), false));
    EXPECT_FALSE(QFileInfo::exists(at("none")));
}

TEST_F(FileOpsTest, WildcardWithAndWithoutRename) {
    write("src/a.txt", "new");
    write("src/noext", "new");
    write("dst/a.txt", "old");
    write("dst/noext", "old");
    ASSERT_TRUE(copyFiles(at("src/*.*"), at("dst"), true));
    EXPECT_EQ(read("dst/a.txt"), "old");
    // The suffix goes before the extension ("a.txt" to "a - 복사본.txt"), at the end for a name
    // without one, and a second clash adds " (2)".
    EXPECT_EQ(read("dst/a - 복사본.txt"), "new");
    EXPECT_EQ(read("dst/noext - 복사본"), "new");
    ASSERT_TRUE(copyFiles(at("src/a.txt"), at("dst/a.txt"), true));
    EXPECT_EQ(read("dst/a - 복사본 (2).txt"), "new");

    // Without renaming, existing files are overwritten, and the renamed copies from before stay,
    // giving five names.
    ASSERT_TRUE(copyFiles(at("src/*.*"), at("dst"), false));
    EXPECT_EQ(read("dst/a.txt"), "new");
    EXPECT_EQ(names("dst"),
              (QStringList{"a - 복사본 (2).txt", "a - 복사본.txt", "a.txt", "noext", "noext - 복사본"}));
}

TEST_F(FileOpsTest, MissingSourcesFail) {
    EXPECT_FALSE(copyFiles(at("missing.txt"), at("t.txt"), false));
    EXPECT_FALSE(copyFiles(at("missing/*.*"), at("t"), false));
    EXPECT_FALSE(copyFiles("", at("t"), false));
    write("a.txt", "a");
    EXPECT_FALSE(copyFiles(at("a.txt"), "", false));
    QDir().mkpath(at("folder"));
    write("file", "f");
    // A folder is never copied onto a file; the file stays as it was and the earlier failed copies
    // never made "t".
    EXPECT_FALSE(copyFiles(at("folder"), at("file"), false)); // a folder cannot go onto a file
    EXPECT_EQ(read("file"), "f");
    EXPECT_FALSE(QFileInfo::exists(at("t")));
}

TEST_F(FileOpsTest, DeleteFilesFoldersAndPatterns) {
    write("Old/Design/a.dgo", "a");
    write("Temp/00_001.$$$", "1");
    write("Temp/00_002.$$$", "2");
    write("Temp/keep.ini", "k");
    write("single.txt", "s");

    // The trailing separator still names the folder itself, which is removed whole, not just
    // emptied.
    EXPECT_TRUE(deleteFiles(at("Old/"), false)); // the folder itself, with a trailing separator
    EXPECT_FALSE(QFileInfo::exists(at("Old")));
    EXPECT_TRUE(deleteFiles(at("Temp/00_*.$$$"), false));
    EXPECT_EQ(names("Temp"), QStringList{"keep.ini"});
    EXPECT_TRUE(deleteFiles(at("single.txt"), false));
    EXPECT_FALSE(QFileInfo::exists(at("single.txt")));

    // Deleting something already gone, or a pattern that matches nothing, returns false.
    EXPECT_FALSE(deleteFiles(at("single.txt"), false));
    EXPECT_FALSE(deleteFiles(at("Temp/*.bmp"), false));
    EXPECT_EQ(names("Temp"), QStringList{"keep.ini"});

    write("target/t.txt", "t");
    ASSERT_TRUE(QFile::link(at("target"), at("link")));
    EXPECT_TRUE(deleteFiles(at("link"), false)); // the link goes, not what it points at
    EXPECT_EQ(read("target/t.txt"), "t");
}

TEST_F(FileOpsTest, ProtectedPathsAreRefusedAndUntouched) {
    write("home/u/important.txt", "i");
    write("home/u/sub/x", "x");
    ASSERT_TRUE(QFile::link(at("home/u"), at("homelink")));
    // HOME is pointed into the temporary folder so that its own home, parents and spellings can be
    // tried without touching the real one.
    ScopedEnv home("HOME", at("home/u").toLocal8Bit());
    ASSERT_EQ(QDir::homePath(), at("home/u"));

    // Refused are the root, the home folder in several spellings (trailing separator, "..", a link
    // to it), folders above it, and wildcards that would empty home or a parent of it.
    const QString refused[] = {"",
                               "/",
                               "//",
                               at("home/u"),
                               at("home/u/"),
                               at("home/u/sub/.."),
                               at("homelink"),
                               at("home"),
                               dir.path(),
                               at("home/u/*"),
                               at("home/*.*")};
    for (const QString& path : refused) {
        // Wildcard paths are not themselves expected to be protected paths; only deleting them
        // must fail.
        EXPECT_TRUE(isProtectedPath(withoutTrailingSeparator(path)) || path.contains('*'))
            << path.toStdString();
        EXPECT_FALSE(deleteFiles(path, false)) << path.toStdString();
    }
    EXPECT_EQ(read("home/u/important.txt"), "i");

    // Relative forms resolve against the current folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(at("home/u/sub")));
    // From home/u/sub, ".." is the home folder, while "." is sub and not protected.
    EXPECT_TRUE(isProtectedPath(".."));
    EXPECT_FALSE(deleteFiles("..", false));
    EXPECT_FALSE(deleteFiles("../", false));
    EXPECT_FALSE(isProtectedPath("."));
    ASSERT_TRUE(QDir::setCurrent(at("home/u")));
    EXPECT_TRUE(isProtectedPath("."));
    EXPECT_FALSE(deleteFiles("*.*", false));
    EXPECT_FALSE(deleteFiles("./", false));
    QDir::setCurrent(before);
    EXPECT_EQ(read("home/u/important.txt"), "i");
    EXPECT_EQ(read("home/u/sub/x"), "x");

    // A folder inside home is not protected and deleting it works.
    EXPECT_FALSE(isProtectedPath(at("home/u/sub")));
    EXPECT_TRUE(deleteFiles(at("home/u/sub"), false));
}

TEST_F(FileOpsTest, DeleteToTrash) {
    // The trash lives under XDG_DATA_HOME/Trash, so pointing it here keeps trashed files inside
    // the temporary folder.
    ScopedEnv data("XDG_DATA_HOME", at("xdg-data").toLocal8Bit());
    QDir().mkpath(at("xdg-data"));
    if (QStorageInfo(dir.path()) != QStorageInfo(QDir::home()))
        GTEST_SKIP() << "the temporary folder is on another volume than the home folder's trash";
    write("Trashed/a.txt", "a");
    write("b.txt", "b");
    EXPECT_TRUE(deleteFiles(at("Trashed"), true));
    EXPECT_TRUE(deleteFiles(at("b.txt"), true));
    EXPECT_FALSE(QFileInfo::exists(at("Trashed")));
    EXPECT_FALSE(QFileInfo::exists(at("b.txt")));
    // Trashed items keep their names under Trash/files, folders with their contents.
    EXPECT_EQ(read("xdg-data/Trash/files/Trashed/a.txt"), "a");
    EXPECT_EQ(read("xdg-data/Trash/files/b.txt"), "b");
    // Trashing a file that is already gone fails.
    EXPECT_FALSE(deleteFiles(at("b.txt"), true));
}

} // namespace

namespace {

// Sameness goes by identity, not content or spelling: symbolic links, a linked folder, "." and
// ".." spellings and a hard link all name one file, while a file with equal bytes does not.
TEST_F(FileOpsTest, SameFileByIdentityThroughLinksAndSpellings) {
    write("d/design.dgo", "one");
    write("d/other.dgo", "one"); // same bytes, another file
    ASSERT_TRUE(QFile::link(at("d/design.dgo"), at("link.dgo")));
    ASSERT_TRUE(QFile::link(at("d"), at("dirlink")));
    // QFile::link makes symbolic links, so a hard link needs the POSIX call.
    ASSERT_EQ(::link(QFile::encodeName(at("d/design.dgo")).constData(),
                     QFile::encodeName(at("hard.dgo")).constData()),
              0);
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"d/design.dgo", "link.dgo", true},
        {"d/design.dgo", "dirlink/design.dgo", true},
        {"d/design.dgo", "d/../d/./design.dgo", true},
        {"d/design.dgo", "hard.dgo", true},
        {"d/design.dgo", "d/other.dgo", false},
        {"link.dgo", "d/other.dgo", false},
        {"d/missing.dgo", "d/./missing.dgo", true},
        {"d/missing.dgo", "d/design.dgo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSameFile(at(c.a), at(c.b)), c.same) << c.a << " / " << c.b;
    // An empty path is never the same as any file.
    EXPECT_FALSE(isSameFile(QString(), at("d/design.dgo")));
}

} // namespace
