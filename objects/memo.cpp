/*
 * Sets the memo's type and default texts; its empty PrintTo override leaves memos out of printing.
 */
#include "objects/memo.h"

#include "common/langtext.h"

TVLMemo::TVLMemo(TVLObjectHost* designer) : TVLCustomLabel(designer) {
    SetObjectType(otMemo);
    DisplayName = GetLangText(17);
    Caption = GetLangText(14);
}

void TVLMemo::PrintTo(TVLPCanvas&, long double, long double, long double, long double) {}
