#pragma once
// The print options of the print-preview window as a plain value: what its controls hold, the
// snapshot taken when it is shown, whether anything changed, and applying them to the settings
// store, the main window's settings, the designer and the preview. The printer profiles are shared
// with the printer-offset window.
#include "platform/gdicolor.h"

#include <QString>
#include <array>

class TVLDesigner;
class TVLPPreview;

namespace setup {
struct MainSettings;
}

namespace app {

// One printer profile: its name and the offsets that move everything printed, in millimetres.
struct TPrinterProfile {
    QString Name;
    long double Left = 0.0L;
    long double Top = 0.0L;
    bool operator==(const TPrinterProfile&) const = default;
};

struct TPrinterProfiles {
    bool Printer1Active = true;
    std::array<TPrinterProfile, 2> Profiles;
    TPrinterProfile& Active() { return Profiles[Printer1Active ? 0 : 1]; }
    const TPrinterProfile& Active() const { return Profiles[Printer1Active ? 0 : 1]; }
    bool operator==(const TPrinterProfiles&) const = default;
};

// The profiles as the main window's settings hold them.
TPrinterProfiles ProfilesFrom(const setup::MainSettings& s);
// The profiles into the main window's settings and the active one's offsets into the designer.
void ApplyProfiles(const TPrinterProfiles& profiles, setup::MainSettings& s, TVLDesigner& designer);
// Writes the profiles into the settings store, the main window's settings and the designer's
// offsets (the active profile's); false when the settings key could not be opened or written (the
// settings and the designer are then left as they were).
bool StoreProfiles(const TPrinterProfiles& profiles, setup::MainSettings& s, TVLDesigner& designer);

struct TPreviewOptions {
    TPrinterProfiles Printers;
    int ImagePrintMode = 0; // 0 direct output, 1 compatible
    long double OutlineWidth = 0.0L;
    platform::TColor OutlineColor = 0;
    bool PrintCutLines = false;     // chkPA1
    bool MasterOnEveryLabel = true; // chkPA2
    bool PrintAreaOption = true;    // chkPA3
    bool Clipping = false;
    bool ClipInner = false;
    bool ClipOuter = false;
    int Sheets = 1; // the repeat count
};

// The options the launcher fills the window with.
TPreviewOptions PreviewOptionsFrom(const setup::MainSettings& s, const TVLDesigner& designer);

// True when touched and something differs from the snapshot: the active profile, the active
// profile's name or offsets, the picture mode, the outline, the three print-area boxes, clipping,
// inner and outer while clipping is on; or, touched with nothing else differing, a repeat count
// other than 1.
bool SettingsChanged(bool touched, const TPreviewOptions& now, const TPreviewOptions& snapshot);

// A picture object holding a metafile on the design surface.
bool DesignHasMetafilePicture(const TVLDesigner& designer);

// The preview's clipping switch: clipping on with inner or outer, and not turned off by the
// picture rule (clipping with a print-mode value above 1 leaves designs with metafile pictures
// unclipped).
bool PreviewClippingFor(bool clipping, bool inner, bool outer, const TVLDesigner& designer);
// The preview's clipping and cut-line switches from the main window's settings.
void SetPreviewClipping(TVLPPreview& preview, const setup::MainSettings& s, const TVLDesigner& designer);

// Writes the options into the settings store, the main window's settings and the designer, then
// rebuilds the preview's pages. False when the settings key could not be opened or a value not
// written: nothing else is changed then, and the preview is only repainted.
bool ApplySettings(const TPreviewOptions& options, setup::MainSettings& s, TVLDesigner& designer,
                   TVLPPreview& preview);

// Messages of the print windows.
inline constexpr int kPrintSettingsChangedMessage = 30016;
inline constexpr int kTestPagePrintedMessage = 30010;
inline constexpr int kPortraitMessage = 30024;
inline constexpr int kLandscapeMessage = 30025;
inline constexpr int kSettingsNotWrittenMessage = 30049;
inline constexpr int kNoPrintersMessage = 30050;
// The options dialog's own: its settings are more than the print settings.
inline constexpr int kOptionsNotWrittenMessage = 30051;

} // namespace app
