#include "dialogs/objectdialogs.h"

#include "dialogs/barcodedialog.h"
#include "dialogs/zipbarcodedialog.h"

namespace dialogs {

std::vector<ObjectDialog> ObjectDialogs() {
    return {
        {otBarcode, OpenBarcodeDialog},
        {otZipBarcode, OpenZipBarcodeDialog},
    };
}

void RegisterObjectDialogs() {
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
