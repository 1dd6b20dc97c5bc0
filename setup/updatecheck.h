#pragma once
// The update check of the options form: the server's version list ("PG/Oravix_Ver.zip" below the
// root that the local "Oravix_Ver.ini" names) is compared with the local copy, new package entries are
// downloaded and unpacked in a folder of the run's own (setup/stagingfolder.h), a new updater goes
// straight into the data folder, and every other file moves into the data folder's Temp folder, never
// in the place of a file there, and is queued in "Oravix_Env.ini" for the updater.
//
// What a server may send: a file the programs run or load (the designer, the updater, the plug-ins, a
// file for the program folder, anything with an execute bit) and the version list, whose values
// become download addresses, only over https with a verified certificate; no name of a file the
// programs keep in Temp, nor the work list. Only the archive member that the entry names is unpacked.
//
// An entry that was queued by an earlier run and never applied (the updater clears what it installed)
// stays for the updater while its file waits in Temp; one whose file is gone is offered again: its
// local record is marked as not fetched, so this run selects it once more. TempDir is the folder this
// program holds; the work list is changed only under its lock, and a run adds its entries after those
// listed.
#include "common/serverplan.h"
#include "common/updatequeue.h"
#include "platform/inifile.h"
#include "setup/envsetup.h"
#include "setup/serverpath.h"
#include "setup/updateprogress.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// One entry of a package as the version list holds it.
struct PG_INFO {
    QString Name;
    QString VerX;
    QString Date;
    QString SrcPath;
    QString TgtPath;
    QString Info;
};

namespace setup {

// Dotted versions compared part by part as numbers ("1.0.10" is above "1.0.9"); missing parts count as
// 0, and a text with any part that is not a number counts as "0". Negative, zero or positive.
int CompareVersions(const QString& a, const QString& b);

// A value of a version list, read with the default " " and trimmed, so a missing value and an empty
// one are the same and a value written back compares equal to what was read.
QString ReadVersionValue(const platform::IniFile& ini, const QString& section, const QString& key);
// A count of a version list: empty is 0, negative is 0, and no count exceeds the keys of its section
// (each entry needs one), so a huge number costs nothing. nullopt when it is not a number.
std::optional<int> ReadVersionCount(const platform::IniFile& ini, const QString& section, const QString& key);
// A server list whose "PG_UPDATE" is not "OK" asks for a program update: "PGUpdate" = 2.
void MarkProgramUpdate(const platform::IniFile& server);

// A list of lines for a message box: at most shown of them, then how many more there are, so a box
// stays on the screen however many lines a server's list makes.
QString ListedLinesText(const QStringList& lines, int shown = 15);

// The names whose version is compared besides their release stamp: the program files.
bool IsProgramFileName(const QString& name);

// Starts the updater in the data folder; with relaunch it starts the designer again when it is done.
bool StartUpdater(const QString& dataDir, bool relaunch);

// Downloads let window events through: the control that started a run stays disabled, and the
// flag, if any, set, for as long as the run lasts.
class RunGuard {
public:
    explicit RunGuard(QWidget* trigger, bool* running = nullptr) : trigger_(trigger), running_(running) {
        if (running_) *running_ = true;
        if (trigger_) {
            wasEnabled_ = trigger_->isEnabled();
            trigger_->setEnabled(false);
        }
    }
    ~RunGuard() {
        if (running_) *running_ = false;
        if (trigger_) trigger_->setEnabled(wasEnabled_);
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    QPointer<QWidget> trigger_;
    bool* running_ = nullptr;
    bool wasEnabled_ = true;
};

// The update part of the options form.
class EnvironmentUpdate {
public:
    explicit EnvironmentUpdate(EnvironmentSetup& setup);
    ~EnvironmentUpdate();

    QString DataDir;          // the data folder, from the set-up's folders
    QString TempDir;          // the download folder; the set-up's Temp folder unless the caller sets another
    int QueueCount = 0;       // entries selected in this run
    bool UpdateReady = false; // files were queued for the updater
    // The designer's program came over verified https and was queued by a run of this object: the
    // only downloaded designer the close hands to the updater and starts again.
    bool ProgramReceived = false;
    // Entries of the last run that were not fetched or not queued, each "name - why"; both runs show
    // them in one message at their end, the start-up check once for each server list.
    QStringList RefusedFiles;

    // Makes the progress window of a run; TfrmUpdate unless a test puts in another.
    std::function<std::unique_ptr<UpdateProgress>()> CreateProgress;
    // The downloader of the runs (setup/serverpath.h); empty: the real one.
    TFetch Fetch;

