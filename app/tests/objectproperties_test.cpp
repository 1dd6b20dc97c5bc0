// The text objects' dialogs in the main window: "등록정보" opens the first selected object's
// dialog and the other selected objects follow it; a double click opens a function label's.
#include "app/tests/appfixture.h"
#include "dialogs/dialogframe.h"
#include "dialogs/fxlabelinfo.h"
#include "dialogs/labelinfo.h"
#include "dialogs/objectdialogs.h"
#include "objects/fxlabel.h"
#include "objects/textlabel.h"

#include <QAction>

using namespace apptest;

namespace {

// Fixture for the tests below: each test starts with the object dialogs registered and the sheet
// applied, and every registration is cleared again before the base fixture tears down.
class ObjectPropertiesTest : public MainWindowTest {
protected:
    // The tests set a callback through Modal; it receives each modal dialog that is shown and
    // returns the result code for it.
    dialogs::ScopedDialogAnswers answers;
    // Titles of every dialog the callback received, in order; their count tells how many dialogs
    // the commands opened.
    QStringList titles;

    void SetUp() override {
        MainWindowTest::SetUp();
        // Registers the object property dialogs so the commands under test have dialogs to open;
        // TearDown undoes this.
        dialogs::RegisterObjectDialogs();
        ApplySheet();
    }
    void TearDown() override {
        // Registers an empty dialog for every object type from 0 to kObjectTypeCount - 1, so no
        // registration reaches the next test.
        for (int kind = 0; kind < kObjectTypeCount; ++kind)
            objects::RegisterPropertyDialog(TObjectType(kind), {});
        MainWindowTest::TearDown();
    }

    // Creates an object of the given kind, hands it to the designer, places it at the given offset
    // from the sheet's top-left corner with size 30 by 8 and makes it visible; the cast is
    // unchecked, so T must match kind.
    template <class T> T* Add(TObjectType kind, long double left, long double top) {
        TVLGraphic* o = designer().AdoptObject(designer().CreateObject(kind));
        o->SetObjectBounds(designer().Sheet().Left() + left, designer().Sheet().Top() + top, 30, 8);
        o->SetVisible(true);
        return static_cast<T*>(o);
    }
};

// Two labels of different kinds are selected; only one dialog opens, yet its changes reach both.
TEST_F(ObjectPropertiesTest, PropertiesCommandEditsTheFirstAndTheOthersFollow) {
    auto* first = Add<TVLLabel>(otLabel, 5, 5);
    auto* second = Add<TVLLabel>(otVLabel, 5, 15);
    designer().AddToSelection(first);
    designer().AddToSelection(second);
    // Cleared so the check at the end shows that accepting the dialog set the flag.
    designer().SetModified(false);
    answers.Modal([this](QDialog& shown) {
        titles << shown.windowTitle();
        auto& dialog = dynamic_cast<TfrmLabelInfo&>(shown);
        // Button 2 of the alignment group is the one the checks below expect to give
        // taRightJustify on both labels.
        dialog.TextLayout->rgAlignment->Buttons().button(2)->click();
        dialog.cbTransparency->setChecked(false);
        return int(QDialog::Accepted);
    });
    window->Command(QStringLiteral("mmProperties"))->trigger();
    // A single title: the second selected object gets no dialog of its own.
    EXPECT_EQ(titles, QStringList{QStringLiteral("문자열 등록정보")});
    EXPECT_EQ(first->Alignment, taRightJustify);
    EXPECT_EQ(second->Alignment, taRightJustify);
    EXPECT_FALSE(second->Transparent);
    EXPECT_TRUE(designer().Modified());

    // The object pop-up's item is the same command.
    window->Command(QStringLiteral("popup.properties"))->trigger();
    // One more title, so the pop-up item opened the dialog again.
    EXPECT_EQ(titles.size(), 2);
}

// Accepting the function label's dialog applies the typed template to the caption.
TEST_F(ObjectPropertiesTest, DoubleClickOpensTheFunctionLabelsDialog) {
    auto* fx = Add<TVLFxLabel>(otFxLabel, 5, 5);
    answers.Modal([this](QDialog& shown) {
        titles << shown.windowTitle();
        auto& dialog = dynamic_cast<TfrmFxLabelInfo&>(shown);
        dialog.edTokenStr->setText(QStringLiteral("No. {SERIALNO}"));
        dialog.txtW->setValue(3);
        return int(QDialog::Accepted);
    });
    // The middle of the object's own rectangle, so the double click lands on it.
    const QPoint centre = QRect(fx->Left(), fx->Top(), fx->Width(), fx->Height()).center();
    designer().DesignDblClick(centre.x(), centre.y());
    EXPECT_EQ(titles, QStringList{QStringLiteral("사용자정의 문자열 등록정보")});
    // With txtW at 3 the {SERIALNO} part of the template comes out as "001".
    EXPECT_EQ(fx->Caption, QStringLiteral("No. 001"));
}

// A function label drawn with its tool asks for its template at once; cancelled, it is gone.
TEST_F(ObjectPropertiesTest, NewFunctionLabelWhoseDialogIsCancelledIsDiscarded) {
    // Captured by reference, so changing it between the two AddObject calls changes what the same
    // callback returns.
    int answer = QDialog::Rejected;
    answers.Modal([&answer](QDialog& shown) {
        dynamic_cast<TfrmFxLabelInfo&>(shown).edTokenStr->setText(QStringLiteral("{SERIALNO}"));
        return answer;
    });
    const platform::GdiRect rect{300, 300, 420, 320}; // client pixels
    // Rejected: AddObject returns null and the label is left with no object.
    EXPECT_EQ(designer().AddObject(otFxLabel, rect), nullptr);
    EXPECT_EQ(designer().ObjectCount(), 0);
    answer = QDialog::Accepted;
    auto* kept = dynamic_cast<TVLFxLabel*>(designer().AddObject(otFxLabel, rect));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(designer().ObjectCount(), 1);
    // Here txtW is left alone and "{SERIALNO}" alone gives the caption "1".
    EXPECT_EQ(kept->Caption, QStringLiteral("1"));
}

} // namespace
