#include "platform/inifile.h"

#include "platform/cp949.h"
#include "testsupport/childtask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class IniFileTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString write(const char* name, const QByteArray& bytes) const {
        const QString path = file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    QTemporaryDir dir;
};

const QByteArray kLookup = "; comment before any section\r\n"
                           "orphan=before any section\r\n"
                           "[General]\r\n"
                           "Name=Alpha\r\n"
                           "NAME=later duplicate\r\n"
                           "  Spaced  =   padded value   \r\n"
                           "Tabbed\t=\t value \t\r\n"
                           "Quoted=\"  inside  \"\r\n"
                           "Single='x'\r\n"
                           "Mismatch=\"abc'\r\n"
                           "OneQuote=\"\r\n"
                           "Nested=\"\"a\"\"\r\n"
                           "Empty=\r\n"
                           "NoEquals\r\n"
                           ";Commented=1\r\n"
                           "  ; IndentedComment=1\r\n"
                           "Eq=a=b ; not a comment\r\n"
                           "=no key\r\n"
                           "[ Spaced Section ]  trailing text\r\n"
                           "Key=spaced\n"
                           "[general]\r\n"
                           "Name=duplicate section\r\n"
                           "Hidden=in the duplicate\r"
                           "[\xC7\xD1\xB1\xDB]\r\n"    // 한글
                           "\xC5\xB0=\xB0\xAA\r\n"     // 키=값
                           "Bad=a\x80\xB0\xA1\xC9\r\n" // invalid bytes around 가
                           "BadQuote=\"\xB0\"\r\n"     // lead byte before the closing quote
                           "[Unclosed\r\n"
                           "Key=unclosed header\r\n"
                           "[Last]\r\n"
                           "Final=no line end";

TEST_F(IniFileTest, LookupTable) {
    const IniFile ini(write("lookup.ini", kLookup));
    ASSERT_TRUE(ini.exists());
    const QString r(QChar(0xFFFD));
    const struct {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"General", "Name", "Alpha"},
        {"GENERAL", "name", "Alpha"},       // case-insensitive, first duplicate key wins
        {"General", "Hidden", "<default>"}, // keys of a later duplicate section are not seen
        {"General", "Spaced", "padded value"},
        {"General", "  Spaced ", "padded value"}, // blanks around the asked name do not matter
        {"General", "Tabbed", "value"},
        {"General", "Quoted", "  inside  "}, // one pair of quotes, the inside kept as it is
        {"General", "Single", "x"},
        {"General", "Mismatch", "\"abc'"},
        {"General", "OneQuote", "\""},
        {"General", "Nested", "\"a\""},
        {"General", "Empty", ""},
        {"General", "NoEquals", "<default>"},
        {"General", "Commented", "<default>"},
        {"General", ";Commented", "<default>"},
        {"General", "; IndentedComment", "<default>"},
        {"General", "Eq", "a=b ; not a comment"},
        {"General", "", "<default>"},
        {"General", "orphan", "<default>"}, // lines before the first section belong to none
        {"", "orphan", "<default>"},
        {"Spaced Section", "Key", "spaced"},
        {"spaced section", "KEY", "spaced"},
        {"한글", "키", "값"},
        {"한글", "Bad", "a" + r + "가" + r},
        {"한글", "BadQuote", r}, // the quote after a lead byte still closes the value
        {"Unclosed", "Key", "unclosed header"},
        {"Last", "Final", "no line end"},
        {"Missing", "Name", "<default>"},
        {"General", "Missing", "<default>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_EQ(ini.readString(u(c.section), u(c.key), "<default>"), c.expected);
        EXPECT_EQ(ini.valueExists(u(c.section), u(c.key)), c.expected != "<default>");
    }
    EXPECT_EQ(ini.sections(), QStringList({"General", "Spaced Section", u("한글"), "Unclosed", "Last"}));
    EXPECT_EQ(ini.keys("general"), QStringList({"Name", "Spaced", "Tabbed", "Quoted", "Single", "Mismatch",
                                                "OneQuote", "Nested", "Empty", "Eq"}));
    EXPECT_TRUE(ini.sectionExists("SPACED SECTION"));
    EXPECT_FALSE(ini.sectionExists("orphan"));
    EXPECT_TRUE(ini.keys("Missing").isEmpty());
}

