// Tables: the layout of fixed and automatic rows, the fills and rules on screen, the row and column
// counts, hit testing, printing and the dialog's results.
#include "fakehost.h"
#include "objects/dialogregistry.h"
#include "objects/table.h"
#include "objects/texthost.h"
#include "print/vlpcanvas.h"
#include "shaperecorder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace objectstest;

namespace {

// Builds a fixed row or column item with the given size in millimetres; every other field keeps
// TVLTableItem's defaults, which the equality checks below rely on.
TVLTableItem fixedItem(long double mm) {
    TVLTableItem item;
    item.Fixed = true;
    item.Size = mm;
    return item;
}

// Fixed items take their sizes first, and automatic items split whatever remains of the available
// pixels, converted to millimetres. Nothing is shared when the fixed items use up or exceed the
// space.
TEST(TableLayout, FixedRowsAndAutomaticRowsShareTheHeight) {
    struct Case {
        const char* name;
        std::vector<std::optional<long double>> rows; // nothing: automatic
        int zoom;
        int available; // px
        long double autoSize;
        long double total;
    };
    // 113 px in millimetres, the space available in most cases; the first case gives (px113 − 10)
    // / 2 to each automatic row.
    const long double px113 = PxMm(113);
    const std::vector<Case> cases = {
        {"one fixed row, two shared", {10.0L, std::nullopt, std::nullopt}, 100, 113, (px113 - 10) / 2, px113},
        {"fixed row taller than the table", {40.0L, std::nullopt, std::nullopt}, 100, 113, 0, 40},
        {"fixed rows only ignore the height", {5.0L, 7.0L}, 100, 113, 0, 12},
        // px(10 mm) is 38 px: a fixed row that fills the space exactly leaves nothing to share.
        {"fixed rows filling it exactly", {10.0L, std::nullopt}, 100, 38, 0, 10},
        {"all automatic at 150 %",
         {std::nullopt, std::nullopt, std::nullopt},
         150,
         170,
         170 * 25.4L / 144 / 3,
         170 * 25.4L / 144},
        {"no rows", {}, 100, 113, 0, 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        TVLTable table(&host);
        table.SetZoom(c.zoom);
        table.SetRowCount(static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            if (c.rows[i]) table.TableList().Row(static_cast<int>(i)) = fixedItem(*c.rows[i]);
        // RowLayout takes the available height in pixels and returns the size of each automatic
        // row and the total, both in millimetres; with only fixed rows the total is their sum,
        // whatever the height.
        const print::TVLPTableLayout layout = table.RowLayout(c.available);
        EXPECT_NEAR(static_cast<double>(layout.AutoSize), static_cast<double>(c.autoSize), 1e-9) << c.name;
        EXPECT_NEAR(static_cast<double>(layout.Total), static_cast<double>(c.total), 1e-9) << c.name;
        // Columns follow the same rule.
        table.SetColCount(table.RowCount());
        for (int i = 0; i < table.RowCount(); ++i) table.TableList().Col(i) = table.TableList().Row(i);
        const print::TVLPTableLayout cols = table.ColLayout(c.available);
        EXPECT_EQ(cols.AutoSize, layout.AutoSize) << c.name;
        EXPECT_EQ(cols.Total, layout.Total) << c.name;
    }
}

// Paints the table onto a 140 x 120 white image.
QImage paint(TVLTable& table) {
    return PaintedOnWhite(table, 140, 120);
}

TEST(Table, NewTableIsAThreeByThreeGridFillingTheObjectWithoutBackground) {
    FakeHost host;
    TVLTable table(&host);
    EXPECT_EQ(table.ObjectType(), otTable);
    EXPECT_EQ(table.DisplayName, QStringLiteral("표"));
    // A new table has a clear brush, so its cells show the white background.
    EXPECT_EQ(table.Brush().style, platform::bsClear);
    // Starting at 10, 91 x 61 px puts the right and bottom frame lines on x 100 and y 70.
    PlaceAt(table, 10, 10, 91, 61);
    const QImage image = paint(table);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Frame on 10..100 x 10..70; rules at a third and two thirds (rows 30 and 51, columns 40 and 71).
    for (const auto& [x, y, expected] : std::vector<std::tuple<int, int, QRgb>>{{10, 40, black},
                                                                                {100, 40, black},
                                                                                {50, 10, black},
                                                                                {50, 70, black},
                                                                                {40, 50, black},
                                                                                {71, 50, black},
                                                                                {50, 30, black},
                                                                                {50, 51, black},
                                                                                {25, 20, white},
                                                                                {55, 45, white},
                                                                                {85, 60, white},
                                                                                {101, 40, white},
                                                                                {50, 71, white}})
        EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
}

// With two rows and two columns, row 0 is blue and column 0 is red. Where both fill the same cell
// the row colour wins, and transparent items leave the background showing.
TEST(Table, RowColourCoversColumnColourWhereTheyCross) {
    FakeHost host;
    TVLTable table(&host);
    table.SetRowCount(2);
    table.SetColCount(2);
    table.TableList().Col(0).Transparent = false;
    table.TableList().Col(0).Color = platform::clRed;
    table.TableList().Row(0).Transparent = false;
    table.TableList().Row(0).Color = platform::clBlue;
    PlaceAt(table, 10, 10, 101, 81);
    const QImage image = paint(table);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(30, 30), blue); // row 0 over column 0
    EXPECT_EQ(image.pixel(90, 30), blue); // row 0, column 1
    EXPECT_EQ(image.pixel(30, 80), red);  // row 1, column 0
    EXPECT_EQ(image.pixel(90, 80), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(60, 30), qRgb(0, 0, 0)); // the inner column rule over the fills
    EXPECT_EQ(image.pixel(10, 80), qRgb(0, 0, 0)); // the frame
}

// The thumbnail is drawn relative to the label's origin at (40, 40) mm and scaled by the given
// pixels per millimetre, not at the object's design-area pixels.
TEST(Table, ThumbnailDrawsTheGridRelativeToTheLabel) {
    FakeHost host;
    host.label.Left = 40;
    host.label.Top = 40;
    TVLTable table(&host);
    table.SetObjectBounds(45, 45, 20, 15); // 5 mm into the label
    table.TableList().Col(0).Transparent = false;
    table.TableList().Col(0).Color = platform::clRed;
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 96);
        table.DrawThumbnail(canvas, 2); // 2 px per mm: the table from (10, 10), 40 x 30 px
    }
    EXPECT_EQ(image.pixel(10, 25), qRgb(0, 0, 0)); // the frame's left edge
    EXPECT_EQ(image.pixel(15, 25), qRgb(255, 0, 0)); // column 0 (rules at x 23 and 37, y 20 and 29)
    EXPECT_EQ(image.pixel(45, 25), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(95, 95), qRgb(255, 255, 255)); // nothing where the design area would put it
}

