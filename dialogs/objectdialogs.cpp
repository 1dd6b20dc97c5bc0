#include "dialogs/objectdialogs.h"

#include "dialogs/fxlabelinfo.h"
#include "dialogs/gradrectinfo.h"
#include "dialogs/labelinfo.h"
#include "dialogs/shapeinfo.h"
#include "dialogs/tableinfo.h"

namespace dialogs {

std::vector<ObjectDialog> ObjectDialogs() {
    return {
        {otLabel, OpenLabelInfo},         {otVLabel, OpenLabelInfo},    {otFxLabel, OpenFxLabelInfo},
        {otRect, OpenShapeDialog},        {otEllipse, OpenShapeDialog}, {otLine, OpenShapeDialog},
        {otGradRect, OpenGradRectDialog}, {otTable, OpenTableDialog},
    };
}

void RegisterObjectDialogs() {
    for (ObjectDialog& dialog : ObjectDialogs())
        objects::RegisterPropertyDialog(dialog.kind, std::move(dialog.open));
}

} // namespace dialogs
