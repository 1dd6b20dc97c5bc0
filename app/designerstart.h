#pragma once
// Hands the settings read at start to the designer: its printer offsets, label outline, undo limit,
// text frame, clip-art folder and temp folder.
#include "setup/settings.h"

class TVLDesigner;

namespace app {

void ApplyDesignerStartValues(TVLDesigner& designer, const setup::DesignerStartValues& values);
// The values setup::DesignerStartValuesFor gives for the settings.
void ApplySettingsToDesigner(TVLDesigner& designer, const setup::MainSettings& settings);

} // namespace app
