// The catalogue reader and the loaders over a small catalogue written as code page 949 bytes.
#include "platform/cp949.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "sheet/sheetcatalogue.h"
#include "sheet/sheetloader.h"
#include "sheet/sheetmixed.h"
#include "testsupport/widecatalogue.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Every key of a regular sheet: 2 x 8 labels of 99 x 34 on A4.
QMap<QString, QString> regularKeys() {
    return {
        {"LABL_NAME", "R"},          {"LABL_DESC", "주소 라벨"}, {"SHET_CODE", "A4"},   {"SHET_WIDT", "210"},
        {"SHET_HIGT", "297"},        {"SHET_COLR", "16777215"},  {"LABL_TYPE", "1"},    {"LABL_CARD", "1"},
        {"LABL_COLR", "255"},        {"LABL_ROWS", "2"},         {"LABL_COLS", "8"},    {"MAGN_LEFT", "5"},
        {"MAGN_RIGT", "5"},          {"MAGN_TOPX", "12.5"},      {"MAGN_BOTM", "12.5"}, {"DIST_ROWS", "2"},
        {"DIST_COLS", "0"},          {"ROND_WIDT", "1.5"},       {"ROND_HIGT", "2"},    {"HOLE_TYPE", "0"},
        {"HOLE_LEFT", "0"},          {"HOLE_TOPX", "0"},         {"HOLE_WIDT", "0"},    {"HOLE_HIGT", "0"},
        {"HORO_WIDT", "0"},          {"HORO_HIGT", "0"},         {"CLIP_ADJX", "-0.5"}, {"CLIP_ADJY", "1"},
        {"SYNC_CODE", "1234567890"}, {"LABL_MIXE", "0"}};
}

// Builds one ini section as text, with CRLF line ends and a blank line after it. The keys come out
// in QMap order, which is sorted by key and not the order they were given in, so no test may rely
// on key order within a section.
QString sectionText(const QString& name, const QMap<QString, QString>& keys) {
    QString text = u'[' + name + QStringLiteral("]\r\n");
    for (auto it = keys.begin(); it != keys.end(); ++it)
        text += it.key() + u'=' + it.value() + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n");
}

// A catalogue of one sheet "T" made from the regular keys with some changed (an empty value
// removes the key) and, optionally, a mixed section.
struct Fixture {
    // QTemporaryDir removes itself with the fixture by default, so each test case starts from an
    // empty folder and leaves nothing behind.
    QTemporaryDir dir;
    QString path() const { return dir.filePath("CDCode.ini"); }
    // Only a path: the fixture never creates this folder. The picture cases check only the path
    // that the loader builds under it.
    QString imageDir() const { return dir.filePath("Image"); }

    // Truncate makes each write replace the whole file. A failed ASSERT here only leaves write();
    // the calling test goes on and fails later on the load.
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A null QString (QString()) removes the key, while an empty literal "" keeps the key with an
    // empty value. The "mixe absent" and "mixe empty" cases depend on that difference.
    void writeSheet(const QString& code, const QMap<QString, QString>& changes, const QString& more = {}) {
        QMap<QString, QString> keys = regularKeys();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value().isNull())
                keys.remove(it.key());
            else
                keys[it.key()] = it.value();
        }
        // The catalogue is laid out in three levels. [SHEET] lists the paper types by Cnt and
        // numbered keys, each paper type's section lists its codes, and each code has its own
        // section. more is appended after these, unchanged, before everything is converted to code
        // page 949 bytes.
        write(platform::toCp949(sectionText("SHEET", {{"Cnt", "1"}, {"1", "A4"}}) +
                                sectionText("A4", {{"Cnt", "1"}, {"1", code}}) + sectionText(code, keys) +
                                more));
    }
};

