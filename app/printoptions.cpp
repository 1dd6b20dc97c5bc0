/*
 * Moves the print options and printer profiles between the main window's settings, the designer,
 * the settings store and the preview. PreviewOptionsFrom builds the values the window starts from,
 * and SettingsChanged compares the controls' values with that snapshot. ApplySettings and
 * StoreProfiles write the settings store first and change the in-memory settings and the designer
 * only after every write succeeded. The preview's clipping switch is decided by two separate
 * rules, and each can turn it off for designs that hold metafile pictures.
 */
#include "app/printoptions.h"

#include "common/common.h"
#include "common/datafolders.h"
#include "designer/designer.h"
#include "designer/labelprint.h"
#include "objects/image.h"
#include "platform/registry.h"
#include "print/preview.h"
#include "setup/settings.h"

namespace app {
namespace {

// The stored ActivePrinter value is one of these two names, and ProfilesFrom reads it back through
// setup::UsesPrinter1.
const QString kPrinter1 = QStringLiteral("Printer1");
const QString kPrinter2 = QStringLiteral("Printer2");

// The profile values of the settings key, by profile.
struct TProfileNames {
    const char* Name;
    const char* Left;
    const char* Top;
};
// Index 0 is Printer1 and index 1 is Printer2, matching Profiles[0] and Profiles[1] in
// ApplyProfiles and ProfilesFrom.
constexpr TProfileNames kProfileNames[2] = {
    {"Printer1", "Printer1_LeftMargin", "Printer1_TopMargin"},
    {"Printer2", "Printer2_LeftMargin", "Printer2_TopMargin"},
};

bool writeProfiles(platform::Registry& r, const TPrinterProfiles& p) {
    bool ok = r.writeString(QStringLiteral("ActivePrinter"), p.Printer1Active ? kPrinter1 : kPrinter2);
    for (int i = 0; i < 2; ++i) {
        const TProfileNames& n = kProfileNames[i];
        const TPrinterProfile& profile = p.Profiles[static_cast<std::size_t>(i)];
        // The write comes before "&& ok" so that every value is still attempted after an earlier
        // one fails; the result is false if any write failed.
        ok = r.writeString(QLatin1String(n.Name), profile.Name) && ok;
        ok = setup::WriteSettingFloat(r, QLatin1String(n.Left), profile.Left) && ok;
        ok = setup::WriteSettingFloat(r, QLatin1String(n.Top), profile.Top) && ok;
    }
    return ok;
}

// Windows 5.0 is the one system the picture rule of the window leaves out.
bool pictureRuleOfTheWindow(const TVLDesigner& designer) {
    // True only off that system, with a print-mode value of 2 or more and a metafile picture in
    // the design; PreviewClippingFor then turns clipping off.
    return (GetOSVersionSet() & osWin2000) == 0 && designer.PrintModeValue > 1 &&
           DesignHasMetafilePicture(designer);
}

} // namespace

void ApplyProfiles(const TPrinterProfiles& p, setup::MainSettings& s, TVLDesigner& designer) {
    s.ActivePrinter = p.Printer1Active ? kPrinter1 : kPrinter2;
    // Only the active profile's offsets reach the designer; the other profile is kept only in the
    // settings.
    designer.PrinterLeftOffset = p.Active().Left;
    designer.PrinterTopOffset = p.Active().Top;
    s.Printer1 = p.Profiles[0].Name;
    s.Printer1_LeftMargin = p.Profiles[0].Left;
    s.Printer1_TopMargin = p.Profiles[0].Top;
    s.Printer2 = p.Profiles[1].Name;
    s.Printer2_LeftMargin = p.Profiles[1].Left;
    s.Printer2_TopMargin = p.Profiles[1].Top;
}

TPrinterProfiles ProfilesFrom(const setup::MainSettings& s) {
    TPrinterProfiles p;
    p.Printer1Active = setup::UsesPrinter1(s.ActivePrinter);
    p.Profiles[0] = {s.Printer1, s.Printer1_LeftMargin, s.Printer1_TopMargin};
    p.Profiles[1] = {s.Printer2, s.Printer2_LeftMargin, s.Printer2_TopMargin};
    return p;
}

bool StoreProfiles(const TPrinterProfiles& profiles, setup::MainSettings& s, TVLDesigner& designer) {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(common::kSettingsKey, true)) return false;
    const bool written = writeProfiles(registry, profiles);
    registry.closeKey();
    if (!written) return false;
    ApplyProfiles(profiles, s, designer);
    return true;
}

TPreviewOptions PreviewOptionsFrom(const setup::MainSettings& s, const TVLDesigner& designer) {
    TPreviewOptions o;
    o.Printers = ProfilesFrom(s);
    // Any stored mode other than 1 reads as 0, so the window only ever sees the two modes;
    // ApplySettings writes the value back the same way.
    o.ImagePrintMode = s.ImagePrintMode == 1 ? 1 : 0;
    o.OutlineWidth = designer.OutlineWidth;
    o.OutlineColor = designer.OutlineColor;
    o.PrintCutLines = s.PrintCutLines;
    o.MasterOnEveryLabel = designer.PrintAllLabels;
    o.PrintAreaOption = s.PrintAreaOption;
    o.Clipping = s.ClippingEnabled;
    o.ClipInner = s.ClippingInner;
    o.ClipOuter = s.ClippingOuter;
    o.Sheets = designer.PrintCopies;
    return o;
}

