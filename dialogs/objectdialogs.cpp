#include "dialogs/objectdialogs.h"

#include "dialogs/fxlabelinfo.h"
#include "dialogs/labelinfo.h"

namespace dialogs {

std::vector<ObjectDialog> ObjectDialogs() {
    return {
        {otLabel, OpenLabelInfo},
        {otVLabel, OpenLabelInfo},
        {otFxLabel, OpenFxLabelInfo},
    };
}

void RegisterObjectDialogs() {
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