// The mixed section is named after the code and its LABL_MIXE count ("T" and 3 give "T_3"). Each
// key holds one "/"-ended entry per label, so the lists here describe 3 labels. Lists that are
// shorter, such as LABL_HIGT=40/, repeat their last entry (see ShortListsRepeatTheirLastValue).
const QString kMixedSection = QStringLiteral(
    "[T_3]\r\nLABL_TYPE=1/2/3/\r\nMAGN_LEFT=10/60/110/\r\nMAGN_TOPX=10/10/10/\r\nLABL_HIGT=40/\r\n"
    "LABL_WIDT=45/45/80/\r\nROND_HIGT=2/\r\nROND_WIDT=2/\r\nHOLE_TYPE=0/0/3/\r\nHOLE_LEFT=0/0/30/\r\n"
    "HOLE_TOPX=0/0/10/\r\nHOLE_HIGT=0/0/20/\r\nHOLE_WIDT=0/0/20/\r\nHOLO_HIGT=0/\r\nHOLO_WIDT=0/\r\n");

// A record that is not what any case loads, so a failed load shows whether it was left alone.
TVLSheetInfo previousSheet() {
    // The failure tests compare the sheet with a fresh previousSheet() after a failed load. This
    // function therefore has to build the same value every time it is called.
    TVLSheetInfo s;
    s.LabelName = "이전";
    s.LabelDescription = "이전 용지";
    s.ImagePath = "/old/picture.png";
    s.HoleStyle = hsEllipse;
    s.HoleWidth = 7;
    s.FirstLabelPos = {1, 1};
    return s;
}

struct LoadCase {
    const char* name;
    QMap<QString, QString> changes;
    std::function<void(const TVLSheetInfo&)> check;
};

// Rewrites the catalogue with sheet "T" and loads it with the fixture's image folder, so IMAG_GUBN
// 1 picture paths are resolved there.
bool load(Fixture& f, const QMap<QString, QString>& changes, TVLSheetInfo& sheet) {
    f.writeSheet("T", changes);
    return LoadSheetDefinition(f.path(), "T", sheet, f.imageDir());
}

} // namespace

