/*
 * Tests for loading the program's settings. The fixture points the settings store and the
 * documents folder at a temporary folder through environment variables and puts an empty program
 * file in a fake install folder. Each test then calls the setup functions and checks two things:
 * the MainSettings fields they fill, and what the store holds afterwards, read back through
 * dumpSettings. Values the program actually uses are clamped or replaced by defaults. The store
 * keeps what the user wrote unless a value is unreadable, in which case the default is written
 * back.
 */
#include "platform/extended.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "setup/settings.h"
#include "testsupport/scopedenv.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using testsupport::ReadTestFile;
using testsupport::ScopedEnv;
using testsupport::WriteTestFile;

namespace {

// Every value of the settings key as "kind:value"; floats as their long double value.
QMap<QString, QString> dumpSettings() {
    QMap<QString, QString> values;
    platform::Registry r(platform::Hive::kCurrentUser);
    // Opens the key without the create flag that key() passes. If the key cannot be opened the map
    // comes back empty, so the comparisons that follow fail instead of dereferencing anything.
    if (!r.openKey(common::kSettingsKey, false)) return values;
    for (const QString& name : r.valueNames()) {
        switch (r.valueType(name)) {
        case platform::ValueType::kString:
            values[name] = "str:" + *r.readString(name);
            break;
        case platform::ValueType::kInteger:
            values[name] = "int:" + QString::number(*r.readInteger(name));
            break;
        case platform::ValueType::kBinary: {
            // Binary values are decoded with the same reader the settings code uses. A blob that
            // reader rejects shows up as "bin:?" and does not stop the dump.
            const auto value = setup::ReadSettingFloat(r, name);
            // Seventeen significant digits give every double a distinct text, which is why a
            // stored 0.1 appears as "float:0.10000000000000001" in the expected maps.
            values[name] = value ? "float:" + QString::number(double(*value), 'g', 17) : "bin:?";
            break;
        }
        default:
            values[name] = "?";
        }
    }
    return values;
}

// Each test gets a fresh temporary root, so the store starts empty and nothing carries over
// between tests.
class SettingsTest : public ::testing::Test {
protected:
    // root_ is declared before both ScopedEnv members, so it is already constructed when the
    // initializer list calls filePath on it. The variables are restored when the fixture is
    // destroyed.
    SettingsTest()
        : settings_("ORAVIX_SETTINGS_DIR", QFile::encodeName(root_.filePath("cfg"))),
          documents_("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs())) {
        QDir().mkpath(docs());
        // Creates the program file, so the program path handed to the settings code names a file
        // that really exists.
        EXPECT_TRUE(WriteTestFile(program()));
    }

    QString docs() const { return root_.filePath("Documents"); }
    QString install() const { return root_.filePath("opt/velmora/oravix"); }
    QString program() const { return install() + "/oravix"; }
    // The install folder ends in a slash. Its parent, "opt/velmora/", is what the tests below
    // expect as MakerDir and as the base of the ClipArt folder.
    setup::StartPaths paths() const { return {program(), docs(), install() + "/"}; }

    // Opens with the create flag, so tests can write values before any load has created the key.
    platform::Registry key() {
        platform::Registry r(platform::Hive::kCurrentUser);
        EXPECT_TRUE(r.openKey(common::kSettingsKey, true));
        return r;
    }