// Shrinking the row count drops items from the end and leaves the rest unchanged. Growing it again
// appends default items, and the column count stays at its default of three.
TEST(Table, ShrinkingTheCountsKeepsTheFirstItems) {
    FakeHost host;
    TVLTable table(&host);
    table.SetRowCount(5);
    for (int i = 0; i < 5; ++i) table.TableList().Row(i) = fixedItem(i + 1);
    table.SetRowCount(3);
    ASSERT_EQ(table.RowCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.TableList().Row(i), fixedItem(i + 1)) << i;
    table.SetRowCount(4);
    EXPECT_EQ(table.TableList().Row(3), TVLTableItem{});
    EXPECT_EQ(table.ColCount(), 3);
}

// Hit testing covers the table's whole area despite the clear brush, plus a few pixels outside the
// frame: 97 hits and 95 does not.
TEST(Table, HitsTheWholeTableButNotTheObjectPastFixedRows) {
    FakeHost host;
    TVLTable table(&host);
    PlaceAt(table, 100, 100, 100, 200);
    EXPECT_TRUE(table.HitTest(150, 150)); // inside, clear brush and all
    EXPECT_TRUE(table.HitTest(97, 97));
    EXPECT_FALSE(table.HitTest(95, 150));
    // Fixed rows of 10 mm (38 px) each: the table ends at 176 px, well inside the object.
    table.SetRowCount(2);
    table.TableList().Row(0) = fixedItem(10);
    table.TableList().Row(1) = fixedItem(10);
    // Two 38 px rows starting at 100 end at 176; 178 is within the tolerance and 200 is beyond it.
    EXPECT_TRUE(table.HitTest(150, 178));
    EXPECT_FALSE(table.HitTest(150, 200));
}

