/*
 * Tests the lookup of numbered message texts in the Korean language ini and the message-box
 * helpers that show them. The fixture gives each test its own documents folder by pointing
 * ORAVIX_DOCUMENTS_DIR at a temporary directory, and writes the ini there as code page 949 bytes.
 * GetMsgText reads that file, and ExpandMsgBackquotes turns backquotes into CR LF. The tests also
 * cover when a changed or replaced file is read again. The Show and Ask helpers are checked
 * through platform::ScopedRecordingBoxes, which hands out scripted answers and records each box
 * shown.
 */
#include "common/msgtext.h"
#include "platform/cp949.h"
#include "platform/messagebox.h"
#include "testsupport/scopedenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::ScopedEnv;

namespace {

// Builds count CR LF pairs; for example, breaks(2) is "\r\n\r\n". The expectations use it for the
// padding that follows a trailing backquote.
QString breaks(int count) {
    return QStringLiteral("\r\n").repeated(count);
}

// A documents folder of its own, holding the language ini where the programs look for it.
class LanguageIniTest : public ::testing::Test {
protected:
    // docs_ is declared before env_, so the temporary folder exists before its path goes into the
    // environment. env_ is destroyed first, so the variable is restored before the folder is
    // removed.
    LanguageIniTest() : env_("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs_.path())) {}

    // The place the code under test is expected to use, below the documents folder;
    // PathFollowsTheDocumentsFolder compares common::LanguageIniPath against it.
    QString iniPath() const { return docs_.path() + QStringLiteral("/Velmora/Oravix/InfoORX_Kor.ini"); }

    // Lines joined with CR LF, stored as code page 949 bytes.
    void writeIni(const QStringList& lines) { writeIniBytes(platform::toCp949(lines.join("\r\n") + "\r\n")); }
    // Takes raw bytes so a test can store bytes that are not valid text. mkpath creates the
    // Velmora/Oravix folders, and Truncate drops any longer earlier content.
    void writeIniBytes(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(iniPath()).path());
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir docs_;
    ScopedEnv env_;
};

// One row of the backquote table: the raw ini value, and the text that both ExpandMsgBackquotes
// and GetMsgText must return for it.
struct BackquoteCase {
    QString value;
    QString expected;
};

} // namespace

TEST_F(LanguageIniTest, PathFollowsTheDocumentsFolder) {
    EXPECT_EQ(common::LanguageIniPath(), iniPath());
}

TEST_F(LanguageIniTest, BackquotesBecomeLineBreaks) {
    // Outer whitespace and control characters are trimmed, while inner spaces stay, even next to a
    // backquote. Each backquote becomes CR LF. A value ending in a backquote is padded to five
    // breaks in all: "a`b`" gives a, one break, b, then four breaks. "``a" is not padded, and
    // "```````" keeps its seven.
    const BackquoteCase cases[] = {
        {"  첫째 줄`둘째 줄  ", "첫째 줄\r\n둘째 줄"},
        {"끝에 있는 줄바꿈`", "끝에 있는 줄바꿈" + breaks(5)},
        {"`", breaks(5)},
        {"앞``뒤", "앞\r\n\r\n뒤"},
        {"a`b`c`d`e`f`", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"},
        {"a`b`", "a\r\nb" + breaks(4)},
        {"```````", breaks(7)},
        {"``a", "\r\n\r\na"},
        {"a`b", "a\r\nb"},
        {"a`b`c`d`e`f`g", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng"},
        {"a ` b", "a \r\n b"},
        {"  가운데 공백  그대로  ", "가운데 공백  그대로"},
        {"\t\x01제어 문자\x1f\t ", "제어 문자"},
        {"", ""},
        {"   ", ""},
    };
    QStringList lines{"[STRINGTABLE]"};
    // Case i is stored under key 30000+i, so the same value is checked both when expanded directly
    // and when read back through the file.
    for (size_t i = 0; i < std::size(cases); ++i) lines << QString::number(30000 + i) + "=" + cases[i].value;
    writeIni(lines);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(common::ExpandMsgBackquotes(c.value), c.expected) << i;
        // Seeded with other text to show that GetMsgText overwrites its out-parameter, with an
        // empty string in the empty cases too.
        QString text = QStringLiteral("left over");
        GetMsgText(30000 + static_cast<int>(i), text);
        EXPECT_EQ(text, c.expected) << i;
    }
}

// No file, a file without [STRINGTABLE], an absent key and a negative number all give an empty
// string.
TEST_F(LanguageIniTest, MissingFileSectionOrKeyGivesEmptyText) {
    EXPECT_EQ(GetMsgText(1), QString());
    writeIni({"[IMAGE]", "1=save.png"});
    EXPECT_EQ(GetMsgText(1), QString());
    writeIni({"[STRINGTABLE]", "2=둘"});
    EXPECT_EQ(GetMsgText(1), QString());
    EXPECT_EQ(GetMsgText(2), QStringLiteral("둘"));
    EXPECT_EQ(GetMsgText(-2), QString());
}

TEST_F(LanguageIniTest, KeysAreDecimalAndSectionsIgnoreCase) {
    // The lowercase section still matches. "007" is not taken for 7, so the key is matched as the
    // plain decimal text of the number.
    writeIni({"[stringtable]", "007=영영칠", "7=칠", "30007=삼만칠"});
    EXPECT_EQ(GetMsgText(7), QStringLiteral("칠"));
    EXPECT_EQ(GetMsgText(30007), QStringLiteral("삼만칠"));
}

// Each rewrite is seen by the next lookup, and after removal the text is empty again, so no
// earlier result outlives a change to the file.
TEST_F(LanguageIniTest, AChangedFileIsReadAgain) {
    writeIni({"[STRINGTABLE]", "5=처음"});
    EXPECT_EQ(GetMsgText(5), QStringLiteral("처음"));
    writeIni({"[STRINGTABLE]", "5=나중"});
    EXPECT_EQ(GetMsgText(5), QStringLiteral("나중"));
    QFile::remove(iniPath());
    EXPECT_EQ(GetMsgText(5), QString());
}

// A file that stays as it is is read once: a later lookup parses nothing, so it does not see bytes
// changed under the same size and time (no change a file goes through keeps them); a file put in its
// place is read at the next lookup.
TEST_F(LanguageIniTest, ASettledFileIsReadOnceUntilItChanges) {
    // An hour in the past, so both writes end with the same modification time. settle opens the
    // file because setFileTime works only on an open file.
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-3600);
    const auto settle = [&] {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(settled, QFileDevice::FileModificationTime));
    };
    writeIni({"[STRINGTABLE]", "5=처음", "6=둘째"});
    settle();
    EXPECT_EQ(GetMsgText(5), QStringLiteral("처음"));
    // Both contents have the same byte size, and the time is reset to the same value. So 6 still
    // gives the first value, although it was never asked for before: the whole file was parsed at
    // the first read.
    writeIni({"[STRINGTABLE]", "5=다음", "6=셋째"});
    settle();
    EXPECT_EQ(GetMsgText(6), QStringLiteral("둘째"));
    EXPECT_EQ(GetMsgText(5), QStringLiteral("처음"));
    const QString replacement = iniPath() + QStringLiteral(".new");
    {
        QFile file(replacement);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::toCp949(QStringLiteral("[STRINGTABLE]\r\n5=바뀜\r\n")));
    }
    ASSERT_TRUE(QFile::remove(iniPath()));
    // Writing a new file and renaming it onto the path puts a different file in place, and the
    // next lookup reads it.
    ASSERT_TRUE(QFile::rename(replacement, iniPath()));
    EXPECT_EQ(GetMsgText(5), QStringLiteral("바뀜"));
}