    QTemporaryDir root_;
    ScopedEnv settings_;
    ScopedEnv documents_;
};

// Map equality checks every value and also that the first load writes no extra names.
TEST_F(SettingsTest, FirstStartWritesEveryValueWithItsDefault) {
    setup::MainSettings s;
    ASSERT_TRUE(setup::LoadSettings(s, paths()));
    // The data folder is derived from the documents folder plus "/Velmora/Oravix/". The Help,
    // Temp, Image and Template entries hang below it.
    const QString data = docs() + "/Velmora/Oravix/";
    const QMap<QString, QString> expected{
        {"BaseDirectory", "str:"},
        {"InstallBuild", "str:unknown"},
        {"HomePath", "str:" + install() + "/"},
        {"ShowRuler", "int:1"},
        {"ShowTipWindow", "int:1"},
        {"ActivePrinter", "str:Printer1"},
        {"Printer1", "str:Printer 1"},
        {"Printer1_LeftMargin", "float:0"},
        {"Printer1_TopMargin", "float:0"},
        {"Printer2", "str:Printer 2"},
        {"Printer2_LeftMargin", "float:0"},
        {"Printer2_TopMargin", "float:0"},
        {"ShowWizard", "int:1"},
        {"ClipArtDirGubun", "int:2"},
        {"ClipArtDir", "str:"},
        {"ClippingEnabled", "int:1"},
        {"ClippingInner", "int:1"},
        {"ClippingOuter", "int:1"},
        {"ImagePrintMode", "int:1"},
        {"LabelOutline_Width", "float:0.10000000000000001"},
        {"LabelOutline_Color", "int:12632256"},
        {"MaxUndoLevel", "int:100"},
        {"MaxImageUndoLevel", "int:50"},
        {"ShowTextBorder", "int:1"},
        {"TextBorderColor", "int:14737632"},
        {"TextBorderLength", "int:4"},
        {"DefaultSheetComp", "str:"},
        {"DefaultSheetType", "str:"},
        {"DefaultSheetCode", "str:"},
        {"DefaultDesignPath", "str:My Documents/Velmora/AppData/Design"},
        {"NoticeInterval", "int:3"},
        {"NoticeLastDate", "float:0"},
        {"PGUpdate", "int:2"},
        {"CDDir", "str:" + data},
        {"CDHelpDir", "str:" + data + "Help/"},
        {"CDTempDir", "str:" + data + "Temp/"},
        {"CDImageDir", "str:" + data + "Image/"},
        {"CDTemplateDir", "str:" + data + "Template/"},
    };
    EXPECT_EQ(dumpSettings(), expected);

    EXPECT_EQ(s.BaseDir, install() + "/");
    EXPECT_EQ(s.PersonalDir, docs() + "/");
    EXPECT_EQ(s.MakerDir, root_.filePath("opt/velmora/"));
    EXPECT_EQ(s.CDDir, data);
    EXPECT_EQ(s.CDTemplateDir, data + "Template/");
    EXPECT_EQ(s.ActivePrinter, "Printer1");
    EXPECT_EQ(s.Printer2, "Printer 2");
    EXPECT_EQ(s.ClipArtDirGubun, 2);
    // ClipArtDirGubun 2 selects the maker folder plus "ClipArt/".
    EXPECT_EQ(s.ClipArtPath, root_.filePath("opt/velmora/ClipArt/"));
    EXPECT_TRUE(s.ClippingEnabled && s.ClippingInner && s.ClippingOuter);
    EXPECT_TRUE(s.ShowRuler && s.ShowTipWindow && s.ShowWizard && s.ShowTextBorder);
    EXPECT_EQ(s.ImagePrintMode, 1);
    // An exact comparison with 0.1L holds because the store keeps the full long double encoding,
    // not a rounded double.
    EXPECT_EQ(s.LabelOutline_Width, 0.1L); // read back exactly
    EXPECT_EQ(s.LabelOutline_Color, 0xC0C0C0);
    EXPECT_EQ(s.MaxUndoLevel, 100);
    EXPECT_EQ(s.MaxImageUndoLevel, 50);
    EXPECT_EQ(s.TextBorderColor, 0xE0E0E0);
    EXPECT_EQ(s.TextBorderLength, 4);
    EXPECT_EQ(s.NoticeInterval, 3);
    EXPECT_EQ(s.NoticeLastDate, 0.0L);
    EXPECT_EQ(s.DefaultDesignPath, "My Documents/Velmora/AppData/Design");
    EXPECT_TRUE(s.DefaultSheetComp.isEmpty());
    EXPECT_EQ(s.PGUpdateDefault, 2);
    // These flags are not in the store at all; they keep the defaults set by MainSettings itself.
    EXPECT_TRUE(s.PrintAreaOption);
    EXPECT_FALSE(s.PrintCutLines || s.PrintAreaFromPreview || s.SheetLoaded || s.UpdatePending);
}

TEST_F(SettingsTest, ASecondStartChangesNothingButTheHomePath) {
    setup::MainSettings first;
    setup::LoadSettings(first, paths());
    // A byte snapshot of the store file. Identical bytes after the second load show that it left
    // the file as it was.
    const QByteArray hive = ReadTestFile(platform::hiveFilePath(platform::Hive::kCurrentUser));
    ASSERT_FALSE(hive.isEmpty());

    setup::MainSettings second;
    setup::LoadSettings(second, paths());
    EXPECT_EQ(ReadTestFile(platform::hiveFilePath(platform::Hive::kCurrentUser)), hive);
    EXPECT_EQ(second, first);

    // Started from another folder: only "HomePath" follows it.
    const QMap<QString, QString> before = dumpSettings();
    const QString moved = root_.filePath("moved/oravix");
    EXPECT_TRUE(WriteTestFile(moved));
    setup::MainSettings third;
    setup::LoadSettings(third, {moved, docs(), install() + "/"});
    QMap<QString, QString> after = dumpSettings();
    // HomePath is the folder of the program path with a trailing slash: "moved/oravix" gives
    // "moved/".
    EXPECT_EQ(after.take("HomePath"), "str:" + root_.filePath("moved/"));
    QMap<QString, QString> expected = before;
    expected.remove("HomePath");
    EXPECT_EQ(after, expected);
}

TEST_F(SettingsTest, GarbageValuesGetTheirDefaultWritten) {
    platform::Registry r = key();
    // Three bytes match no float size the reader accepts, so the margin is replaced by its default
    // of 0.
    const QByteArray threeBytes("abc", 3);
    ASSERT_TRUE(r.writeString("MaxUndoLevel", "many"));
    ASSERT_TRUE(r.writeInteger("Printer1", 5));
    ASSERT_TRUE(r.writeBinary("Printer1_LeftMargin", threeBytes));
    ASSERT_TRUE(
        setup::WriteSettingFloat(r, "LabelOutline_Width", std::numeric_limits<long double>::quiet_NaN()));
    ASSERT_TRUE(
        setup::WriteSettingFloat(r, "Printer2_TopMargin", std::numeric_limits<long double>::infinity()));
    // A string where an integer belongs counts as garbage, so ShowTextBorder falls back to 1.
    ASSERT_TRUE(r.writeString("ShowTextBorder", "yes"));

    setup::MainSettings s;
    setup::LoadSettings(s, paths());
    EXPECT_EQ(s.MaxUndoLevel, 100);
    EXPECT_EQ(s.Printer1, "Printer 1");
    EXPECT_EQ(s.Printer1_LeftMargin, 0.0L);
    EXPECT_EQ(s.LabelOutline_Width, 0.1L);
    EXPECT_EQ(s.Printer2_TopMargin, 0.0L);
    EXPECT_TRUE(s.ShowTextBorder);
    const QMap<QString, QString> values = dumpSettings();
    EXPECT_EQ(values["MaxUndoLevel"], "int:100");
    EXPECT_EQ(values["Printer1"], "str:Printer 1");
    EXPECT_EQ(values["Printer1_LeftMargin"], "float:0");
    EXPECT_EQ(values["LabelOutline_Width"], "float:0.10000000000000001");
    EXPECT_EQ(values["Printer2_TopMargin"], "float:0");
    EXPECT_EQ(values["ShowTextBorder"], "int:1");
}

TEST_F(SettingsTest, NumbersAreHeldInTheirRanges) {
    const struct {
        const char* name;
        long double stored;
        bool isFloat;
        long double expected;
        // Exactly one of the two member pointers is set per case. It selects the field to compare,
        // real for float settings and integer for integer settings.
        long double setup::MainSettings::*real;
        int setup::MainSettings::*integer;
    } cases[] = {
        {"MaxUndoLevel", -5, false, 0, nullptr, &setup::MainSettings::MaxUndoLevel},
        {"MaxUndoLevel", 100000, false, 1000, nullptr, &setup::MainSettings::MaxUndoLevel},
        {"MaxImageUndoLevel", 5000, false, 999, nullptr, &setup::MainSettings::MaxImageUndoLevel},
        {"MaxImageUndoLevel", -1, false, 0, nullptr, &setup::MainSettings::MaxImageUndoLevel},
        {"NoticeInterval", -7, false, -1, nullptr, &setup::MainSettings::NoticeInterval},
        {"NoticeInterval", 99, false, 30, nullptr, &setup::MainSettings::NoticeInterval},
        {"TextBorderLength", 0, false, 1, nullptr, &setup::MainSettings::TextBorderLength},
        {"TextBorderLength", 5000, false, 999, nullptr, &setup::MainSettings::TextBorderLength},
        {"LabelOutline_Width", -1, true, 0, &setup::MainSettings::LabelOutline_Width, nullptr},
        {"LabelOutline_Width", 50, true, 10, &setup::MainSettings::LabelOutline_Width, nullptr},
        {"LabelOutline_Width", 0.35L, true, 0.35L, &setup::MainSettings::LabelOutline_Width, nullptr},
        {"Printer1_LeftMargin", 1e6L, true, 500, &setup::MainSettings::Printer1_LeftMargin, nullptr},
        {"Printer2_TopMargin", -1e6L, true, -500, &setup::MainSettings::Printer2_TopMargin, nullptr},
        {"Printer2_LeftMargin", -2.75L, true, -2.75L, &setup::MainSettings::Printer2_LeftMargin, nullptr},
    };
    for (const auto& c : cases) {
        // The key is reopened each round. Later cases overwrite earlier ones of the same name, so
        // every load sees only the value just written.
        platform::Registry r = key();
        if (c.isFloat)
            ASSERT_TRUE(setup::WriteSettingFloat(r, c.name, c.stored));
        else
            ASSERT_TRUE(r.writeInteger(c.name, int(c.stored)));
        // The stored form is taken before loading, so the check below can show the load did not
        // rewrite it.
        const QString before = dumpSettings()[c.name];
        setup::MainSettings s;
        setup::LoadSettings(s, paths());
        // The integer fields are widened to long double so both kinds compare against c.expected.
        // For example, NoticeInterval 99 comes back as 30 and -7 as -1, and LabelOutline_Width 50
        // comes back as 10.
        const long double got = c.real ? s.*c.real : s.*c.integer;
        EXPECT_EQ(got, c.expected) << c.name << " " << double(c.stored);
        // The store keeps what the user had; only the value in use is held in range.
        EXPECT_EQ(dumpSettings()[c.name], before) << c.name;
    }
}

TEST_F(SettingsTest, FloatsReadBackExactly) {
    platform::Registry r = key();
    // The encodings are compared rather than the values. -0.0L equals 0.0L under ==, so only the
    // encoding shows that the sign survived.
    for (const long double value : {0.1L, -2.75L, 1.0L / 3.0L, 499.9L, -0.0L, 1e-300L}) {
        ASSERT_TRUE(setup::WriteSettingFloat(r, "F", value));
        const auto back = setup::ReadSettingFloat(r, "F");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(platform::encodeExtended(*back), platform::encodeExtended(value)) << double(value);
    }
    // An 8-byte double is read too; other sizes and non-numbers are not.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(0.25);
    QByteArray eight(8, '\0');
    // Builds the double's bytes least significant first, the order the reader takes for an 8-byte
    // value.
    for (int i = 0; i < 8; ++i) eight[i] = char((bits >> (8 * i)) & 0xff);
    ASSERT_TRUE(r.writeBinary("F", eight));
    EXPECT_EQ(setup::ReadSettingFloat(r, "F"), 0.25L);
    ASSERT_TRUE(r.writeBinary("F", QByteArray(9, '\0')));
    EXPECT_FALSE(setup::ReadSettingFloat(r, "F").has_value());
    // A string value is refused even when its text is a valid number.
    ASSERT_TRUE(r.writeString("F", "0.5"));
    EXPECT_FALSE(setup::ReadSettingFloat(r, "F").has_value());
    // The 8-byte path also refuses NaN, matching the long double path tested above.
    const std::uint64_t nan = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < 8; ++i) eight[i] = char((nan >> (8 * i)) & 0xff);
    ASSERT_TRUE(r.writeBinary("F", eight));
    EXPECT_FALSE(setup::ReadSettingFloat(r, "F").has_value());
}

