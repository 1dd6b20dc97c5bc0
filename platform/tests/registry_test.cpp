#include "platform/registry.h"
#include "testsupport/childtask.h"
#include "testsupport/scopedenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::ScopedEnv;

namespace {

const QString kKey = QStringLiteral("\\Software\\Velmora\\Ora Vix");

class RegistryTest : public ::testing::Test {
protected:
    QByteArray fileBytes(Hive hive) const {
        QFile f(hiveFilePath(hive));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFileBytes(Hive hive, const QByteArray& bytes) const {
        QFile f(hiveFilePath(hive));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QTemporaryDir dir;
    ScopedEnv env{"ORAVIX_SETTINGS_DIR", (dir.path() + "/settings").toLocal8Bit()};
};

TEST_F(RegistryTest, HiveFilesUnderTheSettingsFolder) {
    EXPECT_EQ(settingsFolder(), dir.path() + "/settings");
    EXPECT_EQ(hiveFilePath(Hive::kCurrentUser), dir.path() + "/settings/user.reg");
    EXPECT_EQ(hiveFilePath(Hive::kLocalMachine), dir.path() + "/settings/machine.reg");

    Registry user(Hive::kCurrentUser);
    ASSERT_TRUE(user.openKey(kKey, true)); // creates the folder too
    ASSERT_TRUE(user.writeString("HomePath", "/opt/oravix"));
    Registry machine(Hive::kLocalMachine);
    EXPECT_FALSE(machine.openKey(kKey, false));
    EXPECT_TRUE(QFile::exists(hiveFilePath(Hive::kCurrentUser)));
    EXPECT_FALSE(QFile::exists(hiveFilePath(Hive::kLocalMachine)));
}

TEST_F(RegistryTest, StringsRoundTripExactly) {
    const QString values[] = {
        "",
        "  leading and trailing blanks  ",
        "line one\r\nline two\rthree\nfour",
        "a=b ] [c] \"quoted\" back\\slash \\\\ \\x41 \\u{41}",
        "tab\there; semicolon # hash",
        QString("nul") + QChar(0) + "inside" + QChar(1) + QChar(0x7f),
        "굴림 맑은 고딕 복사본",
        QString::fromUtf8("Zoë café 😀 ✓"), // characters code page 949 cannot hold
        QString(QChar(0xD800)) + "lone surrogate",
        QString(5000, QChar(u'가')),
    };
    {
        Registry reg(Hive::kCurrentUser);
        ASSERT_TRUE(reg.openKey(kKey, true));
        int i = 0;
        for (const QString& value : values) ASSERT_TRUE(reg.writeString(QString("v%1").arg(i++), value));
        ASSERT_TRUE(reg.writeString("name with \"quotes\" = and ]\r\n", "x"));
    }
    Registry reg(Hive::kCurrentUser); // another program reading the file
    ASSERT_TRUE(reg.openKey(kKey, false));
    int i = 0;
    for (const QString& value : values) {
        const auto read = reg.readString(QString("v%1").arg(i++));
        ASSERT_TRUE(read.has_value()) << i;
        EXPECT_EQ(*read, value) << i;
    }
    EXPECT_EQ(reg.readString("name with \"quotes\" = and ]\r\n"), QString("x"));
    // Korean text is stored as code page 949 bytes ("굴림" is B1 BC B8 B2).
    EXPECT_TRUE(fileBytes(Hive::kCurrentUser).contains("\xB1\xBC\xB8\xB2"));
}

TEST_F(RegistryTest, NamesAndPathsCompareWithoutCaseAndKeepTheirFirstSpelling) {
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey("Software\\Velmora\\Ora Vix", true));
    ASSERT_TRUE(reg.writeString("HomePath", "/a"));
    ASSERT_TRUE(reg.writeString("HOMEPATH", "/b"));
    EXPECT_EQ(reg.valueNames(), QStringList{"HomePath"});
    EXPECT_EQ(reg.readString("homepath"), QString("/b"));

    Registry other(Hive::kCurrentUser);
    ASSERT_TRUE(other.openKey("\\\\SOFTWARE\\velmora\\ora vix\\", false));
    EXPECT_EQ(other.currentKey(), QString("Software\\Velmora\\Ora Vix"));
    EXPECT_EQ(other.readString("HomePath"), QString("/b"));
    ASSERT_TRUE(other.openKey("software\\VELMORA\\Oravix", true));
    EXPECT_EQ(other.currentKey(), QString("Software\\Velmora\\Oravix"));
    // ASCII only: other letters keep their case.
    ASSERT_TRUE(reg.writeString("Ä", "1"));
    EXPECT_FALSE(reg.valueExists("ä"));
}

TEST_F(RegistryTest, TypedReadsGiveTheDefaultOnMissingOrOtherTypes) {
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey(kKey, true));
    ASSERT_TRUE(reg.writeString("BaseDirectory", "/opt"));
    ASSERT_TRUE(reg.writeInteger("PGUpdate", -2147483647 - 1));
    ASSERT_TRUE(reg.writeBool("MP3PathSave", true));
    ASSERT_TRUE(reg.writeBinary("Blob", QByteArray("\x00\xff\x10", 3)));
    ASSERT_TRUE(reg.writeBinary("Empty", {}));

