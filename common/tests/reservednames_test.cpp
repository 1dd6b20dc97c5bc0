#include "common/reservednames.h"
#include "common/serverplan.h"
#include "common/updatequeue.h"

#include <gtest/gtest.h>

namespace {

// The names the programs keep, for their Temp files and for their folders, against names a server
// may well choose for an update or a sample.
TEST(ReservedNames, TempFilesAndTheProgramsOwnFoldersAreKnown) {
    const struct {
        const char* name;
        bool tempFile, folder;
    } cases[] = {
        {"00_001.$$$", true, true},
        {"99_999.$$$", true, true},
        {"$.$$$", true, true},
        {"$.BMP", true, true},
        {".oravix-owner.lock", true, true},
        {".oravix-owner.lock.rmlink", true, true},
        {".oravix-update.lock", true, true},
        {"Oravix_Env.ini", true, true},
        {"oravix_env.INI", true, true},
        {"Oravix_Env.ini.lock", true, true},
        {"Temp", false, true},
        {"temp", false, true},
        {"Temp-abc123", false, true},
        {"Template", false, true},
        {"Image", false, true},
        {"HELP", false, true},
        {"oravix", false, true},
        {"oravix-update", false, true},
        {"Oravix_Ver.ini", false, true},
        {"InfoORX_Kor.ini", false, true},
        {"7392", false, false},
        {"7392A", false, false},
        {"a.ini", false, false},
        {"0_001.$$$", false, false},
        {"Templates", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::IsReservedTempFileName(c.name), c.tempFile) << c.name;
        EXPECT_EQ(common::IsReservedFolderName(c.name), c.folder) << c.name;
    }
}

// What emptying a Temp folder may remove: the programs' own work files and the designer an update
// brought, never a lock, the work list or a file of the user's.
TEST(ReservedNames, OnlyTheProgramsScratchFilesAreEmptiedFromTemp) {
    for (const char* scratch : {"00_001.$$$", "99_999.$$$", "$.$$$", "$.BMP", "$.001", "oravix"})
        EXPECT_TRUE(common::IsScratchTempFileName(QString::fromUtf8(scratch))) << scratch;
    for (const char* kept : {".oravix-owner.lock", ".oravix-update.lock", "Oravix_Env.ini", "Oravix_Env.ini.lock",
                             "mine.dgo", "letter.txt", "CDCode.ini", "0_001.$$$", "x$.BMP", "Oravix", "oravix.dgo"})
        EXPECT_FALSE(common::IsScratchTempFileName(QString::fromUtf8(kept))) << kept;
}

// Both programs place through the plan: a reserved Temp name has no place, whatever its folder.
TEST(ReservedNames, UpdateTargetsRefuseReservedTempNames) {
    const common::TUpdateFolders folders{"/d/", "/d/Temp/", "/d/Template/", "/d/Help/", "/p/", "/d/Image/"};
    for (const char* target : {"VLHelpDir", "VLBaseDir", "..\\Image\\", "VLHomeDir"}) {
        for (const char* name :
             {"00_001.$$$", "$.$$$", ".oravix-owner.lock", ".oravix-update.lock", "Oravix_Env.ini"})
            EXPECT_FALSE(common::PlanUpdateFile(target, name, folders)) << target << " " << name;
        EXPECT_TRUE(common::PlanUpdateFile(target, "a.ini", folders)) << target;
    }
}

} // namespace