TEST_F(SettingsTest, WithoutAStoreEveryFieldHasItsDefault) {
    EXPECT_TRUE(WriteTestFile(root_.filePath("blocker")));
    // A settings folder below a plain file cannot be created. The inner ScopedEnv overrides the
    // fixture's value for this test only, and LoadSettings reports false but still fills every
    // field with its default.
    ScopedEnv unwritable("ORAVIX_SETTINGS_DIR", QFile::encodeName(root_.filePath("blocker/cfg")));
    setup::MainSettings s;
    EXPECT_FALSE(setup::LoadSettings(s, paths()));
    EXPECT_EQ(s.CDDir, docs() + "/Velmora/Oravix/");
    EXPECT_EQ(s.CDTempDir, docs() + "/Velmora/Oravix/Temp/");
    EXPECT_EQ(s.ActivePrinter, "Printer1");
    EXPECT_TRUE(s.ClippingEnabled);
    EXPECT_EQ(s.MaxUndoLevel, 100);
    EXPECT_EQ(s.LabelOutline_Width, 0.1L);
    EXPECT_EQ(s.ClipArtPath, root_.filePath("opt/velmora/ClipArt/"));
}

TEST_F(SettingsTest, DefaultSheetNeedsAllThreeNames) {
    platform::Registry r = key();
    ASSERT_TRUE(r.writeString("DefaultSheetComp", "A4"));
    ASSERT_TRUE(r.writeString("DefaultSheetType", "CD"));
    setup::MainSettings s;
    setup::LoadSettings(s, paths());
    // With only two of the three names stored, all three fields stay empty. The store keeps the
    // partial entries as written.
    EXPECT_TRUE(s.DefaultSheetComp.isEmpty() && s.DefaultSheetType.isEmpty() && s.DefaultSheetCode.isEmpty());
    EXPECT_EQ(dumpSettings()["DefaultSheetComp"], "str:A4");

    ASSERT_TRUE(r.writeString("DefaultSheetCode", "7392"));
    // The same MainSettings is loaded again; now that all three names are present, the fields are
    // filled.
    setup::LoadSettings(s, paths());
    EXPECT_EQ(s.DefaultSheetComp, "A4");
    EXPECT_EQ(s.DefaultSheetType, "CD");
    EXPECT_EQ(s.DefaultSheetCode, "7392");
}

