#pragma once
// The update work list that the designer writes and the updater applies: section "UPDATE" of
// "Oravix_Env.ini" in the data folder. "PG_CNT" is the number of the highest entry; entry i has the
// keys "PG_" + i + "_NAME", "_SRCP", "_TGTP" and "_INFO". Numbers may be missing.
#include "common/datafolders.h"
#include "platform/filelock.h"
#include "platform/inifile.h"

#include <QDeadlineTimer>
#include <QLatin1String>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace common {

// The designer's program file: the name its update arrives under, and what the updater starts again.
inline constexpr QLatin1String kDesignerFileName("oravix");

inline constexpr char kUpdateQueueFileName[] = "Oravix_Env.ini";
// The lock files in the data folder: of the work list, and of the updater's run. No update may take
// their place: a lock file renamed over would let a second holder in beside the first.
inline constexpr char kUpdateQueueLockName[] = "Oravix_Env.ini.lock";
inline constexpr char kUpdaterRunLockName[] = ".oravix-update.lock";
inline constexpr char kUpdateQueueSection[] = "UPDATE";

struct TUpdateQueueEntry {
    int Number = 0;
    QString Name;    // the file waiting in the data folder's Temp folder
    QString SrcPath; // its archive path on the server (for information)
    QString TgtPath; // where it goes (a folder token, "..\" + a folder under the data folder, ...)
    QString Info;    // its progress text (for information)
};

struct TUpdateQueue {
    enum class State { kEmpty, kListed, kBad };
    State state = State::kEmpty;
    // The entries 1 .. PG_CNT that have a key with a value, trimmed, in number order; a number without
    // one (missing, or cleared) is no entry, so a huge count, or a list with gaps, costs nothing.
    std::vector<TUpdateQueueEntry> entries;
};

QString UpdateQueueKey(int number, const char* suffix);

// PG_CNT "0" or empty (or missing) is an empty queue; a count that is not a number, or negative, is kBad.
TUpdateQueue ReadUpdateQueue(const platform::IniFile& ini);

// The files the listed entries wait for in the Temp folder (plain names only): a clean of that folder
// leaves them for the updater.
QSet<QString> WaitingUpdateFiles(const platform::IniFile& ini);
// The same for the work list of the data folder dataDir.
QSet<QString> WaitingUpdateFiles(const QString& dataDir);

// Writes the entry's four keys, then raises PG_CNT to the entry's number, so a reader never lists an
// entry that is half written. Held under UpdateQueueLock by every writer.
bool WriteUpdateQueueEntry(platform::IniFile& ini, const TUpdateQueueEntry& entry);
// The number after the highest entry listed: where a run appends, leaving other programs' entries.
int NextUpdateQueueNumber(const platform::IniFile& ini);
// Writes the four keys of an entry as empty texts.
bool ClearUpdateQueueEntry(platform::IniFile& ini, int number);
bool WriteUpdateQueueCount(platform::IniFile& ini, int count);

// The work list is changed by several programs (designers on other desktops, the updater): each
// change, read to write, is made holding this lock in the data folder. nullptr when it could not be
// taken within waitMs (a program that holds it works on the list for a moment only).
inline constexpr int kUpdateQueueWaitMs = 10000;
std::unique_ptr<platform::TFileLock> UpdateQueueLock(const QString& dataDir, int waitMs = kUpdateQueueWaitMs);
// The same, waiting until deadline at most; why gets why it was not taken (Korean, naming the file).
std::unique_ptr<platform::TFileLock> UpdateQueueLock(const QString& dataDir, QDeadlineTimer deadline,
                                                     QString* why = nullptr);
// Said when another program held the work list for longer than the wait.
QString UpdateQueueBusyText();

// The folders an entry's target may name (common/serverplan.h).
struct TUpdateFolders {
    QString Base;     // the data folder
    QString Temp;     // its Temp folder, where the queued files wait
    QString Template; // its Template folder
    QString Help;     // its Help folder
    QString Home;     // the designer's folder
    QString Image;    // its Image folder
};

// The folder an entry's target names, tested in this order: "..\" followed by a folder below the data
// folder, or a value holding one of the tokens "VLHomeDir" (the designer's folder: the program and its
// plug-ins), "VLBaseDir" (the data folder), "VLTempDir", "VLTemplateDir" and "VLHelpDir". Any other
// target is refused.
enum class TUpdateTargetKind { kBelowData, kProgram, kData, kTemp, kTemplate, kHelp, kRefused };
TUpdateTargetKind UpdateTargetKind(const QString& tgtPath);

// Where an entry's file goes is common::PlanUpdateFile (common/serverplan.h).

// The data folders as the designer uses them when the data folder exists, else ownFolder and its
// "Temp", "Template", "Help" and "Image" folders; Home is homePath when it names an existing folder, else
// ownFolder. Every folder ends in '/'. The designer passes its own folder as homePath (it writes it as
// "HomePath" at every start), the updater the "HomePath" it reads.
TUpdateFolders ResolveUpdateFolders(const DataFolders& folders, const QString& homePath,
                                    const QString& ownFolder);

} // namespace common
