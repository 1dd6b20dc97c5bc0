#pragma once
// The options dialog's values as a plain value: what its controls hold, the check of the clip-art
// choice, the settings it writes (in the one order they are written), and what OK does with them:
// the settings store, the main window's settings and the designer.
#include "app/printoptions.h"
#include "platform/gdicolor.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

class TVLDesigner;

namespace setup {
struct MainSettings;
}

namespace app {

// Where the clip art comes from ("ClipArtDirGubun").
enum class TClipArtSource { kDisc = 1, kProgramDrive = 2, kCustom = 3 };

struct TEnvValues {
    // Editing.
    int DesignUndo = 100;
    int ImageUndo = 50;
    QString DefaultSheetComp;
    QString DefaultSheetType;
    QString DefaultSheetCode;
    bool ShowTextBorder = true;
    int TextBorderLength = 4;
    platform::TColor TextBorderColor = 0xE0E0E0;
    // Preview and printing.
    bool Clipping = true;
    bool ClipInner = true;
    bool ClipOuter = true;
    int ImagePrintMode = 1;
    long double OutlineWidth = 0.1L;
    platform::TColor OutlineColor = 0;
    // Folders.
    QString DesignPath;
    QString BaseDirectory;
    TClipArtSource ClipArtSource = TClipArtSource::kProgramDrive;
    QString ClipArtDrive;  // the disc's folder (a mount point)
    QString ClipArtFolder; // the folder of its own, as typed
    // Print area.
    int Sheets = 1;
    bool PrintCutLines = false;
    bool PrintAreaOption = true;
    // Printer offsets.
    TPrinterProfiles Printers;
    // General.
    int NoticeInterval = 3;
};

// The text frame as the defaults have it: shown, length 4, colour $E0E0E0.
inline constexpr int kDefaultTextBorderLength = 4;
inline constexpr platform::TColor kDefaultTextBorderColor = 0xE0E0E0;
bool IsDefaultTextFrame(bool shown, int length, platform::TColor colour);

// Messages of the options dialog.
inline constexpr int kNoClipArtOnDiscMessage = 30012;
inline constexpr int kNoClipArtFolderMessage = 30013;
inline constexpr int kClipArtFolderMissingMessage = 30014;
inline constexpr int kOptionsNoSheetHintMessage = 30011;

// The message that keeps OK from closing: the disc choice needs "<drive>/ClipArt", a folder of its
// own must be named and exist; the program's drive needs nothing. nullopt when the choice will do.
std::optional<int> ClipArtProblem(const TEnvValues& values);
// The clip-art folder of the choice, with its trailing '/'.
QString ClipArtPathOf(const TEnvValues& values, const QString& makerDir);

// One value written to the settings key.
struct TEnvWrite {
    QString Name;
    std::variant<QString, int, long double> Value;
    bool operator==(const TEnvWrite&) const = default;
};
// Every value OK writes, in the order it writes them.
std::vector<TEnvWrite> EnvSettingsWrites(const TEnvValues& values);

// The settings key as OK sees it; the registry of the current user in the program, a recording
// double in tests.
class TEnvSettingsStore {
public:
    virtual ~TEnvSettingsStore() = default;
    virtual bool Open() = 0;
    virtual bool Write(const TEnvWrite& value) = 0;
    virtual std::optional<int> ReadInteger(const QString& name) const = 0;
    virtual void Close() = 0;
};

class TRegistryEnvStore : public TEnvSettingsStore {
public:
    TRegistryEnvStore();
    ~TRegistryEnvStore() override;
    bool Open() override;
    bool Write(const TEnvWrite& value) override;
    std::optional<int> ReadInteger(const QString& name) const override;
    void Close() override;

private:
    struct TRegistryHolder;
    std::unique_ptr<TRegistryHolder> registry_;
};

// What OK decided: close the dialog, or keep it open and show a message.
struct TEnvOkResult {
    bool Close = false;
    std::optional<int> Message;
    bool operator==(const TEnvOkResult&) const = default;
};

// OK: with modified, checks the clip-art choice, then writes every value into the store and, when
// every write went through, into the main window's settings and the designer (undo depths and the
// picture mode as read back) and resolves the design folder. A store that cannot be opened or
// written keeps the dialog open with message 30051 and changes nothing else. Whenever it closes,
// a print area chosen in the preview sets the designer's print mode 2 and the copies, and the
// main window's cut lines and print-area option.
TEnvOkResult EnvOk(bool modified, const TEnvValues& values, TEnvSettingsStore& store, setup::MainSettings& s,
                   TVLDesigner& designer);

// The values the options command fills the dialog with.
TEnvValues EnvValuesFrom(const setup::MainSettings& s, const TVLDesigner& designer,
                         const QString& baseDirectory);

} // namespace app