// The byte after 가 is not a valid character, so key 1 starts with 가 and holds U+FFFD. Key 2 on the
// next line is still read.
TEST_F(LanguageIniTest, InvalidBytesAreReplacedAndReadingGoesOn) {
    QByteArray bytes = "[STRINGTABLE]\r\n1=";
    bytes += platform::toCp949(QStringLiteral("가"));
    bytes += "\xC6\r\n2=";
    bytes += platform::toCp949(QStringLiteral("나"));
    bytes += "\r\n";
    writeIniBytes(bytes);
    EXPECT_TRUE(GetMsgText(1).startsWith(QStringLiteral("가")));
    EXPECT_TRUE(GetMsgText(1).contains(QChar(0xFFFD)));
    EXPECT_EQ(GetMsgText(2), QStringLiteral("나"));
}

TEST_F(LanguageIniTest, MessageBoxesCarryTheirTitlesFlagsAndOwners) {
    writeIni({"[STRINGTABLE]", "30007=파일이 이미 있습니다.`바꾸시겠습니까?"});
    QWidget main;
    QWidget dialog;
    platform::setMainWindow(&main);
    platform::ScopedRecordingBoxes rec;
    // Answers are handed out in the order the boxes are shown. There are seven answers for eight
    // boxes, so AskReplaceFile gets none.
    rec.boxes.answers = {platform::IDNO, platform::IDYES, platform::IDCANCEL, platform::IDOK,
                         platform::IDOK, platform::IDYES, platform::IDNO};

    const std::uint32_t yesNoQuestion = platform::MB_YESNO | platform::MB_ICONQUESTION;
    EXPECT_EQ(ShowMsgText(30007, yesNoQuestion), platform::IDNO);
    // The path is put before the text, followed by a blank line; the expected table below shows
    // this.
    EXPECT_EQ(ShowMsgTextFor(QStringLiteral("/tmp/라벨.dgo"), 30007, yesNoQuestion), platform::IDYES);
    // 12345 is not in the ini, yet the box is still shown, with empty text.
    EXPECT_EQ(ShowMsgText(12345, platform::MB_YESNOCANCEL), platform::IDCANCEL);
    ShowAlert(QStringLiteral("그림을 열 수 없습니다."), platform::MB_ICONSTOP);
    ShowInfo(&dialog, QStringLiteral("안내 문구"));
    EXPECT_TRUE(AskYesNo(&dialog, QStringLiteral("지울까요?")));
    // A null owner stays null; it is not replaced by the main window.
    EXPECT_FALSE(AskYesNo(nullptr, QStringLiteral("지울까요?")));
    // Nothing scripted: the default button answers, as Enter does, and keeps the file.
    EXPECT_FALSE(AskReplaceFile(QStringLiteral("/tmp/victim.dgo")));
    // Cleared before main goes out of scope, so no later test sees a pointer to it.
    platform::setMainWindow(nullptr);

    struct Expected {
        QWidget* owner;
        QString text;
        QString title;
        std::uint32_t flags;
    };
    const QString overwrite = QStringLiteral("파일이 이미 있습니다.\r\n바꾸시겠습니까?");
    // Numbered texts and ShowAlert use the main window as owner and "알림" as title. ShowInfo and
    // AskYesNo use the widget passed and their own titles and flags. AskReplaceFile adds
    // MB_DEFBUTTON2.
    const Expected expected[] = {
        {&main, overwrite, "알림", yesNoQuestion},
        {&main, "/tmp/라벨.dgo\r\n\r\n" + overwrite, "알림", yesNoQuestion},
        {&main, "", "알림", platform::MB_YESNOCANCEL},
        {&main, "그림을 열 수 없습니다.", "알림", platform::MB_ICONSTOP},
        {&dialog, "안내 문구", "안내", 0x40},
        {&dialog, "지울까요?", "질의", 0x24},
        {nullptr, "지울까요?", "질의", 0x24},
        {&main, "/tmp/victim.dgo\r\n\r\n" + overwrite, "알림", yesNoQuestion | platform::MB_DEFBUTTON2},
    };
    // Asserted first so that shown[i] stays in range in the loop.
    ASSERT_EQ(rec.boxes.shown.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& shown = rec.boxes.shown[i];
        EXPECT_EQ(shown.owner, expected[i].owner) << i;
        EXPECT_EQ(shown.text, expected[i].text) << i;
        EXPECT_EQ(shown.title, expected[i].title) << i;
        EXPECT_EQ(shown.flags, expected[i].flags) << i;
    }
}

namespace {

// The question is built in full even with no ini present, and boxLayout reports IDNO as its
// default button.
TEST_F(LanguageIniTest, TheReplaceQuestionSaysWhatItAsksWithoutTheIni) {
    QFile::remove(iniPath());
    platform::ScopedRecordingBoxes rec;
    rec.boxes.answers = {platform::IDYES};
    EXPECT_TRUE(AskReplaceFile(QStringLiteral("/tmp/clip.clp")));
    ASSERT_EQ(rec.boxes.shown.size(), 1u);
    EXPECT_EQ(rec.boxes.shown[0].text,
              QStringLiteral("/tmp/clip.clp\r\n\r\n같은 이름의 파일이 이미 있습니다.\r\n바꾸시겠습니까?"));
    EXPECT_EQ(platform::boxLayout(rec.boxes.shown[0].flags).defaultButton, platform::IDNO);
}

} // namespace