TEST_F(IniFileTest, ListsHideLaterDuplicatesThatDifferOnlyInCase) {
    const IniFile ini(write("duplicates.ini", "[Beta]\nx=1\n[alpha]\nKey=1\nX=2\nkey=2\nKEY=3\nZ=0\nx=9\n"
                                              "[BETA]\ny=1\n[Alpha]\nLater=1\n[gamma]\n[Gamma ]\n"));
    EXPECT_EQ(ini.sections(), QStringList({"Beta", "alpha", "gamma"}));
    // The keys of the first section of that name only, each name once, as first written.
    EXPECT_EQ(ini.keys("ALPHA"), QStringList({"Key", "X", "Z"}));
    EXPECT_EQ(ini.keys("beta"), QStringList({"x"}));
    EXPECT_TRUE(ini.keys("Gamma").isEmpty());
}

TEST_F(IniFileTest, IntegersAndBooleans) {
    const IniFile ini(write("numbers.ini", "[N]\nDec=42\nNeg= -17 \nPlus=+5\nHex=0x1F\nHexUpper=0XfF\n"
                                           "Lead=12abc\nQuoted=\"7\"\nWord=abc\nEmpty=\nBig=99999999999\n"
                                           "Small=-99999999999\nAllBits=0xFFFFFFFF\nBareHex=0x\nSign=-\n"
                                           "Zero=0\nFloat=2.5\n"));
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"Dec", 42},        {"Neg", -17},    {"Plus", 5},    {"Hex", 31},   {"HexUpper", 255},
                 {"Lead", 12},       {"Quoted", 7},   {"Word", -1},   {"Empty", -1}, {"Big", INT_MAX},
                 {"Small", INT_MIN}, {"AllBits", -1}, {"BareHex", 0}, {"Sign", -1},  {"Zero", 0},
                 {"Float", 2},       {"Missing", -1}};
    for (const auto& c : cases) EXPECT_EQ(ini.readInteger("n", c.key, -1), c.expected) << c.key;

    EXPECT_TRUE(ini.readBool("N", "Dec", false));
    EXPECT_FALSE(ini.readBool("N", "Zero", true));
    EXPECT_TRUE(ini.readBool("N", "Missing", true));
    EXPECT_FALSE(ini.readBool("N", "Missing", false));
    EXPECT_TRUE(ini.readBool("N", "Word", true)); // not a number: the default
    EXPECT_FALSE(ini.readBool("N", "Word", false));
}

TEST_F(IniFileTest, MissingOrUnreadableFileReadsAsEmpty) {
    const QString paths[] = {file("missing.ini"), dir.path(), QString()};
    for (const QString& path : paths) {
        const IniFile ini(path);
        EXPECT_TRUE(ini.sections().isEmpty());
        EXPECT_EQ(ini.readString("S", "K", "d"), "d");
        EXPECT_EQ(ini.readInteger("S", "K", 9), 9);
        EXPECT_FALSE(ini.sectionExists("S"));
    }
    EXPECT_FALSE(IniFile(file("missing.ini")).exists());
    EXPECT_FALSE(IniFile(dir.path()).exists());
    EXPECT_TRUE(IniFile(write("empty.ini", "")).sections().isEmpty());
}