// The label origin is (10, 20) mm and the offsets are (100, 200). The left edge is (15 − 10 + 100)
// = 10500 hundredths and the top is (30 − 20 + 200) = 21000; the far edges add the 40 x 20 mm
// size.
TEST(Table, PrintsACopyOfItsRowsAndColumnsInItsRectangle) {
    FakeHost host;
    host.label.Left = 10;
    host.label.Top = 20;
    TVLTable table(&host);
    table.SetObjectBounds(15, 30, 40, 20);
    table.TableList().Col(1) = fixedItem(5);
    ShapeRecorder recorder;
    TVLPCanvas canvas(recorder);
    table.PrintTo(canvas, 100, 200, 0, 0);
    ASSERT_EQ(recorder.objects.size(), 1u);
    const auto* shape = dynamic_cast<const TVLPTableShape*>(recorder.objects[0].get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->X, 10500);
    EXPECT_EQ(shape->Y, 21000);
    EXPECT_EQ(shape->Right, 14500);
    EXPECT_EQ(shape->Bottom, 23000);
    ASSERT_EQ(shape->ColumnCount(), 3);
    EXPECT_EQ(shape->TableList.Columns(1), fixedItem(5));
    table.TableList().Col(1).Size = 9; // a preview already built keeps what was printed
    EXPECT_EQ(shape->TableList.Columns(1).Size, 5);
}

// A designer that counts what the dialog's OK asks of it.
class DesignHost : public FakeHost, public TVLTextHost {
public:
    // Counts only SetModified(true) calls; calls with false are not counted.
    int modified = 0;
    int thumbnails = 0;
    void SetModified(bool m) override { modified += m ? 1 : 0; }
    void UpdateLabelThumbnail() override { ++thumbnails; }
};

// Execute opens the registered property dialog for the drawn and properties actions and returns
// its answer. Only an accepted dialog marks the design modified and refreshes the thumbnail, and
// the start-edit action opens nothing.
TEST(Table, ExecuteReportsTheDialogsAnswer) {
    DesignHost host;
    TVLTable table(&host);
    // An empty registration removes the dialog for tables.
    objects::RegisterPropertyDialog(otTable, {});
    EXPECT_FALSE(table.Execute(kExecuteDrawn)); // no dialog: a drawn table is discarded

    for (const bool ok : {false, true}) {
        int opened = 0;
        objects::RegisterPropertyDialog(otTable, [&](TVLGraphic&) {
            ++opened;
            return ok;
        });
        host.modified = host.thumbnails = 0;
        for (const int action : {kExecuteDrawn, kExecuteProperties})
            EXPECT_EQ(table.Execute(action), ok) << action;
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(host.modified, ok ? 2 : 0);
        EXPECT_EQ(host.thumbnails, ok ? 2 : 0);
        EXPECT_FALSE(table.Execute(kExecuteStartEdit));
        EXPECT_EQ(opened, 2);
    }
    // The registry is global, so the dialog is removed again for the tests that follow.
    objects::RegisterPropertyDialog(otTable, {});
}

} // namespace