TEST_F(SettingsTest, DesignPathWithoutAppDataFallsBackButIsKept) {
    const QString own = root_.filePath("Designs");
    platform::Registry r = key();
    ASSERT_TRUE(r.writeString("DefaultDesignPath", own));
    setup::MainSettings s;
    setup::LoadSettings(s, paths());
    // UpdateDesignFolder ignores a stored path that does not match the expected form. It sets the
    // default path, derives DesignDir from the documents folder and creates that folder.
    setup::UpdateDesignFolder(s);
    EXPECT_EQ(s.DefaultDesignPath, "My Documents/Velmora/AppData/Design");
    EXPECT_EQ(s.DesignDir, docs() + "/Velmora/AppData/Design/");
    EXPECT_TRUE(platform::folderExists(s.DesignDir));
    EXPECT_EQ(dumpSettings()["DefaultDesignPath"], "str:" + own);
}

TEST_F(SettingsTest, PGUpdateDefaultComesFromTheLocalVersionList) {
    // Spaces around "OK" and CRLF line ends are tolerated; the value still gives 1.
    EXPECT_TRUE(WriteTestFile(docs() + "/Velmora/Oravix/Oravix_Ver.ini", "[DGNF_ENV]\r\nPG_UPDATE= OK \r\n"));
    setup::MainSettings s;
    setup::LoadSettings(s, paths());
    EXPECT_EQ(s.PGUpdateDefault, 1);
    EXPECT_EQ(dumpSettings()["PGUpdate"], "int:1");

    const struct {
        const char* text;
        int expected;
    } cases[] = {{"[DGNF_ENV]\nPG_UPDATE=OK\n", 1},
                 {"[dgnf_env]\npg_update=OK\n", 1},
                 {"[DGNF_ENV]\nPG_UPDATE=ok\n", 2},
                 {"[DGNF_ENV]\nPG_UPDATE=NO\n", 2},
                 {"[OTHER]\nPG_UPDATE=OK\n", 2}};
    for (const auto& c : cases) {
        const QString path = root_.filePath("ver.ini");
        EXPECT_TRUE(WriteTestFile(path, c.text));
        EXPECT_EQ(setup::PGUpdateDefaultFor(path), c.expected) << c.text;
    }
    EXPECT_EQ(setup::PGUpdateDefaultFor(root_.filePath("missing.ini")), 2);
}

