// The settings read at start reach the designer.
#include "app/designerstart.h"
#include "designer/designer.h"
#include "platform/registry.h"
#include "testsupport/scopedenv.h"
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DesignerStart, TheDesignerTakesTheStartValues) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString docs = root.filePath("Documents");
    const QString install = root.filePath("opt/velmora/oravix");
    // Both environment variables redirect the settings and documents folders into the temporary
    // root for the lifetime of these guards.
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", QFile::encodeName(root.filePath("cfg")));
    const testsupport::ScopedEnv documents("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(docs));
    ASSERT_TRUE(QDir().mkpath(docs));
    // The program file is placed at the install path that LoadSettings is given as the program.
    ASSERT_TRUE(testsupport::WriteTestFile(install + "/oravix"));

    platform::Registry r(platform::Hive::kCurrentUser);
    ASSERT_TRUE(r.openKey(common::kSettingsKey, true));
    // Only the top margin of Printer1 is written, so the left offset keeps 0.
    ASSERT_TRUE(setup::WriteSettingFloat(r, "Printer1_TopMargin", -3.5L));
    ASSERT_TRUE(setup::WriteSettingFloat(r, "LabelOutline_Width", 0.25L));
    ASSERT_TRUE(r.writeInteger("TextBorderLength", 7));
    setup::MainSettings s;
    // The arguments are the program file, the documents folder and the base folder, which ends
    // with a slash.
    setup::LoadSettings(s, {install + "/oravix", docs, install + "/"});
    TVLDesigner designer;
    app::ApplySettingsToDesigner(designer, s);
    EXPECT_EQ(designer.PrinterLeftOffset, 0.0L);
    EXPECT_EQ(designer.PrinterTopOffset, -3.5L);
    EXPECT_EQ(designer.OutlineWidth, 0.25L);
    // Values never written to the key come through as defaults: outline colour C0C0C0, an undo
    // limit of 100, and a visible text frame in E0E0E0.
    EXPECT_EQ(designer.OutlineColor, 0xC0C0C0);
    EXPECT_EQ(designer.UndoLimit(), 100);
    EXPECT_TRUE(designer.TextFrameVisible());
    EXPECT_EQ(designer.TextFrameWidth(), 7);
    EXPECT_EQ(designer.TextFrameColor(), 0xE0E0E0);
    // With the program in root/opt/velmora/oravix, the clip-art folder is resolved one level up,
    // as root/opt/velmora/ClipArt/.
    EXPECT_EQ(designer.ClipArtFolder(), root.filePath("opt/velmora/ClipArt/"));
    EXPECT_EQ(designer.TempFolder, docs + "/Velmora/Oravix/Temp/");
}

} // namespace
