// The frame every object dialog shares: its title, and the colour button and modal run answered
// through the hooks.
#include "dialogs/dialogframe.h"
#include "objects/factory.h"
#include "objects/graphic.h"
#include "objects/tests/fakehost.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// PrepareObjectDialog is expected to title the dialog with the object's DisplayName plus a fixed
// suffix, to pin both its minimum and maximum size to the given size, and to set the window
// background colour.
TEST(DialogFrame, ObjectDialogIsTitledWithTheKindsNameAndFixedInSize) {
    objectstest::FakeHost host;
    std::unique_ptr<TVLGraphic> rect = objects::CreateGraphic(otRect, &host);
    ASSERT_NE(rect, nullptr);
    QDialog dialog;
    dialogs::PrepareObjectDialog(dialog, *rect, QSize(319, 285));
    EXPECT_EQ(dialog.windowTitle(), rect->DisplayName + QString::fromUtf8(" 등록정보"));
    EXPECT_EQ(dialog.minimumSize(), QSize(319, 285));
    EXPECT_EQ(dialog.maximumSize(), QSize(319, 285));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(204, 218, 234));
}

TEST(DialogFrame, OkAndCancelCloseWithTheirResults) {
    // Installs hooks that answer modal runs and colour picks in place of a user. They last for
    // this scope.
    dialogs::ScopedDialogAnswers answers;
    for (const auto& [caption, result] :
         {std::pair{"확인", QDialog::Accepted}, {"취소", QDialog::Rejected}}) {
        QDialog dialog;
        QDialogButtonBox* box = dialogs::MakeOkCancel(dialog);
        // The modal hook clicks the button whose caption matches. The click is expected to close
        // the dialog with its result, which the hook returns as the value of RunModal.
        answers.Modal([&](QDialog& shown) {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QString::fromUtf8(caption)) button->click();
            return shown.result();
        });
        EXPECT_EQ(dialogs::RunModal(dialog), result) << caption;
    }
}

TEST(DialogFrame, ColourButtonTakesOnlyAChosenColour) {
    dialogs::ScopedDialogAnswers answers;
    dialogs::ColorButton button;
    button.setColor(platform::clRed);
    std::vector<platform::TColor> changes;
    QObject::connect(&button, &dialogs::ColorButton::colorChanged,
                     [&](platform::TColor color) { changes.push_back(color); });

    // An empty answer stands for a cancelled colour dialog. The button keeps red and emits no
    // change.
    answers.Color([](const QColor&, QWidget*) { return std::nullopt; });
    button.click();
    EXPECT_EQ(button.color(), platform::clRed);
    EXPECT_TRUE(changes.empty());

    answers.Color([](const QColor& current, QWidget*) {
        // The hook receives the current colour as a QColor, and clRed is expected to arrive as
        // 255, 0, 0.
        EXPECT_EQ(current, QColor(255, 0, 0));
        return std::optional<QColor>(QColor(0, 0, 255));
    });
    button.click();
    EXPECT_EQ(button.color(), platform::clBlue);
    EXPECT_EQ(changes, std::vector<platform::TColor>{platform::clBlue});
}

} // namespace
