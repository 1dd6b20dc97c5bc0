#include "print/vlpobjects.h"

#include <algorithm>

using namespace platform;

namespace {

void deleteLine(std::vector<TVLPTableLine>& lines, int index) {
    if (lines.empty()) return;
    const int last = static_cast<int>(lines.size()) - 1;
    lines.erase(lines.begin() + std::clamp(index, 0, last));
}

void setCount(std::vector<TVLPTableLine>& lines, int n) {
    lines.resize(static_cast<std::size_t>(std::max(0, n)));
}

bool allFixed(const std::vector<TVLPTableLine>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const TVLPTableLine& l) { return l.Fixed; });
}

int autoCount(const std::vector<TVLPTableLine>& lines) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const TVLPTableLine& l) { return !l.Fixed; }));
}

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

TVLPTableLayout TableLineLayout(const std::vector<const TVLPTableLine*>& lines, long double available) {
    long double fixed = 0;
    int autos = 0;
    for (const TVLPTableLine* line : lines) {
        if (line->Fixed)
            fixed += line->Size;
        else
            ++autos;
    }
    TVLPTableLayout layout;
    if (autos == 0 || available <= fixed) {
        layout.Total = fixed;
        return layout;
    }
    layout.AutoSize = (available - fixed) / autos;
    layout.Total = layout.AutoSize * autos + fixed;
    return layout;
}

TVLPTableLayout TVLPTableShape::RowLayout() const {
    return TableLineLayout(pointers(TableList, true),
                           HundredthsToMillimeters(Bottom) - HundredthsToMillimeters(Y));
}

TVLPTableLayout TVLPTableShape::ColumnLayout() const {
    return TableLineLayout(pointers(TableList, false),
                           HundredthsToMillimeters(Right) - HundredthsToMillimeters(X));
}

void TVLPTableShape::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    ApplyPenWidthRule(canvas, Pen, PenWidth, dpi);
    const TVLPTableLayout columns = ColumnLayout();
    const TVLPTableLayout rows = RowLayout();
    ApplyBrush(canvas, Brush);
    const int x0 = HundredthsToDevice(X, dpi, origin.x());
    const int y0 = HundredthsToDevice(Y, dpi, origin.y());
    const auto px = [&](long double mm) { return MillimetersToDevicePixels(canvas, mm); };
    const int x1 = x0 + px(columns.Total);
    const int y1 = y0 + px(rows.Total);
    canvas.fillRect(GdiRect{x0, y0, x1, y1});

    const auto sizeOf = [](const TVLPTableLine& line, long double autoSize) {
        return line.Fixed ? line.Size : autoSize;
    };
    long double sum = 0;
    int edge = x0;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TVLPTableLine& c = TableList.Columns(i);
        sum += sizeOf(c, columns.AutoSize);
        const int next = x0 + px(sum);
        if (!c.Transparent) canvas.fillRect(GdiRect{edge, y0, next, y1}, c.Color);
        edge = next;
    }
    sum = 0;
    edge = y0;
    for (int i = 0; i < RowCount(); ++i) {
        const TVLPTableLine& r = TableList.Rows(i);
        sum += sizeOf(r, rows.AutoSize);
        const int next = y0 + px(sum);
        if (!r.Transparent) canvas.fillRect(GdiRect{x0, edge, x1, next}, r.Color);
        edge = next;
    }

    GdiBrush clear = canvas.brush();
    clear.style = bsClear;
    canvas.setBrush(clear);
    canvas.rectangle(x0, y0, x1, y1);
    sum = 0;
    for (int i = 0; i + 1 < RowCount(); ++i) {
        sum += sizeOf(TableList.Rows(i), rows.AutoSize);
        const int y = y0 + px(sum);
        canvas.moveTo(x0, y);
        canvas.lineTo(x1, y);
    }
    sum = 0;
    for (int i = 0; i + 1 < ColumnCount(); ++i) {
        sum += sizeOf(TableList.Columns(i), columns.AutoSize);
        const int x = x0 + px(sum);
        canvas.moveTo(x, y0);
        canvas.lineTo(x, y1);
    }
}
