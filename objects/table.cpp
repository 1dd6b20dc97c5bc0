/*
 * Paints, hit-tests, outlines and prints a table whose rows and columns are either fixed in mm or
 * share the space left over. Layout splits an available pixel length into an mm size for each
 * automatic line plus a total. Paint, DrawThumbnail and DrawOutline each fill a GridPlace with an
 * origin, an mm-to-pixel function and those two layouts, then pass it to drawGrid. drawGrid turns
 * the running line ends into fills and rules. PrintTo does not use Layout: it hands the table list
 * itself to the print canvas with a frame in mm.
 */
#include "objects/table.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "objects/shapecommon.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <functional>
#include <vector>

namespace {

// Where and at what scale a grid is drawn: the frame's top-left corner, the pixels of a length, and
// how far short of the frame's far edges the table's own brush stops.
struct GridPlace {
    QPoint Origin;
    // Converts an mm length to pixels. Each caller supplies its own function, because the design
    // surface goes through MmToPx while the thumbnail rounds scale x mm.
    std::function<int(long double)> Px;
    // Half the pen width. The background fill stops this far inside the right and bottom edges.
    // Outlines leave it at 0.
    int FillShrink = 0;
    print::TVLPTableLayout Rows;
    print::TVLPTableLayout Cols;
};

// Where each row (or column) ends, from start.
std::vector<int> lineEnds(const TVLTableList& list, bool rows, const GridPlace& g, int start) {
    const int n = rows ? list.RowCount() : list.ColCount();
    const long double autoSize = rows ? g.Rows.AutoSize : g.Cols.AutoSize;
    std::vector<int> ends;
    ends.reserve(static_cast<std::size_t>(n));
    long double sum = 0;
    for (int i = 0; i < n; ++i) {
        const TVLTableItem& item = rows ? list.Row(i) : list.Col(i);
        // The sum stays in mm and only the running total is converted, so rounding never
        // accumulates. Three columns of 10.4 px end at 10, 21 and 31, not at 10, 20 and 30.
        sum += item.Fixed ? item.Size : autoSize;
        ends.push_back(start + g.Px(sum));
    }
    return ends;
}

// The table's brush, the column fills, then the row fills over them (fills false leaves all three
// out), the frame and the inner rules with the canvas's pen.
void drawGrid(platform::GdiCanvas& canvas, const TVLTableList& list, const GridPlace& g, bool fills) {
    const int x0 = g.Origin.x();
    const int y0 = g.Origin.y();
    // The far edges come from the layout's Total, not from the last line end.
    const int x1 = x0 + g.Px(g.Cols.Total);
    const int y1 = y0 + g.Px(g.Rows.Total);
    const std::vector<int> colEnds = lineEnds(list, false, g, x0);
    const std::vector<int> rowEnds = lineEnds(list, true, g, y0);
    if (fills) {
        // The table's own brush covers the whole frame first. Any line colour painted next lies on
        // top of it.
        canvas.fillRect({x0, y0, x1 - g.FillShrink, y1 - g.FillShrink});
        for (std::size_t i = 0; i < colEnds.size(); ++i) {
            const TVLTableItem& col = list.Col(static_cast<int>(i));
            if (!col.Transparent)
                canvas.fillRect({i == 0 ? x0 : colEnds[i - 1], y0, colEnds[i], y1}, col.Color);
        }
        for (std::size_t i = 0; i < rowEnds.size(); ++i) {
            const TVLTableItem& row = list.Row(static_cast<int>(i));
            if (!row.Transparent)
                canvas.fillRect({x0, i == 0 ? y0 : rowEnds[i - 1], x1, rowEnds[i]}, row.Color);
        }
    }
    // The brush style is cleared and its colour kept, so rectangle draws only the frame and leaves
    // the fills visible.
    canvas.setBrush({canvas.brush().color, platform::bsClear});
    canvas.rectangle(x0, y0, x1, y1);
    // The last end is the frame edge, so only the first n - 1 ends get a rule. A single row draws
    // no horizontal rule.
    for (std::size_t i = 0; i + 1 < rowEnds.size(); ++i) {
        canvas.moveTo(x0, rowEnds[i]);
        canvas.lineTo(x1, rowEnds[i]);
    }
    for (std::size_t i = 0; i + 1 < colEnds.size(); ++i) {
        canvas.moveTo(colEnds[i], y0);
        canvas.lineTo(colEnds[i], y1);
    }
}

} // namespace

// A new table is 3 x 3 with a clear brush. Until colours are set, only the frame and the rules
// show.
TVLTable::TVLTable(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otTable);
    SetBrush({Brush().color, platform::bsClear});
    DisplayName = GetLangText(27);
    tableList_.SetRowCount(3);
    tableList_.SetColCount(3);
}

void TVLTable::SetRowCount(int n) {
    if (n != RowCount()) tableList_.SetRowCount(n);
}

void TVLTable::SetColCount(int n) {
    if (n != ColCount()) tableList_.SetColCount(n);
}

