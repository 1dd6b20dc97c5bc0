/*
 * Builds and runs the table dialog, which edits its own copy of a table's row and column list,
 * brush, pen and pen width, and hands them back only after OK. The row and column pages share one
 * layout and one set of handlers, told apart by a bool that SideOf turns into that page's controls
 * and its current-index member. Entering a page resizes the copy to its count edit and loads the
 * current item. After that, every edit writes straight into that item while EditsLive is true.
 * Load turns EditsLive off while it fills the controls, so filling is not saved back.
 */
#include "dialogs/tableinfo.h"

#include "common/langtext.h"
#include "dialogs/dialoglayout.h"
#include "dialogs/shapeinfo.h"

#include <QDialogButtonBox>
#include <algorithm>

using dialogs::Placed;

namespace {

// The row page and the column page are alike: these are the captions that tell them apart.
struct LinePageTexts {
    int Prev;
    int Current;
    int Next;
    int Fixed;
    int ApplyAll;
};

// The page widget is the Qt parent of each of these controls; the constructor copies the pointers
// into the dialog's named members.
struct LinePage {
    QPushButton* Prev;
    QPushButton* Next;
    QLabel* Number;
    QCheckBox* Fixed;
    QDoubleSpinBox* Size;
    QCheckBox* Transparent;
    dialogs::ColorButton* Color;
    QPushButton* ApplyAll;
};

// Places every control at fixed pixel positions; only the captions taken from t differ between the
// row and column pages, the rest use the same text numbers on both.
LinePage buildLinePage(QWidget* page, const LinePageTexts& t) {
    LinePage p{};
    dialogs::PlaceHeading(page, GetLangText(141), 10, 8);
    p.Prev = Placed(new QPushButton(GetLangText(t.Prev), page), QRect(10, 28, 70, 24));
    dialogs::PlaceLabel(page, GetLangText(t.Current), 88, 33);
    p.Number = Placed(new QLabel(page), QRect(150, 33, 50, 16));
    p.Next = Placed(new QPushButton(GetLangText(t.Next), page), QRect(204, 28, 70, 24));
    p.Fixed = Placed(new QCheckBox(GetLangText(t.Fixed), page), QRect(10, 62, 100, 20));
    p.Size = dialogs::PlaceMmSpin(page, QRect(112, 60, 80, 22), 1000, 0.5);
    dialogs::PlaceLabel(page, GetLangText(146), 198, 64);
    dialogs::PlaceHeading(page, GetLangText(147), 10, 92);
    p.Transparent = Placed(new QCheckBox(GetLangText(87), page), QRect(10, 112, 100, 20));
    dialogs::PlaceLabel(page, GetLangText(62), 120, 114);
    p.Color = Placed(new dialogs::ColorButton(page), QRect(180, 108, 80, 24));
    p.ApplyAll = Placed(new QPushButton(GetLangText(t.ApplyAll), page), QRect(10, 146, 264, 24));
    return p;
}

// The size edit is usable only for a fixed size.
void showSizeEnabled(QDoubleSpinBox* size, bool fixed) {
    size->setEnabled(fixed);
    QPalette palette = size->palette();
    palette.setColor(QPalette::Base, fixed ? Qt::white : QColor(192, 192, 192));
    size->setPalette(palette);
}

// One step through 1..count, round from either end.
int stepped(int current, int step, int count) {
    // With no items the result is 1; otherwise it wraps: with count 3, current 3 and step +1 gives
    // 4, past the end, so 1; current 1 and step -1 gives 0, so 3.
    if (count <= 0) return 1;
    const int next = current + step;
    if (next < 1) return count;
    if (next > count) return 1;
    return next;
}

} // namespace