TEST(SheetLoader, ReadsEveryKeyAndMapsTheCodes) {
    // Codes outside the known values fall back instead of failing: LABL_TYPE 5 reads as a
    // rectangle and HOLE_TYPE 7 as no hole. LABL_CARD 0 reads as "Labels", like 1, and LABL_MIXE
    // -1 loads as a regular sheet.
    const LoadCase cases[] = {
        {"plain",
         {},
         [](const TVLSheetInfo& s) {
             EXPECT_EQ(s.LabelName, "R");
             EXPECT_EQ(s.LabelDescription, "주소 라벨");
             EXPECT_EQ(s.LabelStyle, stRectangle);
             EXPECT_EQ(s.LabelGubun, "Labels");
             EXPECT_EQ(s.SheetCode, "A4");
             EXPECT_EQ(s.SheetWidth, 210.0L);
             // The key's text "16777215" is 0xFFFFFF.
             EXPECT_EQ(s.SheetColor, 0xFFFFFF);
             EXPECT_EQ(s.LabelColor, 255);
             EXPECT_EQ(s.LabelRows, 2);
             EXPECT_EQ(s.LabelCols, 8);
             EXPECT_EQ(s.TopMargin, 12.5L);
             EXPECT_EQ(s.DistRows, 2.0L);
             EXPECT_EQ(s.RoundWidth, 1.5L);
             EXPECT_EQ(s.RoundHeight, 2.0L);
             EXPECT_EQ(s.ClipAdjustX, -0.5L);
             EXPECT_EQ(s.ProtectCode, "1234567890");
             EXPECT_EQ(s.MixedLabelCnt, 0);
             EXPECT_EQ(s.MixedLabelInfo, TVLMixLBLInfo{});
             // The reset keeps the first print position; holes are read again.
             EXPECT_EQ(s.FirstLabelPos, QPoint(1, 1));
             EXPECT_EQ(s.HoleStyle, hsNone);
             EXPECT_EQ(s.HoleWidth, 0.0L);
             // A rectangle sheet has no picture, so the previous picture path stays.
             EXPECT_EQ(s.ImagePath, "/old/picture.png");
         }},
        {"ellipse", {{"LABL_TYPE", "2"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.LabelStyle, stEllipse); }},
        {"type 5", {{"LABL_TYPE", "5"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.LabelStyle, stRectangle); }},
        {"hole 1", {{"HOLE_TYPE", "1"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.HoleStyle, hsRectangle); }},
        {"hole 2", {{"HOLE_TYPE", "2"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.HoleStyle, hsEllipse); }},
        {"hole 7", {{"HOLE_TYPE", "7"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.HoleStyle, hsNone); }},
        {"cards", {{"LABL_CARD", "2"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.LabelGubun, "Cards"); }},
        {"card 0", {{"LABL_CARD", "0"}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.LabelGubun, "Labels"); }},
        {"mixe empty", {{"LABL_MIXE", ""}}, [](const TVLSheetInfo& s) { EXPECT_EQ(s.MixedLabelCnt, 0); }},
        {"mixe absent",
         {{"LABL_MIXE", QString()}},
         [](const TVLSheetInfo& s) { EXPECT_EQ(s.MixedLabelCnt, 0); }},
        {"mixe -1",
         {{"LABL_MIXE", "-1"}},
         [](const TVLSheetInfo& s) { EXPECT_EQ(s.LabelStyle, stRectangle); }},
        {"blanks and text keys missing",
         {{"MAGN_LEFT", "  4.25  "}, {"LABL_DESC", QString()}, {"SYNC_CODE", QString()}},
         [](const TVLSheetInfo& s) {
             // Blanks around a number are trimmed. Missing text keys read as empty, whereas a
             // missing number key fails the load (see "missing CLIP_ADJY").
             EXPECT_EQ(s.LeftMargin, 4.25L);
             EXPECT_EQ(s.LabelDescription, "");
             EXPECT_EQ(s.ProtectCode, "");
         }},
        {"system colour and wide colour",
         {{"SHET_COLR", "-2147483624"}, {"LABL_COLR", "33554431"}},
         [](const TVLSheetInfo& s) {
             EXPECT_EQ(s.SheetColor, platform::clInfoBk);
             // 33554431 is 0x1FFFFFF, which is wider than 24 bits, and it loads as 0xFFFFFF.
             EXPECT_EQ(s.LabelColor, 0xFFFFFF);
         }},
        {"picture",
         {{"LABL_TYPE", "3"}, {"IMAG_GUBN", "1"}, {"IMAG_PATH", "shapes\\heart.png"}},
         [](const TVLSheetInfo& s) {
             EXPECT_EQ(s.LabelStyle, stImage);
             // The backslash of the catalogue's path becomes "/" and the name is joined under the
             // image folder. Only the end is compared because the temporary folder's path changes
             // on every run.
             EXPECT_TRUE(s.ImagePath.endsWith("/Image/shapes/heart.png")) << s.ImagePath.toStdString();
         }},
        {"picture of another kind",
         {{"LABL_TYPE", "3"}, {"IMAG_GUBN", "0"}, {"IMAG_PATH", "x.png"}},
         [](const TVLSheetInfo& s) { EXPECT_EQ(s.ImagePath, "/old/picture.png"); }},
    };
    // Each case gets its own file and its own recorder of message boxes, so a box shown by one
    // case cannot count against another.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        platform::ScopedRecordingBoxes rec;
        TVLSheetInfo sheet = previousSheet();
        ASSERT_TRUE(load(f, c.changes, sheet));
        // A successful load shows no message at all.
        EXPECT_TRUE(rec.boxes.shown.empty());
        c.check(sheet);
    }
}

