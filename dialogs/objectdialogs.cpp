#include "dialogs/objectdialogs.h"

#include "dialogs/fieldinfo.h"
#include "dialogs/folderchooser.h"
#include "dialogs/imageinfo.h"
#include "dialogs/readmp3.h"

namespace dialogs {

std::vector<ObjectDialog> ObjectDialogs() {
    return {
        {otData, OpenFieldInfo},
        {otImage, OpenImageInfo},
        {otDF, OpenFolderListing},
        {otAutoCD, OpenReadMp3},
    };
}

void RegisterObjectDialogs() {
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
