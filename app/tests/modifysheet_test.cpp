// The catalogue editor: edits are saved under the code they were made for, every code is shown
// from its own keys, and an edited sheet is what the main window then loads.
#include "app/modifysheet.h"
#include "appfixture.h"
#include "common/uitext.h"
#include "designer/pvsheet.h"
#include "dialogs/dialogframe.h"
#include "platform/cp949.h"
#include "platform/filefault.h"
#include "platform/inifile.h"
#include "testsupport/smallfilesystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

using common::UiText;

// Two regular codes of one paper type; A1 has corners of 3.5 mm, B2 none at all.
const char* const kCatalogue =
    "[SHEET]\r\nCnt=1\r\n1=A4\r\n\r\n"
    "[A4]\r\nCnt=2\r\n1=A1\r\n2=B2\r\n\r\n"
    "[A1]\r\nLABL_DESC=주소 라벨\r\nSHET_CODE=A4\r\nSHET_COLR=16777215\r\n"
    "SHET_WIDT=210\r\nSHET_HIGT=297\r\nLABL_TYPE=1\r\nLABL_COLR=16777215\r\n"
    "LABL_ROWS=2\r\nLABL_COLS=8\r\nMAGN_LEFT=5\r\nMAGN_RIGT=5\r\nMAGN_TOPX=12.5\r\n"
    "MAGN_BOTM=12.5\r\nDIST_ROWS=2\r\nDIST_COLS=0\r\nROND_WIDT=3.5\r\nROND_HIGT=3.5\r\n"
    "HOLE_TYPE=0\r\nSYNC_CODE=keep\r\n\r\n"
    "[B2]\r\nLABL_DESC=둘\r\nSHET_CODE=A4\r\nSHET_COLR=255\r\nSHET_WIDT=210\r\n"
    "SHET_HIGT=297\r\nLABL_TYPE=2\r\nLABL_COLR=255\r\nLABL_ROWS=1\r\nLABL_COLS=2\r\n"
    "MAGN_LEFT=1\r\nMAGN_RIGT=1\r\nMAGN_TOPX=1\r\nMAGN_BOTM=1\r\nDIST_ROWS=0\r\n"
    "DIST_COLS=0\r\nHOLE_TYPE=0\r\n";

// Each test gets its own temporary directory holding the catalogue, written as CP949 bytes, and an
// editor opened on code A1 of it. Message boxes are recorded instead of shown, so a test sets
// their answers first and reads their texts afterwards.
class CatalogueEditor : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the editor that still names files inside it.
    QTemporaryDir dir;
    QString path;
    // Alive for the fixture's whole life, so every box the editor raises is recorded here,
    // including any raised during SetUp.
    platform::ScopedRecordingBoxes boxes;
    std::unique_ptr<app::TfrmModifySheet> editor;

    // A test may call this again by hand. It rewrites the catalogue from kCatalogue and replaces
    // the editor, so each pass starts from the same bytes and an unedited A1.
    void SetUp() override {
        path = dir.filePath(QStringLiteral("CDCode.ini"));
        // The Korean descriptions must come back intact from CP949 bytes, so the file is encoded
        // as it would be on disk rather than as UTF-8.
        ASSERT_TRUE(apptest::WriteAll(path, platform::toCp949(QString::fromUtf8(kCatalogue))));
        editor = std::make_unique<app::TfrmModifySheet>(path, dir.filePath(QStringLiteral("Image")));
        editor->LoadSheetCode(QStringLiteral("A1"), 1);
    }
    // Reads through a fresh IniFile on every call, so it reports what is on disk and not what the
    // editor holds. A missing key comes back empty.
    QString key(const char* section, const char* name) const {
        return platform::IniFile(path).readString(QString::fromLatin1(section), QString::fromLatin1(name),
                                                  {});
    }
    // Returns the raw bytes from the header up to the CRLF before the next "[" header, or to the
    // end of the file for the last section. Comparing these bytes shows whether a section was left
    // untouched byte for byte.
    QByteArray section(const QByteArray& header) const {
        const QByteArray all = apptest::ReadAll(path);
        const qsizetype from = all.indexOf(header);
        const qsizetype to = all.indexOf("\r\n[", from + 1);
        return all.mid(from, to < 0 ? -1 : to - from);
    }
    // The text is set through the editor's own field, as a user would type it; the tests rely on
    // this to mark the editor modified.
    void editDescription(const QString& text) {
        editor->findChild<QLineEdit*>(QStringLiteral("edLabelDesc"))->setText(text);
    }
};

