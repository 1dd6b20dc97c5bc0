// The dialogs reach the objects through the registry: after the registration every kind that has a
// dialog here opens it, and no other kind gets one. Every dialog and message box holds its whole
// layout, so a click on a control lands where the control is drawn.
#include "designer/designer.h"
#include "dialogs/dialogframe.h"
#include "dialogs/objectdialogs.h"
#include "platform/messagebox.h"
#include "testsupport/windowlayout.h"

#include <QMessageBox>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(ObjectDialogs, RegistrationGivesExactlyTheListedKindsADialog) {
    std::set<int> listed;
    for (const dialogs::ObjectDialog& dialog : dialogs::ObjectDialogs()) {
        EXPECT_TRUE(static_cast<bool>(dialog.open)) << int(dialog.kind);
        EXPECT_TRUE(listed.insert(dialog.kind).second) << "kind listed twice: " << int(dialog.kind);
    }
    for (int kind = 0; kind < kObjectTypeCount; ++kind)
        objects::RegisterPropertyDialog(TObjectType(kind), {});

    dialogs::RegisterObjectDialogs();
    for (int kind = 0; kind < kObjectTypeCount; ++kind)
        EXPECT_EQ(objects::HasPropertyDialog(TObjectType(kind)), listed.count(kind) == 1) << kind;

    for (int kind = 0; kind < kObjectTypeCount; ++kind)
        objects::RegisterPropertyDialog(TObjectType(kind), {});
}

using testsupport::ControlsOutside;

TEST(ObjectDialogs, EveryDialogHoldsItsWholeLayout) {
    TVLDesigner designer;
    dialogs::ScopedDialogAnswers answers;
    for (const dialogs::ObjectDialog& d : dialogs::ObjectDialogs()) {
        SCOPED_TRACE(int(d.kind));
        TVLGraphic* object = designer.AdoptObject(designer.CreateObject(d.kind));
        ASSERT_NE(object, nullptr);
        int shown = 0;
        answers.Modal([&](QDialog& dialog) {
            ++shown;
            EXPECT_EQ(ControlsOutside(dialog), std::vector<std::string>{})
                << dialog.windowTitle().toStdString();
            return int(QDialog::Rejected);
        });
        d.open(*object);
        // A data field opens its dialog only on a design with a data link.
        if (d.kind != otData) {
            EXPECT_EQ(shown, 1);
        }
    }
}

TEST(ObjectDialogs, EveryMessageBoxHoldsItsWholeLayout) {
    using namespace platform;
    const QString question = QStringLiteral("편집 중인 디자인이 바뀌었습니다.\r\n저장하시겠습니까?");
    for (const std::uint32_t flags :
         {MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL | MB_ICONQUESTION,
          MB_YESNO | MB_ICONWARNING, MB_RETRYCANCEL | MB_ICONSTOP}) {
        SCOPED_TRACE(flags);
        const auto box = buildMessageBox(nullptr, question, QStringLiteral("알림"), flags);
        EXPECT_EQ(ControlsOutside(*box), std::vector<std::string>{});
    }
}

} // namespace
