/*
 * Lists the property dialog opener for each kind of label object and registers every pair with the
 * objects' registry, so that an object can open its dialog by kind alone.
 */
#include "dialogs/objectdialogs.h"

#include "dialogs/barcodedialog.h"
#include "dialogs/cwdialog.h"
#include "dialogs/fieldinfo.h"
#include "dialogs/folderchooser.h"
#include "dialogs/fxlabelinfo.h"
#include "dialogs/gradrectinfo.h"
#include "dialogs/imageinfo.h"
#include "dialogs/labelinfo.h"
#include "dialogs/readmp3.h"
#include "dialogs/shapeinfo.h"
#include "dialogs/tableinfo.h"
#include "dialogs/wordartinfo.h"
#include "dialogs/zipbarcodedialog.h"

namespace dialogs {

// Several kinds share one opener: both label kinds use OpenLabelInfo, and rectangle, ellipse and
// line all use OpenShapeDialog, which picks its layout from the object's kind.
std::vector<ObjectDialog> ObjectDialogs() {
    return {
        {otLabel, OpenLabelInfo},         {otVLabel, OpenLabelInfo},
        {otFxLabel, OpenFxLabelInfo},     {otRect, OpenShapeDialog},
        {otEllipse, OpenShapeDialog},     {otLine, OpenShapeDialog},
        {otGradRect, OpenGradRectDialog}, {otTable, OpenTableDialog},
        {otBarcode, OpenBarcodeDialog},   {otZipBarcode, OpenZipBarcodeDialog},
        {otWordArt, OpenWordArtDialog},   {otCustomWord, OpenCustomWordDialog},
        {otData, OpenFieldInfo},          {otImage, OpenImageInfo},
        {otDF, OpenFolderListing},        {otAutoCD, OpenReadMp3},
    };
}

void RegisterObjectDialogs() {
    // Each entry is taken by non-const reference so that its opener can be moved into the
    // registry; the temporary vector lives until the loop ends.
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