TEST_F(CatalogueEditor, ShowsTheCodeWithItsSummaryAndOffersNoSaveUntilEdited) {
    EXPECT_EQ(editor->LoadedCode(), QStringLiteral("A1"));
    EXPECT_FALSE(editor->EditorModified);
    EXPECT_FALSE(editor->findChild<QPushButton*>(QStringLiteral("btSave"))->isEnabled());
    // The expected figures agree with (210 − 5 − 5 − 2) / 2 = 99 across and (297 − 12.5 − 12.5) /
    // 8 = 34 down, and with 2 × 8 = 16 labels.
    EXPECT_EQ(editor->StatusText(),
              UiText("주소 라벨 (용지: A4 [210.0 x 297.0 ㎜], 라벨: 99.00 x 34.00 ㎜,  라벨수: 16개)"));
    EXPECT_EQ(editor->Preview().SheetInfo().LabelCols, 8);
    editDescription(QStringLiteral("새 설명"));
    EXPECT_TRUE(editor->EditorModified);
    EXPECT_TRUE(editor->findChild<QPushButton*>(QStringLiteral("btSave"))->isEnabled());
}

// Answering yes saves the edited description into A1; answering no leaves A1 as it was. In both
// cases B2 then loads with its own values.
TEST_F(CatalogueEditor, SwitchingCodesSavesTheEditsUnderTheCodeTheyWereMadeFor) {
    struct Case {
        int answer;
        const char* a1Description;
    };
    const Case cases[] = {{platform::IDYES, "새 설명"}, {platform::IDNO, "주소 라벨"}};
    for (const Case& c : cases) {
        // Called by hand so the second case starts from a freshly written file, not from the first
        // case's saved edit.
        SetUp();
        const QByteArray b2 = section("[B2]");
        editDescription(QStringLiteral("새 설명"));
        // Cleared so that index 0 is the save question asked on leaving A1.
        boxes.boxes.shown.clear();
        // The case's answer goes to the save question, and IDOK to any box shown after it.
        boxes.boxes.answers = {c.answer, platform::IDOK};
        editor->ChooseCode(QStringLiteral("B2"));
        ASSERT_FALSE(boxes.boxes.shown.empty());
        EXPECT_EQ(boxes.boxes.shown[0].text, UiText("수정된 값이 저장되지 않았습니다. 저장하시겠습니까?"));
        EXPECT_EQ(key("A1", "LABL_DESC"), QString::fromUtf8(c.a1Description));
        // A key the edit never touched must still be present after A1 is saved.
        EXPECT_EQ(key("A1", "SYNC_CODE"), QStringLiteral("keep"));
        // Switching codes writes only the code being left, so B2's bytes stay identical.
        EXPECT_EQ(section("[B2]"), b2);
        EXPECT_EQ(editor->LoadedCode(), QStringLiteral("B2"));
        // The record now holds B2's own description, not the edited text typed for A1.
        EXPECT_EQ(editor->EditedRecord().LabelDescription, QStringLiteral("둘"));
    }
}

TEST_F(CatalogueEditor, ACodeWithoutAKeyShowsItsDefaultNotThePreviousCodesValue) {
    ASSERT_EQ(editor->EditedRecord().RoundWidth, 3.5L);
    boxes.boxes.shown.clear();
    editor->ChooseCode(QStringLiteral("B2"));
    // B2 has no ROND_WIDT key, so it reads 0 instead of keeping A1's 3.5. LabelType 2 shows that
    // B2's own keys were read.
    EXPECT_EQ(editor->EditedRecord().RoundWidth, 0);
    EXPECT_EQ(editor->EditedRecord().LabelType, 2);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u); // no question: nothing was edited; the missing keys
    EXPECT_TRUE(boxes.boxes.shown[0].text.contains(QStringLiteral("ROND_WIDT")));
    // Saved, B2 gets its own values and the defaults, never A1's corners.
    editDescription(QStringLiteral("둘!"));
    // The save writes B2's record, which includes the defaults for the keys B2 lacked.
    ASSERT_TRUE(editor->SaveSheet());
    EXPECT_EQ(key("B2", "ROND_WIDT"), QStringLiteral("0"));
    EXPECT_EQ(key("B2", "LABL_COLR"), QStringLiteral("255"));
    // Saving B2 leaves A1's corners as they were.
    EXPECT_EQ(key("A1", "ROND_WIDT"), QStringLiteral("3.5"));
}

