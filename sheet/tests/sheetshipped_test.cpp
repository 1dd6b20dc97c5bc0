// The catalogue we ship, data/CDCode.ini: every sheet code loads, and its measurements add up.
#include "platform/cp949.h"
#include "platform/inifile.h"
#include "sheet/sheetcatalogue.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetmixed.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// ORAVIX_SOURCE_DIR comes from the build, so the tests read the catalogue in the source tree
// itself.
const QString kDataDir = QStringLiteral(ORAVIX_SOURCE_DIR "/data");
const QString kCataloguePath = kDataDir + QStringLiteral("/CDCode.ini");
const QString kImageDir = kDataDir + QStringLiteral("/Image");

// Equal to a hundredth of a micrometre: the lengths are written with at most two decimals.
bool same(long double a, long double b) {
    return std::fabs(a - b) < 1e-5L;
}

bool inside(const sheet::SheetMmRect& inner, const sheet::SheetMmRect& outer) {
    // The 1e-9 slack lets an edge that meets the outer edge to within rounding count as inside.
    return inner.Left >= outer.Left - 1e-9L && inner.Top >= outer.Top - 1e-9L &&
           inner.Left + inner.Width <= outer.Left + outer.Width + 1e-9L &&
           inner.Top + inner.Height <= outer.Top + outer.Height + 1e-9L;
}

bool overlap(const sheet::SheetMmRect& a, const sheet::SheetMmRect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, so labels with no gap
    // between them pass.
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

void checkRegular(const TVLSheetInfo& s) {
    const long double w = LabelWidth(s);
    const long double h = LabelHeight(s);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // LabelRows counts labels across. For example, 2 across on a 210 sheet with margins 5 and 5
    // and a gap of 2 sums to 210 only when w is 99.
    EXPECT_TRUE(
        same(s.LeftMargin + s.LabelRows * w + (s.LabelRows - 1) * s.DistRows + s.RightMargin, s.SheetWidth));
    EXPECT_TRUE(
        same(s.TopMargin + s.LabelCols * h + (s.LabelCols - 1) * s.DistCols + s.BottomMargin, s.SheetHeight));
    // Label sizes come out in whole hundredths of a millimetre, as their makers measure them.
    EXPECT_TRUE(same(std::nearbyint(w * 100) / 100, w)) << static_cast<double>(w);
    EXPECT_TRUE(same(std::nearbyint(h * 100) / 100, h)) << static_cast<double>(h);
    EXPECT_LE(2 * s.RoundWidth, w);
    EXPECT_LE(2 * s.RoundHeight, h);
    // The label at the highest indices, farthest from the origin, must still lie on the sheet.
    const sheet::SheetMmRect last = sheet::LabelRectMm(s, s.LabelRows - 1, s.LabelCols - 1);
    EXPECT_TRUE(inside(last, {0, 0, s.SheetWidth, s.SheetHeight}));
    if (s.HoleStyle != hsNone) {
        EXPECT_GT(s.HoleWidth, 0);
        EXPECT_GT(s.HoleHeight, 0);
        // Only the first label's hole is checked.
        EXPECT_TRUE(inside(sheet::HoleRectMm(s, 0, 0), sheet::LabelRectMm(s, 0, 0)));
    }
    if (s.LabelStyle == stEllipse && s.HoleStyle == hsEllipse) {
        // A disc: round, with its hole in the centre.
        EXPECT_TRUE(same(w, h));
        // A centred hole leaves equal space on both sides, so left times two plus width equals the
        // label width.
        EXPECT_TRUE(same(s.HoleLeft * 2 + s.HoleWidth, w));
        EXPECT_TRUE(same(s.HoleTop * 2 + s.HoleHeight, h));
    }
    if (s.LabelStyle == stImage) {
        // The loader resolves picture paths into kImageDir, and the file there must open as an
        // image.
        EXPECT_TRUE(s.ImagePath.startsWith(kImageDir + u'/'));
        EXPECT_FALSE(QImage(s.ImagePath).isNull()) << s.ImagePath.toStdString();
    }
}

void checkMixed(const TVLSheetInfo& s) {
    ASSERT_EQ(s.LabelStyle, stFree);
    ASSERT_TRUE(sheet::CheckMixedLabels(s.MixedLabelInfo, s.MixedLabelCnt).isEmpty());
    const auto& keys = sheet::MixedListKeys();
    for (const sheet::MixedListKey& k : keys)
        EXPECT_EQ(sheet::SplitMixedList(s.MixedLabelInfo.*k.member).size(), s.MixedLabelCnt) << k.key;
    const std::vector<sheet::MixedLabel> labels = sheet::ParseMixedLabels(s.MixedLabelInfo, s.MixedLabelCnt);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NE(sheet::MixedShapeOf(labels[i].Type), sheet::MixedShape::kNone);
        EXPECT_TRUE(inside(labels[i].Rect, {0, 0, s.SheetWidth, s.SheetHeight}));
        if (sheet::MixedShapeOf(labels[i].HoleType) != sheet::MixedShape::kNone) {
            EXPECT_TRUE(inside(labels[i].HoleRect, labels[i].Rect));
        }
        // Each label is compared with every earlier one, so each pair is tested once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(labels[i].Rect, labels[j].Rect)) << j + 1;
    }
}

} // namespace