    EXPECT_EQ(reg.valueType("BaseDirectory"), ValueType::kString);
    EXPECT_EQ(reg.valueType("PGUpdate"), ValueType::kInteger);
    EXPECT_EQ(reg.valueType("Blob"), ValueType::kBinary);
    EXPECT_EQ(reg.valueType("Missing"), ValueType::kNone);

    EXPECT_EQ(reg.readInteger("PGUpdate"), -2147483647 - 1);
    EXPECT_TRUE(reg.readBool("MP3PathSave", false));
    EXPECT_EQ(reg.readBinary("Blob"), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(reg.readBinary("Empty"), QByteArray());

    EXPECT_EQ(reg.readInteger("BaseDirectory"), std::nullopt);
    EXPECT_EQ(reg.readInteger("BaseDirectory", 7), 7);
    EXPECT_EQ(reg.readString("PGUpdate"), std::nullopt);
    EXPECT_EQ(reg.readString("PGUpdate", "def"), QString("def"));
    EXPECT_EQ(reg.readBinary("BaseDirectory"), std::nullopt);
    EXPECT_TRUE(reg.readBool("BaseDirectory", true));
    EXPECT_EQ(reg.readString("Missing", "d"), QString("d"));
    EXPECT_EQ(reg.readInteger("Missing", 3), 3);
    EXPECT_FALSE(reg.readBool("Missing", false));

    // A value changes type when written with another.
    ASSERT_TRUE(reg.writeInteger("BaseDirectory", 5));
    EXPECT_EQ(reg.readString("BaseDirectory"), std::nullopt);
    EXPECT_EQ(reg.readInteger("BaseDirectory"), 5);

    EXPECT_TRUE(reg.deleteValue("basedirectory"));
    EXPECT_FALSE(reg.valueExists("BaseDirectory"));
    EXPECT_FALSE(reg.deleteValue("BaseDirectory"));
}

TEST_F(RegistryTest, KeysOpenCreateListAndDelete) {
    Registry reg(Hive::kCurrentUser);
    EXPECT_FALSE(reg.openKey(kKey, false));
    EXPECT_FALSE(QFile::exists(hiveFilePath(Hive::kCurrentUser))); // a failed open writes nothing
    ASSERT_TRUE(reg.openKey(kKey + "\\Printer1", true));
    EXPECT_TRUE(reg.keyExists(kKey)); // parents come with it
    ASSERT_TRUE(reg.writeInteger("Left", 1));
    ASSERT_TRUE(reg.openKey(kKey + "\\Printer2\\Deep", true));
    ASSERT_TRUE(reg.openKey("\\Software\\Velmora\\Ora Vix2", true));
    ASSERT_TRUE(reg.writeInteger("Keep", 1));
    ASSERT_TRUE(reg.openKey(kKey, false));
    ASSERT_TRUE(reg.writeString("HomePath", "/x"));

    EXPECT_EQ(reg.subKeyNames(), (QStringList{"Printer1", "Printer2"}));
    ASSERT_TRUE(reg.openKey("Software\\Velmora", false));
    EXPECT_EQ(reg.subKeyNames(), (QStringList{"Ora Vix", "Ora Vix2"}));
    reg.closeKey();
    EXPECT_EQ(reg.subKeyNames(), QStringList{"Software"});

    EXPECT_TRUE(reg.deleteKey(kKey));
    EXPECT_FALSE(reg.keyExists(kKey));
    EXPECT_FALSE(reg.keyExists(kKey + "\\Printer2\\Deep"));
    EXPECT_TRUE(reg.keyExists("Software\\Velmora\\Ora Vix2")); // same prefix, another key
    ASSERT_TRUE(reg.openKey("Software\\Velmora\\Ora Vix2", false));
    EXPECT_EQ(reg.readInteger("Keep"), 1);
    EXPECT_FALSE(reg.deleteKey(kKey));
    EXPECT_FALSE(reg.deleteKey("\\"));
    EXPECT_FALSE(reg.openKey("Software\\bad\nname", true));
}

TEST_F(RegistryTest, TwoProgramsSharingAHiveKeepEachOthersValues) {
    Registry first(Hive::kCurrentUser);
    Registry second(Hive::kCurrentUser);
    ASSERT_TRUE(first.openKey(kKey, true));
    ASSERT_TRUE(second.openKey(kKey, false));
    ASSERT_TRUE(first.writeString("HomePath", "/opt/oravix"));
    ASSERT_TRUE(second.writeInteger("PGUpdate", 2));
    ASSERT_TRUE(first.writeString("CDDir", "/home/u/Velmora/Oravix/"));
    EXPECT_EQ(second.readString("CDDir"), QString("/home/u/Velmora/Oravix/"));
    EXPECT_EQ(first.readInteger("PGUpdate"), 2);
    EXPECT_EQ(second.readString("HomePath"), QString("/opt/oravix"));

    // A key deleted by the other program comes back with the next write.
    ASSERT_TRUE(second.deleteKey(kKey));
    ASSERT_TRUE(first.writeInteger("Again", 1));
    EXPECT_EQ(second.readInteger("Again"), 1);
}

// A read sees what another program wrote since the last one: a hive file put in the place of the
// old one, a file rewritten in place (same size, possibly in the same clock tick as the read before),
// and one rewritten in place long after it was last read.
TEST_F(RegistryTest, ReadsSeeWhatAnotherProgramWroteSince) {
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey(kKey, true));
    ASSERT_TRUE(reg.writeInteger("A", 1));
    EXPECT_EQ(reg.readInteger("A"), 1);

