#pragma once
// TfrmFieldInfo: the dialog of a data object: its field of the data source, text alignment, line
// breaking and spacing, background and font.
#include "dialogs/dialogframe.h"
#include "platform/gdiobjects.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class TVLData;

namespace dialogs {

class TfrmFieldInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFieldInfo(QWidget* parent = nullptr);

    // The object's values into the controls: its source's offered fields with DataField selected
    // for the properties action (else, or when it is missing, the first one), and its text values.
    void FillFrom(const TVLData& object);
    // After OK: the chosen field through its writer, then the text values and the font.
    void ReadBackTo(TVLData& object) const;

    QComboBox* cbFields = nullptr;
    QButtonGroup* rgAlignment = nullptr;
    QComboBox* cbWordWrapGubun = nullptr;
    QComboBox* cbWordWrapBase = nullptr;
    QDoubleSpinBox* seRowDist = nullptr;
    QLabel* lblBackColor = nullptr;
    ColorButton* cmbBackColor = nullptr;
    QCheckBox* cbTransparency = nullptr;
    QPushButton* btnFont = nullptr;
    // The font dialog's font.
    platform::GdiFont DialogFont;

private:
    void btnFontClick();
};

// Opens the dialog for a data object; true on OK.
bool OpenFieldInfo(TVLGraphic& object);

} // namespace dialogs
