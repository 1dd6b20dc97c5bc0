/*
 * Checks how the data folders are resolved from the current-user settings store, the documents
 * folder and the install folder. DataFoldersTest builds a temporary root with a documents folder
 * and an install path, and points the settings and documents variables at it. resolve() runs
 * ResolveDataFolders on those paths, while store and stored write and read raw values under
 * kSettingsKey, so tests can seed bad values and see what was written back. Separate tests cover
 * the maker folder, the design folder and the usability rule for a single value.
 */
#include "common/datafolders.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "testsupport/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScopedEnv;

namespace {

class DataFoldersTest : public ::testing::Test {
protected:
    // Members are built in declaration order: root_, then docs_ from it, then both environments.
    // So the variables point into root_ before any resolve, and the constructor makes the
    // documents and install folders beforehand.
    DataFoldersTest()
        : docs_(root_.filePath("Documents")),
          settings_("ORAVIX_SETTINGS_DIR", QFile::encodeName(root_.filePath("cfg"))),
          documents_("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs_)) {
        QDir().mkpath(docs_);
        QDir().mkpath(install());
    }

    // Its parent, "opt/velmora/", is the MakerDir the first test expects.
    QString install() const { return root_.filePath("opt/velmora/oravix"); }
    // The same install path is passed as both the second and the third argument.
    common::DataFolders resolve() const { return common::ResolveDataFolders(docs_, install(), install()); }

    // Writes the value unchanged, so a test can store text that the resolver must normalise or
    // reject.
    void store(const QString& name, const QString& value) {
        platform::Registry r(platform::Hive::kCurrentUser);
        ASSERT_TRUE(r.openKey(common::kSettingsKey, true));
        ASSERT_TRUE(r.writeString(name, value));
    }
    // Opens without creating, so a missing key gives nullopt, and the test sees only what resolve
    // itself wrote.
    std::optional<QString> stored(const QString& name) const {
        platform::Registry r(platform::Hive::kCurrentUser);
        if (!r.openKey(common::kSettingsKey, false)) return std::nullopt;
        return r.readString(name);
    }