TEST(SheetLoader, FailureReportsAndKeepsThePreviousSheet) {
    // Worked limits in these cases: margins of 150 + 70 = 220 mm leave nothing of 210 mm paper,
    // and 25 x 21 = 525 labels is over 500. 2147483647 x 2 overflows an int but is still refused
    // as more than 500, so the count must not wrap. 4294967296 (2^32) does not parse as a count,
    // so the message names the key instead. Picture paths that leave the image folder, whether
    // through "..", an absolute path or a drive letter, are refused.
    const struct {
        const char* name;
        QMap<QString, QString> changes;
        const char* inMessage;
    } cases[] = {
        {"missing CLIP_ADJY", {{"CLIP_ADJY", QString()}}, "CLIP_ADJY"},
        {"decimal comma", {{"MAGN_LEFT", "12,5"}}, "12,5"},
        {"not a number", {{"SHET_WIDT", "abc"}}, "SHET_WIDT"},
        {"empty number", {{"LABL_COLR", ""}}, "LABL_COLR"},
        {"zero paper", {{"SHET_HIGT", "0"}}, "용지 크기"},
        {"negative margin", {{"MAGN_TOPX", "-3"}}, "MAGN_TOPX"},
        {"margins larger than the paper", {{"MAGN_LEFT", "150"}, {"MAGN_RIGT", "70"}}, "라벨 크기"},
        {"no labels across", {{"LABL_ROWS", "0"}}, "라벨 수"},
        {"more than 500 labels", {{"LABL_ROWS", "25"}, {"LABL_COLS", "21"}}, "500"},
        {"product beyond 32 bits", {{"LABL_ROWS", "2147483647"}, {"LABL_COLS", "2"}}, "500"},
        {"count beyond 32 bits", {{"LABL_COLS", "4294967296"}}, "LABL_COLS"},
        {"mixed count not a number", {{"LABL_MIXE", "abc"}}, "LABL_MIXE"},
        {"mixed count beyond 500", {{"LABL_MIXE", "501"}}, "500"},
        {"mixed without its section", {{"LABL_MIXE", "3"}, {"LABL_NOXX", "1"}}, "T_3"},
        {"picture outside the image folder",
         {{"LABL_TYPE", "3"}, {"IMAG_GUBN", "1"}, {"IMAG_PATH", "..\\..\\secret.png"}},
         "IMAG_PATH"},
        {"absolute picture path",
         {{"LABL_TYPE", "3"}, {"IMAG_GUBN", "1"}, {"IMAG_PATH", "/etc/passwd"}},
         "IMAG_PATH"},
        {"drive picture path",
         {{"LABL_TYPE", "3"}, {"IMAG_GUBN", "1"}, {"IMAG_PATH", "C:\\x.png"}},
         "IMAG_PATH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        platform::ScopedRecordingBoxes rec;
        TVLSheetInfo sheet = previousSheet();
        // A failed load must leave every field of the caller's sheet as it was.
        EXPECT_FALSE(load(f, c.changes, sheet));
        EXPECT_EQ(sheet, previousSheet());
        // Exactly one box: the title string, and a text that names the code and the cause given in
        // inMessage.
        ASSERT_EQ(rec.boxes.shown.size(), 1u);
        EXPECT_EQ(rec.boxes.shown[0].title, "안내");
        EXPECT_TRUE(rec.boxes.shown[0].text.contains("T")) << rec.boxes.shown[0].text.toStdString();
        EXPECT_TRUE(rec.boxes.shown[0].text.contains(QString::fromUtf8(c.inMessage)))
            << rec.boxes.shown[0].text.toStdString();
    }
}

TEST(SheetLoader, MissingCatalogueOrSectionIsReported) {
    Fixture f;
    platform::ScopedRecordingBoxes rec;
    TVLSheetInfo sheet = previousSheet();
    // The file has not been written yet, so this first box reports the missing catalogue and names
    // its path.
    EXPECT_FALSE(LoadSheetDefinition(f.path(), "T", sheet));
    f.writeSheet("T", {});
    // The catalogue now exists, but it has no section for 7392, so the second box names that code.
    EXPECT_FALSE(LoadSheetDefinition(f.path(), "7392", sheet));
    TVLMixLBLInfo info;
    info.Lefts = "1/";
    // A regular sheet has no mixed lists, so this fails and leaves the caller's info untouched.
    // Its box is the third one, and its text is not checked.
    EXPECT_FALSE(LoadMixedLabelInfo(f.path(), "T", info)); // a regular sheet has no lists
    EXPECT_EQ(info.Lefts, "1/");
    EXPECT_EQ(sheet, previousSheet());
    ASSERT_EQ(rec.boxes.shown.size(), 3u);
    EXPECT_TRUE(rec.boxes.shown[0].text.contains(f.path()));
    EXPECT_TRUE(rec.boxes.shown[1].text.contains("7392"));
}

// A catalogue that is there but does not read (past the ini bound, a folder, a named pipe) is told
// with its cause, never as missing; a missing one is told as missing.
TEST(SheetLoader, ACatalogueThatDoesNotReadIsToldWhyNotAsMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CDCode.ini"));
    const struct {
        const char* Name;
        std::function<bool()> Make;
        const char* Told;
    } cases[] = {
        {"missing", [] { return true; }, "라벨 용지 목록 파일이 없습니다"},
        {"too large",
         [&] {
             QFile file(path);
             // Grows the file to one byte past the ini size bound without writing any content.
             return file.open(QIODevice::WriteOnly) && file.resize(platform::kMaxIniFileBytes + 1);
         },
         "파일이 너무 큽니다"},
        {"folder", [&] { return QDir().mkdir(path); }, "파일이 아니라 폴더입니다."},
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "일반 파일이 아닙니다"},
    };
    // Each case removes both a file and a folder of that name, because the case before may have
    // left either kind behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.Make());
        platform::ScopedRecordingBoxes rec;
        TVLSheetInfo sheet = previousSheet();
        EXPECT_FALSE(LoadSheetDefinition(path, "T", sheet));
        ASSERT_EQ(rec.boxes.shown.size(), 1u);
        const QString& text = rec.boxes.shown[0].text;
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Told))) << text.toStdString();
        // Only a catalogue that truly does not exist may be reported with the "missing" text.
        if (QLatin1String(c.Name) != QLatin1String("missing")) {
            EXPECT_FALSE(text.contains(QStringLiteral("라벨 용지 목록 파일이 없습니다")))
                << text.toStdString();
        }
    }
}