// A sheet whose margins leave no label is what the sheet chooser refuses: it is not saved either.
TEST_F(CatalogueEditor, ASheetWithoutRoomForItsLabelsIsNotSaved) {
    EXPECT_EQ(editor->windowTitle(), UiText("라벨 용지 정보 수정"));
    const QByteArray before = apptest::ReadAll(path);
    // A 500 mm left margin on a 210 mm sheet leaves 210 − 500 − 5 < 0 for the labels, so the
    // summary shows a negative label size.
    editor->findChild<QDoubleSpinBox*>(QStringLiteral("seLeftMargin"))->setValue(500);
    EXPECT_TRUE(editor->StatusText().contains(UiText("라벨: -")));
    boxes.boxes.shown.clear();
    boxes.boxes.answers = {platform::IDOK};
    // The save is refused, and the only box shown is the size error, answered with IDOK.
    EXPECT_FALSE(editor->SaveSheet());
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.boxes.shown[0].text.endsWith(UiText("라벨 크기가 0 이하입니다.")))
        << boxes.boxes.shown[0].text.toStdString();
    EXPECT_EQ(apptest::ReadAll(path), before);
    // The refused save leaves the modified mark set, so the user can still correct the value.
    EXPECT_TRUE(editor->EditorModified); // the edits are still there to mend
}

// A catalogue on a full or a read-only disk: the save says which file and why, never "saved", and
// the file stays as it was.
TEST(CatalogueEditorOnSmallDisk, ASaveThatFailsSaysWhichFileAndWhy) {
    // Runs once with the disk full and once with it remounted read-only. The expected reason text
    // differs between the two passes.
    for (const bool readOnly : {false, true}) {
        // A tmpfs of 256 KiB and 64 inodes. Mounting it needs root, hence the skip below.
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        const QString path = QDir(disk.Path()).filePath(QStringLiteral("CDCode.ini"));
        ASSERT_TRUE(apptest::WriteAll(path, platform::toCp949(QString::fromUtf8(kCatalogue))));
        const QByteArray before = apptest::ReadAll(path);
        platform::ScopedRecordingBoxes boxes;
        app::TfrmModifySheet editor(path, QDir(disk.Path()).filePath(QStringLiteral("Image")));
        editor.LoadSheetCode(QStringLiteral("A1"), 1);
        // The fault is set up only after A1 has been loaded, so reading the file succeeds and only
        // the write fails.
        ASSERT_TRUE(readOnly ? disk.RemountReadOnly() : disk.FillBlocks());
        editor.findChild<QLineEdit*>(QStringLiteral("edLabelDesc"))->setText(QStringLiteral("새 설명"));
        boxes.boxes.shown.clear();
        boxes.boxes.answers = {platform::IDOK};
        EXPECT_FALSE(editor.SaveSheet());
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.boxes.shown[0].text,
                  platform::CannotWriteFileText(path, readOnly
                                                          ? UiText("읽기 전용 디스크에는 쓸 수 없습니다.")
                                                          : UiText("디스크 공간이 부족합니다.")));
        EXPECT_EQ(apptest::ReadAll(path), before);
        // 닫기 -> 예 fails the same way: the editor stays open with its edits and says so.
        boxes.boxes.shown.clear();
        // Yes goes to the question asked on closing, and IDOK to the failure box that follows it.
        boxes.boxes.answers = {platform::IDYES, platform::IDOK};
        editor.CloseEditor();
        // The dialog is not accepted, so it stays open.
        EXPECT_NE(editor.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.boxes.shown.size(), 2u);
        // Compared against the message built without a reason and trimmed, so one check covers
        // both the full disk and the read-only disk.
        EXPECT_TRUE(boxes.boxes.shown[1].text.startsWith(platform::CannotWriteFileText(path, {}).trimmed()))
            << boxes.boxes.shown[1].text.toStdString();
        EXPECT_TRUE(
            boxes.boxes.shown[1].text.endsWith(UiText("수정한 값을 잃지 않도록 창을 닫지 않았습니다.")));
        EXPECT_TRUE(editor.EditorModified);
        EXPECT_EQ(editor.EditedRecord().LabelDescription, QStringLiteral("새 설명"));
        EXPECT_EQ(apptest::ReadAll(path), before);
    }
}

