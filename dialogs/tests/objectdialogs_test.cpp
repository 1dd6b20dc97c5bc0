// The dialogs reach the objects through the registry: after the registration every kind that has a
// dialog here opens it, and no other kind gets one.
#include "dialogs/objectdialogs.h"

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

} // namespace
