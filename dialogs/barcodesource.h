#pragma once
// The source controls both barcode dialogs share: which source is checked and whether a data field
// can be chosen, from the designer's data source, the object's field and its source.
#include "dialogs/dialogframe.h"
#include "objects/barcodedata.h"
#include "objects/graphic.h"

#include <QApplication>
#include <QSize>

class QComboBox;

namespace dialogs {

struct TSourceChoice {
    TVLDataGubun Checked = dgFixed;
    bool FieldEnabled = false;
};

// Fills fields with the dataset's field names (but the three the program adds to every dataset)
// and selects field, or the first; a closed dataset lists only the object's own field. Without
// serial numbers (the postal barcode) a serial source counts as fixed.
TSourceChoice ChooseSource(const TVLBarcodeDataHost* host, const QString& field, TVLDataGubun gubun,
                           QComboBox& fields, bool serialAllowed = true);

// Opens a barcode form for an object of its kind: filled from the object, run modally, and read
// back into it only after OK. False for another kind and on Cancel.
template <class Form, class Object> bool RunBarcodeForm(TVLGraphic& object, QSize client) {
    auto* typed = dynamic_cast<Object*>(&object);
    if (!typed) return false;
    Form form(QApplication::activeWindow());
    PrepareObjectDialog(form, object, client);
    form.FillFrom(*typed);
    if (RunModal(form) != QDialog::Accepted) return false;
    form.ReadBack(*typed);
    return true;
}

} // namespace dialogs