// A save offered at 닫기 or at another code that fails keeps the editor where it was, the edits
// still there; once they can be saved, the same answer saves and goes on.
TEST_F(CatalogueEditor, AFailedSaveOnLeavingKeepsTheEdits) {
    const QByteArray before = apptest::ReadAll(path);
    auto* left = editor->findChild<QDoubleSpinBox*>(QStringLiteral("seLeftMargin"));
    // This margin makes every save fail with the size error, whatever the user answers.
    left->setValue(500);
    editDescription(QStringLiteral("새 설명"));
    // The same failed save is reached twice: once by closing and once by choosing another code.
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "닫기" : "another code");
        boxes.boxes.shown.clear();
        boxes.boxes.answers = {platform::IDYES, platform::IDOK};
        if (close) {
            editor->CloseEditor();
        } else {
            // The combo box is set to B2 first, as a user's choice would set it. The editor must
            // put it back to A1 when the save fails.
            editor->findChild<QComboBox*>(QStringLiteral("dblLablName"))
                ->setCurrentText(QStringLiteral("B2"));
            editor->ChooseCode(QStringLiteral("B2"));
        }
        ASSERT_EQ(boxes.boxes.shown.size(), 2u);
        EXPECT_TRUE(boxes.boxes.shown[1].text.contains(UiText("라벨 크기가 0 이하입니다.")))
            << boxes.boxes.shown[1].text.toStdString();
        EXPECT_NE(editor->result(), QDialog::Accepted);
        EXPECT_TRUE(editor->EditorModified);
        EXPECT_EQ(editor->LoadedCode(), QStringLiteral("A1"));
        EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("dblLablName"))->currentText(),
                  QStringLiteral("A1"));
        EXPECT_EQ(left->value(), 500);
        EXPECT_EQ(editor->EditedRecord().LabelDescription, QStringLiteral("새 설명"));
        EXPECT_EQ(apptest::ReadAll(path), before);
    }
    // With A1's own margin of 5 restored, the size check passes.
    left->setValue(5);
    boxes.boxes.shown.clear();
    boxes.boxes.answers = {platform::IDYES, platform::IDOK};
    // The same answers now save the edits and close the dialog as accepted.
    editor->CloseEditor();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(key("A1", "LABL_DESC"), QStringLiteral("새 설명"));
}

class CatalogueEditorInTheMainWindow : public apptest::MainWindowTest {};

TEST_F(CatalogueEditorInTheMainWindow, AnEditedSheetLoadsInTheMainWindow) {
    // A sheet is applied before editing, so the later apply can show the changed layout.
    ApplySheet(QStringLiteral("7401"));
    EXPECT_TRUE(window->EditLabelButton()->isHidden());
    // Intercepts the editor's modal run. The lambda plays the user: it sets 4 columns, closes the
    // editor and reports Accepted.
    dialogs::ScopedDialogAnswers answers;
    answers.Modal([](QDialog& dialog) {
        auto& editor = dynamic_cast<app::TfrmModifySheet&>(dialog);
        editor.findChild<QSpinBox*>(QStringLiteral("seLabelCols"))->setValue(4);
        editor.CloseEditor();
        return static_cast<int>(QDialog::Accepted);
    });
    // These answer the save question raised by CloseEditor inside the lambda.
    boxes.answers = {platform::IDYES, platform::IDOK};
    window->EditSheetCatalogue();
    // The sheet chooser already holds the edited record when EditSheetCatalogue returns.
    EXPECT_EQ(window->SheetChooser().SheetInfo().LabelCols, 4);
    // Applying the same sheet again reads the saved catalogue, so the designer picks up the 4
    // columns.
    ApplySheet(QStringLiteral("7401"));
    EXPECT_EQ(designer().SheetInfo().LabelCols, 4);
    EXPECT_FALSE(window->LabelButton(8)->isHidden());
    EXPECT_TRUE(window->LabelButton(9)->isHidden());
}

} // namespace
