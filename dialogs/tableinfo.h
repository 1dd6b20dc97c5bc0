#pragma once
// The table dialog: row and column counts, each row's height and each column's width (fixed or
// automatic) and background, and the fill and line through the shape dialog. It edits a copy of
// the table's rows and columns; only OK hands them back.
#include "dialogs/dialogframe.h"
#include "objects/graphic.h"
#include "objects/table.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

class TfrmTableInfo : public QDialog {
public:
    explicit TfrmTableInfo(const QString& title, QWidget* parent = nullptr);

    TVLTableList TableList; // the copy being edited
    TVLGraphicPen Pen;
    platform::GdiBrush Brush;
    long double PenWidthMM = 0;
    bool LineFollowsFill = false;
    int CurrentRow = 1; // 1-based
    int CurrentCol = 1;
    int ShownRowCount = 0;
    int ShownColCount = 0;
    // The row and column controls write into the current item only while true.
    bool EditsLive = true;

    // The counts into their edits (OpenTableDialog runs it before showing).
    void FormShow();
    // Entering the row or column page sets the copy's count from its edit and loads the current item.
    void PageControl1Change(int page);
    void LoadRow() { Load(true); }
    void SaveRow() { Save(true); }
    void LoadCol() { Load(false); }
    void SaveCol() { Save(false); }
    void btPrevRowClick() { Step(true, -1); }
    void btNextRowClick() { Step(true, 1); }
    void btPrevColClick() { Step(false, -1); }
    void btNextColClick() { Step(false, 1); }
    void btAllRowApplyClick() { ApplyToAll(true); }
    void btAllColApplyClick() { ApplyToAll(false); }
    // Fill and line in the shape dialog, with this dialog's title.
    void btBrushPenClick();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetTable = nullptr;
    QWidget* TabSheetRow = nullptr;
    QWidget* TabSheetCol = nullptr;
    QSpinBox* seRows = nullptr; // 1 .. kMaxTableLines
    QSpinBox* seCols = nullptr;
    QPushButton* btBrushPen = nullptr;
    QPushButton* btPrevRow = nullptr;
    QPushButton* btNextRow = nullptr;
    QLabel* lbRow = nullptr;
    QCheckBox* cbRowHeight = nullptr;
    QDoubleSpinBox* seRowHeight = nullptr;
    QCheckBox* cbRowTran = nullptr;
    dialogs::ColorButton* cmbRowColor = nullptr;
    QPushButton* btAllRowApply = nullptr;
    QPushButton* btPrevCol = nullptr;
    QPushButton* btNextCol = nullptr;
    QLabel* lbCol = nullptr;
    QCheckBox* cbColWidth = nullptr;
    QDoubleSpinBox* seColWidth = nullptr;
    QCheckBox* cbColTran = nullptr;
    dialogs::ColorButton* cmbColColor = nullptr;
    QPushButton* btAllColApply = nullptr;

private:
    // The controls of the row page or of the column page.
    struct Side {
        int& Current;
        QSpinBox* Count;
        QLabel* Number;
        QCheckBox* Fixed;
        QDoubleSpinBox* Size;
        QCheckBox* Transparent;
        dialogs::ColorButton* Color;
        const char* Prefix;
    };
    Side SideOf(bool rows);
    int Count(bool rows) const { return rows ? TableList.RowCount() : TableList.ColCount(); }
    TVLTableItem& Item(bool rows, int index) { return rows ? TableList.Row(index) : TableList.Col(index); }
    void Enter(bool rows);
    void Load(bool rows);
    void Save(bool rows);
    // The item the row or column controls show.
    TVLTableItem ShownItem(bool rows);
    void Step(bool rows, int step);
    void ApplyToAll(bool rows);
    // The edits of the current row or column write through while EditsLive.
    void WireEdits(bool rows);
};

namespace dialogs {

void FillTableInfo(TfrmTableInfo& dialog, const TVLTable& table);
void ReadTableInfo(const TfrmTableInfo& dialog, TVLTable& table);
bool OpenTableDialog(TVLGraphic& object);

} // namespace dialogs