    const QString path = hiveFilePath(Hive::kCurrentUser);
    QByteArray bytes = fileBytes(Hive::kCurrentUser);
    {
        QFile replacement(path + ".new");
        ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
        ASSERT_TRUE(replacement.write(QByteArray(bytes).replace("int:1", "int:2")) == bytes.size());
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + ".new", path));
    EXPECT_EQ(reg.readInteger("A"), 2);

    for (const char* value : {"int:3", "int:4"}) {
        writeFileBytes(Hive::kCurrentUser, QByteArray(bytes).replace("int:1", value));
        EXPECT_EQ(reg.readInteger("A"), QByteArray(value).right(1).toInt()) << value;
    }

    // Settled long ago, read, then rewritten in place with the same size.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(reg.readInteger("A"), 4);
    writeFileBytes(Hive::kCurrentUser, QByteArray(bytes).replace("int:1", "int:5"));
    EXPECT_EQ(reg.readInteger("A"), 5);
}

TEST_F(RegistryTest, CorruptOrUnreadableFilesReadAsEmpty) {
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) & 0xff);
    const QByteArray broken[] = {
        garbage,
        "[Software\\Velmora\\Ora Vix]\n\"A\"=str:\"unterminated\n\"B\"=int:99999999999\n\"C\"=bin:abc\n"
        "\"D\"=str:\"bad \\q escape\"\n\"E\"=str:\"\\u{110000}\"\n\"F=int:1\n\"G\"=float:1\n"
        "\"H\"=str:\"ok\" trailing\n\"I\"=str:\"\\x4\"\n",
        "\"Orphan\"=int:1\n[",
    };
    for (const QByteArray& bytes : broken) {
        writeFileBytes(Hive::kCurrentUser, bytes);
        Registry reg(Hive::kCurrentUser);
        if (reg.openKey(kKey, false)) {
            EXPECT_TRUE(reg.valueNames().isEmpty());
        }
        reg.closeKey();
        EXPECT_TRUE(reg.valueNames().isEmpty());
        ASSERT_TRUE(reg.openKey(kKey, true)); // and the hive can be written again
        ASSERT_TRUE(reg.writeInteger("Fresh", 1));
        EXPECT_EQ(Registry(Hive::kCurrentUser).openKey(kKey, false), true);
    }
    // Good lines survive between bad ones; the first of two equal names wins.
    writeFileBytes(Hive::kCurrentUser, "junk\r\n[software\\velmora\\ora vix]\r\n\"A\"=int:1\r\n\"bad\r\n"
                                       "\"a\"=int:2\r\n\"B\"=str:\"b\"\r\n");
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.valueNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(reg.readInteger("A"), 1);

    // A hive path that cannot be read or written: reads are empty, writes fail, nothing crashes.
    ASSERT_TRUE(QFile::remove(hiveFilePath(Hive::kLocalMachine)) ||
                !QFile::exists(hiveFilePath(Hive::kLocalMachine)));
    ASSERT_TRUE(QDir().mkpath(hiveFilePath(Hive::kLocalMachine)));
    Registry machine(Hive::kLocalMachine);
    EXPECT_FALSE(machine.openKey(kKey, false));
    EXPECT_FALSE(machine.openKey(kKey, true));
    EXPECT_FALSE(machine.writeString("x", "y"));
}

