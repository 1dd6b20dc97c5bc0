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
    void LoadRow();
    void SaveRow();
    void LoadCol();
    void SaveCol();
    void btPrevRowClick() { StepRow(-1); }
    void btNextRowClick() { StepRow(1); }
    void btPrevColClick() { StepCol(-1); }
    void btNextColClick() { StepCol(1); }
    void btAllRowApplyClick();
    void btAllColApplyClick();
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
    void StepRow(int step);
    void StepCol(int step);
};

namespace dialogs {

void FillTableInfo(TfrmTableInfo& dialog, const TVLTable& table);
void ReadTableInfo(const TfrmTableInfo& dialog, TVLTable& table);
bool OpenTableDialog(TVLGraphic& object);

} // namespace dialogs
