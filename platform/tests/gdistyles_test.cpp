// The style table: each stored ordinal's Qt style, and hatches and dashes that keep their size on
// a device of higher resolution.
#include "platform/gdicanvas.h"
#include "platform/gdistyles.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Each brush and pen ordinal is checked against its Qt style; bytes past each table (8 and 255 for
// brushes, 7 for pens) fall back to a solid style.
TEST(GdiStyles, OrdinalsMapToQtStylesAndUnknownBytesDrawSolid) {
    const std::vector<std::pair<std::uint8_t, Qt::BrushStyle>> brushes = {
        {bsSolid, Qt::SolidPattern},     {bsClear, Qt::NoBrush},
        {bsHorizontal, Qt::HorPattern},  {bsVertical, Qt::VerPattern},
        {bsFDiagonal, Qt::FDiagPattern}, {bsBDiagonal, Qt::BDiagPattern},
        {bsCross, Qt::CrossPattern},     {bsDiagCross, Qt::DiagCrossPattern},
        {8, Qt::SolidPattern},           {255, Qt::SolidPattern}};
    for (const auto& [style, qt] : brushes) EXPECT_EQ(QtBrushStyleOf(style), qt) << int(style);
    const std::vector<std::tuple<std::uint8_t, Qt::PenStyle, bool>> pens = {
        {psSolid, Qt::SolidLine, false},
        {psDash, Qt::DashLine, true},
        {psDot, Qt::DotLine, true},
        {psDashDot, Qt::DashDotLine, true},
        {psDashDotDot, Qt::DashDotDotLine, true},
        {psClear, Qt::NoPen, false},
        {psInsideFrame, Qt::SolidLine, false},
        {7, Qt::SolidLine, false}};
    // For each pen style, being dashed and having a non-empty dash pattern from the one-argument
    // PenDashPatternOf must agree.
    for (const auto& [style, qt, dashed] : pens) {
        EXPECT_EQ(QtPenStyleOf(style), qt) << int(style);
        EXPECT_EQ(IsDashedPenStyle(style), dashed) << int(style);
        EXPECT_EQ(PenDashPatternOf(style).isEmpty(), !dashed) << int(style);
    }
    // At 192 dpi the dash pattern is {36, 12}, and 36 is the dash length the line test below
    // measures at that resolution.
    EXPECT_EQ(PenDashPatternOf(psDash, 192), (QList<qreal>{36, 12}));
    EXPECT_EQ(kBrushStyleCount, 8);
    EXPECT_EQ(kPenStyleCount, 7);
}

// Rows (or columns) of the first pixel line that carry ink.
std::vector<int> inkAlong(const QImage& image, bool rows, int at) {
    std::vector<int> out;
    // With rows true the scan walks down column at, otherwise across row at; any pixel that is not
    // pure white counts as ink.
    const int n = rows ? image.height() : image.width();
    for (int i = 0; i < n; ++i)
        if ((rows ? image.pixel(at, i) : image.pixel(i, at)) != qRgb(255, 255, 255)) out.push_back(i);
    return out;
}

QImage drawn(int dpi, const std::function<void(GdiCanvas&)>& draw) {
    // Every drawing starts on the same 200 by 200 white image, so only the dpi passed to the
    // canvas differs between runs.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GdiCanvas canvas(painter, dpi);
    draw(canvas);
    return image;
}

TEST(GdiStyles, HatchSpacingAndDashLengthsScaleWithTheDevice) {
    std::vector<int> gaps;
    for (const int dpi : {96, 192}) {
        const QImage hatch = drawn(dpi, [](GdiCanvas& c) {
            // A clear pen leaves only the brush's horizontal hatch rules inside the rectangle, so
            // every inked row is part of a rule.
            c.setPen({clBlack, psClear, 1});
            c.setBrush({clBlack, bsHorizontal});
            c.rectangle(0, 0, 200, 200);
        });
        const std::vector<int> rows = inkAlong(hatch, true, 100);
        ASSERT_GE(rows.size(), 4u) << dpi;
        // Rule starts: rows with ink whose row above has none.
        std::vector<int> starts;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (i == 0 || rows[i - 1] != rows[i] - 1) starts.push_back(rows[i]);
        ASSERT_GE(starts.size(), 3u) << dpi;
        // The spacing is taken between the second and third rule starts, and at 192 dpi it must
        // come out twice the 96 dpi spacing.
        gaps.push_back(starts[2] - starts[1]);
    }
    EXPECT_EQ(gaps[1], 2 * gaps[0]);

    std::vector<int> dashes;
    for (const int dpi : {96, 192}) {
        const QImage line = drawn(dpi, [](GdiCanvas& c) {
            c.setPen({clBlack, psDash, 1});
            c.moveTo(0, 10);
            c.lineTo(200, 10);
        });
        const std::vector<int> inked = inkAlong(line, false, 10);
        ASSERT_FALSE(inked.empty());
        // run counts the inked pixels that follow on from the first one without a gap, which is
        // the length of the first dash.
        int run = 0;
        while (run < static_cast<int>(inked.size()) && inked[run] == inked[0] + run) ++run;
        dashes.push_back(run);
    }
    EXPECT_EQ(dashes[0], 18);
    EXPECT_EQ(dashes[1], 36);
}

} // namespace
