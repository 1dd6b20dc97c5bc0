#include "platform/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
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
                 {"맑은 고딕", "NanumGothic"},       {"궁서", "NanumMyeongjo"},
                 {"굴림체", "NanumGothicCoding"},   {"궁서체", "NanumGothicCoding"}};
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(c.face))).family(), QString::fromUtf8(c.installed))
            << c.face;
}

// A track list in a fixed-width face lines up its columns: every character is as wide as any other
// in the stand-in, while the proportional faces stay proportional.
TEST(FontSubstitution, FixedWidthFacesStayFixedWidth) {
    const auto widths = [](const char* face) {
        const QFontMetrics metrics(QFont(QString::fromUtf8(face), 12));
        return std::pair{metrics.horizontalAdvance(QStringLiteral("iiii")),
                         metrics.horizontalAdvance(QStringLiteral("WWWW"))};
    };
    for (const char* face : {"굴림체", "돋움체", "바탕체", "궁서체", "GulimChe", "Courier New"}) {
        const auto [narrow, wide] = widths(face);
        EXPECT_GT(narrow, 0) << face;
        EXPECT_EQ(narrow, wide) << face;
    }
    for (const char* face : {"굴림", "돋움", "바탕", "궁서", "Arial"}) {
        const auto [narrow, wide] = widths(face);
        EXPECT_LT(narrow, wide) << face;
    }
}

} // namespace