TEST(SheetLoader, MixedSheetReadsTheSectionOfItsOwnCode) {
    Fixture f;
    platform::ScopedRecordingBoxes rec;
    TVLSheetInfo sheet = previousSheet();
    // A picture style set beforehand shows that loading a mixed sheet replaces the style with
    // stFree.
    sheet.LabelStyle = stImage;
    // The mixed count " 3 " carries blanks, and LABL_TYPE 3 is given, which the mixed sheet does
    // not act on. kMixedSection supplies the T_3 lists.
    f.writeSheet("T", {{"LABL_MIXE", " 3 "}, {"LABL_NOXX", "7"}, {"LABL_TYPE", "3"}}, kMixedSection);
    // The text of LABL_MIXE names the section as written ("T_3", not "T_ 3 ").
    ASSERT_TRUE(LoadSheetDefinition(f.path(), "T", sheet, f.imageDir()));
    EXPECT_EQ(sheet.LabelStyle, stFree);
    EXPECT_EQ(sheet.MixedLabelCnt, 3);
    EXPECT_EQ(sheet.MixedLabelInfo.LabelTypes, "1/2/3/");
    EXPECT_EQ(sheet.MixedLabelInfo.Heights, "40/");
    EXPECT_EQ(sheet.MixedLabelInfo.HoleRoundWidths, "0/");
    // Although LABL_TYPE is 3, a mixed sheet takes no picture, so the old path stays.
    EXPECT_EQ(sheet.ImagePath, "/old/picture.png");

    TVLMixLBLInfo info;
    // Reads the same lists on its own; they must match what the full load stored.
    ASSERT_TRUE(LoadMixedLabelInfo(f.path(), "T", info));
    EXPECT_EQ(info, sheet.MixedLabelInfo);
    EXPECT_TRUE(rec.boxes.shown.empty());
}

