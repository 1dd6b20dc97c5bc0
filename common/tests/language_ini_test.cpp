// The language ini the programs ship, read as the programs read it.
#include "common/common.h"
#include "common/msgtext.h"
#include "platform/inifile.h"
#include "testsupport/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using testsupport::ScopedEnv;

namespace {

// Both files are found through ORAVIX_SOURCE_DIR, fixed at build time, so the test reads the
// checked-in copies rather than installed ones.
const QString kShipped = QStringLiteral(ORAVIX_SOURCE_DIR "/data/InfoORX_Kor.ini");
const QString kSource = QStringLiteral(ORAVIX_SOURCE_DIR "/tools/language_ini.txt");

class ShippedLanguageIni : public ::testing::Test {
protected:
    // The shipped file is copied into the data folder below the redirected documents folder, where
    // GetMsgText looks for it.
    ShippedLanguageIni() : env_("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs_.path())) {
        const QString folder = docs_.path() + "/Velmora/Oravix";
        QDir().mkpath(folder);
        QFile::copy(kShipped, folder + "/InfoORX_Kor.ini");
    }
    QTemporaryDir docs_;
    ScopedEnv env_;
};

} // namespace

TEST_F(ShippedLanguageIni, TextsAsTheProgramsSeeThem) {
    EXPECT_EQ(GetMsgText(30029), QStringLiteral("검색"));
    // The "\r\n" in the value must come through as those two characters.
    EXPECT_EQ(GetMsgText(30007), QStringLiteral("같은 이름의 파일이 이미 있습니다.\r\n바꾸시겠습니까?"));
    EXPECT_TRUE(GetMsgText(30038).startsWith(QStringLiteral("https://")));
    EXPECT_EQ(GetMsgText(4), QString()); // not a number of ours
}

// ExtractFileTitle of text 30026 must equal text 30027, so the two entries have to change
// together.
TEST_F(ShippedLanguageIni, NewDesignNameAndItsTitleAgree) {
    const QString name = GetMsgText(30026);
    const QString title = GetMsgText(30027);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(ExtractFileTitle(name), title);
    EXPECT_FALSE(GetFileExtension(name).isEmpty());
}

TEST_F(ShippedLanguageIni, EveryNumberAndPictureTheProgramsReadIsThere) {
    const int numbers[] = {24,    25,    26,    27,    28,    29,    30,    31,    32,    33,    35,
                           36,    37,    49,    52,    53,    54,    55,    56,    57,    59,    61,
                           62,    63,    64,    65,    66,    68,    72,    91,    168,   4076,  4077,
                           4078,  4079,  4080,  4081,  4082,  4083,  4084,  4085,  4086,  4087,  4088,
                           4089,  4090,  4093,  30000, 30001, 30002, 30004, 30005, 30007, 30009, 30010,
                           30011, 30012, 30013, 30014, 30015, 30016, 30017, 30018, 30019, 30020, 30021,
                           30023, 30024, 30025, 30026, 30027, 30028, 30029, 30030, 30033, 30034, 30035,
                           30036, 30037, 30038, 30039, 30040, 30044, 30045, 30046, 30047, 30048, 30052};
    for (int n : numbers) EXPECT_FALSE(GetMsgText(n).isEmpty()) << n;

    const char* pictures[] = {"Save",     "Save_G",     "Print",    "Print_G",    "Preview",   "Preview_G",
                              "Cancel",   "Cancel_G",   "LLock",    "LLock_G",    "ZoomMinus", "ZoomMinus_G",
                              "ZoomPlus", "ZoomPlus_G", "ZoomReal", "ZoomReal_G", "ImageEdit", "ImageEdit_G",
                              "Arrow2_1", "Arrow2_2",   "Arrow",    "Text",       "Text_G",    "Text_R",
                              "Text_R_G", "Line",       "Line_G",   "Linea",      "Linea_G",   "Box",
                              "Box_G",    "R_Box",      "R_Box_G",  "Circle",     "Circle_G",  "Matrix",
                              "Grd",      "Grd_G",      "Ooo_text", "Ooo_text_G", "CL",        "CL_G",
                              "Picture",  "Picture_G",  "Folder",   "Folder_G",   "CD",        "CD_G",
                              "Last",     "Last_G",     "Arrow1",   "Arrow2",     "Cut",       "Cut_G"};
    const platform::IniFile ini(kShipped);
    QStringList names;
    for (const char* key : pictures) {
        // The default " " does not end in ".png", so a missing key fails this check.
        const QString name = ini.readString("IMAGE", key, " ");
        EXPECT_TRUE(name.endsWith(".png")) << key;
        names << name;
    }
    // After duplicates are removed, the count must still match, so every picture key names a file
    // of its own.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(pictures)));
}

// The shipped file is generated from its UTF-8 source; a change to one without the other shows here.
TEST(LanguageIniSource, ShippedFileMatchesItsSource) {
    QFile source(kSource);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
    const platform::IniFile ini(kShipped);
    ASSERT_TRUE(ini.exists());
    QTextStream in(&source);
    QString section;
    int values = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and lines starting with '#' are skipped, and the section name is the text
        // between '[' and the first ']'.
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            section = line.mid(1, line.indexOf(']') - 1);
            continue;
        }
        // The key is the text before the first '=' and the value the text after it. eq > 0 rejects
        // a line with no key. The "<missing>" default makes a key missing from the shipped file
        // fail the comparison.
        const qsizetype eq = line.indexOf('=');
        ASSERT_GT(eq, 0) << line.toStdString();
        EXPECT_EQ(ini.readString(section, line.left(eq), "<missing>"), line.mid(eq + 1))
            << line.toStdString();
        ++values;
    }
    qsizetype shipped = 0;
    // All keys in the shipped file are counted across its sections, so an entry with no source
    // line shows as a mismatch in the count.
    for (const QString& name : ini.sections()) shipped += ini.keys(name).size();
    EXPECT_EQ(shipped, values);
}
