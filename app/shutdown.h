#pragma once
// What the main window does when it closes, after the save question: hand a waiting update to the
// updater, queue a downloaded designer for it, or empty the Temp folder and put the placeholder
// "$.$$$" back; and, once closed, move the maker folder's staged files up.
#include "setup/settings.h"

#include <QString>
#include <functional>

namespace app {

// The placeholder that keeps the Temp folder from being empty.
inline constexpr char kTempPlaceholderName[] = "$.$$$";

enum class TCloseHandOver {
    kUpdaterStarted, // the waiting update is applied, the designer is not started again
    kProgramQueued,  // the downloaded designer is queued and installed, then started again
    kTempEmptied,
};

struct TCloseResult {
    TCloseHandOver HandOver = TCloseHandOver::kTempEmptied;
    bool UpdaterFailed = false; // the updater could not be started (the window closes all the same)
    int FilesDeleted = 0;
};

using TUpdaterStarter = std::function<bool(const QString& dataDir, bool relaunch)>;

// The texts the close shows. The updater that could not be started is named with the cause its file
// gives (the start-up says the same).
QString ProgramUpdatedText();
QString UpdaterMissingText(const QString& updaterPath);

// programReceived: this program received the designer over verified https (and queued it).
TCloseResult CloseHandOver(const setup::MainSettings& s, bool updatePending, bool programReceived,
                           const TUpdaterStarter& startUpdater);

// Deletes the program's scratch files (common::IsScratchTempFileName) of the Temp folder, only when
// it is a usable data folder, then copies the placeholder from the install folder into it. Returns
// how many files were deleted.
int EmptyTempFolder(const setup::MainSettings& s);

// "Temp/Update.exe" and "Temp/FileVer.ini" of the maker folder moved up into it.
void MoveStagedMakerFiles(const QString& makerDir);

} // namespace app
