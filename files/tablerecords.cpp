// The own part of the table: its row and column counts, then each row and each column.
#include "files/kindparts.h"
#include "objects/shapecommon.h"
#include "objects/table.h"

namespace files::parts {
namespace {

// Fixed flag, size, transparent flag, colour: ReadItem reads them in this same order.
void WriteItem(TRecordOut& out, const TVLTableItem& item) {
    out.Out.u8(item.Fixed ? 1 : 0);
    out.Out.extended(item.Size);
    out.Out.u8(item.Transparent ? 1 : 0);
    out.Out.i32(item.Color);
}

bool WriteTable(TRecordOut& out, const TVLGraphic& object) {
    const auto* table = dynamic_cast<const TVLTable*>(&object);
    if (!table) return false;
    const TVLTableList& list = table->TableList();
    // Both counts come before any item, so a reader can size the list first; all rows, then all
    // columns follow.
    out.Out.i32(list.RowCount());
    out.Out.i32(list.ColCount());
    for (int i = 0; i < list.RowCount(); ++i) WriteItem(out, list.Row(i));
    for (int i = 0; i < list.ColCount(); ++i) WriteItem(out, list.Col(i));
    return true;
}

// A size that is not a finite length counts as 0.
bool ReadItem(TRecordIn& in, TVLTableItem& item) {
    // Fields land in the item as they are read; only the closing Check reports data that ran out.
    item.Fixed = in.In.u8() != 0;
    item.Size = objects::ShapeLength(in.In.extended());
    item.Transparent = in.In.u8() != 0;
    item.Color = in.In.i32();
    return in.Check("a table row or column");
}

bool ReadTable(TRecordIn& in, TVLGraphic& object) {
    TVLTable* table = ObjectAs<TVLTable>(in, object, "table");
    if (!table) return false;
    const std::int32_t rows = in.In.i32();
    const std::int32_t cols = in.In.i32();
    if (!in.Check("a table")) return false;
    // Each count must lie in 0 to kMaxTableLines before the list is resized, so a negative or huge
    // count never reaches SetRowCount or SetColCount. The message names both counts.
    for (const std::int32_t count : {rows, cols})
        if (count < 0 || count > kMaxTableLines)
            return in.Fail(QStringLiteral("a table of %1 rows and %2 columns (at most %3 each)")
                               .arg(rows)
                               .arg(cols)
                               .arg(kMaxTableLines));
    TVLTableList& list = table->TableList();
    list.SetRowCount(rows);
    list.SetColCount(cols);
    // The first item whose data ran out ends the read.
    for (int i = 0; i < rows; ++i)
        if (!ReadItem(in, list.Row(i))) return false;
    for (int i = 0; i < cols; ++i)
        if (!ReadItem(in, list.Col(i))) return false;
    return true;
}

} // namespace

TKindPart TablePart(TObjectType kind) {
    // Only otTable has a part here; every other kind gets a default TKindPart.
    if (kind == otTable) return {WriteTable, ReadTable};
    return {};
}

} // namespace files::parts
