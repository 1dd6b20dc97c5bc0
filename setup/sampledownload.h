#pragma once
// Sample designs from the update server. The version list's sections "ORAVIX_KOR_SAMPLE_ALL" (the
// codes the server offers) and "ORAVIX_KOR_SAMPLE" (one entry per code) say what to fetch; each
// code's archive is downloaded by a server run (setup/serverpath.h) into its own staging folder and
// put whole into a folder of its own inside the sample-design folder, and the local "Oravix_Ver.ini"
// records the entry. Nothing a server names lands in the Temp folder.
//
// Two routines use one core: the main window's download for the sheet in use, and the options
// form's download of the whole set or of the codes typed in. Codes are checked before they become
// ini keys or folder names, and a sample folder never lies outside the data folder.
#include "common/updatequeue.h"
#include "platform/inifile.h"
#include "setup/serverpath.h"
#include "setup/updateprogress.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// One entry of section "ORAVIX_KOR_SAMPLE": the keys code + "_NAME", "_DATE", "_SRCP", "_TGTP" and
// "_INFO", each read with the default " " and trimmed.
struct SPPG_INFO {
    QString NAME;
    QString DATE;
    QString SRCP;
    QString TGTP;
    QString INFO;
    bool operator==(const SPPG_INFO&) const = default;
};

namespace setup {

// A sheet code as ini keys and folder names may hold it: letters and digits of ASCII only.
bool IsSampleCode(const QString& code);

// A comma list of codes as the user typed it: each item trimmed, empty items left out, the first of
// repeated codes kept; items that are not codes go to refused.
struct TSampleCodeList {
    QStringList codes;
    QStringList refused;
};
TSampleCodeList SplitSampleCodes(const QString& text);

SPPG_INFO ReadSampleEntry(const platform::IniFile& ini, const QString& code);
bool WriteSampleEntry(platform::IniFile& ini, const QString& code, const SPPG_INFO& entry);

// The folders a sample download works in.
struct TSampleFolders {
    QString DataDir;     // the data folder; holds "Oravix_Ver.ini"
    QString TempDir;     // the data folder's Temp: the run's staging folder is made beside it
    QString TemplateDir; // the sample-design folder: one folder per code
    QString ImageDir;    // the program's other folders, which no sample folder may be or hold
    QString HelpDir;
    QString InstallDir;
};

// The folder a sample entry unpacks into: DataDir + TGTP + the NAME up to its first "." (the whole
// NAME without one), with a trailing '/' (common::PlanSampleFolder). nullopt when TGTP is absolute, names a
// drive or holds a ".." part, the name leaves no plain folder name, the folder is not inside the
// sample-design folder (that folder itself, an empty TGTP, the data folder), or it is or holds one of
// the program's own folders and files (Temp, "Temp-*", Image, Help, the programs, ...).
std::optional<QString> SampleFolderOf(const TSampleFolders& folders, const SPPG_INFO& entry);
// The same folders as the plan (common/serverplan.h) names them.
common::TUpdateFolders PlanFoldersOf(const TSampleFolders& folders);

class SampleDownload {
public:
    explicit SampleDownload(TSampleFolders folders);
    ~SampleDownload();
    SampleDownload(const SampleDownload&) = delete;
    SampleDownload& operator=(const SampleDownload&) = delete;

    // Makes the progress window of a run; TfrmUpdate unless a test puts in another.
    std::function<std::unique_ptr<UpdateProgress>()> CreateProgress;

    // The local list names the code and its folder exists in the sample-design folder.
    bool IsInstalled(const QString& code) const;

    // The main window's download of the samples of one code or a comma list of codes. True when
    // every code was fetched and unpacked; the failures are shown in one message with their reasons
    // (the version list not fetched or not readable, too). A code whose sample does not arrive whole
    // or is refused (its folder or archive would write outside its place, or the archive is damaged,
    // empty, or holds links, programs or libraries) stays as it was installed, and the next code
    // follows. The progress window, owned by owner, stops the run at "중 지", the list download too.
    bool DownloadSampleDesigns(QWidget* owner, const QString& codes);

    // The options form's download: the whole set (the codes whose date changed, skipped while the
    // set's date is unchanged) or the codes typed in. A code that did not come (as above) is named in
    // the one message of the failures and the next one follows, and the set's date is kept back so it
    // is offered again; the completion message ends a run in which every code came.
    void DownloadFromOptions(QWidget* owner, bool allSamples, const QString& codes);

    // One address into the staging folder of the run under way (a run of its own when none is):
    // nothing a server names reaches the Temp folder. why gets the reason, for the user, when the file
    // did not arrive whole; fileName the path in the staging folder, which goes with the run.
    bool DownloadFile(const QString& address, const QString& caption, QString* fileName = nullptr,
                      QString* why = nullptr);

    // The downloader of the runs (setup/serverpath.h); empty: the real one.
    TFetch Fetch;

private:
    // Downloads the server's version list into the run's staging folder and gives its path; empty,
    // with why, when it could not be fetched or read.
    QString fetchVersionList(const QString& root, const QString& caption, QString& why);
    // Downloads the code's archive and puts its members in the code's folder, all or none, replacing
    // an older one. false with why when the download failed or was cut short, the entry's folder or
    // its archive would write outside its place, or the archive is damaged or holds no file.
    bool fetchSample(const QString& root, const QString& code, const SPPG_INFO& remote,
                     const QString& caption, platform::IniFile& local, QString& why);
    // Adds the entry's name to the local list of codes unless it is there.
    void listLocally(platform::IniFile& local, const SPPG_INFO& remote) const;
    void downloadWholeSet(QWidget* owner, const QString& root, platform::IniFile& server,
                          platform::IniFile& local);
    // The codes in order, each fetched and recorded; the progress counts them. true when all came;
    // each failure is added to failures.
    bool downloadCodes(const QString& root, const QStringList& codes, platform::IniFile& server,
                       platform::IniFile& local, QStringList& failures);
    // Starts a run: its progress window shown, owned by owner, and its staging folder.
    void beginRun(QWidget* owner, const QString& title);
    void endRun();
    bool cancelled() const;
    // The failures of a run in one message, their number bounded.
    static void showFailures(QWidget* owner, const QStringList& failures);

    TSampleFolders folders_;
    QWidget* owner_ = nullptr;
    std::unique_ptr<UpdateProgress> progress_;
    std::unique_ptr<TServerRun> run_;
};

// The routine behind the options form's "Sample Download" button.
void DownloadSamplesFromOptions(QWidget* owner, const TSampleFolders& folders, bool allSamples,
                                const QString& codes);

} // namespace setup
