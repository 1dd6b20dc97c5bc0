#include "platform/cp949.h"
#include "setup/ziparchive.h"
#include "testsupport/testfiles.h"
#include "zipfixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ReadTestFile;

namespace {

// Every path below a folder, relative to it.
QStringList treeOf(const QString& folder) {
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        archive = work.filePath(QStringLiteral("a.zip"));
        target = work.filePath(QStringLiteral("deep/Temp"));
        QDir().mkpath(target);
    }
    QTemporaryDir work;
    QString archive, target;
};

TEST_F(ZipTest, MembersLandFlatInTheFolder) {
    ASSERT_TRUE(writeZip(archive, {{"a.txt", "first"},
                                   {"sub/b.txt", "second"},
                                   {"sub/", "", 040755},
                                   {"win\\c.txt", "third"},
                                   {"run", "#!", 0100755},
                                   {platform::toCp949(QStringLiteral("한글.txt")), "korean"}}));
    {
        QFile old(QDir(target).filePath(QStringLiteral("a.txt")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older copy is replaced");
    }
    EXPECT_EQ(setup::ZipFileCount(archive), 5);
    const setup::ZipExtractResult result = setup::ExtractZipFlat(archive, target);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(treeOf(target), (QStringList{"a.txt", "b.txt", "c.txt", "run", QStringLiteral("한글.txt")}));
    EXPECT_EQ(result.files.size(), 5);
    EXPECT_EQ(ReadTestFile(QDir(target).filePath("a.txt")), "first");
    EXPECT_EQ(ReadTestFile(QDir(target).filePath("b.txt")), "second");
    EXPECT_EQ(ReadTestFile(QDir(target).filePath(QStringLiteral("한글.txt"))), "korean");
    EXPECT_TRUE(QFileInfo(QDir(target).filePath("run")).isExecutable());
    EXPECT_FALSE(QFileInfo(QDir(target).filePath("a.txt")).isExecutable());
}

TEST_F(ZipTest, HostileArchivesWriteNothingAnywhere) {
    struct Case {
        const char* why;
        std::vector<ZipMember> members;
    };
    // One entry more than any archive of the server may hold (20,000 once took half a minute).
    std::vector<ZipMember> tooMany;
    for (qint64 i = 0; i <= setup::kMaxZipMembers; ++i) tooMany.push_back({"m" + QByteArray::number(i), "x"});
    const Case cases[] = {
        {"too many members", tooMany},
        {"parent folder", {{"good.txt", "g"}, {"../evil.txt", "e"}}},
        {"parent folder inside", {{"good.txt", "g"}, {"a/../../evil.txt", "e"}}},
        {"backslash parent", {{"good.txt", "g"}, {"..\\evil.txt", "e"}}},
        {"mixed separators", {{"good.txt", "g"}, {"sub\\..\\../evil.txt", "e"}}},
        {"absolute", {{"good.txt", "g"}, {"/tmp/evil.txt", "e"}}},
        {"absolute backslash", {{"good.txt", "g"}, {"\\evil.txt", "e"}}},
        {"drive", {{"good.txt", "g"}, {"C:/evil.txt", "e"}}},
        {"drive relative", {{"good.txt", "g"}, {"c:evil.txt", "e"}}},
        {"link", {{"good.txt", "g"}, {"link", "/etc/passwd", 0120777}}},
        {"same name twice", {{"a/x.txt", "1"}, {"b/x.txt", "2"}}},
        {"dot name", {{"good.txt", "g"}, {"sub/.", "e"}}},
        {"control character", {{"good.txt", "g"}, {"a\nb", "e"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeZip(archive, c.members)) << c.why;
        const QStringList before = treeOf(work.path());
        const setup::ZipExtractResult result = setup::ExtractZipFlat(archive, target);
        EXPECT_FALSE(result.ok) << c.why;
        EXPECT_FALSE(result.error.isEmpty()) << c.why;
        EXPECT_EQ(treeOf(work.path()), before) << c.why;
        EXPECT_EQ(setup::ZipFileCount(archive), -1) << c.why;
    }
}

TEST_F(ZipTest, DamagedOrEmptyArchivesFail) {
    ASSERT_TRUE(writeZip(archive, {{"a.txt", QByteArray(5000, 'a')}, {"b.txt", "b"}}));
    const QByteArray good = ReadTestFile(archive);
    const QByteArray emptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    const std::pair<const char*, QByteArray> cases[] = {
        {"html page", "<html><body>Not here</body></html>"},
        {"truncated", good.left(good.size() / 2)},
        {"empty archive", emptyArchive},
        {"nothing", QByteArray()},
    };
    for (const auto& [why, bytes] : cases) {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const setup::ZipExtractResult result = setup::ExtractZipFlat(archive, target);
        EXPECT_FALSE(result.ok) << why;
        EXPECT_TRUE(QDir(target).isEmpty()) << why;
    }
    EXPECT_FALSE(setup::ExtractZipFlat(work.filePath("missing.zip"), target).ok);
    EXPECT_EQ(setup::ZipFileCount(work.filePath("missing.zip")), -1);
}

TEST_F(ZipTest, AMemberWhoseDataIsDamagedFails) {
    ASSERT_TRUE(writeZip(archive, {{"a.txt", QByteArray(5000, 'a')}}));
    QByteArray bytes = ReadTestFile(archive);
    // The stored data follows the 30-byte local header and the name; flip one of its bytes.
    bytes[30 + 5 + 2] = char(bytes[30 + 5 + 2] ^ 0x55);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    EXPECT_FALSE(setup::ExtractZipFlat(archive, target).ok);
    EXPECT_TRUE(QDir(target).isEmpty());
}

} // namespace
