#include "platform/movefile.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::ReadTestFile;
using testsupport::WriteTestFile;

namespace {

dev_t deviceOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(0);
}

// What stands under the target name stays as it was, whatever it is; the file moved keeps its bytes
// and its execute bit.
void checkMoves(const QString& from, const QString& into) {
    const QString source = QDir(from).filePath("new.bin");
    const auto fresh = [&] {
        ASSERT_TRUE(WriteTestFile(source, "the new bytes"));
        QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    fresh();
    ASSERT_TRUE(WriteTestFile(QDir(into).filePath("00_002.$$$"), "the holder's label"));
    QString why;
    EXPECT_FALSE(platform::moveFileNoReplace(source, QDir(into).filePath("00_002.$$$"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(ReadTestFile(QDir(into).filePath("00_002.$$$")), "the holder's label");
    EXPECT_EQ(ReadTestFile(source), "the new bytes");

    // A link that leads nowhere is a name taken all the same.
    ASSERT_TRUE(QFile::link(QDir(into).filePath("nowhere"), QDir(into).filePath(".oravix-owner.lock")));
    EXPECT_FALSE(platform::moveFileNoReplace(source, QDir(into).filePath(".oravix-owner.lock")));
    EXPECT_EQ(QFileInfo(QDir(into).filePath(".oravix-owner.lock")).symLinkTarget(),
              QDir(into).filePath("nowhere"));

    const QString target = QDir(into).filePath("a.ini");
    EXPECT_TRUE(platform::moveFileNoReplace(source, target, &why)) << why.toStdString();
    EXPECT_EQ(ReadTestFile(target), "the new bytes");
    EXPECT_TRUE(QFileInfo(target).isExecutable());
    EXPECT_FALSE(QFile::exists(source));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(into).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{".oravix-owner.lock", "00_002.$$$", "a.ini"}));
}

TEST(MoveFileNoReplace, NeverTakesTheNameOfWhatIsThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath("stage"));
    QDir().mkpath(dir.filePath("Temp"));
    checkMoves(dir.filePath("stage"), dir.filePath("Temp"));
}

// The copy taken across file systems obeys the same rule.
TEST(MoveFileNoReplace, AcrossFileSystems) {
    QTemporaryDir here;
    QTemporaryDir there(QStringLiteral("/dev/shm/oravix-move-XXXXXX"));
    if (!here.isValid() || !there.isValid() || deviceOf(here.path()) == deviceOf(there.path()))
        GTEST_SKIP() << "no second file system beside the temporary folder";
    checkMoves(here.path(), there.path());
}

} // namespace
