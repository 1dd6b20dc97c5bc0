#pragma once
// TfrmBarCode, the barcode dialog: symbology, source of the text (fixed, data field or serial
// number), font, colours, rotation and start/stop lines, with a live preview that can be saved as
// a picture file or copied. Filling it from an object and reading it back after OK are plain
// functions; nothing reaches the object before OK, and OK applies everything at once.
#include "dialogs/barcodefiles.h"
#include "dialogs/dialogframe.h"
#include "objects/barcode.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace dialogs {

// The preview control: paints the barcode of its look at its own size.
class BarcodePreview : public QWidget {
public:
    explicit BarcodePreview(QWidget* parent);
    const objects::TBarcodeLook& look() const { return look_; }
    // Takes the look and sizes itself by the width rule.
    void setLook(const objects::TBarcodeLook& look);
    objects::TBarcodeDrawing drawing() const { return objects::LayOutBarcode(look_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    objects::TBarcodeLook look_;
};

class TfrmBarCode : public QDialog {
public:
    explicit TfrmBarCode(QWidget* parent = nullptr);

    // The object's values into the controls, the data source's fields into the source controls.
    void FillFrom(const TVLBarcode& barcode);
    // After OK: everything the controls hold into the object (it is not rendered here).
    void ReadBack(TVLBarcode& barcode) const;
    // Fills the source controls: a data host (null: no dataset), the field name, the source.
    void SetDataSource(const TVLBarcodeDataHost* host, const QString& field, TVLDataGubun gubun);

    // Typing reaches the preview only while the dialog is live (from showing until closing).
    bool ControlsLive = false;

    // The save group: writes or copies the preview; false when the file could not be written.
    bool SavePreview();

    BarcodePreview* eaBarCode;
    QComboBox* cbBarCodeType;
    QRadioButton* rbFixed;
    QRadioButton* rbField;
    QRadioButton* rbSerial;
    QLineEdit* edBarCode;
    QComboBox* cbFields;
    QLineEdit* edPrefix;
    QDoubleSpinBox* seStartNo;
    QDoubleSpinBox* seEndNo;
    QDoubleSpinBox* seStepNo;
    QLineEdit* edSuffix;
    QCheckBox* cbPaddingZero;
    QSpinBox* seNumberWidth;
    QPushButton* BitBtn3;
    ColorButton* cmbBackColor;
    ColorButton* cmbBarColor;
    QCheckBox* CheckBox1; // show the text
    QCheckBox* CheckBox2; // start and stop lines
    QCheckBox* CheckBox4; // transparent
    QComboBox* cmbBarRot;
    QRadioButton* rbBitmapFormat;
    QRadioButton* rbMetafileFormat;
    QRadioButton* rbToFile;
    QRadioButton* rbToClipboard;
    QLineEdit* FilenameEdit1;
    QPushButton* Button1;

    // Handlers, named after the events they answer.
    void edBarCodeChange();
    void cbBarCodeTypeChange();
    void cmbBarRotChange();
    void RadioClick();
    void edPrefixChange();
    void RadioGroup1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void setPreview(const objects::TBarcodeLook& look);
    TBarcodeFileFormat format() const;
};

// Opens the dialog for a barcode; true on OK with the values taken.
bool OpenBarcodeDialog(TVLGraphic& object);

} // namespace dialogs