TEST(SheetLoader, MalformedMixedListsAreRefused) {
    const struct {
        const char* name;
        QString from;
        QString to;
        const char* inMessage;
    } cases[] = {
        {"not a number", "MAGN_LEFT=10/60/110/", "MAGN_LEFT=10/x/110/", "MAGN_LEFT"},
        {"empty value", "LABL_WIDT=45/45/80/", "LABL_WIDT=45//80/", "LABL_WIDT"},
        {"no sizes", "LABL_HIGT=40/", "LABL_HIGT=", "LABL_HIGT"},
        {"zero width", "LABL_WIDT=45/45/80/", "LABL_WIDT=45/0/", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        platform::ScopedRecordingBoxes rec;
        TVLSheetInfo sheet = previousSheet();
        // Each case breaks a single key of the valid lists.
        QString lists = kMixedSection;
        lists.replace(c.from, c.to);
        f.writeSheet("T", {{"LABL_MIXE", "3"}, {"LABL_NOXX", "1"}}, lists);
        EXPECT_FALSE(LoadSheetDefinition(f.path(), "T", sheet));
        EXPECT_EQ(sheet, previousSheet());
        ASSERT_EQ(rec.boxes.shown.size(), 1u);
        EXPECT_TRUE(rec.boxes.shown[0].text.contains(QString::fromUtf8(c.inMessage)));
    }
}

TEST(SheetLoader, KoreanCodesAndBytesOutsideCp949) {
    Fixture f;
    // This catalogue has no [SHEET] section: the code's own section is found directly, even under
    // a Korean name encoded as code page 949.
    QByteArray bytes = platform::toCp949(sectionText("한글용지", regularKeys()));
    // A description with bytes that are no code page 949 character.
    bytes.replace(platform::toCp949("LABL_DESC=주소 라벨"), QByteArray("LABL_DESC=\xC7\xD1\xFF\x80 label"));
    f.write(bytes);
    platform::ScopedRecordingBoxes rec;
    TVLSheetInfo sheet;
    ASSERT_TRUE(LoadSheetDefinition(f.path(), "한글용지", sheet));
    // Valid bytes around the bad ones still decode, and the bad bytes become U+FFFD instead of
    // failing the load.
    EXPECT_TRUE(sheet.LabelDescription.startsWith("한"));
    EXPECT_TRUE(sheet.LabelDescription.contains(QChar(0xFFFD)));
    EXPECT_TRUE(sheet.LabelDescription.endsWith(" label"));
}

// Paper types are kept in listed order, duplicates included, and the blanks of " A4 " are trimmed.
// "a4" finds the A4 section because ASCII case folds. "Σ" and "σ" stay separate because non-ASCII
// letters do not fold. 빈용지 has no section, so its list of codes is empty.
TEST(SheetCatalogue, PaperTypesAndTheirCodes) {
    Fixture f;
    f.write(platform::toCp949(
        // A paper type may be listed again, in any ASCII case; only ASCII letters fold.
        sectionText("SHEET", {{"Cnt", "7"},
                              {"1", " A4 "},
                              {"2", "Letter"},
                              {"3", "빈용지"},
                              {"4", "A4"},
                              {"5", "a4"},
                              {"6", "Σ"},
                              {"7", "σ"}}) +
        sectionText("A4", {{"Cnt", "2"}, {"1", "7392"}, {"2", " 7401 "}}) +
        sectionText("Σ", {{"Cnt", "1"}, {"1", "upper"}}) + sectionText("σ", {{"Cnt", "1"}, {"1", "lower"}}) +
        // A count larger than the list is cut to the keys that are there.
        sectionText("Letter", {{"Cnt", "2000000000"}, {"1", "8301"}})));
    const platform::IniFile ini(f.path());
    const std::vector<sheet::SheetPaperType> expected{
        {"A4", {"7392", "7401"}}, {"Letter", {"8301"}}, {"빈용지", {}},  {"A4", {"7392", "7401"}},
        {"a4", {"7392", "7401"}}, {"Σ", {"upper"}},     {"σ", {"lower"}}};
    EXPECT_EQ(sheet::ReadSheetPaperTypes(ini), expected);
}

// The catalogue that once took seconds: 20,000 codes, of which only the last has a definition, at
// the end of the file, and "C2" one in a section spelt in another case.
TEST(SheetCatalogue, EveryEntryOfACatalogueOf20000Codes) {
    Fixture f;
    // The shared wide catalogue is expected to list codes C1 to Cn under the single paper type A4.
    const int codes = testsupport::kWideCatalogueCodes;
    const QString last = QStringLiteral("C%1").arg(codes);
    // The "c2" section is spelt in lower case and must still be found for code "C2".
    f.write(testsupport::WideCatalogue() + "\r\n" +
            platform::toCp949(sectionText("c2", regularKeys()) + sectionText(last, regularKeys())));
    const platform::IniFile ini(f.path());
    const std::vector<sheet::SheetPaperType> types = sheet::ReadSheetPaperTypes(ini);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].Name, "A4");
    ASSERT_EQ(types[0].Codes.size(), codes);
    for (int i = 0; i < codes; ++i) ASSERT_EQ(types[0].Codes[i], QStringLiteral("C%1").arg(i + 1)) << i;

    QStringList defined;
    for (const QString& code : types[0].Codes) {
        // The result carries either a value or an error text. Each code without a section must
        // give an error that names that code.
        const auto read = sheet::ReadSheetDefinition(ini, code, f.imageDir(), TVLSheetInfo{});
        if (read.value) {
            defined << code;
            // 8 is the LABL_COLS of regularKeys.
            EXPECT_EQ(read.value->LabelCols, 8) << code.toStdString();
        } else {
            ASSERT_TRUE(read.error.contains(code)) << read.error.toStdString();
        }
    }
    EXPECT_EQ(defined, QStringList({"C2", last}));
}

