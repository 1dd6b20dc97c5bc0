// The sheet chooser drawn offscreen: grey labels before the first print position, picture sheets,
// mixed sheets, clicks that choose the position, and the landscape turn.
#include "designer/pvsheet.h"
#include "platform/rounding.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// 2 x 8 square-cornered white labels on A4.
TVLSheetInfo gridSheet() {
    TVLSheetInfo s;
    s.SheetColor = platform::clAqua;
    s.LabelColor = platform::clWhite;
    s.LabelRows = 2;
    s.LabelCols = 8;
    s.RoundWidth = s.RoundHeight = 0;
    return s;
}

QImage render(TVLPvSheet& chooser) {
    return chooser.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour at the centre of label (col, row), as 0x00RRGGBB.
QRgb labelCentre(const QImage& image, const TVLPvSheet& chooser, int col, int row) {
    const sheet::SheetPlacement p = sheet::PlaceSheet(
        chooser.width(), chooser.height(), chooser.SheetInfo().SheetWidth, chooser.SheetInfo().SheetHeight);
    const platform::GdiRect r = sheet::SheetRectPx(p, sheet::LabelRectMm(chooser.SheetInfo(), col, row));
    return image.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2) & 0xFFFFFF;
}

// Label numbers whose centre is grey.
std::set<int> greyLabels(TVLPvSheet& chooser) {
    const QImage image = render(chooser);
    std::set<int> grey;
    const TVLSheetInfo& s = chooser.SheetInfo();
    for (int row = 0; row < s.LabelCols; ++row)
        for (int col = 0; col < s.LabelRows; ++col) {
            const QRgb c = labelCentre(image, chooser, col, row);
            if (c == 0xC0C0C0)
                grey.insert(sheet::LabelNumber(s, col, row));
            else
                EXPECT_EQ(c, 0xFFFFFFu) << "label " << sheet::LabelNumber(s, col, row);
        }
    return grey;
}

void press(TVLPvSheet& chooser, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(at), QPointF(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chooser, &event);
}

