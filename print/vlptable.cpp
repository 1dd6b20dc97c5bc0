/*
 * Keeps a table's rows and columns as two lists of lines, each either fixed in millimetres or
 * automatic, and lays out and draws the table. TableLineLayout gives every automatic line an equal
 * share of what the fixed lines leave of the available length, and RowLayout and ColumnLayout feed
 * it the shape's height and width. Draw fills the whole table, then every non-transparent column
 * and then every non-transparent row, and last strokes the frame and inner grid at the device
 * positions lineEnds builds from those sizes.
 */
#include "print/vlpobjects.h"

#include <algorithm>
#include <climits>

using namespace platform;

namespace {

void deleteLine(std::vector<TVLPTableLine>& lines, int index) {
    if (lines.empty()) return;
    const int last = static_cast<int>(lines.size()) - 1;
    lines.erase(lines.begin() + std::clamp(index, 0, last));
}

void setCount(std::vector<TVLPTableLine>& lines, int n) {
    // A negative count empties the list, and growing adds default-constructed lines.
    lines.resize(static_cast<std::size_t>(std::max(0, n)));
}

bool allFixed(const std::vector<TVLPTableLine>& lines) {
    // This is true for an empty list.
    return std::all_of(lines.begin(), lines.end(), [](const TVLPTableLine& l) { return l.Fixed; });
}

int autoCount(const std::vector<TVLPTableLine>& lines) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const TVLPTableLine& l) { return !l.Fixed; }));
}

// The pointers point into the list's own storage, so they are only good while the list is
// unchanged.
std::vector<const TVLPTableLine*> pointers(const TVLPTableList& list, bool rows) {
    std::vector<const TVLPTableLine*> out;
    const int n = rows ? list.RowCount() : list.ColumnCount();
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(rows ? &list.Rows(i) : &list.Columns(i));
    return out;
}

} // namespace

int TVLPTableList::AddRow() {
    rows_.emplace_back();
    return RowCount() - 1;
}

int TVLPTableList::AddColumn() {
    columns_.emplace_back();
    return ColumnCount() - 1;
}

void TVLPTableList::DeleteRow(int index) {
    deleteLine(rows_, index);
}
void TVLPTableList::DeleteColumn(int index) {
    deleteLine(columns_, index);
}
void TVLPTableList::SetRowCount(int n) {
    setCount(rows_, n);
}
void TVLPTableList::SetColumnCount(int n) {
    setCount(columns_, n);
}
bool TVLPTableList::AllRowsFixed() const {
    return allFixed(rows_);
}
bool TVLPTableList::AllColumnsFixed() const {
    return allFixed(columns_);
}
int TVLPTableList::AutoRowCount() const {
    return autoCount(rows_);
}
int TVLPTableList::AutoColumnCount() const {
    return autoCount(columns_);
}

print::TVLPTableLayout print::TableLineLayout(const std::vector<const TVLPTableLine*>& lines,
                                              long double available) {
    long double fixed = 0;
    int autos = 0;
    for (const TVLPTableLine* line : lines) {
        if (line->Fixed)
            fixed += line->Size;
        else
            ++autos;
    }
    print::TVLPTableLayout layout;
    // With no automatic lines, or no space left after the fixed ones, AutoSize is not set here.
    // Total is the fixed sum, which may exceed available.
    if (autos == 0 || available <= fixed) {
        layout.Total = fixed;
        return layout;
    }
    // For example, 100 mm available, fixed lines of 30 and 20, and three automatic lines give
    // AutoSize ≈ 16.67 and Total 100.
    layout.AutoSize = (available - fixed) / autos;
    layout.Total = layout.AutoSize * autos + fixed;
    return layout;
}

print::TVLPTableLayout TVLPTableShape::RowLayout() const {
    // The available height is the shape's bottom minus its top, in millimetres.
    return print::TableLineLayout(pointers(TableList, true),
                                  HundredthsToMillimeters(Bottom) - HundredthsToMillimeters(Y));
}

print::TVLPTableLayout TVLPTableShape::ColumnLayout() const {
    return print::TableLineLayout(pointers(TableList, false),
                                  HundredthsToMillimeters(Right) - HundredthsToMillimeters(X));
}

namespace {

// start moved by offset device pixels, held within int for tables of absurd sizes.
int Moved(int start, int offset) {
    // The sum is taken in 64 bits and then clamped to int.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(start) + offset, INT_MIN, INT_MAX));
}

// The device position where each row (or column) ends, counted from start.
std::vector<int> lineEnds(const TVLPTableList& list, bool rows, long double autoSize, int start,
                          const GdiCanvas& canvas) {
    std::vector<int> ends;
    // The running sum stays in millimetres and is converted once per end, so rounding does not
    // pile up. At 300 dpi, two 1.5 mm lines end at 18 and 35, not 36.
    long double sum = 0;
    for (const TVLPTableLine* line : pointers(list, rows)) {
        sum += line->Fixed ? line->Size : autoSize;
        ends.push_back(Moved(start, MillimetersToDevicePixels(canvas, sum)));
    }
    return ends;
}

} // namespace

void TVLPTableShape::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    print::ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    const print::TVLPTableLayout columns = ColumnLayout();
    const print::TVLPTableLayout rows = RowLayout();
    ApplyBrush(canvas, Brush);
    const int x0 = print::HundredthsToDevice(X, dpi, origin.x());
    const int y0 = print::HundredthsToDevice(Y, dpi, origin.y());
    // The drawn extent comes from the layout Totals, which can differ from Right and Bottom when
    // the fixed lines overrun the box.
    const int x1 = Moved(x0, MillimetersToDevicePixels(canvas, columns.Total));
    const int y1 = Moved(y0, MillimetersToDevicePixels(canvas, rows.Total));
    canvas.fillRect(GdiRect{x0, y0, x1, y1});

    const std::vector<int> columnEnds = lineEnds(TableList, false, columns.AutoSize, x0, canvas);
    const std::vector<int> rowEnds = lineEnds(TableList, true, rows.AutoSize, y0, canvas);
    // Row fills are painted after, and so over, column fills.
    for (int i = 0; i < ColumnCount(); ++i) {
        const TVLPTableLine& c = TableList.Columns(i);
        // Each column runs from the previous column's end, or x0 for the first, to its own end.
        const int left = i == 0 ? x0 : columnEnds[static_cast<std::size_t>(i) - 1];
        if (!c.Transparent)
            canvas.fillRect(GdiRect{left, y0, columnEnds[static_cast<std::size_t>(i)], y1}, c.Color);
    }
    for (int i = 0; i < RowCount(); ++i) {
        const TVLPTableLine& r = TableList.Rows(i);
        const int top = i == 0 ? y0 : rowEnds[static_cast<std::size_t>(i) - 1];
        if (!r.Transparent)
            canvas.fillRect(GdiRect{x0, top, x1, rowEnds[static_cast<std::size_t>(i)]}, r.Color);
    }

    // The brush is cleared but keeps its colour, so the frame and grid are strokes only.
    canvas.setBrush(GdiBrush{canvas.brush().color, bsClear});
    canvas.rectangle(x0, y0, x1, y1);
    // The last end is skipped because the frame rectangle already draws the outer edge.
    for (std::size_t i = 0; i + 1 < rowEnds.size(); ++i) {
        canvas.moveTo(x0, rowEnds[i]);
        canvas.lineTo(x1, rowEnds[i]);
    }
    for (std::size_t i = 0; i + 1 < columnEnds.size(); ++i) {
        canvas.moveTo(columnEnds[i], y0);
        canvas.lineTo(columnEnds[i], y1);
    }
}
