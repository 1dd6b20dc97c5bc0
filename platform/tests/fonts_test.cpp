#include "platform/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The test main installed the table already; the faces must resolve to the installed fonts.
TEST(FontSubstitution, DesignFacesResolveToInstalledFaces) {
    installFontSubstitutions(); // a second call must not change anything
    for (const auto& [face, installed] : fontSubstitutionTable()) {
        SCOPED_TRACE(face.toStdString());
        EXPECT_EQ(QFontInfo(QFont(face)).family(), installed);
    }
}

TEST(FontSubstitution, TableCoversTheFacesOfTheDesigns) {
    const struct {
        const char* face;
        const char* installed;
    } cases[] = {{"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}, {"굴림", "NanumGothic"},
                 {"맑은 고딕", "NanumGothic"},       {"궁서체", "NanumMyeongjo"}};
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(c.face))).family(), QString::fromUtf8(c.installed))
            << c.face;
}

} // namespace