// A read costs the hive file's size, not the largest size a hive may have: args[0] is the settings
// folder; the child's address space is held to 32 MB above what it uses now. Exit code 0 when the
// value read back.
ORAVIX_CHILD_TASK(ReadSettingInLittleMemory) {
    if (args.size() != 1) return 2;
    qputenv("ORAVIX_SETTINGS_DIR", args[0].toLocal8Bit());
    if (!testsupport::LimitAddressSpaceAbove(32LL << 20)) return 2;
    Registry reg(Hive::kCurrentUser);
    if (!reg.openKey(kKey, false)) return 3;
    return reg.readString("Small") == std::optional<QString>(QStringLiteral("value")) ? 0 : 4;
}

TEST_F(RegistryTest, AReadTakesTheMemoryOfTheFileItReads) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey(kKey, true));
    ASSERT_TRUE(reg.writeString("Small", "value"));
    const testsupport::ChildRun run =
        testsupport::RunChildTask("ReadSettingInLittleMemory", {dir.path() + "/settings"});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

// A value read costs that value, not a copy of the hive: args[0] is the settings folder, whose
// settled hive holds 200,000 values in one key (11.8 MB, 7.7 s to the window once). After the
// first read, the child's address space is held to 8 MB above what it uses, less than one copy of
// the hive. Exit code 0 when every value read back.
ORAVIX_CHILD_TASK(ReadValuesOfALargeHive) {
    if (args.size() != 2) return 2;
    qputenv("ORAVIX_SETTINGS_DIR", args[0].toLocal8Bit());
    const int count = args[1].toInt();
    Registry reg(Hive::kCurrentUser);
    if (!reg.openKey(kKey, false) || reg.readInteger("V0") != 0) return 3;
    if (!testsupport::LimitAddressSpaceAbove(8LL << 20)) return 2;
    for (int i = 0; i < count; i += 97) {
        const QString name = QStringLiteral("v%1").arg(i); // another case, the same value
        if (!reg.valueExists(name) || reg.valueType(name) != ValueType::kInteger) return 4;
        if (reg.readInteger(name) != i || reg.readString(name)) return 5;
    }
    return reg.readInteger("Missing") ? 6 : 0;
}

