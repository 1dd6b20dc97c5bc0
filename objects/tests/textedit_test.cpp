// In-place editing of text labels: starting over the label, typing, ending once whichever way it
// ends, and the late focus loss of an editor that was already ended.
#include "objects/dialogregistry.h"
#include "objects/textlabel.h"
#include "objects/vlabel.h"
#include "testsupport/waiting.h"
#include "textfixture.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace objectstest;

namespace {

// Fixture that makes a 400 x 300 widget the host's canvas and places a visible label with a pinned
// 10-point font at (30, 40), sized 120 x 20.
class TextEdit : public TextTest {
protected:
    QWidget surface;
    FakeTextHost host;
    // Declared after host and surface, so it is built after them and destroyed before them.
    TVLLabel label{&host};

    void SetUp() override {
        TextTest::SetUp();
        // The editor is created as a child of this widget, as the first test checks.
        host.canvas = &surface;
        surface.resize(400, 300);
        label.SetFont(PinnedFont("NanumGothic", 10));
        PlaceAt(label, 30, 40, 120, 20);
        label.SetVisible(true);
    }

    // Sends a focus-out directly to the editor without moving the real focus; the reason lets a
    // test tell a popup menu apart from a click elsewhere.
    static void loseFocus(QWidget* editor, Qt::FocusReason reason = Qt::MouseFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(editor, &out);
    }
};

// Starting an edit returns false, hides the label and shows an editor over it that is 5 px taller.
// The default caption is selected, so the first key replaces it.
TEST_F(TextEdit, StartsOverTheLabelWithTheDefaultTextSelected) {
    EXPECT_FALSE(label.Execute(kExecuteStartEdit));
    TVLMemoBox* editor = label.InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(label.InPlaceEditing());
    EXPECT_EQ(editor->parentWidget(), &surface);
    EXPECT_EQ(editor->geometry(), QRect(30, 40, 120, 25));
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(192, 220, 192));
    EXPECT_EQ(editor->font().pixelSize(), -label.CanvasFont().height);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("내용을 입력하세요"));
    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(host.editing, true);
    EXPECT_EQ(host.handlesHidden, 1);
    // Opening the editor changes nothing in the design.
    EXPECT_EQ(host.modifiedCalls, 0);
    EXPECT_EQ(label.Caption, QStringLiteral("내용을 입력하세요"));

    // Typing one character replaces the default text.
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(label.Caption, QStringLiteral("x"));
    // Each edit is written straight through to Caption and marks the design modified.
    EXPECT_GE(host.modifiedCalls, 1);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("yz"));
    // A line break typed in the editor reaches Caption as a CR LF pair, and WrappedLines splits on
    // it.
    EXPECT_EQ(label.Caption, QStringLiteral("x\r\nyz"));
    EXPECT_EQ(label.WrappedLines(), (QStringList{"x", "yz"}));
}

// A caption other than the default is not selected. With AutoSize on, the editor's geometry
// follows the label's grown bounds and stays 5 px taller.
TEST_F(TextEdit, OtherTextsAreNotSelectedAndTheEditorFollowsTheLabel) {
    label.SetCaption(QStringLiteral("줄 하나\r\n줄 둘"));
    label.SetAutoSize(true);
    label.Execute(kExecuteStartEdit);
    TVLMemoBox* editor = label.InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->textCursor().selectedText().isEmpty());
    EXPECT_EQ(editor->Text(), QStringLiteral("줄 하나\r\n줄 둘"));
    editor->moveCursor(QTextCursor::End);
    // Hangul arrives as committed input-method text.
    editor->insertPlainText(QStringLiteral(" 그리고 더 긴 줄"));
    EXPECT_EQ(label.Caption, QStringLiteral("줄 하나\r\n줄 둘 그리고 더 긴 줄"));
    EXPECT_EQ(editor->geometry(), QRect(label.Left(), label.Top(), label.Width(), label.Height() + 5));
}

