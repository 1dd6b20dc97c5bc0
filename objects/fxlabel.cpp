/*
 * Fills the function label's template through the shared placeholder expander with the digit
 * count, the current time and the locale. The caption uses StartNo, printing uses CurrentNo, and
 * ResetSequence sets CurrentNo back to StartNo.
 */
#include "objects/fxlabel.h"

#include "common/langtext.h"
#include "objects/placeholders.h"

#include <cstdint>

TVLFxLabel::TVLFxLabel(TVLObjectHost* designer) : TVLCustomLabel(designer) {
    SetObjectType(otFxLabel);
    DisplayName = GetLangText(16);
    // The label starts with no text until a template is expanded into it.
    Caption.clear();
    Alignment = taCenter;
}

QString TVLFxLabel::ExpandPlaceholders(const QString& text, int value) const {
    return objects::ExpandTemplate(text, value, Digits, objects::PlaceholderNow(),
                                   objects::PlaceholderLocale());
}

void TVLFxLabel::UpdateCaption() {
    Caption = ExpandPlaceholders(TokenStr, StartNo);
}

// The action number is ignored.
bool TVLFxLabel::Execute(int) {
    return RunPropertyDialog();
}

void TVLFxLabel::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                         long double clipAdjustX, long double clipAdjustY) {
    // Printed before stepping: after ResetSequence with StartNo 1 and StepNo 2, successive prints
    // show 1, 3, 5.
    PrintTextBox(canvas, ExpandPlaceholders(TokenStr, CurrentNo), labelLeft, labelTop, clipAdjustX,
                 clipAdjustY);
    // 32-bit arithmetic: the counter wraps instead of overflowing.
    if (AutoIncrement)
        CurrentNo =
            static_cast<int>(static_cast<std::uint32_t>(CurrentNo) + static_cast<std::uint32_t>(StepNo));
}

void TVLFxLabel::ResetSequence() {
    CurrentNo = StartNo;
}
