/*
 * Builds a two-tab dialog for a postal-code barcode. The first tab chooses between fixed digits
 * typed into a masked edit and a data field picked from a combo box; the second holds the
 * background and bar colours and transparency. FillFrom writes an object's values into the
 * controls and ends with SetDataSource, which settles the source buttons. ReadBack copies the
 * colours and transparency, then stores either the field name or the digits from Digits.
 * RadioClick keeps the edit and the combo enabled to match the checked button; it runs at
 * construction, whenever a button turns on, and after each source change.
 */
#include "dialogs/zipbarcodedialog.h"

#include "common/langtext.h"
#include "dialogs/barcodesource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace dialogs {
namespace {

// The fixed size OpenZipBarcodeDialog passes to RunBarcodeForm.
constexpr QSize kZipDialogSize(310, 244);

} // namespace

TfrmZipBarCode::TfrmZipBarCode(QWidget* parent) : QDialog(parent) {
    pages = new QTabWidget(this);
    pages->setGeometry(8, 8, 294, 190);
    auto* general = new QWidget;
    rbFixed = new QRadioButton(GetLangText(42), general);
    rbFixed->setGeometry(12, 12, 200, 22);
    // Fixed is the starting choice, so the RadioClick at the end of the constructor enables the
    // edit and disables the combo before any source is set.
    rbFixed->setChecked(true);
    (new QLabel(GetLangText(43), general))->move(32, 44);
    edBarCode = new QLineEdit(general);
    edBarCode->setGeometry(90, 40, 100, 22);
    // Three digits, a hyphen and three digits; the hyphen is not part of the digits.
    edBarCode->setInputMask(QStringLiteral("999-999;_"));
    rbField = new QRadioButton(GetLangText(44), general);
    rbField->setGeometry(12, 76, 200, 22);
    (new QLabel(GetLangText(45), general))->move(32, 108);
    cbFields = new QComboBox(general);
    cbFields->setGeometry(90, 104, 180, 22);
    pages->addTab(general, GetLangText(40));

    auto* colours = new QWidget;
    (new QLabel(GetLangText(62), colours))->move(12, 16);
    cmbBackColor = new ColorButton(colours);
    cmbBackColor->setGeometry(100, 12, 130, 24);
    // White background and black bars stay in place until FillFrom writes the object's colours.
    cmbBackColor->setColor(platform::clWhite);
    (new QLabel(GetLangText(63), colours))->move(12, 50);
    cmbBarColor = new ColorButton(colours);
    cmbBarColor->setGeometry(100, 46, 130, 24);
    cmbBarColor->setColor(platform::clBlack);
    cbTransparent = new QCheckBox(QStringLiteral("배경화면 투명"), colours);
    cbTransparent->setGeometry(12, 84, 200, 22);
    pages->addTab(colours, QStringLiteral("색"));

    QDialogButtonBox* buttons = MakeOkCancel(*this);
    buttons->setGeometry(8, 206, 294, 30);

    // toggled fires for the button turning off as well as the one turning on; the check on on
    // makes RadioClick run once per switch.
    for (QRadioButton* rb : {rbFixed, rbField})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioClick();
        });
    // Choosing a background colour makes the background opaque.
    connect(cmbBackColor, &ColorButton::colorChanged, this, [this] { cbTransparent->setChecked(false); });
    // Sets the first enabled states, before any FillFrom.
    RadioClick();
}

void TfrmZipBarCode::showEvent(QShowEvent* event) {
    // Every showing opens on the first tab, whichever tab was left open last time.
    pages->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void TfrmZipBarCode::RadioClick() {
    edBarCode->setEnabled(rbFixed->isChecked());
    // The combo stays disabled while it has no entries, even with the field button checked.
    cbFields->setEnabled(rbField->isChecked() && cbFields->count() > 0);
}

void TfrmZipBarCode::SetDataSource(const TVLBarcodeDataHost* host, const QString& field, TVLDataGubun gubun) {
    // ChooseSource gets the host, the field, the kind and the combo box, and returns whether the
    // field button is enabled and which button to check.
    const TSourceChoice choice = ChooseSource(host, field, gubun, *cbFields, false);
    rbField->setEnabled(choice.FieldEnabled);
    (choice.Checked == dgField ? rbField : rbFixed)->setChecked(true);
    // Called again because checking a button that is already checked emits no toggled signal.
    RadioClick();
}

QString TfrmZipBarCode::Digits() const {
    QString digits;
    // Keeps only digit characters, so a text of "123-456" gives "123456".
    for (QChar c : edBarCode->text())
        if (c.isDigit()) digits += c;
    return digits;
}

void TfrmZipBarCode::FillFrom(const TVLZipBarcode& zip) {
    edBarCode->setText(zip.ZipCode());
    cmbBackColor->setColor(zip.BackColor);
    cmbBarColor->setColor(zip.BarColor);
    cbTransparent->setChecked(zip.Transparent);
    // The digits are written whatever the source. The source comes last because it decides which
    // button is checked and which control is enabled.
    SetDataSource(objects::BarcodeDataHost(zip.Designer()), zip.DataField, zip.DataGubun);
}

void TfrmZipBarCode::ReadBack(TVLZipBarcode& zip) const {
    zip.BackColor = cmbBackColor->color();
    zip.BarColor = cmbBarColor->color();
    zip.Transparent = cbTransparent->isChecked();
    // With a field chosen, the stored zip code is left as it was and only the field name changes,
    // followed by DataChanged. With fixed digits, the field name is left as it was.
    if (rbField->isChecked()) {
        zip.DataGubun = dgField;
        zip.DataField = cbFields->currentText();
        zip.DataChanged();
    } else {
        zip.DataGubun = dgFixed;
        zip.SetZipCode(Digits());
    }
}

bool OpenZipBarcodeDialog(TVLGraphic& object) {
    // RunBarcodeForm gets the dialog class, the object class and the fixed size.
    return RunBarcodeForm<TfrmZipBarCode, TVLZipBarcode>(object, kZipDialogSize);
}

} // namespace dialogs