QPoint centreOf(const TVLPvSheet& chooser, int col, int row) {
    const sheet::SheetPlacement p = sheet::PlaceSheet(
        chooser.width(), chooser.height(), chooser.SheetInfo().SheetWidth, chooser.SheetInfo().SheetHeight);
    const platform::GdiRect r = sheet::SheetRectPx(p, sheet::LabelRectMm(chooser.SheetInfo(), col, row));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void writePng(const QString& path, QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

} // namespace

TEST(PvSheet, DefaultsOfANewChooser) {
    TVLPvSheet chooser;
    EXPECT_EQ(chooser.size(), QSize(213, 300));
    EXPECT_EQ(chooser.SheetInfo(), TVLSheetInfo{});
    EXPECT_EQ(chooser.SheetOrientation(), poPortrait);
    EXPECT_EQ(chooser.SheetPrnDirection(), 1);
    EXPECT_FALSE(chooser.AcceptFirstLabelPos());
    EXPECT_EQ(chooser.LabelWidth(), 98.75L);
}

TEST(PvSheet, LabelsBeforeTheFirstPrintPositionAreGrey) {
    TVLPvSheet chooser;
    TVLSheetInfo s = gridSheet();
    s.FirstLabelPos = {1, 2};
    chooser.SetSheetInfo(s);
    // Across each row first: labels 1 to 5 come before label 6 (column 1, row 2).
    EXPECT_EQ(greyLabels(chooser), (std::set<int>{1, 2, 3, 4, 5}));
    // Down each column first: the whole first column and the first two of the second.
    chooser.SetSheetPrnDirection(2);
    EXPECT_EQ(greyLabels(chooser), (std::set<int>{1, 3, 5, 7, 9, 11, 13, 15, 2, 4}));
    // A position outside the grid leaves every label grey.
    chooser.SetSheetPrnDirection(1);
    chooser.SetFirstLabelPos({5, 5});
    EXPECT_EQ(greyLabels(chooser).size(), 16u);
    // The paper and its shadow.
    const QImage image = render(chooser);
    const sheet::SheetPlacement p = sheet::PlaceSheet(213, 300, 210, 297);
    EXPECT_EQ(image.pixel(p.X0 + 1, p.Y0 + 1) & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(image.pixel(p.X0 + p.Width + 1, p.Y0 + p.Height + 1) & 0xFFFFFF, 0u);
}

TEST(PvSheet, AClickOnALabelChoosesThePosition) {
    TVLPvSheet chooser;
    chooser.SetSheetInfo(gridSheet());
    std::vector<std::pair<int, int>> events;
    QObject::connect(&chooser, &TVLPvSheet::AfterPrintPositionChange,
                     [&](TVLPvSheet* sender, int row, int col) {
                         EXPECT_EQ(sender, &chooser);
                         events.emplace_back(row, col);
                     });
    press(chooser, centreOf(chooser, 1, 3));
    EXPECT_TRUE(events.empty()); // not accepted yet
    chooser.SetAcceptFirstLabelPos(true);
    press(chooser, centreOf(chooser, 1, 3));
    press(chooser, centreOf(chooser, 1, 3)); // the same position again
    const sheet::SheetPlacement p = sheet::PlaceSheet(213, 300, 210, 297);
    press(chooser, {p.X0 + 1, p.Y0 + 1}); // the margin, between no labels
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(3, 1));
    EXPECT_EQ(chooser.FirstLabelPos(), QPoint(1, 3));
    EXPECT_EQ(chooser.cursor().shape(), Qt::PointingHandCursor);
}

TEST(PvSheet, LandscapeAndBackRestoresTheSheet) {
    TVLSheetInfo s = gridSheet();
    s.TopMargin = 11;
    s.BottomMargin = 13;
    s.RoundWidth = 1;
    s.RoundHeight = 3;
    s.HoleStyle = hsEllipse;
    s.HoleLeft = 3;
    s.HoleTop = 5;
    s.HoleWidth = 9;
    s.HoleHeight = 7;
    s.ClipAdjustX = 1.25L;
    s.MixedLabelInfo.Lefts = "1/";
    TVLPvSheet a;
    TVLPvSheet b;
    a.SetSheetInfo(s);
    TVLSheetInfo other = gridSheet();
    other.LabelRows = 3;
    b.SetSheetInfo(other);

    a.SetSheetOrientation(poLandscape);
    EXPECT_EQ(a.SheetInfo(), sheet::TurnSheetLeft(s));
    b.SetSheetOrientation(poLandscape); // each chooser keeps its own portrait sheet
    a.SetSheetOrientation(poPortrait);
    EXPECT_EQ(a.SheetInfo(), s);
    b.SetSheetOrientation(poPortrait);
    EXPECT_EQ(b.SheetInfo(), other);

    // A sheet set while turned is the one a turn back shows.
    a.SetSheetOrientation(poLandscape);
    a.SetSheetInfo(sheet::TurnSheetLeft(other));
    a.SetSheetOrientation(poPortrait);
    EXPECT_EQ(a.SheetInfo(), other);
}

TEST(PvSheet, PictureSheetsAndTheirLandscapePicture) {
    EXPECT_EQ(TVLPvSheet::LandscapePicturePath("/a/7398.wmf"), "/a/7398_.wmf");
    EXPECT_EQ(TVLPvSheet::LandscapePicturePath(" /a/heart.jpeg "), "/a/heart_.jpeg");
    EXPECT_EQ(TVLPvSheet::LandscapePicturePath("/a.b/shape"), "/a.b/shape_");

    QTemporaryDir dir;
    const QString portrait = dir.filePath("7398.png");
    writePng(portrait, Qt::red);
    TVLSheetInfo s = gridSheet();
    s.LabelStyle = stImage;
    s.ImagePath = portrait;
    TVLPvSheet chooser;
    chooser.SetSheetInfo(s);
    ASSERT_FALSE(chooser.Picture().IsEmpty());
    EXPECT_EQ(labelCentre(render(chooser), chooser, 1, 7), 0xFF0000u);

    // Without a landscape picture the portrait one stays; with one, it is used.
    chooser.SetSheetOrientation(poLandscape);
    EXPECT_EQ(chooser.Picture().ImageFor({4, 4}).pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    chooser.SetSheetOrientation(poPortrait);
    writePng(dir.filePath("7398_.png"), Qt::blue);
    chooser.SetSheetOrientation(poLandscape);
    EXPECT_EQ(chooser.Picture().ImageFor({4, 4}).pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    chooser.SetSheetOrientation(poPortrait);
    EXPECT_EQ(chooser.Picture().ImageFor({4, 4}).pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    // Before the first print position a picture label carries a red cross over its picture.
    TVLSheetInfo later = chooser.SheetInfo();
    later.FirstLabelPos = {1, 0};
    chooser.SetSheetInfo(later);
    const QImage crossed = render(chooser);
    const sheet::SheetPlacement p = sheet::PlaceSheet(213, 300, 210, 297);
    const platform::GdiRect r = sheet::SheetRectPx(p, sheet::LabelRectMm(later, 0, 0));
    EXPECT_EQ(crossed.pixel(r.left + 10, r.top + 10) & 0xFFFFFF, 0xFF0000u);

    // A picture that does not decode: the labels are drawn as plain labels.
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    s.ImagePath = broken.fileName();
    chooser.SetSheetInfo(s);
    EXPECT_TRUE(chooser.Picture().IsEmpty());
    EXPECT_EQ(labelCentre(render(chooser), chooser, 1, 7), 0xFFFFFFu);
}

TEST(PvSheet, MixedSheetsDrawTheirOwnLabels) {
    TVLSheetInfo s = gridSheet();
    s.LabelStyle = stFree;
    s.MixedLabelCnt = 3;
    s.LabelColor = platform::clYellow;
    s.MixedLabelInfo.LabelTypes = "1/3/0/";
    s.MixedLabelInfo.Lefts = "10/110/10/";
    s.MixedLabelInfo.Tops = "10/10/150/";
    s.MixedLabelInfo.Widths = "90/";
    s.MixedLabelInfo.Heights = "90/";
    s.MixedLabelInfo.HoleTypes = "0/3/";
    s.MixedLabelInfo.HoleLefts = "0/30/";
    s.MixedLabelInfo.HoleTops = "0/30/";
    s.MixedLabelInfo.HoleWidths = "0/30/";
    s.MixedLabelInfo.HoleHeights = "x/30/"; // read as 0 where it is not a number
    TVLPvSheet chooser;
    chooser.SetSheetInfo(s);
    chooser.SetAcceptFirstLabelPos(true);
    const QImage image = render(chooser);
    const sheet::SheetPlacement p = sheet::PlaceSheet(213, 300, 210, 297);
    const auto at = [&](long double x, long double y) {
        return image.pixel(platform::RoundPixel(x * p.Scale) + p.X0,
                           platform::RoundPixel(y * p.Scale) + p.Y0) &
               0xFFFFFF;
    };
    EXPECT_EQ(at(55, 55), 0xFFFF00u);  // rectangle
    EXPECT_EQ(at(140, 40), 0xFFFF00u); // ellipse, outside its hole
    // The hole is an outline on the label.
    EXPECT_EQ(at(155, 55), 0xFFFF00u);
    const int holeRow = platform::RoundPixel(55 * p.Scale) + p.Y0;
    const int holeLeft = platform::RoundPixel(140 * p.Scale) + p.X0;
    EXPECT_EQ(image.pixel(holeLeft, holeRow) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(holeLeft + 2, holeRow) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(at(112, 12), 0x00FFFFu); // outside the ellipse
    EXPECT_EQ(at(55, 195), 0x00FFFFu); // type 0 draws nothing
    // Mixed sheets have no print position.
    press(chooser, {platform::RoundPixel(55 * p.Scale) + p.X0, platform::RoundPixel(55 * p.Scale) + p.Y0});
    EXPECT_EQ(chooser.FirstLabelPos(), QPoint(0, 0));
}

TEST(PvSheet, ResetKeepsNamesPictureAndHole) {
    TVLSheetInfo s = gridSheet();
    s.LabelName = "7392";
    s.LabelDescription = "CD";
    s.HoleStyle = hsEllipse;
    s.HoleWidth = 40;
    s.MixedLabelCnt = 2;
    s.MixedLabelInfo.Lefts = "1/2/";
    TVLPvSheet chooser;
    chooser.SetSheetInfo(s);
    chooser.ResetSheet();
    const TVLSheetInfo& r = chooser.SheetInfo();
    EXPECT_EQ(r.LabelName, "7392");
    EXPECT_EQ(r.HoleStyle, hsEllipse);
    EXPECT_EQ(r.HoleWidth, 40.0L);
    EXPECT_EQ(r.LabelRows, 0);
    EXPECT_EQ(r.MixedLabelCnt, 0);
    EXPECT_EQ(r.MixedLabelInfo, TVLMixLBLInfo{});
    EXPECT_EQ(r.SheetColor, platform::clWhite);
    // Nothing to draw but the paper, and no label under any pixel.
    EXPECT_EQ(chooser.FindGridLabel(100, 150), QPoint(-1, -1));
    render(chooser);
}