TfrmTableInfo::TfrmTableInfo(const QString& title, QWidget* parent) : QDialog(parent) {
    dialogs::PrepareDialog(*this, title, QSize(306, 257));
    PageControl1 = Placed(new QTabWidget(this), QRect(8, 8, 290, 205));

    TabSheetTable = new QWidget;
    PageControl1->addTab(TabSheetTable, GetLangText(27));
    dialogs::PlaceHeading(TabSheetTable, GetLangText(136), 10, 8);
    dialogs::PlaceLabel(TabSheetTable, GetLangText(137), 20, 36);
    seRows = Placed(new QSpinBox(TabSheetTable), QRect(60, 32, 60, 22));
    dialogs::PlaceLabel(TabSheetTable, GetLangText(138), 140, 36);
    seCols = Placed(new QSpinBox(TabSheetTable), QRect(170, 32, 60, 22));
    // Both counts are limited to 1..kMaxTableLines, so the edits never offer zero rows or columns.
    for (QSpinBox* count : {seRows, seCols}) count->setRange(1, kMaxTableLines);
    btBrushPen = Placed(new QPushButton(GetLangText(139), TabSheetTable), QRect(20, 80, 150, 26));

    TabSheetRow = new QWidget;
    PageControl1->addTab(TabSheetRow, GetLangText(140));
    const LinePage row = buildLinePage(TabSheetRow, {142, 143, 144, 145, 148});
    btPrevRow = row.Prev;
    btNextRow = row.Next;
    lbRow = row.Number;
    cbRowHeight = row.Fixed;
    seRowHeight = row.Size;
    cbRowTran = row.Transparent;
    cmbRowColor = row.Color;
    btAllRowApply = row.ApplyAll;

    TabSheetCol = new QWidget;
    PageControl1->addTab(TabSheetCol, GetLangText(149));
    const LinePage col = buildLinePage(TabSheetCol, {150, 151, 152, 154, 153});
    btPrevCol = col.Prev;
    btNextCol = col.Next;
    lbCol = col.Number;
    cbColWidth = col.Fixed;
    seColWidth = col.Size;
    cbColTran = col.Transparent;
    cmbColColor = col.Color;
    btAllColApply = col.ApplyAll;

    Placed(dialogs::MakeOkCancel(*this), QRect(128, 222, 170, 28));

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) { PageControl1Change(page); });
    connect(btBrushPen, &QPushButton::clicked, this, [this] { btBrushPenClick(); });
    connect(btPrevRow, &QPushButton::clicked, this, [this] { btPrevRowClick(); });
    connect(btNextRow, &QPushButton::clicked, this, [this] { btNextRowClick(); });
    connect(btPrevCol, &QPushButton::clicked, this, [this] { btPrevColClick(); });
    connect(btNextCol, &QPushButton::clicked, this, [this] { btNextColClick(); });
    connect(btAllRowApply, &QPushButton::clicked, this, [this] { btAllRowApplyClick(); });
    connect(btAllColApply, &QPushButton::clicked, this, [this] { btAllColApplyClick(); });
    WireEdits(true);
    WireEdits(false);
}

TfrmTableInfo::Side TfrmTableInfo::SideOf(bool rows) {
    // Current is a reference to CurrentRow or CurrentCol, so assigning side.Current moves the
    // dialog's own index; Prefix is formatted with that 1-based index, so row 2 shows as "행 2:".
    if (rows) return {CurrentRow, seRows, lbRow, cbRowHeight, seRowHeight, cbRowTran, cmbRowColor, "행 %1:"};
    return {CurrentCol, seCols, lbCol, cbColWidth, seColWidth, cbColTran, cmbColColor, "열 %1:"};
}

void TfrmTableInfo::WireEdits(bool rows) {
    const Side side = SideOf(rows);
    // Every edit stores the whole shown item back into the current row or column, but only while
    // EditsLive, which Load switches off while it fills the controls.
    const auto save = [this, rows] {
        if (EditsLive) Save(rows);
    };
    connect(side.Fixed, &QCheckBox::clicked, this, [this, rows, save] {
        if (EditsLive) showSizeEnabled(SideOf(rows).Size, SideOf(rows).Fixed->isChecked());
        save();
    });
    connect(side.Size, &QDoubleSpinBox::valueChanged, this, save);
    connect(side.Transparent, &QCheckBox::clicked, this, save);
    // Picking a background colour fills the row or column.
    connect(side.Color, &dialogs::ColorButton::colorChanged, this, [this, rows, save] {
        // QCheckBox::setChecked does not emit clicked, so unticking here does not run the
        // transparent handler; the save that follows stores the item with Transparent false.
        if (EditsLive) SideOf(rows).Transparent->setChecked(false);
        save();
    });
}

void TfrmTableInfo::FormShow() {
    // The counts come from the copy that FillTableInfo filled, so that must run first.
    seRows->setValue(TableList.RowCount());
    seCols->setValue(TableList.ColCount());
    ShownRowCount = TableList.RowCount();
    ShownColCount = TableList.ColCount();
}

void TfrmTableInfo::PageControl1Change(int page) {
    if (page == PageControl1->indexOf(TabSheetRow)) Enter(true);
    if (page == PageControl1->indexOf(TabSheetCol)) Enter(false);
}

