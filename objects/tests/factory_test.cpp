// The factory by kind byte and the registry of property dialogs.
#include "fakehost.h"
#include "objects/dialogregistry.h"
#include "objects/factory.h"

#include <gtest/gtest.h>

using namespace objectstest;

namespace {

// Bytes 0 to 26 map to kinds, and 26 is the last one, giving otNone; 27 and anything above give an
// empty optional rather than a kind.
TEST(ObjectType, KindBytesMapToKinds) {
    EXPECT_EQ(objects::ObjectTypeFromByte(0), otLabel);
    EXPECT_EQ(objects::ObjectTypeFromByte(16), ot2DBarcode);
    EXPECT_EQ(objects::ObjectTypeFromByte(26), otNone);
    EXPECT_FALSE(objects::ObjectTypeFromByte(27).has_value());
    EXPECT_FALSE(objects::ObjectTypeFromByte(255).has_value());
}

// Some valid kinds have no concrete class, so creation returns null for them, just as it does for
// bytes past 26.
TEST(Factory, KindsWithoutAClassGiveNothing) {
    FakeHost host;
    for (TObjectType kind : {ot2DBarcode, otSheet, otDesigner, otGroupInfo, otNone})
        EXPECT_EQ(objects::CreateGraphic(kind, &host), nullptr) << int(kind);
    EXPECT_EQ(objects::CreateGraphicFromByte(27, &host), nullptr);
    EXPECT_EQ(objects::CreateGraphicFromByte(200, &host), nullptr);
}

// An object of a given kind, as a concrete class would be.
class KindObject : public TVLGraphic {
public:
    // Setting the kind after construction lets the one base class pose as any kind, since the
    // registry looks a dialog up by ObjectType alone.
    KindObject(TVLObjectHost* host, TObjectType kind) : TVLGraphic(host) { SetObjectType(kind); }
};

TEST(DialogRegistry, OpensTheDialogOfTheObjectsKind) {
    FakeHost host;
    KindObject rect(&host, otRect);
    EXPECT_FALSE(objects::HasPropertyDialog(otRect));
    EXPECT_FALSE(objects::OpenPropertyDialog(rect));

    int opened = 0;
    // The dialog gets the object by reference, so its edits (the width of 12 here) stay on the
    // object, and its return value becomes OpenPropertyDialog's result.
    objects::RegisterPropertyDialog(otRect, [&](TVLGraphic& object) {
        ++opened;
        object.SetObjectWidth(12);
        return true;
    });
    EXPECT_TRUE(objects::HasPropertyDialog(otRect));
    EXPECT_TRUE(objects::OpenPropertyDialog(rect));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rect.ObjectWidth(), 12);

    // Registration is per kind: the ellipse finds no dialog, and the rect's dialog is not called,
    // so the count stays at 1.
    KindObject ellipse(&host, otEllipse);
    EXPECT_FALSE(objects::OpenPropertyDialog(ellipse));
    EXPECT_EQ(opened, 1);

    // Registering an empty function removes the entry, which also leaves the global registry clear
    // for later tests.
    objects::RegisterPropertyDialog(otRect, {});
    EXPECT_FALSE(objects::HasPropertyDialog(otRect));
    EXPECT_FALSE(objects::OpenPropertyDialog(rect));
}

} // namespace