// What no ini file is reads as unreadable and is never written: a device that never ends, a named
// pipe (whose open would wait for a writer), a file past the bound.
TEST_F(IniFileTest, ADeviceAPipeOrAnOversizedFileReadsAsUnreadable) {
    const QString pipe = file("pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString large = write("large.ini", "[S]\r\nK=v\r\n");
    ASSERT_TRUE(QFile::resize(large, kMaxIniFileBytes + 1));
    for (const QString& path : {QStringLiteral("/dev/zero"), pipe, large}) {
        SCOPED_TRACE(path.toStdString());
        IniFile ini(path);
        EXPECT_TRUE(ini.sections().isEmpty());
        EXPECT_EQ(ini.readString("S", "K", "d"), "d");
        EXPECT_FALSE(ini.writeString("S", "K", "new"));
    }
    EXPECT_EQ(QFileInfo(large).size(), kMaxIniFileBytes + 1);
    EXPECT_TRUE(contents(large).startsWith("[S]\r\nK=v\r\n"));
}

// Reads and writes the ini file args[0], 6 MB of blank and comment lines around two keys, with
// the address space held to 64 MB above what the child uses (a blank line once took 150 bytes).
ORAVIX_CHILD_TASK(EditIniOfBlankLinesInLittleMemory) {
    if (args.size() != 1 || !testsupport::LimitAddressSpaceAbove(64LL << 20)) return 2;
    IniFile ini(args[0]);
    if (ini.readString("S", "A", "") != "1" || ini.readString("S", "B", "") != "2") return 3;
    if (ini.keys("S") != QStringList{"A", "B"} || ini.sections() != QStringList{"S", "T"}) return 4;
    return ini.writeString("S", "C", "3") && ini.writeString("S", "A", "one") ? 0 : 5;
}

TEST_F(IniFileTest, BlankAndCommentLinesCostTheirBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    QByteArray blanks;
    for (int i = 0; i < 500'000; ++i) blanks += (i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? ";\r\n" : "  \r\n";
    const QByteArray before = "[S]\r\nA=1\r\n" + blanks + "B=2\r\n" + blanks + blanks + blanks + "[T]\r\n";
    const QString path = write("blank.ini", before);
    const testsupport::ChildRun run = testsupport::RunChildTask("EditIniOfBlankLinesInLittleMemory", {path});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    // Every other byte as it was: the new key after the section's last content line.
    EXPECT_EQ(contents(path),
              "[S]\r\nA=one\r\n" + blanks + "B=2\r\nC=3\r\n" + blanks + blanks + blanks + "[T]\r\n");
}

// Reads and writes the ini file args[0], 16 MiB of short key lines and short lines of other text,
// with the address space held to 192 MB above what the child uses, room for the file as read and as
// it is written (a line once took 120 bytes or more, about 500 MB for this file).
ORAVIX_CHILD_TASK(EditIniOfShortLinesInLittleMemory) {
    if (args.size() != 2 || !testsupport::LimitAddressSpaceAbove(192LL << 20)) return 2;
    const int keys = args[1].toInt();
    IniFile ini(args[0]);
    for (int i = 0; i < keys; i += 4999)
        if (ini.readInteger("S", QStringLiteral("k%1").arg(i), -1) != i % 10) return 3;
    if (ini.readString("T", "Last", "") != "yes" || ini.sections() != QStringList{"S", "T"}) return 4;
    return ini.writeString("T", "Last", "no") && ini.readString("T", "Last", "") == "no" ? 0 : 5;
}

TEST_F(IniFileTest, ShortLinesCostAboutTheirBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    QByteArray text = "[S]\r\n";
    int keys = 0;
    while (text.size() < (8 << 20)) {
        text += 'k' + QByteArray::number(keys) + '=' + QByteArray::number(keys % 10) + "\r\n";
        ++keys;
    }
    text += "[T]\r\n";
    const QByteArray tail = "Last=yes\r\n";
    while (text.size() < kMaxIniFileBytes - tail.size() - 3) text += "x\r\n";
    text += tail;
    const QString path = write("short.ini", text);
    const testsupport::ChildRun run =
        testsupport::RunChildTask("EditIniOfShortLinesInLittleMemory", {path, QString::number(keys)});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    text.chop(5);
    EXPECT_TRUE(contents(path) == text + "no\r\n");
}

// A write that would take the file past the bound is refused, as the file could not be read again.
TEST_F(IniFileTest, AWritePastTheBoundIsRefused) {
    QByteArray text = "[S]\r\nK=v\r\n";
    text += QByteArray(kMaxIniFileBytes - text.size() - 4, ';');
    text += "\r\n";
    const QString path = write("full.ini", text);
    IniFile ini(path);
    EXPECT_EQ(ini.readString("S", "K", ""), "v");
    EXPECT_FALSE(ini.writeString("S", "Longer", "value"));
    EXPECT_FALSE(ini.valueExists("S", "Longer"));
    EXPECT_TRUE(ini.writeString("S", "K", "w")); // the same size fits
    EXPECT_TRUE(contents(path) == QByteArray(text).replace("K=v", "K=w"));
}

TEST_F(IniFileTest, VeryLongLines) {
    const QByteArray big(1 << 20, 'x');
    const QByteArray bytes = "[S]\r\nLong=" + big + "\x80\r\n" + big + "\r\nAfter=1\r\n[T]\r\nK=" + big;
    IniFile ini(write("long.ini", bytes));
    EXPECT_EQ(ini.readString("S", "Long", ""), QString::fromLatin1(big) + QChar(0xFFFD));
    EXPECT_EQ(ini.readInteger("S", "After", 0), 1);
    EXPECT_EQ(ini.readString("T", "K", "").size(), big.size());
    ASSERT_TRUE(ini.writeString("S", "After", "2"));
    EXPECT_EQ(contents(ini.path()),
              "[S]\r\nLong=" + big + "\x80\r\n" + big + "\r\nAfter=2\r\n[T]\r\nK=" + big);
}

// A file with every kind of line, mixed line ends and no final line end.
const QByteArray kEdit = "; Settings\r\n"
                         "[Main]\r\n"
                         "  NaMe = old value\r\n"
                         "Count=3\n"
                         "\r\n"
                         "; about Other\r\n"
                         "[Other]\r"
                         "A=1\r\n"
                         "\r\n"
                         "[Tail]\r\n"
                         "Z=26";

TEST_F(IniFileTest, RewritingOneKeyKeepsEveryOtherByte) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    } cases[] = {
        // An existing key keeps its spelling and everything up to its '='.
        {"main", "NAME", "new",
         "; Settings\r\n[Main]\r\n  NaMe =new\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n\r\n[Tail]\r\nZ=26"},
        {"Main", "Count", "",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n\r\n[Tail]\r\nZ=26"},
        // A new key goes after the section's last key, before its blank and comment lines.
        {"Main", "Added", "x",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\nAdded=x\r\n\r\n"
         "; about Other\r\n[Other]\rA=1\r\n\r\n[Tail]\r\nZ=26"},
        {"Other", "B", "2",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\nB=2\r\n\r\n[Tail]\r\nZ=26"},
        // At the end of a file without a final line end the file still ends without one.
        {"Tail", "Y", "25",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n\r\n[Tail]\r\nZ=26\r\nY=25"},
        {"Tail", "Z", "0",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n\r\n[Tail]\r\nZ=0"},
        // A new section goes at the end; Korean names and values are written in CP949.
        {"새 구역", "키", "값",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n\r\n[Tail]\r\nZ=26\r\n[\xBB\xF5 \xB1\xB8\xBF\xAA]\r\n"
         "\xC5\xB0=\xB0\xAA"},
        // Characters CP949 cannot hold become '?'.
        {"Main", "Count", "é€",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=?\xA2\xE6\n\r\n"
         "; about Other\r\n[Other]\rA=1\r\n\r\n[Tail]\r\nZ=26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        const QString path = write("edit.ini", kEdit);
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString(u(c.section), u(c.key), u(c.value)));
        EXPECT_EQ(contents(path), c.expected);
        EXPECT_EQ(ini.readString(u(c.section), u(c.key), "<default>"), fromCp949(toCp949(u(c.value))));
        EXPECT_EQ(IniFile(path).readString(u(c.section), u(c.key), "<default>"),
                  ini.readString(u(c.section), u(c.key), "<default>"));
    }
}

TEST_F(IniFileTest, EditsKeepLineEndingsOfTheFile) {
    {
        const QString path = write("lf.ini", "[A]\nK=1\n");
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString("B", "K", "2"));
        ASSERT_TRUE(ini.writeString("A", "L", "3"));
        EXPECT_EQ(contents(path), "[A]\nK=1\nL=3\n[B]\nK=2\n");
    }
    {
        const QString path = file("new.ini"); // a new file is a Windows file
        IniFile ini(path);
        EXPECT_FALSE(ini.exists());
        ASSERT_TRUE(ini.writeInteger("Numbers", "N", -12));
        ASSERT_TRUE(ini.writeBool("Numbers", "B", true));
        ASSERT_TRUE(ini.writeBool("Numbers", "C", false));
        EXPECT_TRUE(ini.exists());
        EXPECT_EQ(contents(path), "[Numbers]\r\nN=-12\r\nB=1\r\nC=0\r\n");
        EXPECT_EQ(ini.readInteger("Numbers", "N", 0), -12);
    }
    {
        // The first line end of the file counts, inside a run of comment and blank lines too.
        const QString path = write("commentsfirst.ini", "; c\n\n[A]\r\nK=1\r\n");
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString("B", "K", "2"));
        EXPECT_EQ(contents(path), "; c\n\n[A]\r\nK=1\r\n[B]\nK=2\n");
    }
    {
        const QString path = write("emptysection.ini", "[Empty]\r\n\r\n[Next]\r\n");
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString("Empty", "K", "v"));
        EXPECT_EQ(contents(path), "[Empty]\r\nK=v\r\n\r\n[Next]\r\n");
    }
}

TEST_F(IniFileTest, DeletingKeysAndSections) {
    const struct {
        bool section;
        const char* sectionName;
        const char* key;
        QByteArray expected;
    } cases[] = {
        {false, "MAIN", "name",
         "; Settings\r\n[Main]\r\nCount=3\n\r\n; about Other\r\n[Other]\rA=1\r\n\r\n"
         "[Tail]\r\nZ=26"},
        {false, "Tail", "Z",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n\r\n[Tail]"},
        {false, "Main", "Missing", kEdit},
        {true, "other", "",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Tail]\r\nZ=26"},
        {true, "Tail", "",
         "; Settings\r\n[Main]\r\n  NaMe = old value\r\nCount=3\n\r\n; about Other\r\n"
         "[Other]\rA=1\r\n"},
        {true, "Missing", "", kEdit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sectionName) + " / " + c.key);
        const QString path = write("delete.ini", kEdit);
        IniFile ini(path);
        ASSERT_TRUE(c.section ? ini.eraseSection(u(c.sectionName))
                              : ini.deleteKey(u(c.sectionName), u(c.key)));
        EXPECT_EQ(contents(path), c.expected);
    }
    const QString path = write("dup.ini", "[S]\r\nK=first\r\nk=second\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.deleteKey("S", "K"));
    EXPECT_EQ(ini.readString("S", "K", ""), "second"); // the next duplicate comes to light
}

// Duplicate sections and keys in other cases, and two sections whose names differ only outside ASCII
// (only ASCII letters fold).
QByteArray duplicatesFile() {
    return "[Dup]\r\nKey=first\r\nKEY=second\r\n[other]\r\nK=o\r\n[DUP]\r\nKey=later section\r\n"
           "Only=later only\r\n" +
           toCp949(u("[Σ]\r\nK=upper sigma\r\n"));
}

TEST_F(IniFileTest, ReadsAfterWritesFindTheFirstMatchAsAFreshReadDoes) {
    enum class Op { Write, DeleteKey, EraseSection };
    struct Step {
        Op op;
        const char* section;
        const char* key;
        const char* value;
    };
    struct Read {
        const char* section;
        const char* key;
        const char* expected;
    };
    const char* missing = "<default>";
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<Read> reads;
    } cases[] = {
        {"nothing written",
         {},
         {{"dup", "key", "first"}, {"DUP", "Only", missing}, {"Σ", "k", "upper sigma"}, {"σ", "K", missing}}},
        {"a write changes the first key of the first section",
         {{Op::Write, "DUP", "kEY", "new"}},
         {{"Dup", "Key", "new"}, {"dup", "KEY", "new"}, {"other", "K", "o"}, {"DUP", "Only", missing}}},
        {"a deleted key uncovers its duplicate in the same section only",
         {{Op::DeleteKey, "dup", "key", ""}},
         {{"Dup", "Key", "second"}, {"other", "K", "o"}}},
        {"both deleted: the later section's key stays hidden",
         {{Op::DeleteKey, "dup", "key", ""}, {Op::DeleteKey, "Dup", "Key", ""}},
         {{"Dup", "Key", missing}, {"DUP", "Only", missing}, {"other", "K", "o"}}},
        {"an erased section uncovers the later one",
         {{Op::EraseSection, "dup", "", ""}},
         {{"Dup", "Key", "later section"}, {"dup", "only", "later only"}, {"other", "K", "o"}}},
        {"a write after that goes to the section uncovered",
         {{Op::EraseSection, "dup", "", ""}, {Op::Write, "dup", "KEY", "moved"}},
         {{"Dup", "Key", "moved"}, {"DUP", "Only", "later only"}, {"Σ", "K", "upper sigma"}}},
        {"both erased",
         {{Op::EraseSection, "dup", "", ""}, {Op::EraseSection, "DUP", "", ""}},
         {{"Dup", "Key", missing}, {"other", "K", "o"}}},
        {"a new key goes to the first section and shifts the lines after it",
         {{Op::Write, "dup", "Only", "in the first"}, {Op::Write, "dup", "Added", "a"}},
         {{"DUP", "only", "in the first"},
          {"Dup", "added", "a"},
          {"other", "K", "o"},
          {"Σ", "K", "upper sigma"}}},
        {"a name differing outside ASCII is another section",
         {{Op::Write, "σ", "K", "lower sigma"}},
         {{"Σ", "K", "upper sigma"}, {"σ", "k", "lower sigma"}}},
        {"a new section is written once, whatever the case of later writes",
         {{Op::Write, "New", "A", "1"}, {Op::Write, "NEW", "a", "2"}, {Op::Write, "new", "B", "3"}},
         {{"new", "A", "2"}, {"New", "b", "3"}, {"Dup", "Key", "first"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write("dup.ini", duplicatesFile());
        IniFile ini(path);
        for (const Step& step : c.steps) {
            const QString section = u(step.section), key = u(step.key);
            ASSERT_TRUE(step.op == Op::Write       ? ini.writeString(section, key, u(step.value))
                        : step.op == Op::DeleteKey ? ini.deleteKey(section, key)
                                                   : ini.eraseSection(section));
        }
        const IniFile fresh(path);
        for (const Read& r : c.reads) {
            SCOPED_TRACE(std::string(r.section) + " / " + r.key);
            EXPECT_EQ(ini.readString(u(r.section), u(r.key), missing), u(r.expected));
            EXPECT_EQ(fresh.readString(u(r.section), u(r.key), missing), u(r.expected));
        }
        EXPECT_EQ(ini.sections(), fresh.sections());
        for (const QString& section : fresh.sections()) {
            EXPECT_EQ(ini.keys(section), fresh.keys(section)) << section.toStdString();
            for (const QString& key : fresh.keys(section))
                EXPECT_EQ(ini.readString(section, key, missing), fresh.readString(section, key, missing));
        }
    }
    // The new section was added once, at the end.
    const QString path = write("dup.ini", duplicatesFile());
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString("New", "A", "1"));
    ASSERT_TRUE(ini.writeString("NEW", "a", "2"));
    EXPECT_EQ(contents(path), duplicatesFile() + "[New]\r\nA=2\r\n");
}

TEST_F(IniFileTest, FailedWritesReportFalseAndChangeNothing) {
    const QString path = write("keep.ini", "[S]\r\nK=1\r\n");
    IniFile ini(path);
    // Line breaks would plant further lines; such names would not read back.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {{"S", "K", "1\r\n[Evil]\r\nX=1"},
                   {"S", "K", "a\nb"},
                   {"S\n", "K", "1"},
                   {"S", "K\rX", "1"},
                   {"", "K", "1"},
                   {"S", " ", "1"},
                   {"S]", "K", "1"},
                   {"S", "K=X", "1"},
                   {"S", ";K", "1"},
                   {"S", "[K", "1"},
                   {"S", "é", "1"},
                   {"😀", "K", "1"}};
    for (const auto& c : refused) EXPECT_FALSE(ini.writeString(u(c.section), u(c.key), u(c.value))) << c.key;
    EXPECT_EQ(contents(path), "[S]\r\nK=1\r\n");

    IniFile noFolder(file("no/such/folder/x.ini"));
    EXPECT_FALSE(noFolder.writeString("S", "K", "v"));
    EXPECT_FALSE(noFolder.exists());
    EXPECT_EQ(noFolder.readString("S", "K", "d"), "d");
    EXPECT_FALSE(QFile::exists(file("no")));

    IniFile isFolder(dir.path());
    EXPECT_FALSE(isFolder.writeString("S", "K", "v"));
    EXPECT_FALSE(isFolder.deleteKey("S", "K"));
    EXPECT_TRUE(isFolder.sections().isEmpty());

    // A file that has become unwritable after reading: the view stays what it was.
    const QString roDir = file("ro");
    ASSERT_TRUE(QDir().mkpath(roDir));
    const QString roPath = roDir + "/ro.ini";
    {
        QFile f(roPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[S]\r\nK=1\r\n");
    }
    IniFile ro(roPath);
    // The folder is replaced by a file, so nothing can be saved at that path any more.
    ASSERT_TRUE(QDir(roDir).removeRecursively());
    {
        QFile blocker(roDir);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(ro.writeString("S", "K", "2"));
    EXPECT_EQ(ro.readString("S", "K", ""), "1");
}

TEST_F(IniFileTest, WritesStartFromTheFileOnDisk) {
    const QString path = write("shared.ini", "[S]\r\nA=1\r\n");
    IniFile first(path);
    IniFile second(path);
    ASSERT_TRUE(first.writeString("S", "B", "2"));
    ASSERT_TRUE(second.writeString("S", "C", "3")); // must not drop B written by the other object
    EXPECT_EQ(contents(path), "[S]\r\nA=1\r\nB=2\r\nC=3\r\n");
    EXPECT_EQ(second.readString("S", "B", ""), "2");
    EXPECT_EQ(first.readString("S", "C", ""), ""); // until it reads again
    first.reload();
    EXPECT_EQ(first.readString("S", "C", ""), "3");
}

// One program's share of keys: writes "<tag>_<i>" = i into section S of the file, one write each, or
// all in one batch.
ORAVIX_CHILD_TASK(WriteIniKeys) {
    IniFile ini(args[0]);
    const int count = args[2].toInt();
    std::optional<IniBatch> batch;
    if (args[3] == u"batch") batch.emplace(ini);
    for (int i = 0; i < count; ++i)
        if (!ini.writeString("S", args[1] + u'_' + QString::number(i), QString::number(i))) return 2;
    if (batch && !batch->close()) return 3;
    return 0;
}

// Two programs writing one file at once keep each other's keys: every write they were told was done
// is in the file, one by one or batched.
TEST_F(IniFileTest, TwoProgramsWritingOneFileKeepEveryKey) {
    for (const char* mode : {"single", "batch"}) {
        SCOPED_TRACE(mode);
        const QString path = write("shared.ini", "[S]\r\nfirst=0\r\n");
        std::vector<testsupport::ChildRun> runs(2);
        std::vector<std::thread> programs;
        for (int p = 0; p < 2; ++p)
            programs.emplace_back([&, p] {
                runs[p] = testsupport::RunChildTask(
                    "WriteIniKeys", {path, QStringLiteral("p%1").arg(p), QStringLiteral("300"), mode});
            });
        for (std::thread& program : programs) program.join();
        for (const testsupport::ChildRun& run : runs) {
            ASSERT_TRUE(run.Finished) << run.Output.toStdString();
            EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
        }
        const IniFile written(path);
        EXPECT_EQ(written.keys("S").size(), 601);
        for (int p = 0; p < 2; ++p)
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ(written.readString("S", QStringLiteral("p%1_%2").arg(p).arg(i), "missing"),
                          QString::number(i))
                    << p << " " << i;
    }
}

// A batch writes what the same writes made one by one write, byte for byte, in one write of the
// file: into sections of the file and new ones, keys of another case, values written twice, files
// without a final line end or with bare line feeds, deletions and erased sections among the writes.
TEST_F(IniFileTest, ABatchWritesWhatSingleWritesWrite) {
    using Step = std::function<void(IniFile&)>;
    const auto put = [](const char* section, const char* key, const char* value) -> Step {
        return [=](IniFile& ini) { ini.writeString(u(section), u(key), u(value)); };
    };
    const auto drop = [](const char* section, const char* key) -> Step {
        return [=](IniFile& ini) { ini.deleteKey(u(section), u(key)); };
    };
    const auto erase = [](const char* section) -> Step {
        return [=](IniFile& ini) { ini.eraseSection(u(section)); };
    };
    const struct {
        const char* why;
        QByteArray start;
        std::vector<Step> steps;
    } cases[] = {
        {"empty file", "", {put("A", "k", "1"), put("B", "k", "2"), put("A", "j", "3"), put("a", "K", "4")}},
        {"existing keys and sections",
         "; head\r\n[A]\r\nk=old\r\n\r\n; tail of A\r\n[B]\r\nx=1\r\n",
         {put("A", "k", "new"), put("A", "n", "added"), put("B", "y", "2"), put("C", "z", "3"),
          put("A", "n", "again"), put("b", "X", "same case")}},
        {"no final line end", "[A]\nk=1", {put("A", "k", ""), put("A", "m", "2"), put("N", "q", "3")}},
        {"last section ends the file", "[A]\r\nk=1\r\n[B]\r\nb=1", {put("C", "c", "1"), put("B", "d", "2")}},
        {"deletions among writes",
         "[A]\r\nk=1\r\nm=2\r\n[B]\r\nb=1\r\n[A]\r\nhidden=1\r\n",
         {put("A", "n", "3"), drop("A", "k"), put("A", "k", "again"), erase("A"), put("A", "after", "x"),
          put("B", "b", "2"), drop("B", "missing"), erase("missing")}},
        {"korean", "[\xC7\xD1]\r\n\xC5\xB0=1\r\n", {put("한", "키", "값"), put("새", "키", "두")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString single = write("single.ini", c.start), batched = write("batched.ini", c.start);
        IniFile one(single);
        for (const Step& step : c.steps) step(one);
        IniFile ini(batched);
        {
            IniBatch batch(ini);
            for (const Step& step : c.steps) step(ini);
            // Reads see the gathered writes; the file is not written yet.
            EXPECT_EQ(contents(batched), c.start);
            EXPECT_EQ(ini.sections(), one.sections());
            for (const QString& section : one.sections())
                for (const QString& key : one.keys(section))
                    EXPECT_EQ(ini.readString(section, key, "missing"), one.readString(section, key, "none"));
            EXPECT_TRUE(batch.close());
        }
        EXPECT_EQ(contents(batched), contents(single));
    }
}

// A batch is applied onto the file as it is when it ends: a key another object (another program)
// wrote meanwhile stays. One that cannot be saved says so and leaves the file and its view as they are.
TEST_F(IniFileTest, ABatchEndsOnTheFileAsItIsThen) {
    const QString path = write("shared.ini", "[S]\r\nA=1\r\n");
    IniFile ini(path);
    {
        IniBatch batch(ini);
        ini.writeString("S", "B", "2");
        EXPECT_EQ(ini.readString("S", "B", ""), "2");
        EXPECT_TRUE(ini.valueExists("S", "B"));
        EXPECT_TRUE(ini.sectionExists("T") == false);
        ini.writeString("T", "x", "y");
        EXPECT_TRUE(ini.sectionExists("t"));
        IniFile other(path);
        ASSERT_TRUE(other.writeString("S", "C", "3"));
    }
    EXPECT_EQ(contents(path), "[S]\r\nA=1\r\nC=3\r\nB=2\r\n[T]\r\nx=y\r\n");
    EXPECT_EQ(ini.readString("S", "C", ""), "3");

    const QString folder = write("folder.ini", "");
    QFile::remove(folder);
    ASSERT_TRUE(QDir().mkdir(folder)); // a folder in its place cannot be read as a file
    IniFile unreadable(folder);
    IniBatch batch(unreadable);
    EXPECT_TRUE(unreadable.writeString("S", "A", "1"));
    EXPECT_FALSE(batch.close());
    EXPECT_FALSE(unreadable.writeError().isEmpty());
    EXPECT_EQ(unreadable.readString("S", "A", "none"), "none");
}

} // namespace