void TfrmTableInfo::Enter(bool rows) {
    const Side side = SideOf(rows);
    // The copy is resized to whatever the count edit holds when the page is entered; until then a
    // changed count alters only the edit.
    if (rows)
        TableList.SetRowCount(side.Count->value());
    else
        TableList.SetColCount(side.Count->value());
    // After a shrink the index is pulled back inside: count 5 cut to 3 with current 5 gives 3;
    // max(1, ...) keeps the upper bound no lower than the lower one when the count is 0.
    side.Current = std::clamp(side.Current, 1, std::max(1, Count(rows)));
    Load(rows);
}

void TfrmTableInfo::Load(bool rows) {
    const Side side = SideOf(rows);
    if (side.Current < 1 || side.Current > Count(rows)) return;
    EditsLive = false;
    const TVLTableItem& item = Item(rows, side.Current - 1);
    side.Fixed->setChecked(item.Fixed);
    // EditsLive is false here, so change signals from these setters cannot save a half-filled item
    // over the one being loaded.
    dialogs::SetSpinQuietly(side.Size, item.Size);
    side.Transparent->setChecked(item.Transparent);
    side.Color->setColor(item.Color);
    showSizeEnabled(side.Size, item.Fixed);
    side.Number->setText(QString::fromUtf8(side.Prefix).arg(side.Current));
    EditsLive = true;
}

TVLTableItem TfrmTableInfo::ShownItem(bool rows) {
    const Side side = SideOf(rows);
    return {side.Fixed->isChecked(), side.Size->value(), side.Transparent->isChecked(), side.Color->color()};
}

void TfrmTableInfo::Save(bool rows) {
    const int current = SideOf(rows).Current;
    if (current >= 1 && current <= Count(rows)) Item(rows, current - 1) = ShownItem(rows);
}

void TfrmTableInfo::Step(bool rows, int step) {
    const Side side = SideOf(rows);
    // No save happens first: edits were already written through as they were made.
    side.Current = stepped(side.Current, step, Count(rows));
    Load(rows);
}

void TfrmTableInfo::ApplyToAll(bool rows) {
    const TVLTableItem item = ShownItem(rows);
    // Copies the shown item to every row or column of the copy, the current one included.
    for (int i = 0; i < Count(rows); ++i) Item(rows, i) = item;
}

void TfrmTableInfo::btBrushPenClick() {
    // FormShow runs before FormActivate, which fills the controls from the preview and the
    // PenWidthMM set just above; on cancel the four values stay as they were.
    TfrmShapeInfo shape(dialogs::ShapeDialogKind::kFillAndLine, windowTitle(), this);
    shape.PenWidthMM = PenWidthMM;
    shape.SetBrushPen(Brush, Pen);
    shape.cbMatchBrushColor->setChecked(LineFollowsFill);
    shape.FormShow();
    shape.FormActivate();
    if (dialogs::RunModal(shape) != QDialog::Accepted) return;
    shape.GetBrushPen(Brush, Pen);
    PenWidthMM = shape.PenWidthMM;
    LineFollowsFill = shape.cbMatchBrushColor->isChecked();
}

namespace dialogs {

void FillTableInfo(TfrmTableInfo& dialog, const TVLTable& table) {
    dialog.PenWidthMM = table.PenWidth();
    dialog.Brush = table.Brush();
    dialog.Pen = table.Pen();
    dialog.LineFollowsFill = table.LineFollowsFill;
    dialog.TableList = table.TableList();
}

void ReadTableInfo(const TfrmTableInfo& dialog, TVLTable& table) {
    // The list goes back first and the counts from the edits are applied after it, so a count
    // typed on the table page takes effect even if its row or column page was never entered.
    table.TableList() = dialog.TableList;
    table.SetRowCount(dialog.seRows->value());
    table.SetColCount(dialog.seCols->value());
    table.SetBrush(dialog.Brush);
    table.SetPen(dialog.Pen);
    table.SetPenWidth(dialog.PenWidthMM);
    table.LineFollowsFill = dialog.LineFollowsFill;
}

bool OpenTableDialog(TVLGraphic& object) {
    auto* table = dynamic_cast<TVLTable*>(&object);
    if (!table) return false;
    TfrmTableInfo dialog(ObjectDialogTitle(object), DialogParentOf(object));
    FillTableInfo(dialog, *table);
    dialog.FormShow();
    if (RunModal(dialog) != QDialog::Accepted) return false;
    ReadTableInfo(dialog, *table);
    return true;
}

} // namespace dialogs
