#pragma once
// TfrmFxLabelInfo: the function label's dialog. Its first page builds the template from a picker
// of placeholders and holds the serial numbers, transparency, font and colour; the second holds
// alignment, layout, line breaking and spacing.
#include "dialogs/dialogframe.h"
#include "dialogs/textcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

class TVLFxLabel;
class TVLGraphic;

class TfrmFxLabelInfo : public QDialog {
public:
    explicit TfrmFxLabelInfo(QWidget* parent = nullptr);

    QTabWidget* PageControl;
    QWidget* TabSheet1;
    QComboBox* cbFunctions;
    QPushButton* btAdd;
    QLabel* lbFuncDesc;
    QLabel* lblCap;
    QSpinBox* txtW; // Digits
    QLineEdit* edTokenStr;
    QSpinBox* seEndNo; // hidden
    QSpinBox* seStartNo;
    QSpinBox* seStepNo;
    QCheckBox* cbTransparency;
    QCheckBox* cbAutoSize; // hidden, never read
    QPushButton* Button3;  // font
    QPushButton* Button4;  // background colour
    dialogs::TextLayoutControls* TabSheet2;
    QPushButton* btOk;
    QPushButton* btCancel;
    platform::GdiFont dlgFont;
    platform::TColor dlgColor = platform::clWhite;

    void LoadFrom(const TVLFxLabel& label);
    void StoreTo(TVLFxLabel& label) const;

    // The picker's first item with its description, the focus in the template.
    void FormShow();
    // The description and example of the chosen placeholder, at this moment.
    void cbFunctionsChange();
    // The example of the serial number at the digits.
    void txtWChange();
    // Appends the chosen placeholder to the template.
    void btAddClick();
    void rgAlignmentClick();
    void Button3Click();
    void Button4Click();

protected:
    void showEvent(QShowEvent* event) override;
};

namespace dialogs {

// The items of the placeholder picker, in the order of objects::kPlaceholders.
QStringList FunctionItems();
// The description of item index at the moment, as the picker shows it.
QString FunctionDescription(int index, const QDateTime& now, const QLocale& locale);
// "일련번호, 예) " with 1, 2 and 3 padded to digits.
QString SerialExample(int digits);

// The dialog for a function label: true after OK, with the values taken and the caption expanded.
bool OpenFxLabelInfo(TVLGraphic& object);

} // namespace dialogs
