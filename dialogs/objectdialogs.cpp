#include "dialogs/objectdialogs.h"

#include "dialogs/cwdialog.h"
#include "dialogs/wordartinfo.h"

namespace dialogs {

std::vector<ObjectDialog> ObjectDialogs() {
    return {
        {otWordArt, OpenWordArtDialog},
        {otCustomWord, OpenCustomWordDialog},
    };
}

void RegisterObjectDialogs() {
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
