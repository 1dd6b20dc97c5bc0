#pragma once
// TfrmZipBarCode, the postal-code barcode dialog: the six digits or a data field, the two colours
// and transparency. Filling and reading back are plain functions.
#include "dialogs/dialogframe.h"
#include "objects/zipbarcode.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace dialogs {

class TfrmZipBarCode : public QDialog {
public:
    explicit TfrmZipBarCode(QWidget* parent = nullptr);

    void FillFrom(const TVLZipBarcode& zip);
    // After OK: the colours, transparency and the source with its digits or field.
    void ReadBack(TVLZipBarcode& zip) const;
    void SetDataSource(const TVLBarcodeDataHost* host, const QString& field, TVLDataGubun gubun);
    // The digits typed, without the hyphen and the empty places of the mask.
    QString Digits() const;

    QTabWidget* pages;
    QRadioButton* rbFixed;
    QRadioButton* rbField;
    QLineEdit* edBarCode;
    QComboBox* cbFields;
    ColorButton* cmbBackColor;
    ColorButton* cmbBarColor;
    QCheckBox* cbTransparent;

    void RadioClick();

protected:
    void showEvent(QShowEvent* event) override;
};

bool OpenZipBarcodeDialog(TVLGraphic& object);

} // namespace dialogs