    QTemporaryDir root_;
    QString docs_;
    ScopedEnv settings_;
    ScopedEnv documents_;
};

// With an empty store, every folder defaults below the documents folder: the data folder two
// levels down, Help, Temp, Image and Template inside it, and MakerDir is the install folder's
// parent. All five data values are written back.
TEST_F(DataFoldersTest, FreshStoreGetsEveryDefaultWritten) {
    const common::DataFolders f = resolve();
    const QString data = docs_ + "/Velmora/Oravix/";
    EXPECT_EQ(f.PersonalDir, docs_ + "/");
    EXPECT_EQ(f.CDDir, data);
    EXPECT_EQ(f.CDHelpDir, data + "Help/");
    EXPECT_EQ(f.CDTempDir, data + "Temp/");
    EXPECT_EQ(f.CDImageDir, data + "Image/");
    EXPECT_EQ(f.CDTemplateDir, data + "Template/");
    EXPECT_EQ(f.AppDesignDir, docs_ + "/Velmora/AppData/Design/");
    EXPECT_EQ(f.OldDesignDir, docs_ + "/Velmora/Design/");
    EXPECT_EQ(f.InstallDir, install() + "/");
    EXPECT_EQ(f.MakerDir, root_.filePath("opt/velmora/"));
    EXPECT_EQ(stored("CDDir"), data);
    EXPECT_EQ(stored("CDHelpDir"), data + "Help/");
    EXPECT_EQ(stored("CDTempDir"), data + "Temp/");
    EXPECT_EQ(stored("CDImageDir"), data + "Image/");
    EXPECT_EQ(stored("CDTemplateDir"), data + "Template/");
    // Resolving does not make folders; the set-up does.
    EXPECT_FALSE(platform::folderExists(data));
}

// "data//" is read as "data/" and "./tmp/../temp" as "temp/", yet the store keeps the raw text.
// CDHelpDir, which is not set, still defaults below the documents folder and does not follow the
// moved CDDir.
TEST_F(DataFoldersTest, UsableValuesAreReadAndNormalisedButNotRewritten) {
    const QString moved = root_.filePath("elsewhere/data");
    store("CDDir", moved + "//");
    store("CDTempDir", root_.filePath("elsewhere/./tmp/../temp"));
    const common::DataFolders f = resolve();
    EXPECT_EQ(f.CDDir, moved + "/");
    EXPECT_EQ(f.CDTempDir, root_.filePath("elsewhere/temp/"));
    EXPECT_EQ(stored("CDDir"), moved + "//");
    EXPECT_EQ(stored("CDTempDir"), root_.filePath("elsewhere/./tmp/../temp"));
    EXPECT_EQ(f.CDHelpDir, docs_ + "/Velmora/Oravix/Help/");
}

// For each value in this table, stored as CDTempDir, both the result and the stored value must
// become the default Temp folder. The cases are relative paths, a drive path (relative on this
// system), root, home in any spelling, the documents folder itself and an existing file.
TEST_F(DataFoldersTest, UnusableValuesAreReplacedByTheDefaultAndRewritten) {
    QFile file(root_.filePath("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString home = QDir::homePath();
    const struct {
        QString value;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"Velmora/Oravix/Temp", "relative"},
        {"C:\\Velmora\\Temp\\", "a Windows path is relative here"},
        {"/", "root"},
        {"//", "root twice"},
        {home, "home"},
        {home + "/", "home with separator"},
        {home + "/x/..", "home in other words"},
        {docs_, "documents"},
        {docs_ + "/", "documents with separator"},
        {root_.filePath("a-file"), "an existing file"},
    };
    for (const auto& c : cases) {
        store("CDTempDir", c.value);
        const common::DataFolders f = resolve();
        const QString expected = docs_ + "/Velmora/Oravix/Temp/";
        EXPECT_EQ(f.CDTempDir, expected) << c.why;
        EXPECT_EQ(stored("CDTempDir"), expected) << c.why;
    }
}

// An integer counts as no value: the default is returned and stored back as a string.
TEST_F(DataFoldersTest, AValueOfAnotherKindCountsAsMissing) {
    platform::Registry r(platform::Hive::kCurrentUser);
    ASSERT_TRUE(r.openKey(common::kSettingsKey, true));
    ASSERT_TRUE(r.writeInteger("CDImageDir", 7));
    const common::DataFolders f = resolve();
    EXPECT_EQ(f.CDImageDir, docs_ + "/Velmora/Oravix/Image/");
    EXPECT_EQ(stored("CDImageDir"), docs_ + "/Velmora/Oravix/Image/");
}

TEST_F(DataFoldersTest, TheTempFolderMayNotBeTheDataFolder) {
    // Every close empties the Temp folder: it would take the catalogue and the ini files with it.
    const QString data = root_.filePath("data");
    store("CDDir", data);
    // "data/" normalises to the same folder as CDDir, so the clash is found even though the stored
    // texts differ.
    store("CDTempDir", data + "/");
    const common::DataFolders f = resolve();
    EXPECT_EQ(f.CDDir, data + "/");
    EXPECT_EQ(f.CDTempDir, docs_ + "/Velmora/Oravix/Temp/");
}

// Pointing the settings folder below a plain file means no store can be made. Resolving still
// returns the defaults instead of failing. This inner ScopedEnv overrides the fixture's variable
// for this test only.
TEST_F(DataFoldersTest, WithoutAStoreTheDefaultsAreUsed) {
    QFile blocker(root_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedEnv unwritable("ORAVIX_SETTINGS_DIR", QFile::encodeName(root_.filePath("blocker/cfg")));
    const common::DataFolders f = resolve();
    EXPECT_EQ(f.CDDir, docs_ + "/Velmora/Oravix/");
    EXPECT_EQ(f.CDTempDir, docs_ + "/Velmora/Oravix/Temp/");
}

// The last folder is dropped and a trailing '/' kept: "/opt/velmora/oravix" and
// "/opt/velmora/oravix/" give the same result, while "/oravix/", "/" and "" all give "/".
TEST(MakerDir, IsTheParentOfTheInstallFolder) {
    const struct {
        const char* base;
        const char* maker;
    } cases[] = {
        {"/opt/velmora/oravix/", "/opt/velmora/"},
        {"/opt/v/o/", "/opt/v/"},
        {"/opt/velmora/oravix", "/opt/velmora/"},
        {"/oravix/", "/"},
        {"/ab/", "/"},
        {"/", "/"},
        {"", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::MakerDirFor(c.base), c.maker) << c.base;
}

// A value is kept only when it contains "AppData" with exactly that case; every other value, the
// empty one included, becomes the default relative design path.
TEST(DesignFolder, ValuesWithoutAppDataAreReplacedAtStart) {
    const struct {
        const char* value;
        const char* atStart;
    } cases[] = {
        {"My Documents/Velmora/AppData/Design", "My Documents/Velmora/AppData/Design"},
        {"D:\\Designs", "My Documents/Velmora/AppData/Design"},
        {"/home/u/appdata/x", "My Documents/Velmora/AppData/Design"}, // the test is case-sensitive
        {"/srv/AppData/x", "/srv/AppData/x"},
        {"", "My Documents/Velmora/AppData/Design"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::DesignPathAtStart(c.value), c.atStart) << c.value;
}

// A leading "My Documents" with either separator is mapped onto personal, absolute paths are kept,
// and a '/' is added. The folder is created in every case. Relative values, root and a path below
// a file fall back, and DefaultDesignPath is reset with them.
TEST(DesignFolder, ResolvesCreatesOrFallsBack) {
    QTemporaryDir root;
    const QString personal = root.filePath("Docs/");
    QFile file(root.filePath("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fallback = root.filePath("Docs/Velmora/AppData/Design/");
    const struct {
        QString value;
        QString path; // DefaultDesignPath afterwards
        QString dir;
    } cases[] = {
        {"My Documents/Velmora/AppData/Design2", "My Documents/Velmora/AppData/Design2",
         root.filePath("Docs/Velmora/AppData/Design2/")},
        {"My Documents\\Velmora\\AppData\\Design3", "My Documents\\Velmora\\AppData\\Design3",
         root.filePath("Docs/Velmora/AppData/Design3/")},
        {root.filePath("own/AppData/x"), root.filePath("own/AppData/x"), root.filePath("own/AppData/x/")},
        {root.filePath("own/AppData/y/"), root.filePath("own/AppData/y/"), root.filePath("own/AppData/y/")},
        // A relative folder would land in the working folder.
        {"AppData/Design", "My Documents/Velmora/AppData/Design", fallback},
        {"내 문서\\Velmora\\Design", "My Documents/Velmora/AppData/Design", fallback},
        {"/", "My Documents/Velmora/AppData/Design", fallback},
        {root.filePath("a-file/AppData"), "My Documents/Velmora/AppData/Design", fallback},
    };
    for (const auto& c : cases) {
        const common::DesignFolder f = common::ResolveDesignFolder(c.value, personal);
        EXPECT_EQ(f.DefaultDesignPath, c.path) << c.value.toStdString();
        EXPECT_EQ(f.DesignDir, c.dir) << c.value.toStdString();
        EXPECT_TRUE(platform::folderExists(f.DesignDir)) << c.value.toStdString();
    }
}

// Absolute paths are usable even before they exist. "Docs/Velmora/../.." is the temporary root,
// not the documents folder, so it is usable, while the documents folder itself in any spelling,
// relative paths, empty, root and home are not.
TEST(DataFolderValues, UsableTable) {
    QTemporaryDir root;
    const QString docs = root.filePath("Docs");
    const struct {
        QString value;
        bool usable;
    } cases[] = {
        {root.filePath("Docs/Velmora/Oravix/"), true},
        {root.filePath("Docs/Velmora/Oravix"), true},
        {root.filePath("not/there/yet"), true},
        {root.filePath("Docs/Velmora/.."), false}, // the documents folder in other words
        {root.filePath("Docs/"), false},
        {root.filePath("Docs/Velmora/../.."), true},
        {"relative", false},
        {"./x", false},
        {"", false},
        {"/", false},
        {QDir::homePath(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::IsUsableDataFolder(c.value, docs), c.usable) << c.value.toStdString();
}

} // namespace