TEST_F(RegistryTest, AValueReadCostsThatValueNotTheHive) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    constexpr int kValues = 200000;
    QByteArray hive = "[Software\\Velmora\\Ora Vix]\n";
    for (int i = 0; i < kValues; ++i)
        hive += "\"V" + QByteArray::number(i) + "\"=int:" + QByteArray::number(i) + "\n";
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    writeFileBytes(Hive::kCurrentUser, hive);
    {
        QFile file(hiveFilePath(Hive::kCurrentUser));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Settled, as a hive is at start: the store keeps its parse while the file stays as it is.
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const testsupport::ChildRun run = testsupport::RunChildTask(
        "ReadValuesOfALargeHive", {dir.path() + "/settings", QString::number(kValues)});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

// A hive file that is there but cannot be read whole reads as the defaults, is never written over
// and is told once: one over the bound (comment lines around the user's values), a named pipe, and
// one the user may not read.
TEST_F(RegistryTest, AHiveThatCannotBeReadWholeIsKeptAndToldOnce) {
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    const QString path = hiveFilePath(Hive::kCurrentUser);
    takeHiveReadProblems();
    const QByteArray values = "[Software\\Velmora\\Ora Vix]\n\"HomePath\"=str:\"/opt/oravix\"\n";
    QByteArray oversized = values;
    const QByteArray comment = "; " + QByteArray(68, 'c') + "\n";
    while (oversized.size() < (qint64(64) << 20) + 1420) oversized += comment;
    const struct {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;
    } cases[] = {
        {"over the bound", [&] { writeFileBytes(Hive::kCurrentUser, oversized); },
         [&] { EXPECT_TRUE(fileBytes(Hive::kCurrentUser) == oversized); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         [&] { EXPECT_TRUE(QFileInfo(path).isFile() == false && QFileInfo::exists(path)); }},
        {"unreadable",
         [&] {
             writeFileBytes(Hive::kCurrentUser, values);
             ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
         },
         [&] {
             ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
             EXPECT_EQ(fileBytes(Hive::kCurrentUser), values);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "unreadable" && ::geteuid() == 0) continue; // reads everything
        QFile::remove(path);
        c.make();
        {
            Registry reg(Hive::kCurrentUser);
            EXPECT_FALSE(reg.openKey(kKey, false));
            EXPECT_FALSE(reg.openKey(kKey, true));
            EXPECT_FALSE(reg.writeString("HomePath", "/elsewhere"));
            EXPECT_EQ(reg.readString("HomePath", "default"), QString("default"));
            RegistryBatch batch;
            EXPECT_FALSE(reg.writeInteger("ShowRuler", 1));
            EXPECT_FALSE(reg.updateStrings([](Registry::StringValues& v) { v["1"] = "/a.dgo"; }));
            EXPECT_TRUE(batch.close());
        }
        const std::vector<HiveReadProblem> told = takeHiveReadProblems();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].path, path);
        EXPECT_FALSE(told[0].why.isEmpty());
        EXPECT_TRUE(hiveReadProblemText(told[0]).contains(path));
        Registry(Hive::kCurrentUser).readString("HomePath");
        EXPECT_TRUE(takeHiveReadProblems().empty()); // once in a program's life
        c.check();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
}

// A hive read whole keeps every change, byte for byte as the format writes it, whether each write
// is saved at once or gathered.
TEST_F(RegistryTest, AGoodHiveSavesEveryChange) {
    const QByteArray expected = "; Velmora settings\n\n[Software]\n\n[Software\\Velmora]\n\n"
                                "[Software\\Velmora\\Ora Vix]\n"
                                "\"HomePath\"=str:\"/opt/\\\"ora\\\" vix\"\n\"PGUpdate\"=int:2\n"
                                "\"Offsets\"=bin:0a0b\n\n[Software\\Velmora\\Ora Vix\\DesignFiles]\n"
                                "\"1\"=str:\"/home/u/a.dgo\"\n";
    for (const bool gathered : {false, true}) {
        SCOPED_TRACE(gathered ? "gathered" : "each saved");
        QFile::remove(hiveFilePath(Hive::kCurrentUser));
        {
            std::optional<RegistryBatch> batch;
            if (gathered) batch.emplace();
            Registry reg(Hive::kCurrentUser);
            ASSERT_TRUE(reg.openKey(kKey, true));
            ASSERT_TRUE(reg.writeString("HomePath", "/old"));
            ASSERT_TRUE(reg.writeString("HomePath", "/opt/\"ora\" vix"));
            ASSERT_TRUE(reg.writeInteger("PGUpdate", 2));
            ASSERT_TRUE(reg.writeInteger("Gone", 1));
            ASSERT_TRUE(reg.deleteValue("gone"));
            ASSERT_TRUE(reg.writeBinary("Offsets", QByteArray("\x0a\x0b", 2)));
            Registry list(Hive::kCurrentUser);
            ASSERT_TRUE(list.openKey(kKey + "\\DesignFiles", true));
            ASSERT_TRUE(list.updateStrings([](Registry::StringValues& v) { v["1"] = "/home/u/a.dgo"; }));
        }
        EXPECT_EQ(fileBytes(Hive::kCurrentUser), expected);
    }
}

// A write that would take the hive past its bound is refused, gathered or not, and the file stays.
TEST_F(RegistryTest, AWriteThatWouldTakeTheHivePastItsBoundIsRefused) {
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey(kKey, true));
    ASSERT_TRUE(reg.writeString("Kept", "value"));
    const QByteArray before = fileBytes(Hive::kCurrentUser);
    const QString huge(64 << 20, u'x');
    EXPECT_FALSE(reg.writeString("Huge", huge));
    {
        RegistryBatch batch;
        ASSERT_TRUE(reg.writeString("Huge", huge)); // gathered; the save refuses it
        EXPECT_FALSE(batch.close());
    }
    EXPECT_EQ(fileBytes(Hive::kCurrentUser), before);
    EXPECT_EQ(reg.readString("Huge"), std::nullopt);
    EXPECT_EQ(reg.readString("Kept"), QString("value"));
}

// Gathered writes reach the file once, when the batch ends; reads meanwhile see them; a value another
// program wrote meanwhile stays; later writes are saved at once again.
TEST_F(RegistryTest, GatheredWritesAreSavedOnceKeepingAnotherProgramsValues) {
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey(kKey, true));
    ASSERT_TRUE(reg.writeInteger("Before", 1));
    const QByteArray before = fileBytes(Hive::kCurrentUser);
    {
        RegistryBatch outer;
        {
            RegistryBatch inner;
            for (int i = 0; i < 40; ++i) ASSERT_TRUE(reg.writeInteger(QStringLiteral("V%1").arg(i), i));
        }
        EXPECT_EQ(reg.readInteger("V39"), 39);
        EXPECT_TRUE(Registry(Hive::kCurrentUser).openKey(kKey, false));
        EXPECT_EQ(fileBytes(Hive::kCurrentUser), before); // nothing saved while the outer one lives
        // Another program adds a value of its own meanwhile.
        writeFileBytes(Hive::kCurrentUser, QByteArray(before).replace("\"Before\"=int:1\n",
                                                                      "\"Before\"=int:1\n\"Peer\"=int:7\n"));
        ASSERT_TRUE(outer.close());
    }
    Registry fresh(Hive::kCurrentUser);
    ASSERT_TRUE(fresh.openKey(kKey, false));
    EXPECT_EQ(fresh.readInteger("Peer"), 7);
    EXPECT_EQ(fresh.readInteger("V0"), 0);
    EXPECT_EQ(fresh.readInteger("V39"), 39);
    EXPECT_TRUE(fileBytes(Hive::kCurrentUser).contains("\"V39\"=int:39\n"));
    ASSERT_TRUE(reg.writeInteger("After", 1));
    EXPECT_TRUE(fileBytes(Hive::kCurrentUser).contains("\"After\"=int:1\n"));
    // Starting another program saves what is gathered, as it may read the settings.
    {
        RegistryBatch batch;
        ASSERT_TRUE(reg.writeInteger("ForTheUpdater", 1));
        ASSERT_TRUE(saveGatheredSettings());
        EXPECT_TRUE(fileBytes(Hive::kCurrentUser).contains("\"ForTheUpdater\"=int:1\n"));
    }
}

} // namespace

