#pragma once
// TVLTable: a grid of rows and columns with a frame, background colours per row and per column and
// inner rules. Each row and column is fixed in millimetres or shares what is left automatically.
#include "objects/graphic.h"
#include "print/vlpobjects.h"

// Rows and columns are the print engine's line records, so printing copies them as they are.
using TVLTableItem = TVLPTableLine;

// The most rows or columns a table has (dialogs and readers keep to it).
inline constexpr int kMaxTableLines = 100;

// The rows (top to bottom) and columns (left to right) of a table.
class TVLTableList : public TVLPTableList {
public:
    int AddCol() { return AddColumn(); }
    void DeleteCol(int index) { DeleteColumn(index); }
    int ColCount() const { return ColumnCount(); }
    // Shrinking removes from the end; new items take the defaults.
    void SetColCount(int n) { SetColumnCount(n); }
    TVLTableItem& Row(int i) { return Rows(i); }
    const TVLTableItem& Row(int i) const { return Rows(i); }
    TVLTableItem& Col(int i) { return Columns(i); }
    const TVLTableItem& Col(int i) const { return Columns(i); }
    bool AllColsFixed() const { return AllColumnsFixed(); }
    int AutoColCount() const { return AutoColumnCount(); }
};

class TVLTable : public TVLGraphic {
public:
    explicit TVLTable(TVLObjectHost* designer);

    TVLTableList& TableList() { return tableList_; }
    const TVLTableList& TableList() const { return tableList_; }
    int RowCount() const { return tableList_.RowCount(); }
    void SetRowCount(int n);
    int ColCount() const { return tableList_.ColCount(); }
    void SetColCount(int n);

    // Given the available height (width) in control pixels: the size of each automatic row
    // (column) and the table's total height (width), both in mm. Automatic lines get what the
    // fixed ones leave; fixed lines that already fill it leave them 0.
    print::TVLPTableLayout RowLayout(int available) const;
    print::TVLPTableLayout ColLayout(int available) const;

    void Paint(platform::GdiCanvas& canvas) override;
    // Anywhere on the table (whatever the brush) and 4 px around it.
    bool HitTest(int x, int y) const override;
    // Action 1 (just drawn) and 2 open the table dialog; false when it was cancelled, so a table
    // drawn and cancelled is discarded.
    bool Execute(int action) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const override;

private:
    print::TVLPTableLayout Layout(bool rows, int available) const;

    TVLTableList tableList_;
};