// Counts the fixed lines' mm and the number of automatic lines. Whatever space is left in the
// available pixels is then divided among the automatic lines.
print::TVLPTableLayout TVLTable::Layout(bool rows, int available) const {
    const int n = rows ? RowCount() : ColCount();
    long double fixed = 0;
    int autos = 0;
    for (int i = 0; i < n; ++i) {
        const TVLTableItem& item = rows ? tableList_.Row(i) : tableList_.Col(i);
        if (item.Fixed)
            fixed += item.Size;
        else
            ++autos;
    }
    print::TVLPTableLayout layout;
    layout.Total = fixed;
    // With no automatic lines, or fixed lines that already reach the available pixels, AutoSize
    // keeps its default and Total is only the fixed sum. That sum may be larger than the space.
    if (autos == 0 || MmToPx(fixed) >= available) return layout;
    // Example: 60 mm available and 20 mm fixed, shared by two automatic lines, gives AutoSize 20
    // mm and Total 60 mm.
    layout.AutoSize = (PxToMm(available) - fixed) / autos;
    layout.Total = fixed + autos * layout.AutoSize;
    return layout;
}

print::TVLPTableLayout TVLTable::RowLayout(int available) const {
    return Layout(true, available);
}

print::TVLPTableLayout TVLTable::ColLayout(int available) const {
    return Layout(false, available);
}

void TVLTable::Paint(platform::GdiCanvas& canvas) {
    objects::ShapePaintScope scope(canvas, *this);
    // A negative pen width counts as 0.
    const int pw = std::max(Pen().Width, 0);
    // With a pen, the layout gets one pixel more than the bounds minus the pen. Example: width 100
    // with pen 3 lays out 98 px, and the origin moves in by 3 / 2 = 1 px so the frame stays inside
    // the bounds.
    const int grow = pw > 0 ? 1 : 0;
    GridPlace g;
    g.Origin = QPoint(Left() + pw / 2, Top() + pw / 2);
    g.Px = [this](long double mm) { return MmToPx(mm); };
    g.FillShrink = pw / 2;
    g.Rows = RowLayout(Height() - pw + grow);
    g.Cols = ColLayout(Width() - pw + grow);
    drawGrid(canvas, tableList_, g, true);
}

bool TVLTable::HitTest(int x, int y) const {
    const int right = Left() + MmToPx(ColLayout(Width()).Total);
    const int bottom = Top() + MmToPx(RowLayout(Height()).Total);
    // The extent comes from layouts at the control's full size, with no pen subtracted. Inside
    // that extent every point hits whatever the brush, plus a 4-pixel margin on every side.
    return x >= Left() - 4 && x < right + 4 && y >= Top() - 4 && y < bottom + 4;
}

bool TVLTable::Execute(int action) {
    // The just-drawn action re-enters as the properties action, so both go through the same dialog
    // path.
    if (action == kExecuteDrawn) return Execute(kExecuteProperties);
    // Any other action, or a dialog that returns false, skips ShapeDialogConfirmed. Nothing is
    // then repainted or marked modified.
    if (action != kExecuteProperties || !objects::OpenPropertyDialog(*this)) return false;
    objects::ShapeDialogConfirmed(*this);
    return true;
}

void TVLTable::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    objects::ShapeThumbnailStyle(canvas, *this, scale);
    // The pen width is read back from the canvas, where ShapeThumbnailStyle set the scaled width.
    // The layouts still take the control's own pixel size, which g.Px then converts at the
    // thumbnail scale.
    const int pw = std::max(canvas.pen().width, 0);
    const int grow = pw > 0 ? 1 : 0;
    GridPlace g;
    g.Origin =
        objects::ShapeThumbnailPoint(Designer(), scale, ObjectLeft(), ObjectTop()) + QPoint(pw / 2, pw / 2);
    g.Px = [scale](long double mm) { return platform::RoundPixel(scale * mm); };
    g.FillShrink = pw / 2;
    g.Rows = RowLayout(Height() - pw + grow);
    g.Cols = ColLayout(Width() - pw + grow);
    drawGrid(canvas, tableList_, g, true);
}

void TVLTable::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                       long double clipAdjustX, long double clipAdjustY) {
    // The base class is called first. The grid then goes to the print canvas in millimetres, with
    // the frame and the label's outer and inner clip shapes from ShapePrintPlace.
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f =
        objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    canvas.Table(tableList_, kUnitsMillimeters, f.Left, f.Top, f.Right, f.Bottom, f.Outer, f.Inner);
}

void TVLTable::DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    objects::ShapeOutlineStyle(canvas);
    GridPlace g;
    g.Origin = QPoint(r.left, r.top);
    g.Px = [this](long double mm) { return MmToPx(mm); };
    // Lays out against the rubber band's size, so automatic lines stretch as the band changes.
    // Fills are off and FillShrink stays 0.
    g.Rows = RowLayout(r.height());
    g.Cols = ColLayout(r.width());
    drawGrid(canvas, tableList_, g, false);
}