    // The start-up check keeps the designer's window waiting for this long at most: what is not
    // fetched by then is cut off and selected again at the next run.
    static constexpr qint64 kStartupTimeLimitMs = 2000;
    qint64 StartupTimeLimitMs = kStartupTimeLimitMs;
    // Every byte a run downloads and unpacks, together (TServerRun).
    qint64 MaxRunBytes = kMaxRunBytes;

    // This program works in the data folder's Temp folder (TempDir is the set-up's): no other designer
    // works beside it, so the updater may run now.
    bool HoldsDataTemp() const;

    // The start-up check: set-up first when parts of the data folder are missing; true when files wait
    // in the work list for the updater, queued now or by an earlier run, and this program holds the
    // data folder's Temp folder (a run that only installed a new updater gives false). A program that
    // works beside another one queues its files and leaves them to the next updater run. Its only
    // message names the refused entries, once for each server list.
    bool CheckForUpdates();
    // The manual update behind the options form's button, which is disabled while it runs (a second
    // call meanwhile does nothing). Every failure is shown as a message; true when a package was
    // processed to its end.
    bool UpdateProgram(QWidget* trigger = nullptr);

    bool UpdatePackage(const QString& root, const QString& section, platform::IniFile& server,
                       platform::IniFile& local);
    bool UpdatePackageByDate(const QString& root, const QString& section, platform::IniFile& server,
                             platform::IniFile& local);
    // The folders of the plan (common/serverplan.h) both programs use: the designer's own folder is
    // the one it writes as "HomePath" for the updater.
    common::TUpdateFolders UpdateFolders() const;

private:
    enum class Selection { kByDateOrVersion, kByDate };
    bool processPackage(const QString& root, const QString& section, platform::IniFile& server,
                        platform::IniFile& local, Selection selection);
    // The updater, put where the plan placed it.
    bool installUpdater(const QString& source, const common::TServerPlace& place, QString* why);
    // The updater takes queued files from the set-up's Temp folder (the data folder's): the staged file
    // moves to the place the plan gave it to wait in. Why it did not, or nothing.
    std::optional<QString> moveToUpdaterFolder(const QString& source, const common::TServerPlace& place);
    // The server's version list, downloaded and unpacked in the folder of a new run; empty on failure.
    QString fetchServerList(const QString& root, QString* why = nullptr);
    QString refusedText() const;
    void showRefusedOncePerList(const QString& list) const;
    // Names an earlier run queued that were never applied, when this program holds the data folder's
    // Temp folder: a new file of such a name takes the place of the one waiting.
    QSet<QString> pendingNames() const;
    // Names an earlier run queued that were never applied and whose file no longer waits in the Temp
    // folder: their entries are cleared and their local records marked as not fetched, so this run
    // fetches them again. Entries whose file waits stay for the updater (waiting_ counts them). Only
    // the holder of the data folder's Temp folder does this; entries of a program beside it are its own.
    bool anyPending() const;
    void offerAgain(platform::IniFile& local);
    // Writes a queue entry under the work list's lock, numbered there right after every entry listed
    // (refused and failed entries take no number); why it was not written, or nothing.
    std::optional<QString> queueEntry(const common::TUpdateQueueEntry& entry);
    // How long a change of the work list may wait for another program's: within the run's deadline.
    QDeadlineTimer queueLockDeadline() const;
    // A download that failed this close to the run's deadline (or after it), not cancelled, was
    // cut off by it.
    static constexpr qint64 kCutOffMarginMs = 100;
    bool cutOffByTimeLimit() const;
    // The fixed reason for what the start-up time limit cut off.
    QString cutOffText() const;
    DownloadBounds bounds() const;
    QString queuePath() const;
    bool checkWithin(const QString& root, platform::IniFile& local);
    // The run's progress window, shown before the list download; the count is set once the list came.
    std::unique_ptr<UpdateProgress> showProgress(const QString& title);

    EnvironmentSetup& setup_;
    UpdateProgress* progress_ = nullptr;
    std::unique_ptr<TServerRun> run_;  // the run under way: its staging folder, its byte total
    QWidget* progressOwner_ = nullptr; // the window a run's progress window belongs to
    QSet<QString> pending_;            // names the work list held before this run
    int queued_ = 0;
    int waiting_ = 0;
    bool running_ = false;
    QDeadlineTimer runDeadline_{QDeadlineTimer::Forever};
};

} // namespace setup
