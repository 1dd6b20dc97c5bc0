#pragma once
// The screen's logical pixels per inch, the one figure the programs use for both axes.
// Tests fix it (the offscreen platform's value must not leak into results).

namespace platform {

// The injected value when one is set, else the primary screen's logical dpi (96 without a screen).
int screenPixelsPerInch();
// Fixes the value; 0 goes back to asking the screen.
void setScreenPixelsPerInch(int ppi);

} // namespace platform