TEST(ShippedCatalogue, IsCp949WithCrLf) {
    QFile file(kCataloguePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Bytes that fail to decode turn into U+FFFD, so its absence means the whole file is valid
    // CP949.
    EXPECT_FALSE(platform::fromCp949(bytes).contains(QChar(0xFFFD)));
    // Equal counts mean every LF is part of a CR LF pair.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(platform::fromCp949(bytes).contains(QStringLiteral("라벨")));
}

TEST(ShippedCatalogue, EverySheetLoadsAndAddsUp) {
    const platform::IniFile ini(kCataloguePath);
    const std::vector<sheet::SheetPaperType> types = sheet::ReadSheetPaperTypes(ini);
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[0].Name, "A4");
    EXPECT_TRUE(types[0].Codes.contains("7392"));
    EXPECT_TRUE(std::any_of(types.begin(), types.end(), [](const auto& t) { return t.Name == "Letter"; }));

    int sheets = 0;
    int mixed = 0;
    std::set<TVLSheetStyle> styles;
    for (const sheet::SheetPaperType& type : types) {
        EXPECT_FALSE(type.Codes.isEmpty()) << type.Name.toStdString();
        for (const QString& code : type.Codes) {
            SCOPED_TRACE(code.toStdString());
            const auto result = sheet::ReadSheetDefinition(ini, code, kImageDir, TVLSheetInfo{});
            ASSERT_TRUE(result.value) << result.error.toStdString();
            const TVLSheetInfo& s = *result.value;
            // A definition's paper code must name the paper type that lists it.
            EXPECT_EQ(s.SheetCode, type.Name); // listed under its own paper type
            EXPECT_EQ(s.LabelName, code);
            EXPECT_FALSE(s.LabelDescription.isEmpty());
            ++sheets;
            styles.insert(s.LabelStyle);
            if (s.MixedLabelCnt > 0) {
                ++mixed;
                checkMixed(s);
            } else {
                checkRegular(s);
            }
        }
    }
    EXPECT_GE(sheets, 20);
    EXPECT_GE(mixed, 1);
    // All four styles must occur among the shipped sheets.
    EXPECT_EQ(styles, (std::set<TVLSheetStyle>{stRectangle, stEllipse, stImage, stFree}));
}

TEST(ShippedCatalogue, TheFirstSheetIsTwoDiscsOnA4) {
    const platform::IniFile ini(kCataloguePath);
    const auto result = sheet::ReadSheetDefinition(ini, "7392", kImageDir, TVLSheetInfo{});
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->SheetCode, "A4");
    EXPECT_EQ(result.value->LabelStyle, stEllipse);
    EXPECT_EQ(result.value->HoleStyle, hsEllipse);
    EXPECT_EQ(sheet::SheetLabelCount(*result.value), 2);
}
