/*
 * Hosts without their own sheet record share one default, built on first call.
 */
#include "objects/objecthost.h"

const TVLSheetInfo& TVLObjectHost::SheetInfo() const {
    static const TVLSheetInfo regular;
    return regular;
}
