/*
 * Converts between the options dialog's values and the program's live state. EnvValuesFrom fills a
 * TEnvValues from MainSettings and the designer, and ClipArtProblem vets the clip-art choice. When
 * the dialog was modified, EnvOk writes every EnvSettingsWrites entry through a TEnvSettingsStore,
 * reads three integers back, and copies the values into MainSettings and the designer. The store
 * has to be opened before any write or read and closed after them. TRegistryEnvStore does this on
 * the current user's settings key, through a holder kept behind a pointer.
 */
#include "app/envoptions.h"

#include "common/datafolders.h"
#include "designer/designer.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "setup/settings.h"

#include <QDir>

namespace app {
namespace {

// The subfolder that a disc's clip art sits under. EnvValuesFrom strips it back off a stored path
// to recover the drive.
const QString kClipArtFolderName = QStringLiteral("ClipArt");

QString discClipArtFolder(const QString& drive) {
    return platform::joinPath({drive, kClipArtFolderName});
}

} // namespace

// A hidden frame never counts as the default, whatever its length and colour. Both length and
// colour must also equal the defaults.
bool IsDefaultTextFrame(bool shown, int length, platform::TColor colour) {
    return shown && length == kDefaultTextBorderLength && colour == kDefaultTextBorderColor;
}

std::optional<int> ClipArtProblem(const TEnvValues& v) {
    switch (v.ClipArtSource) {
    case TClipArtSource::kDisc:
        // A drive made only of blanks fails before the file system is asked. Otherwise the ClipArt
        // folder under that drive has to exist.
        if (v.ClipArtDrive.trimmed().isEmpty() || !platform::folderExists(discClipArtFolder(v.ClipArtDrive)))
            return kNoClipArtOnDiscMessage;
        return std::nullopt;
    case TClipArtSource::kCustom:
        // Emptiness is checked before existence, so a blank folder gets its own message instead of
        // the missing-folder one.
        if (v.ClipArtFolder.trimmed().isEmpty()) return kNoClipArtFolderMessage;
        if (!platform::folderExists(v.ClipArtFolder)) return kClipArtFolderMissingMessage;
        return std::nullopt;
    // The program's drive needs no check. Leaving the switch also covers any value outside the
    // three enumerators.
    case TClipArtSource::kProgramDrive:
        break;
    }
    return std::nullopt;
}

QString ClipArtPathOf(const TEnvValues& v, const QString& makerDir) {
    switch (v.ClipArtSource) {
    case TClipArtSource::kDisc:
        return platform::withTrailingSeparator(discClipArtFolder(v.ClipArtDrive));
    case TClipArtSource::kCustom:
        return platform::withTrailingSeparator(v.ClipArtFolder);
    case TClipArtSource::kProgramDrive:
        break;
    }
    // The program's drive, and any source the switch does not list, take setup's path for kind 2
    // (kProgramDrive's number), built from makerDir.
    return setup::ClipArtPathFor(2, {}, makerDir);
}

// Booleans become 1 or 0, and the colours and the source enum become int. This way the variant
// holds only the shapes the store knows. ImagePrintMode is written as 1 only when it is exactly 1,
// and as 0 otherwise.
std::vector<TEnvWrite> EnvSettingsWrites(const TEnvValues& v) {
    const TPrinterProfiles& p = v.Printers;
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // ClipArtDir stays empty for the program's drive. Only the disc and custom choices store a
    // folder.
    QString clipArtDir;
    if (v.ClipArtSource == TClipArtSource::kDisc) clipArtDir = v.ClipArtDrive;
    if (v.ClipArtSource == TClipArtSource::kCustom) clipArtDir = v.ClipArtFolder;
    return {
        {QStringLiteral("ActivePrinter"),
         p.Printer1Active ? QStringLiteral("Printer1") : QStringLiteral("Printer2")},
        {QStringLiteral("Printer1"), p.Profiles[0].Name},
        {QStringLiteral("Printer1_LeftMargin"), p.Profiles[0].Left},
        {QStringLiteral("Printer1_TopMargin"), p.Profiles[0].Top},
        {QStringLiteral("Printer2"), p.Profiles[1].Name},
        {QStringLiteral("Printer2_LeftMargin"), p.Profiles[1].Left},
        {QStringLiteral("Printer2_TopMargin"), p.Profiles[1].Top},
        {QStringLiteral("ClipArtDirGubun"), static_cast<int>(v.ClipArtSource)},
        {QStringLiteral("ClipArtDir"), clipArtDir},
        {QStringLiteral("ClippingEnabled"), flag(v.Clipping)},
        {QStringLiteral("ClippingInner"), flag(v.ClipInner)},
        {QStringLiteral("ClippingOuter"), flag(v.ClipOuter)},
        {QStringLiteral("ImagePrintMode"), v.ImagePrintMode == 1 ? 1 : 0},
        {QStringLiteral("LabelOutline_Width"), v.OutlineWidth},
        {QStringLiteral("LabelOutline_Color"), static_cast<int>(v.OutlineColor)},
        {QStringLiteral("MaxUndoLevel"), v.DesignUndo},
        {QStringLiteral("MaxImageUndoLevel"), v.ImageUndo},
        {QStringLiteral("ShowTextBorder"), flag(v.ShowTextBorder)},
        {QStringLiteral("TextBorderColor"), static_cast<int>(v.TextBorderColor)},
        {QStringLiteral("TextBorderLength"), v.TextBorderLength},
        {QStringLiteral("DefaultSheetComp"), v.DefaultSheetComp},
        {QStringLiteral("DefaultSheetType"), v.DefaultSheetType},
        {QStringLiteral("DefaultSheetCode"), v.DefaultSheetCode},
        {QStringLiteral("DefaultDesignPath"), v.DesignPath},
        {QStringLiteral("NoticeInterval"), v.NoticeInterval},
        {QStringLiteral("BaseDirectory"), v.BaseDirectory},
    };
}

// The holder keeps platform::Registry out of the header, where the struct is only declared.
struct TRegistryEnvStore::TRegistryHolder {
    platform::Registry Registry{platform::Hive::kCurrentUser};
};

TRegistryEnvStore::TRegistryEnvStore() : registry_(std::make_unique<TRegistryHolder>()) {}
// The destructor is defaulted here, after TRegistryHolder is complete, because unique_ptr needs
// the full type to delete it.
TRegistryEnvStore::~TRegistryEnvStore() = default;

bool TRegistryEnvStore::Open() {
    return registry_->Registry.openKey(common::kSettingsKey, true);
}

bool TRegistryEnvStore::Write(const TEnvWrite& value) {
    platform::Registry& r = registry_->Registry;
    // Dispatches on the alternative the variant holds. Strings and ints go straight to the
    // registry, and the remaining long double goes through setup::WriteSettingFloat.
    if (const auto* text = std::get_if<QString>(&value.Value)) return r.writeString(value.Name, *text);
    if (const auto* number = std::get_if<int>(&value.Value)) return r.writeInteger(value.Name, *number);
    return setup::WriteSettingFloat(r, value.Name, std::get<long double>(value.Value));
}

std::optional<int> TRegistryEnvStore::ReadInteger(const QString& name) const {
    return registry_->Registry.readInteger(name);
}

void TRegistryEnvStore::Close() {
    registry_->Registry.closeKey();
}

TEnvOkResult EnvOk(bool modified, const TEnvValues& v, TEnvSettingsStore& store, setup::MainSettings& s,
                   TVLDesigner& designer) {
    if (modified) {
        // A bad clip-art choice keeps the dialog open with its message before the store is opened,
        // so nothing is written.
        if (const std::optional<int> problem = ClipArtProblem(v)) return {false, problem};
        if (!store.Open()) return {false, kOptionsNotWrittenMessage};
        bool written = true;
        // Every write is attempted even after one fails. The call comes before && written, so a
        // false never skips the remaining writes.
        for (const TEnvWrite& w : EnvSettingsWrites(v)) written = store.Write(w) && written;
        // Reads back what the store now holds, falling back to the dialog's value when a name
        // cannot be read. This has to happen before Close, while the key is still open.
        const auto readBack = [&store](const char* name, int fallback) {
            return store.ReadInteger(QLatin1String(name)).value_or(fallback);
        };
        const int imageMode = readBack("ImagePrintMode", v.ImagePrintMode);
        const int designUndo = readBack("MaxUndoLevel", v.DesignUndo);
        const int imageUndo = readBack("MaxImageUndoLevel", v.ImageUndo);
        // Close runs before the failure check, so a failed write still closes the key. In that
        // case nothing reaches the settings or the designer.
        store.Close();
        if (!written) return {false, kOptionsNotWrittenMessage};

        ApplyProfiles(v.Printers, s, designer);

        s.ClipArtDirGubun = static_cast<int>(v.ClipArtSource);
        // The path follows the source kind just stored, so MainSettings and the designer get the
        // same folder.
        s.ClipArtPath = ClipArtPathOf(v, s.MakerDir);
        designer.SetClipArtFolder(s.ClipArtPath);

        s.ClippingEnabled = v.Clipping;
        s.ClippingInner = v.ClipInner;
        s.ClippingOuter = v.ClipOuter;
        // The picture mode and both undo depths take the read-back numbers, not the dialog's, so
        // the live state matches what the store holds.
        s.ImagePrintMode = imageMode;
        designer.OutlineWidth = v.OutlineWidth;
        designer.OutlineColor = v.OutlineColor;
        designer.SetUndoLimit(designUndo);
        s.MaxImageUndoLevel = imageUndo;
        designer.SetTextFrameOptions(v.ShowTextBorder, v.TextBorderLength, v.TextBorderColor);
        s.DefaultSheetComp = v.DefaultSheetComp;
        s.DefaultSheetType = v.DefaultSheetType;
        s.DefaultSheetCode = v.DefaultSheetCode;
        s.DefaultDesignPath = v.DesignPath;
        s.NoticeInterval = v.NoticeInterval;
        // Runs only after every new value above is in s.
        setup::UpdateDesignFolder(s);
    }
    // Runs whether or not anything was modified, but only on the success path, since each early
    // return above skips it.
    if (s.PrintAreaFromPreview) {
        designer.PrintMode = 2;
        designer.PrintCopies = v.Sheets;
        s.PrintAreaOption = v.PrintAreaOption;
        s.PrintCutLines = v.PrintCutLines;
    }
    return {true, std::nullopt};
}

TEnvValues EnvValuesFrom(const setup::MainSettings& s, const TVLDesigner& designer,
                         const QString& baseDirectory) {
    TEnvValues v;
    v.DesignUndo = designer.UndoLimit();
    v.ImageUndo = s.MaxImageUndoLevel;
    v.DefaultSheetComp = s.DefaultSheetComp;
    v.DefaultSheetType = s.DefaultSheetType;
    v.DefaultSheetCode = s.DefaultSheetCode;
    v.ShowTextBorder = designer.TextFrameVisible();
    v.TextBorderLength = designer.TextFrameWidth();
    v.TextBorderColor = designer.TextFrameColor();
    v.Clipping = s.ClippingEnabled;
    v.ClipInner = s.ClippingInner;
    v.ClipOuter = s.ClippingOuter;
    // Normalised as on write: anything but 1 reads as 0.
    v.ImagePrintMode = s.ImagePrintMode == 1 ? 1 : 0;
    v.OutlineWidth = designer.OutlineWidth;
    v.OutlineColor = designer.OutlineColor;
    v.DesignPath = s.DefaultDesignPath;
    v.BaseDirectory = baseDirectory;
    // Stored kinds 0 and 1 both mean the disc, and 2 means the program's drive. Every other
    // number, negatives included, is treated as a folder of its own.
    switch (s.ClipArtDirGubun) {
    case 0:
    case 1: {
        v.ClipArtSource = TClipArtSource::kDisc;
        // The disc's clip art is "<drive>/ClipArt/": the drive is what stands before it.
        QString drive = QDir::cleanPath(s.ClipArtPath);
        // The match is case-sensitive. For example, "/media/cd/ClipArt/" cleans to
        // "/media/cd/ClipArt", and chopping the 7-letter name plus its '/' leaves "/media/cd". Any
        // other ending leaves the drive empty, which ClipArtProblem then rejects.
        if (drive.endsWith(QLatin1Char('/') + kClipArtFolderName))
            drive.chop(kClipArtFolderName.size() + 1);
        else
            drive.clear();
        v.ClipArtDrive = drive;
        break;
    }
    case 2:
        v.ClipArtSource = TClipArtSource::kProgramDrive;
        break;
    default:
        v.ClipArtSource = TClipArtSource::kCustom;
        v.ClipArtFolder = s.ClipArtPath;
        break;
    }
    v.Sheets = designer.PrintCopies;
    v.PrintCutLines = s.PrintCutLines;
    v.PrintAreaOption = s.PrintAreaOption;
    v.Printers = ProfilesFrom(s);
    v.NoticeInterval = s.NoticeInterval;
    return v;
}

} // namespace app
