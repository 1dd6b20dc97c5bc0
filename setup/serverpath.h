#pragma once
// The one way a server's bytes reach the disk. A run (TServerRun) fetches every file into a staging
// folder of its own, locked for as long as it lasts (setup/stagingfolder.h), under a name the run
// chooses, never one from the address or a redirect; checks it there (links, execute bits, the kinds
// plain http may bring, the sizes an archive declares, one byte total for the run) and only then is
// it placed, by one move that never replaces a file or folder, into the place that the plan
// (common/serverplan.h) gave it. The downloader (setup/download.h) is used here and nowhere else:
// the update check, the sample downloads and the version lists are this module's callers.
//
// Transport: from an https address every request and every redirect is https with a verified
// certificate; what the plan says needs verified https comes only so.
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

namespace setup {

class TStagingFolder;
struct ZipExtractLimits;
struct ZipExtractResult;

// How a file may come: files for the program folder only over https with a verified certificate.
enum class Transport { kHttpOrHttps, kVerifiedHttps };

// What ends a download before its own time limit: the end of the run it belongs to, and a cancel.
// received, when set, is told the bytes that arrived for the download, whatever its end.
struct DownloadBounds {
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    std::function<bool()> cancelled;
    std::function<void(qint64 bytes)> received;
};

// The reason given for a file that did not arrive: the fixed sentence, then the download's own words.
QString NotReceivedText(const QString& why);

// One download of url into the file path (its folder exists); error gets why it failed, for the
// user. The downloader unless a test puts in another.
using TFetch =
    std::function<bool(const QString& url, const QString& path, const QString& caption, QString* error,
                       Transport transport, const DownloadBounds& bounds, qint64 maxBytes)>;

// The version list of a server: its archive, and the one member in it.
inline constexpr char kVersionListName[] = "Oravix_Ver.ini";
inline constexpr qint64 kMaxServerListBytes = qint64(1) << 20; // a real list holds a few KB

// Every byte of a run together, downloaded and unpacked: far above a release, far below a full disk.
inline constexpr qint64 kMaxRunBytes = qint64(1) << 30;

class TServerRun {
public:
    // The staging folder is made beside dataTemp (the data folder's Temp folder); maxBytes is the
    // run's total.
    TServerRun(const QString& dataTemp, DownloadBounds bounds = {}, TFetch fetch = {},
               qint64 maxBytes = kMaxRunBytes);
    ~TServerRun();
    TServerRun(const TServerRun&) = delete;
    TServerRun& operator=(const TServerRun&) = delete;

    // The staging folder is there and held; else NotReadyText says why, naming the folder and cause.
    bool isValid() const;
    QString NotReadyText() const;
    QString StagingPath() const;

    // Downloads address into the staging folder under a name of the run's own; nullopt with why (for
    // the user). An https address is fetched as verified https through every redirect; with
    // needsHttps any other address is refused unasked. At most maxBytes, and what the run has left.
    std::optional<QString> Download(const QString& address, const QString& caption, bool needsHttps,
                                    QString& why, qint64 maxBytes = kMaxRunBytes);

    // Unpacks an archive of this run into a new folder of the staging folder (or into folder, a
    // locked folder of the caller's beside the place it goes), checked against limits and what the
    // run has left on the sizes it declares before any byte is written. The archive is removed.
    ZipExtractResult Unpack(const QString& archive, const QStringList& members,
                            const ZipExtractLimits& limits, const QString& folder = {});

    // The server's version list below root, fetched and unpacked in the staging folder: its path,
    // nullopt when it did not arrive, an empty path when it arrived but cannot be read (not an
    // archive, no list in it, larger than kMaxServerListBytes by what it declares, or no list at all:
    // empty or not one). why gets which of these, for the user.
    std::optional<QString> VersionList(const QString& root, const QString& caption, QString* why);

    // Bytes the run may still download and unpack: every byte that arrived counts, in downloads that
    // failed too, so failing downloads end a run at its bound as well.
    qint64 BytesLeft() const;

    // The downloader as runs use it; tests wrap it.
    static bool Downloader(const QString& url, const QString& path, const QString& caption, QString* error,
                           Transport transport, const DownloadBounds& bounds, qint64 maxBytes);

private:
    // Download with the downloader's own reason in why.
    std::optional<QString> fetch(const QString& address, const QString& caption, bool needsHttps,
                                 QString& why, qint64 maxBytes);

    std::unique_ptr<TStagingFolder> staging_;
    DownloadBounds bounds_;
    TFetch fetch_;
    QString notReady_;
    qint64 maxBytes_;
    qint64 used_ = 0;
    int downloads_ = 0;
    int unpacked_ = 0;
};

// Whether a version list's text is one: it names at least one of its sections with a key.
bool IsVersionList(const QString& path);

// Moves a folder to a name that must not exist yet; false with the cause when it does or the move fails.
bool MoveFolderNoReplace(const QString& from, const QString& to, QString* error = nullptr);

} // namespace setup
