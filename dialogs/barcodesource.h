#pragma once
// The source controls both barcode dialogs share: which source is checked and whether a data field
// can be chosen, from the designer's data source, the object's field and its source.
#include "objects/barcodedata.h"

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

} // namespace dialogs