TEST_F(SettingsTest, StartCreatesTheFoldersAndTheDesignFolder) {
    // XDG_DATA_HOME keeps the desktop entry inside the temporary root. PATH points at an empty
    // folder, so no outside tool is found during the start.
    ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(root_.filePath("share")));
    ScopedEnv path("PATH", QFile::encodeName(root_.filePath("no-tools")));
    setup::MainSettings s;
    setup::ReadSettingsAtStart(s, paths());
    for (const QString& folder :
         {s.CDTempDir, s.CDImageDir, s.CDTemplateDir, s.CDHelpDir, s.ClipArtPath, s.DesignDir})
        EXPECT_TRUE(platform::folderExists(folder)) << folder.toStdString();
    EXPECT_EQ(s.DesignDir, docs() + "/Velmora/AppData/Design/");
    EXPECT_TRUE(QFile::exists(root_.filePath("share/applications/velmora-oravix.desktop")));

    // A relative clip-art folder is not made in the working folder.
    platform::Registry r = key();
    // Gubun 3 takes ClipArtDir as given, with a slash appended. A relative name therefore stays
    // relative.
    ASSERT_TRUE(r.writeInteger("ClipArtDirGubun", 3));
    ASSERT_TRUE(r.writeString("ClipArtDir", "relative-clipart"));
    setup::MainSettings again;
    setup::ReadSettingsAtStart(again, paths());
    EXPECT_EQ(again.ClipArtPath, "relative-clipart/");
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("relative-clipart")));
}

