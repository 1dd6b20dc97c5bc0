// The recent-file lists of two programs sharing one settings store: whichever saves last, each keeps
// the other's files, newest first, within the list's length and without repeats.
#include "app/recentfiles.h"
#include "platform/filefault.h"
#include "platform/registry.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Section name shared by the design-list tests, including the read-only store test further down,
// which can use it because both unnamed namespaces in one file are the same namespace.
const QString kDesigns = QStringLiteral("DesignFiles");

// Each test gets a fresh temporary directory, and the settings-directory variable points at it for
// the test's life, so every test starts from an empty store.
class RecentFiles : public testing::Test {
protected:
    QTemporaryDir root_;
    // Declared after root_ so the directory exists before its path is read here; members are
    // destroyed in reverse order, so the variable is restored before the directory is removed.
    testsupport::ScopedEnv settings_{"ORAVIX_SETTINGS_DIR", root_.path().toLocal8Bit()};

    // Reads back what a fresh list sees after Load, which is what the last Save left; it uses
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    static QStringList Stored(const QString& section, int capacity) {
        app::TRecentFiles stored(section, capacity);
        EXPECT_TRUE(stored.Load());
        return stored.Files();
    }
    static void Store(const QString& section, int capacity, const QStringList& newestFirst) {
        app::TRecentFiles list(section, capacity);
        ASSERT_TRUE(list.Load());
        // Add puts its path at the front, so adding from the oldest end leaves the stored list in
        // the given newest-first order.
        for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) list.Add(*it);
        ASSERT_TRUE(list.Save());
    }
};

TEST_F(RecentFiles, TwoProgramsKeepEachOthersFiles) {
    Store(kDesigns, 9, {"/d/old1.dgo", "/d/old2.dgo"});
    app::TRecentFiles first(kDesigns, 9), second(kDesigns, 9);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    first.Add("/d/a.dgo");
    second.Add("/d/b.dgo");
    second.Add("/d/old2.dgo");
    ASSERT_TRUE(first.Save());
    // first saved over an untouched store, so its own addition leads, followed by the two stored
    // files.
    EXPECT_EQ(Stored(kDesigns, 9), (QStringList{"/d/a.dgo", "/d/old1.dgo", "/d/old2.dgo"}));
    ASSERT_TRUE(second.Save());
    // second added b and then old2, giving old2, b, old1 in memory; saving over first's list puts
    // these changes first and keeps a from the store, and second's own list is updated to the
    // merged result.
    const QStringList merged{"/d/old2.dgo", "/d/b.dgo", "/d/a.dgo", "/d/old1.dgo"};
    EXPECT_EQ(Stored(kDesigns, 9), merged);
    EXPECT_EQ(second.Files(), merged);
}

TEST_F(RecentFiles, AProgramThatChangedNothingLeavesTheStoredListAlone) {
    Store(kDesigns, 9, {"/d/x.dgo"});
    app::TRecentFiles idle(kDesigns, 9), busy(kDesigns, 9);
    ASSERT_TRUE(idle.Load());
    ASSERT_TRUE(busy.Load());
    busy.Add("/d/y.dgo");
    busy.Remove("/d/x.dgo");
    ASSERT_TRUE(busy.Save());
    // idle loaded x but changed nothing, so saving it after busy must not bring x back; its
    // in-memory list picks up busy's result instead.
    ASSERT_TRUE(idle.Save());
    EXPECT_EQ(Stored(kDesigns, 9), QStringList{"/d/y.dgo"});
    EXPECT_EQ(idle.Files(), QStringList{"/d/y.dgo"});
}

