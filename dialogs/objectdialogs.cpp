#include "dialogs/objectdialogs.h"

namespace dialogs {

std::vector<ObjectDialog> ObjectDialogs() {
    return {};
}

void RegisterObjectDialogs() {
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