TEST(SheetMixedLists, ShortListsRepeatTheirLastValue) {
    TVLMixLBLInfo info;
    info.LabelTypes = "1/3/";
    info.Lefts = "10/20/";
    info.Tops = "5";     // a value without its "/" still counts
    info.Widths = "30/"; // one value for every label
    info.Heights = "x/"; // not a number: 0 when painting
    info.HoleTypes = "";
    const std::vector<sheet::MixedLabel> labels = sheet::ParseMixedLabels(info, 3);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].Type, "1");
    EXPECT_EQ(labels[1].Type, "3");
    EXPECT_EQ(labels[2].Type, "3");
    // The rect is {left, top, width, height}. Label 1 takes Lefts 10, Tops 5 (even without its
    // "/"), Widths 30 and Heights "x" read as 0.
    EXPECT_EQ(labels[0].Rect, (sheet::SheetMmRect{10, 5, 30, 0}));
    // Label 3 is past the end of both Lefts and LabelTypes, so it repeats the last entries, 20 and
    // "3".
    EXPECT_EQ(labels[2].Rect, (sheet::SheetMmRect{20, 5, 30, 0}));
    EXPECT_EQ(labels[2].HoleType, "");
    EXPECT_EQ(sheet::MixedShapeOf(labels[1].Type), sheet::MixedShape::kEllipse);
    // Blanks around a type are trimmed before it is matched.
    EXPECT_EQ(sheet::MixedShapeOf(" 2 "), sheet::MixedShape::kRoundRect);
    EXPECT_EQ(sheet::MixedShapeOf("0"), sheet::MixedShape::kNone);
    // ParseMixedLabels paints "x" as 0, but CheckMixedLabels refuses it and names the key.
    EXPECT_TRUE(sheet::CheckMixedLabels(info, 3).contains("LABL_HIGT"));
    // The number of labels parsed is capped at MaxSheetLabels however many are asked for.
    EXPECT_EQ(sheet::ParseMixedLabels(info, 100000).size(), static_cast<std::size_t>(MaxSheetLabels));
}