TEST(SettingsHelpers, PrinterProfileChoice) {
    const struct {
        const char* active;
        bool first;
    } cases[] = {{"Printer1", true}, {"printer1", false},  {"PRINTER1", false}, {"Printer2", false},
                 {"", false},        {"Printer1 ", false}, {"Printer 1", false}};
    for (const auto& c : cases) {
        // Only the exact text "Printer1" selects the first profile. Every other value, including
        // the empty one and near spellings, uses the Printer2 offsets.
        EXPECT_EQ(setup::UsesPrinter1(c.active), c.first) << c.active;
        setup::MainSettings s;
        s.ActivePrinter = c.active;
        s.Printer1_LeftMargin = 1.5L;
        s.Printer1_TopMargin = -2.25L;
        s.Printer2_LeftMargin = 3.0L;
        s.Printer2_TopMargin = 4.5L;
        const setup::DesignerStartValues d = setup::DesignerStartValuesFor(s);
        EXPECT_EQ(d.PrinterLeftOffset, c.first ? 1.5L : 3.0L) << c.active;
        EXPECT_EQ(d.PrinterTopOffset, c.first ? -2.25L : 4.5L) << c.active;
    }
}

TEST(SettingsHelpers, ClipArtFolderChoice) {
    const QString maker = "/opt/velmora/";
    const struct {
        int gubun;
        const char* dir;
        const char* path;
    } cases[] = {
        {0, "/x/clip", ""},         {1, "/media/cdrom", ""},     {2, "/x/clip", "/opt/velmora/ClipArt/"},
        {3, "/x/clip", "/x/clip/"}, {3, "/x/clip/", "/x/clip/"}, {3, "", ""},
        {7, "/x/clip", "/x/clip/"}, {-1, "/y", "/y/"},
    };
    // Gubun 0 and 1 give an empty path, and 2 gives the maker's ClipArt folder. Any other value,
    // including 7 and -1, takes the stored folder with one trailing slash. An empty folder stays
    // empty.
    for (const auto& c : cases)
        EXPECT_EQ(setup::ClipArtPathFor(c.gubun, c.dir, maker), c.path) << c.gubun << c.dir;
}

TEST_F(SettingsTest, DesignerGetsTheMakersClipArtFolderWhateverTheChoice) {
    platform::Registry r = key();
    ASSERT_TRUE(r.writeInteger("ClipArtDirGubun", 1));
    ASSERT_TRUE(r.writeString("ActivePrinter", "Printer2"));
    ASSERT_TRUE(setup::WriteSettingFloat(r, "Printer2_LeftMargin", 1.25L));
    ASSERT_TRUE(r.writeInteger("MaxUndoLevel", 20));
    ASSERT_TRUE(r.writeInteger("ShowTextBorder", 0));
    setup::MainSettings s;
    setup::LoadSettings(s, paths());
    // Gubun 1 leaves ClipArtPath empty, yet the designer's values below still get the maker's
    // folder.
    EXPECT_TRUE(s.ClipArtPath.isEmpty());

    const setup::DesignerStartValues values = setup::DesignerStartValuesFor(s);
    EXPECT_EQ(values.ClipArtFolder, root_.filePath("opt/velmora/ClipArt/"));
    EXPECT_EQ(values.TempFolder, docs() + "/Velmora/Oravix/Temp/");
    EXPECT_EQ(values.PrinterLeftOffset, 1.25L);
    // Only Printer2's left margin was written, so its top margin keeps the default of 0.
    EXPECT_EQ(values.PrinterTopOffset, 0.0L);
    EXPECT_EQ(values.OutlineWidth, 0.1L);
    EXPECT_EQ(values.OutlineColor, 0xC0C0C0);
    EXPECT_EQ(values.UndoLimit, 20);
    EXPECT_FALSE(values.TextFrameVisible);
    EXPECT_EQ(values.TextFrameLength, 4);
    EXPECT_EQ(values.TextFrameColor, 0xE0E0E0);
}

} // namespace