// Ending through kExecuteEndEdit restores the label and notifies the host once. The editor is
// hidden at once but deleted only later, so a QPointer watches it.
TEST_F(TextEdit, EndsOnceWhicheverWayItEnds) {
    label.Execute(kExecuteStartEdit);
    QPointer<TVLMemoBox> editor = label.InPlaceEditor();
    ASSERT_FALSE(editor.isNull());

    EXPECT_FALSE(label.Execute(kExecuteEndEdit));
    EXPECT_FALSE(label.InPlaceEditing());
    EXPECT_EQ(label.InPlaceEditor(), nullptr);
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(host.editing, false);
    EXPECT_EQ(host.handlesShown, 1);
    EXPECT_EQ(host.thumbnailUpdates, 1);
    if (editor) {
        EXPECT_FALSE(editor->isVisibleTo(&surface));
    }

    // The editor's late focus loss and a second end change nothing.
    if (editor) loseFocus(editor);
    label.Execute(kExecuteEndEdit);
    // Two changes in all: the start and the single end.
    EXPECT_EQ(host.editingChanges, 2);
    EXPECT_EQ(host.handlesShown, 1);
    EXPECT_EQ(host.thumbnailUpdates, 1);

    // The editor goes once the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

// The first label's editor, already ended but not yet deleted, loses the focus after a second
// label has started editing. That late event must not end the second edit or change the host's
// state.
TEST_F(TextEdit, LateFocusLossLeavesTheNextLabelEditing) {
    TVLVLabel other(&host);
    PlaceAt(other, 30, 100, 120, 20);
    other.SetVisible(true);

    label.Execute(kExecuteStartEdit);
    QPointer<TVLMemoBox> first = label.InPlaceEditor();
    label.Execute(kExecuteEndEdit);
    other.Execute(kExecuteStartEdit);
    ASSERT_TRUE(other.InPlaceEditing());
    ASSERT_EQ(host.editing, true);

    if (first) loseFocus(first);
    EXPECT_EQ(host.editing, true);
    EXPECT_TRUE(other.InPlaceEditing());
    EXPECT_FALSE(other.Visible());
    EXPECT_TRUE(label.Visible());

    // Its own editor losing the focus ends the second label's editing; a menu opening does not.
    TVLMemoBox* second = other.InPlaceEditor();
    ASSERT_NE(second, nullptr);
    // A popup focus reason, as when a menu opens, keeps the editing going.
    loseFocus(second, Qt::PopupFocusReason);
    EXPECT_TRUE(other.InPlaceEditing());
    loseFocus(second);
    EXPECT_FALSE(other.InPlaceEditing());
    EXPECT_EQ(host.editing, false);
    EXPECT_TRUE(other.Visible());
    // One thumbnail update for each ended edit: the first label's and this one.
    EXPECT_EQ(host.thumbnailUpdates, 2);
}

// Escape, with or without Shift, ends editing but keeps the typed text. The surface is shown and
// active so that the editor really holds the keyboard focus.
TEST_F(TextEdit, EscapeEndsTheEditingKeepingTheText) {
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&surface, testsupport::kPatienceMs));
    struct Key {
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    for (const Key key : {Key{Qt::NoModifier, "Escape"}, Key{Qt::ShiftModifier, "Shift+Escape"}}) {
        label.Execute(kExecuteStartEdit);
        QPointer<TVLMemoBox> editor = label.InPlaceEditor();
        ASSERT_FALSE(editor.isNull()) << key.name;
        ASSERT_TRUE(editor->hasFocus()) << key.name;
        editor->selectAll();
        // Types the case's name over the selected text, so the kept caption can be recognised.
        QTest::keyClicks(editor, QString::fromLatin1(key.name));
        QTest::keyClick(editor, Qt::Key_Escape, key.modifiers);
        EXPECT_FALSE(label.InPlaceEditing()) << key.name;
        EXPECT_EQ(label.Caption, QString::fromLatin1(key.name));
        EXPECT_TRUE(label.Visible()) << key.name;
        EXPECT_EQ(host.editing, false) << key.name;
        // The surface has the keys again.
        EXPECT_TRUE(surface.hasFocus()) << key.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull()) << key.name;
    }
    // One handle show and one thumbnail update for each of the two passes.
    EXPECT_EQ(host.handlesShown, 2);
    EXPECT_EQ(host.thumbnailUpdates, 2);
}

// kExecuteDrawn returns true at once. kExecuteProperties returns false even when the dialog
// accepts, yet the dialog's changes are kept and reported to the host.
TEST_F(TextEdit, ActionsAndTheirResults) {
    EXPECT_TRUE(label.Execute(kExecuteDrawn));
    // Without a registered dialog nothing changes.
    EXPECT_FALSE(label.Execute(kExecuteProperties));
    EXPECT_EQ(host.modifiedCalls, 0);
    objects::RegisterPropertyDialog(otLabel, [](TVLGraphic& object) {
        static_cast<TVLLabel&>(object).Caption = QStringLiteral("from the dialog");
        return true;
    });
    EXPECT_FALSE(label.Execute(kExecuteProperties));
    // Unregisters the label dialog again, since the registry is global.
    objects::RegisterPropertyDialog(otLabel, {});
    EXPECT_EQ(label.Caption, QStringLiteral("from the dialog"));
    EXPECT_EQ(host.modifiedCalls, 1);
    EXPECT_EQ(host.thumbnailUpdates, 1);
    EXPECT_EQ(label.WrappedLines(), QStringList{"from the dialog"});

    // A label freed while it is edited takes its editor with it.
    auto doomed = std::make_unique<TVLLabel>(&host);
    doomed->Execute(kExecuteStartEdit);
    QPointer<TVLMemoBox> editor = doomed->InPlaceEditor();
    doomed.reset();
    EXPECT_TRUE(editor.isNull());
}

} // namespace