TEST_F(RecentFiles, AMergedListKeepsItsLengthAndNoRepeats) {
    const QString templates = QStringLiteral("TemplateFiles");
    Store(templates, 5, {"/t/1.dgn", "/t/2.dgn", "/t/3.dgn", "/t/4.dgn", "/t/5.dgn"});
    app::TRecentFiles first(templates, 5), second(templates, 5);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    for (const char* path : {"/t/a.dgn", "/t/3.dgn", "/t/b.dgn"}) first.Add(path);
    for (const char* path : {"/t/c.dgn", "/t/a.dgn"}) second.Add(path);
    // first ends with b, 3, a, 1, 2: a and b are new, and 3 moves to the front rather than being
    // repeated.
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    // second's own additions a and c lead, then the stored b, 3 and 1 follow with a not repeated,
    // and the list is cut at five.
    EXPECT_EQ(Stored(templates, 5),
              (QStringList{"/t/a.dgn", "/t/c.dgn", "/t/b.dgn", "/t/3.dgn", "/t/1.dgn"}));
    // Nothing past the length is left in the store.
    platform::Registry registry(platform::Hive::kCurrentUser);
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Velmora\\Oravix\\TemplateFiles"), false));
    // Counts the values under the section directly, so entries past the fifth, left by an earlier
    // longer list, would show here as extra values.
    EXPECT_EQ(registry.valueNames().size(), 5);
}

TEST_F(RecentFiles, ValuesBesideTheListStay) {
    platform::Registry registry(platform::Hive::kCurrentUser);
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Velmora\\Oravix\\DesignFiles"), true));
    ASSERT_TRUE(registry.writeInteger(QStringLiteral("Count"), 7));
    ASSERT_TRUE(registry.writeString(QStringLiteral("Note"), QStringLiteral("kept")));
    Store(kDesigns, 9, {"/d/a.dgo"});
    EXPECT_EQ(registry.readInteger(QStringLiteral("Count")), 7);
    EXPECT_EQ(registry.readString(QStringLiteral("Note")), QStringLiteral("kept"));
    // The newest entry is stored under the value name "1", and saving leaves Count and Note as
    // they were.
    EXPECT_EQ(registry.readString(QStringLiteral("1")), QStringLiteral("/d/a.dgo"));
}

// A settings file that cannot be read whole keeps the user's list: the list comes up empty for this
// run and saving it writes nothing over the file.
TEST_F(RecentFiles, AnUnreadableStoreIsNeverWrittenOver) {
    Store(kDesigns, 9, {"/d/kept.dgo"});
    const QString path = platform::hiveFilePath(platform::Hive::kCurrentUser);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Each comment line is 1025 bytes; lines are appended until the file passes 64 << 20 bytes,
    // which makes Load fail.
    const QByteArray comment = "; " + QByteArray(1022, 'c') + "\n";
    while (file.size() <= (qint64(64) << 20)) ASSERT_EQ(file.write(comment), comment.size());
    file.close();
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    app::TRecentFiles list(kDesigns, 9);
    EXPECT_FALSE(list.Load());
    EXPECT_TRUE(list.Files().isEmpty());
    list.Add("/d/new.dgo");
    // Load failed, so Save refuses, and the byte-for-byte comparison below checks that nothing was
    // written.
    EXPECT_FALSE(list.Save());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == before);
}

} // namespace

namespace {

// A settings store on a read-only disk: the save fails and says which file and why; what was stored
// stays.
TEST(RecentFilesStore, AReadOnlyStoreSaysWhichFileAndWhy) {
    // A 256 KiB tmpfs with 64 inodes; mounting needs root, so the test is skipped elsewhere.
    const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", disk.Path().toLocal8Bit());
    app::TRecentFiles list(kDesigns, 9);
    ASSERT_TRUE(list.Load());
    list.Add("/d/kept.dgo");
    ASSERT_TRUE(list.Save());
    // The first save succeeded on the writable disk; after the remount the next save must fail,
    // and the error text names the store's file and gives the reason.
    ASSERT_TRUE(disk.RemountReadOnly());
    list.Add("/d/new.dgo");
    QString error;
    EXPECT_FALSE(list.Save(&error));
    EXPECT_EQ(error, platform::CannotWriteFileText(platform::hiveFilePath(platform::Hive::kCurrentUser),
                                                   QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다.")));
    // A fresh list still reads the entry saved before the remount.
    app::TRecentFiles stored(kDesigns, 9);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.Files(), QStringList{"/d/kept.dgo"});
}

} // namespace
