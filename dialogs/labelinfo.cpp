/*
 * Builds the text label dialog, copies a label's values into its controls and writes them back,
 * keeping the font as a separate copy in dlgFont. LoadFrom fills the controls and dlgFont from the
 * label. StoreTo writes them back, with the font last. OpenLabelInfo leaves the run to
 * RunTextDialog, giving it this dialog type, the label type and a fixed size.
 */
#include "dialogs/labelinfo.h"

#include "common/langtext.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmLabelInfo::TfrmLabelInfo(QWidget* parent) : QDialog(parent) {
    TextLayout = new dialogs::TextLayoutControls(GetLangText(83), GetLangText(85), this);
    cmbBGColor = new dialogs::ColorButton(this);
    btnFont = new QPushButton(GetLangText(72), this);
    cbTransparency = new QCheckBox(GetLangText(87), this);
    QDialogButtonBox* buttons = dialogs::MakeOkCancel(*this);
    // The box's first and second buttons are kept as btOk and btCancel.
    btOk = static_cast<QPushButton*>(buttons->buttons().at(0));
    btCancel = static_cast<QPushButton*>(buttons->buttons().at(1));

    // A colour chosen means a visible background.
    connect(cmbBGColor, &dialogs::ColorButton::colorChanged, this,
            [this] { cbTransparency->setChecked(false); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });

    auto* colour = new QHBoxLayout;
    colour->addWidget(new QLabel(GetLangText(62), this));
    colour->addWidget(cmbBGColor);
    colour->addStretch();
    colour->addWidget(btnFont);
    auto* column = new QVBoxLayout(this);
    column->addWidget(TextLayout);
    column->addLayout(colour);
    column->addWidget(cbTransparency);
    column->addStretch();
    column->addWidget(buttons);
}

void TfrmLabelInfo::LoadFrom(const TVLCustomLabel& label) {
    dlgFont = label.Font();
    cmbBGColor->setColor(label.Color);
    TextLayout->LoadFrom(label);
    // Transparency is set after the colour, so the handler that clears the check box cannot
    // override the label's value if setColor emits colorChanged.
    cbTransparency->setChecked(label.Transparent);
}

void TfrmLabelInfo::StoreTo(TVLCustomLabel& label) const {
    TextLayout->StoreTo(label);
    label.Transparent = cbTransparency->isChecked();
    label.Color = cmbBGColor->color();
    label.SetFont(dlgFont);
}

void TfrmLabelInfo::btnFontClick() {
    // The chooser edits only dlgFont; the label receives the font through StoreTo.
    dialogs::ChooseTextFont(dlgFont, this);
}

namespace dialogs {

bool OpenLabelInfo(TVLGraphic& object) {
    return RunTextDialog<TfrmLabelInfo, TVLCustomLabel>(object, QSize(319, 285));
}

} // namespace dialogs
