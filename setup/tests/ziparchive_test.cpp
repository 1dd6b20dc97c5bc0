#include "platform/cp949.h"
#include "setup/ziparchive.h"
#include "testsupport/testfiles.h"
#include "zipfixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

#include <sys/stat.h>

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

// Little-endian fields of a hand-made end record.
QByteArray le(quint64 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
    return out;
}

// The count an archive's end record declares is refused before libzip reads a directory of that
// many entries (600,000 once cost seconds and hundreds of MB); a zip64 record is read as well.
TEST_F(ZipTest, ADeclaredEntryCountBeyondTheBoundIsRefusedBeforeTheDirectoryIsRead) {
    const quint64 declared = 600000;
    const QByteArray zip64Record = QByteArray("PK\x06\x06", 4) + le(44, 8) + le(45, 2) + le(45, 2) +
                                   le(0, 4) + le(0, 4) + le(declared, 8) + le(declared, 8) + le(0, 8) +
                                   le(0, 8);
    const QByteArray locator = QByteArray("PK\x06\x07", 4) + le(0, 4) + le(0, 8) + le(1, 4);
    const QByteArray zip64 = zip64Record + locator + QByteArray("PK\x05\x06", 4) + le(0xFFFF, 2) +
                             le(0xFFFF, 2) + le(0xFFFF, 2) + le(0xFFFF, 2) + le(0xFFFFFFFF, 4) +
                             le(0xFFFFFFFF, 4) + le(0, 2);
    const QByteArray plain = QByteArray("PK\x05\x06", 4) + le(0, 2) + le(0, 2) + le(60000, 2) + le(60000, 2) +
                             le(0, 4) + le(0, 4) + le(0, 2);
    for (const auto& [why, bytes, count] :
         {std::tuple{"zip64", zip64, qint64(declared)}, std::tuple{"plain", plain, qint64(60000)}}) {
        ASSERT_TRUE(testsupport::WriteTestFile(archive, bytes));
        EXPECT_EQ(setup::DeclaredZipEntries(archive), count) << why;
        const setup::ZipExtractResult result = setup::ExtractZipFlat(archive, target);
        EXPECT_FALSE(result.ok) << why;
        EXPECT_TRUE(result.refused) << why;
        EXPECT_TRUE(result.error.contains(QString::number(count))) << result.error.toStdString();
        EXPECT_EQ(setup::ZipFileCount(archive), -1) << why;
    }
    // An ordinary archive declares what it holds.
    ASSERT_TRUE(writeZip(archive, {{"a.txt", "a"}, {"b.txt", "b"}}));
    EXPECT_EQ(setup::DeclaredZipEntries(archive), 2);
}

// An end record planted in the archive's comment hides nothing: the count checked is the highest any
// end record declares, as libzip may take any of them (the real one here, with its 5,000 entries). An
// archive whose comment holds such a record but whose real count is small still opens.
TEST_F(ZipTest, AnEndRecordInTheCommentDoesNotHideTheRealCount) {
    // A comment of 22 bytes, given in the real end record, that looks like an end record of 2 entries.
    const auto withFakeEndRecord = [](QByteArray zip) {
        const QByteArray fake = QByteArray("PK\x05\x06", 4) + le(0, 2) + le(0, 2) + le(2, 2) + le(2, 2) +
                                le(0, 4) + le(0, 4) + le(0, 2);
        zip.chop(2); // the real record's comment length, 0
        return zip + le(quint64(fake.size()), 2) + fake;
    };
    std::vector<ZipMember> many;
    for (int i = 0; i < 5000; ++i) many.push_back({QByteArray::number(i), {}});
    ASSERT_TRUE(writeZip(archive, many));
    ASSERT_TRUE(testsupport::WriteTestFile(archive, withFakeEndRecord(ReadTestFile(archive))));
    EXPECT_EQ(setup::DeclaredZipEntries(archive), 5000);
    const setup::ZipExtractResult refused = setup::ExtractZipFlat(archive, target);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.refused);
    // Refused on what the end record declares, before libzip read the directory.
    EXPECT_TRUE(refused.error.contains(QStringLiteral("declared"))) << refused.error.toStdString();
    EXPECT_EQ(setup::ZipFileCount(archive), -1);
    EXPECT_TRUE(treeOf(target).isEmpty());

    ASSERT_TRUE(writeZip(archive, {{"a.txt", "a"}, {"b.txt", "b"}}));
    ASSERT_TRUE(testsupport::WriteTestFile(archive, withFakeEndRecord(ReadTestFile(archive))));
    EXPECT_EQ(setup::ZipFileCount(archive), 2);
    const setup::ZipExtractResult good = setup::ExtractZipFlat(archive, target);
    EXPECT_TRUE(good.ok) << good.error.toStdString();
    EXPECT_EQ(treeOf(target), (QStringList{"a.txt", "b.txt"}));
}

// The count is read through the one checked open the archive is read with: a named pipe in the
// archive's place is refused at once, not opened and waited on for a writer.
TEST_F(ZipTest, ANamedPipeInTheArchivesPlaceIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    EXPECT_EQ(setup::DeclaredZipEntries(archive), std::nullopt);
    EXPECT_EQ(setup::ZipFileCount(archive), -1);
    const setup::ZipExtractResult result = setup::ExtractZipFlat(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.refused);
    EXPECT_TRUE(treeOf(target).isEmpty());
}

// What a server's archive declares is checked before a byte is written: the size of the members to
// write (a 4 MB list in a small archive), execute bits and library names where they are refused.
TEST_F(ZipTest, DeclaredSizesAndModesAreCheckedBeforeAnyByteIsWritten) {
    using Bits = setup::ZipExtractLimits::ExecuteBits;
    const QByteArray big(4 << 20, '\n');
    const struct {
        const char* why;
        std::vector<ZipMember> members;
        QStringList wanted;
        setup::ZipExtractLimits limits;
        bool ok;
    } cases[] = {
        {"a list larger than lists are", {{"Oravix_Ver.ini", big}}, {}, {1 << 20, Bits::kKeep, false}, false},
        {"only the members written count",
         {{"Oravix_Ver.ini", "[A]\n"}, {"other", big}},
         {"Oravix_Ver.ini"},
         {1 << 20, Bits::kKeep, false},
         true},
        {"an execute bit refused",
         {{"a.dgt", "d"}, {"tool.sh", "#!", 0100755}},
         {},
         {1 << 30, Bits::kRefuse, false},
         false},
        {"a library refused",
         {{"a.dgt", "d"}, {"libx.so.6", "ELF"}},
         {},
         {1 << 30, Bits::kKeep, true},
         false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeZip(archive, c.members)) << c.why;
        const QStringList before = treeOf(work.path());
        const setup::ZipExtractResult result = setup::ExtractZipFlat(archive, target, c.wanted, c.limits);
        EXPECT_EQ(result.ok, c.ok) << c.why << ": " << result.error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(result.refused) << c.why;
            EXPECT_EQ(treeOf(work.path()), before) << c.why;
        } else {
            EXPECT_EQ(treeOf(target), c.wanted) << c.why;
        }
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    }
    // Dropped bits: the file arrives, never executable.
    ASSERT_TRUE(writeZip(archive, {{"a.dgt", "d", 0100755}}));
    ASSERT_TRUE(setup::ExtractZipFlat(archive, target, {}, {1 << 30, Bits::kDrop, true}).ok);
    EXPECT_FALSE(QFileInfo(QDir(target).filePath("a.dgt")).isExecutable());
}

} // namespace