bool SettingsChanged(bool touched, const TPreviewOptions& now, const TPreviewOptions& snapshot) {
    // Controls that were never touched count as unchanged, even when their values differ from the
    // snapshot.
    if (!touched) return false;
    // Only the active profile is compared, so edits to the inactive one do not count. Inner and
    // outer count only while clipping is on now: turning inner off with clipping off compares
    // equal.
    const bool differs =
        now.Printers.Printer1Active != snapshot.Printers.Printer1Active ||
        now.Printers.Active() != snapshot.Printers.Active() ||
        now.ImagePrintMode != snapshot.ImagePrintMode || now.OutlineWidth != snapshot.OutlineWidth ||
        now.OutlineColor != snapshot.OutlineColor || now.PrintCutLines != snapshot.PrintCutLines ||
        now.MasterOnEveryLabel != snapshot.MasterOnEveryLabel ||
        now.PrintAreaOption != snapshot.PrintAreaOption || now.Clipping != snapshot.Clipping ||
        (now.Clipping && (now.ClipInner != snapshot.ClipInner || now.ClipOuter != snapshot.ClipOuter));
    // Once touched, any repeat count other than 1 is a change even if it matches the snapshot: a
    // snapshot of 3 and a current value of 3 still give true.
    return differs || now.Sheets != 1;
}

bool DesignHasMetafilePicture(const TVLDesigner& designer) {
    // The dynamic_cast skips objects that are not pictures, and the first metafile found ends the
    // search; an empty design gives false.
    for (TVLGraphic* object : designer.Objects())
        if (const auto* image = dynamic_cast<const TVLImage*>(object); image && image->Picture().Metafile())
            return true;
    return false;
}

bool PreviewClippingFor(bool clipping, bool inner, bool outer, const TVLDesigner& designer) {
    // Clipping on with neither inner nor outer chosen would clip nothing, so the switch stays off.
    if (!clipping || !(inner || outer)) return false;
    return !pictureRuleOfTheWindow(designer);
}

void SetPreviewClipping(TVLPPreview& preview, const setup::MainSettings& s, const TVLDesigner& designer) {
    preview.ClippingEnabled = s.ClippingEnabled && (s.ClippingInner || s.ClippingOuter);
    preview.ClipInner = s.ClippingInner;
    preview.ClipOuter = s.ClippingOuter;
    preview.PrintOutlines = s.PrintCutLines;
    // Older systems clip metafile pictures badly when the print mode clips at all.
    constexpr TOSVersionSet olderSystems = osWin95 | osWin98 | osWinME | osWinNT4 | osWin9x;
    // False only for print mode 1 with a value below 2; for example, mode 1 with value 1 keeps
    // clipping on even on the older systems.
    const bool modeClips = designer.PrintMode != 1 || designer.PrintModeValue >= 2;
    if ((GetOSVersionSet() & olderSystems) != 0 && s.ClippingEnabled && modeClips &&
        DesignHasMetafilePicture(designer))
        preview.ClippingEnabled = false;
}

bool ApplySettings(const TPreviewOptions& o, setup::MainSettings& s, TVLDesigner& designer,
                   TVLPPreview& preview) {
    platform::Registry registry(platform::Hive::kCurrentUser);
    bool ok = registry.openKey(common::kSettingsKey, true);
    if (ok) {
        ok = writeProfiles(registry, o.Printers);
        ok = registry.writeBool(QStringLiteral("ClippingEnabled"), o.Clipping) && ok;
        ok = registry.writeBool(QStringLiteral("ClippingInner"), o.ClipInner) && ok;
        ok = registry.writeBool(QStringLiteral("ClippingOuter"), o.ClipOuter) && ok;
        ok = registry.writeInteger(QStringLiteral("ImagePrintMode"), o.ImagePrintMode == 1 ? 1 : 0) && ok;
        ok = setup::WriteSettingFloat(registry, QStringLiteral("LabelOutline_Width"), o.OutlineWidth) && ok;
        ok = registry.writeInteger(QStringLiteral("LabelOutline_Color"), static_cast<int>(o.OutlineColor)) &&
             ok;
        // The mode is read back from the store only after all writes succeeded, so the setting
        // holds exactly what the store holds.
        if (ok) s.ImagePrintMode = registry.readInteger(QStringLiteral("ImagePrintMode"), 0);
        registry.closeKey();
    }
    if (!ok) {
        // When a write fails, the preview is only repainted and its pages keep what they showed.
        preview.RefreshPage();
        return false;
    }
    ApplyProfiles(o.Printers, s, designer);
    s.ClippingEnabled = o.Clipping;
    s.ClippingInner = o.ClipInner;
    s.ClippingOuter = o.ClipOuter;
    designer.OutlineWidth = o.OutlineWidth;
    designer.OutlineColor = o.OutlineColor;

    // The pages are cleared before the values that drive rendering change; PrintToPreview rebuilds
    // them once all the designer and preview switches are set.
    preview.Clear();
    s.PrintAreaFromPreview = o.PrintAreaOption;
    s.PrintAreaOption = o.PrintAreaOption;
    s.PrintCutLines = o.PrintCutLines;
    designer.PrintMode = 1;
    designer.PrintCopies = o.Sheets;
    designer.PrintAllLabels = o.MasterOnEveryLabel;

    // This uses the window's picture rule, not the older-systems rule of SetPreviewClipping.
    preview.ClippingEnabled = PreviewClippingFor(o.Clipping, o.ClipInner, o.ClipOuter, designer);
    preview.ClipInner = o.ClipInner;
    preview.ClipOuter = o.ClipOuter;
    preview.PrintOutlines = o.PrintCutLines;
    PrintToPreview(designer, preview, true, o.PrintAreaOption, false);
    preview.RefreshPage();
    return true;
}

} // namespace app
