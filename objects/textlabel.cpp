/*
 * Builds the text label, and the vertical label with its own kind, over TVLCustomLabel. Execute
 * hands the designer's actions to the base's property dialog and in-place editing, and PrintTo
 * records the caption through the base's text box.
 */
#include "objects/textlabel.h"

#include "common/langtext.h"

TVLLabel::TVLLabel(TVLObjectHost* designer) : TVLLabel(designer, otLabel) {}

// The vertical label passes its own kind here; the display name and default caption come from the
// language text table.
TVLLabel::TVLLabel(TVLObjectHost* designer, TObjectType kind) : TVLCustomLabel(designer) {
    SetObjectType(kind);
    DisplayName = GetLangText(13);
    Caption = GetLangText(14);
}

bool TVLLabel::Execute(int action) {
    switch (action) {
    case kExecuteProperties:
        RunPropertyDialog();
        return false;
    case kExecuteStartEdit:
        StartInPlaceEdit();
        return false;
    case kExecuteEndEdit:
        EndInPlaceEdit();
        return false;
    default:
        return true;
    }
}

void TVLLabel::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                       long double clipAdjustX, long double clipAdjustY) {
    PrintTextBox(canvas, Caption, labelLeft, labelTop, clipAdjustX, clipAdjustY);
}
