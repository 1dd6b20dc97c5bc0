#pragma once
// TfrmLabelInfo: the dialog of the text label and the vertical text label: alignment, layout,
// line breaking and spacing, background colour, transparency and font.
#include "dialogs/dialogframe.h"
#include "dialogs/textcontrols.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

class TVLGraphic;

class TfrmLabelInfo : public QDialog {
public:
    explicit TfrmLabelInfo(QWidget* parent = nullptr);

    dialogs::TextLayoutControls* TextLayout; // alignment, layout, breaking and spacing
    dialogs::ColorButton* cmbBGColor;
    QPushButton* btnFont;
    QCheckBox* cbTransparency;
    QPushButton* btOk;
    QPushButton* btCancel;
    platform::GdiFont dlgFont; // the font being edited

    // The object's values into the controls, and back after OK.
    void LoadFrom(const TVLCustomLabel& label);
    void StoreTo(TVLCustomLabel& label) const;

    // Runs the font chooser on dlgFont.
    void btnFontClick();
};

namespace dialogs {

// The dialog for a text label or vertical text label: true after OK, with the values taken.
bool OpenLabelInfo(TVLGraphic& object);

} // namespace dialogs