namespace {

TEST(SheetMixedLists, OneLabelsEntryIsTheEntryOfTheWholeList) {
    TVLSheetInfo sheet;
    sheet.MixedLabelCnt = 3;
    TVLMixLBLInfo& info = sheet.MixedLabelInfo;
    info.LabelTypes = "1/3/2/";
    info.Lefts = "10/20/30/";
    info.Tops = "5/";
    info.Widths = "30/";
    info.Heights = "20/";
    info.HoleTypes = "3/0/";
    info.HoleLefts = "4/";
    info.HoleTops = "2.5/";
    info.HoleWidths = "8/";
    info.HoleHeights = "6/";
    const std::vector<sheet::MixedLabel> all = sheet::ParseMixedLabels(info, 3);
    // MixedLabelAt counts labels from 1 and returns the same entry as the whole list parsed at
    // once.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(sheet::MixedLabelAt(sheet, n), all[n - 1]) << n;
    EXPECT_EQ(all[0].HoleLeft, 4);
    EXPECT_EQ(all[0].HoleTop, 2.5L);
    // The hole rect is placed relative to its label: 10 + 4 = 14 across and 5 + 2.5 = 7.5 down,
    // with a size of 8 x 6.
    EXPECT_EQ(all[0].HoleRect, (sheet::SheetMmRect{14, 7.5L, 8, 6}));
    // Labels the sheet does not have.
    for (int n : {0, -1, 4}) EXPECT_FALSE(sheet::MixedLabelAt(sheet, n).has_value()) << n;
    // A count above MaxSheetLabels is cut to it: the last label that can be reached is
    // MaxSheetLabels.
    sheet.MixedLabelCnt = MaxSheetLabels + 1;
    EXPECT_TRUE(sheet::MixedLabelAt(sheet, MaxSheetLabels).has_value());
    EXPECT_FALSE(sheet::MixedLabelAt(sheet, MaxSheetLabels + 1).has_value());
    sheet.MixedLabelCnt = 0;
    EXPECT_FALSE(sheet::MixedLabelAt(sheet, 1).has_value());
}

TEST(SheetMixedLists, EntriesTellWhetherTheirLengthsAreNumbers) {
    struct Case {
        QString TVLMixLBLInfo::*member;
        const char* value;
        bool labelNumbers, holeNumbers;
    };
    // LabelNumbers covers the label's own lengths and HoleNumbers the hole's lengths. A comma
    // decimal, a word, "inf" and a value out of range ("1e5000") each clear the flag of their
    // group, while an empty value counts as 0.
    const Case cases[] = {
        {&TVLMixLBLInfo::Widths, "40.5", true, true},
        {&TVLMixLBLInfo::Widths, "", true, true}, // an empty value is 0
        {&TVLMixLBLInfo::Widths, "12,5", false, true},
        {&TVLMixLBLInfo::Lefts, "melong", false, true},
        {&TVLMixLBLInfo::RoundHeights, "inf", false, true},
        {&TVLMixLBLInfo::HoleLefts, "abc", true, false},
        {&TVLMixLBLInfo::HoleRoundWidths, "1e5000", true, false},
        // The types are texts, never numbers.
        {&TVLMixLBLInfo::LabelTypes, "x", true, true},
        {&TVLMixLBLInfo::HoleTypes, "x", true, true},
    };
    for (const Case& c : cases) {
        TVLMixLBLInfo info;
        info.*c.member = c.value;
        const sheet::MixedLabel m = sheet::ParseMixedLabels(info, 1).front();
        EXPECT_EQ(m.LabelNumbers, c.labelNumbers) << c.value;
        EXPECT_EQ(m.HoleNumbers, c.holeNumbers) << c.value;
    }
}

} // namespace