namespace {

// A hive of many small keys of two values each, as the settings of many windows are kept; about
// 60 bytes a key.
QByteArray HiveOfSmallKeys(qint64 bytes) {
    QByteArray hive =
        "; Velmora settings\n\n[Software]\n\n[Software\\Velmora]\n\n[Software\\Velmora\\Windows]\n";
    for (int i = 0; hive.size() < bytes; ++i)
        hive += "\n[Software\\Velmora\\Windows\\W" + QByteArray::number(i) +
                "]\n\"Left\"=int:" + QByteArray::number(i) + "\n\"Name\"=str:\"w" + QByteArray::number(i) +
                "\"\n";
    return hive;
}

void SettleHiveFile(Hive hive) {
    QFile file(hiveFilePath(hive));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// Bytes this process has read from files so far.
long long BytesReadSoFar() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace

// The first read of a hive of many keys costs about the file's bytes, not a record of strings per
// key (18 times the file before): args[0] is the settings folder, args[1] the hive's size. The
// child's address space is held to four times the hive above what it uses before the read.
ORAVIX_CHILD_TASK(ReadAHiveOfManyKeys) {
    if (args.size() != 2) return 2;
    qputenv("ORAVIX_SETTINGS_DIR", args[0].toLocal8Bit());
    if (!testsupport::LimitAddressSpaceAbove(4 * args[1].toLongLong())) return 2;
    Registry reg(Hive::kCurrentUser);
    if (!reg.openKey("Software\\Velmora\\Windows\\W777", false)) return 3;
    if (reg.readInteger("left") != 777 || reg.readString("Name") != QString("w777")) return 4;
    if (reg.valueNames() != QStringList{"Left", "Name"}) return 5;
    return 0;
}

TEST_F(RegistryTest, AHiveOfManyKeysCostsAboutItsBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    const QByteArray hive = HiveOfSmallKeys(16 << 20);
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    writeFileBytes(Hive::kCurrentUser, hive);
    SettleHiveFile(Hive::kCurrentUser);
    const testsupport::ChildRun run = testsupport::RunChildTask(
        "ReadAHiveOfManyKeys", {dir.path() + "/settings", QString::number(hive.size())});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

// A run on a hive at its bound: the start's gathered writes cannot be saved (the file would grow
// past the bound), and the close's write, which fits, is saved onto the parse the start made
// without reading the file again; every other key stays byte for byte.
TEST_F(RegistryTest, TheCloseOfARunOnAHiveAtItsBoundReadsItNoMore) {
    QByteArray hive = HiveOfSmallKeys((qint64(64) << 20) - 4096);
    hive.truncate(hive.lastIndexOf("\n\n[") + 1);
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    writeFileBytes(Hive::kCurrentUser, hive);
    SettleHiveFile(Hive::kCurrentUser);
    Registry reg(Hive::kCurrentUser);
    {
        RegistryBatch start;
        ASSERT_TRUE(reg.openKey(kKey, true));
        ASSERT_TRUE(reg.writeString("Large", QString(8192, u'x')));
        EXPECT_FALSE(start.close());
    }
    EXPECT_EQ(fileBytes(Hive::kCurrentUser), hive);
    const long long readBefore = BytesReadSoFar();
    ASSERT_GE(readBefore, 0);
    ASSERT_TRUE(reg.openKey("Software\\Velmora\\Windows\\W3", false));
    ASSERT_TRUE(reg.writeInteger("Left", 30));
    EXPECT_LT(BytesReadSoFar() - readBefore, hive.size() / 2);
    EXPECT_EQ(fileBytes(Hive::kCurrentUser),
              QByteArray(hive).replace("[Software\\Velmora\\Windows\\W3]\n\"Left\"=int:3\n",
                                       "[Software\\Velmora\\Windows\\W3]\n\"Left\"=int:30\n"));
    EXPECT_EQ(reg.readString("Large"), std::nullopt);
}

// A hive is written as it always was: lines spelled otherwise are written in the one spelling,
// comments and blank lines go, a repeated key gathers its values, the first of a repeated name
// wins, and values the file spells as they are written stay byte for byte.
TEST_F(RegistryTest, AHiveIsWrittenInItsOneSpellingKeepingEveryValue) {
    const QByteArray file = "; a comment\r\n"
                            "[Software\\Velmora]\r\n"
                            "\"Plain\"=str:\"text\"\r\n"
                            "\"Spaced\"=int: 7 \n"
                            "\"Hex\"=bin:0A0b\n"
                            "\"Escaped\"=str:\"\\x41\\u{44}\\t\"\n"
                            "\"\xb1\xbc\xb8\xb2\"=str:\"\xb8\xbc\xc0\xba\"\n"
                            "not a line\n"
                            "[\\\\Software\\\\Other\\]\n"
                            "\"A\"=int:1\n"
                            "[SOFTWARE\\velmora]\n"
                            "\"plain\"=str:\"second\"\n"
                            "\"Later\"=int:-2147483648\n"
                            "[Software\\Velmora\\\xb1\xbc]\n"
                            "\"N\"=bin:\n";
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    writeFileBytes(Hive::kCurrentUser, file);
    Registry reg(Hive::kCurrentUser);
    ASSERT_TRUE(reg.openKey("software\\VELMORA", false));
    EXPECT_EQ(reg.currentKey(), QString("Software\\Velmora"));
    EXPECT_EQ(reg.readString("PLAIN"), QString("text"));
    EXPECT_EQ(reg.readString("Escaped"), QString("AD\t"));
    ASSERT_TRUE(reg.writeInteger("New", 5));
    EXPECT_EQ(fileBytes(Hive::kCurrentUser), QByteArray("; Velmora settings\n"
                                                        "\n[Software]\n"
                                                        "\n[Software\\Velmora]\n"
                                                        "\"Plain\"=str:\"text\"\n"
                                                        "\"Spaced\"=int:7\n"
                                                        "\"Hex\"=bin:0a0b\n"
                                                        "\"Escaped\"=str:\"AD\\t\"\n"
                                                        "\"\xb1\xbc\xb8\xb2\"=str:\"\xb8\xbc\xc0\xba\"\n"
                                                        "\"Later\"=int:-2147483648\n"
                                                        "\"New\"=int:5\n"
                                                        "\n[Software\\Other]\n"
                                                        "\"A\"=int:1\n"
                                                        "\n[Software\\Velmora\\\xb1\xbc]\n"
                                                        "\"N\"=bin:\n"));
    ASSERT_TRUE(reg.deleteValue("spaced"));
    ASSERT_TRUE(reg.writeInteger("Spaced", 8)); // a value deleted and written again comes last
    EXPECT_TRUE(reg.deleteKey("Software\\Velmora\\\xea\xb5\xb4"));
    ASSERT_TRUE(reg.openKey("Software", false));
    EXPECT_EQ(reg.subKeyNames(), (QStringList{"Velmora", "Other"}));
    const QByteArray after = fileBytes(Hive::kCurrentUser);
    EXPECT_TRUE(after.endsWith("\"New\"=int:5\n\"Spaced\"=int:8\n\n[Software\\Other]\n\"A\"=int:1\n"))
        << after.constData();
}
