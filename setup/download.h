#pragma once
// One download of one web address into a folder: the redirects are resolved first with HEAD requests,
// then the final address is fetched with GET. Only http and https are spoken, TLS peers are verified,
// a status other than 2xx is a failure, and the file appears under its name only when it is complete
// (it is written under a temporary name and renamed; a failed or cancelled download leaves nothing).
// A file larger than MaxFileSize is cut off: refused at once when the server announces its length,
// else when the written bytes pass the bound. A download that has not ended within TimeLimitMs (its
// redirects included) is cut off as well, so a server that trickles bytes holds no caller for ever.
// Every request verifies TLS peers against the system's authorities, or against the file that
// ORAVIX_TEST_CA_FILE names (test runs with a loopback TLS server of their own).
// Redirects are followed by this class alone (HEAD requests, and a GET answered with a redirect), to
// http and https addresses only, within kMaxRedirects for the whole chain; a server that does not
// answer HEAD (405, 501) is asked with GET. Pending window events run at every progress report of
// every request, as the windows of the program stay alive while a download blocks, through the event
// pump (print/eventpump.h): only the stop button of the run's progress window acts meanwhile, and
// it, a cancel of the progress event or Aborted stops the request under way, a HEAD request too. Only the
// server-file module (setup/serverpath.h) uses it: every other caller goes through that module.
#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class TDownloadByURL {
public:
    using BeginEvent = std::function<void(TDownloadByURL& sender, const QString& url)>;
    using EndEvent = std::function<void(TDownloadByURL& sender)>;
    // progress and maximum in bytes (maximum 0 while unknown); setting cancel stops the download.
    using ProgressEvent = std::function<void(TDownloadByURL& sender, qint64 progress, qint64 maximum,
                                             bool& cancel, const QString& status)>;

    // A redirect chain longer than this is a failure.
    static constexpr int kMaxRedirects = 10;
    // The bound of every download: far above the largest file a server offers (the designer's
    // program, under 100 MB even unstripped; sample archives of a few MB), far below what fills a disk.
    static constexpr qint64 kMaxFileSize = qint64(512) << 20;
    // The time bound of every download: the largest file at a slow line's speed.
    static constexpr qint64 kTimeLimitMs = qint64(30) * 60 * 1000;

    // The settings every request of a download puts on its libcurl handle.
    struct RequestOptions {
        const char* protocols;         // CURLOPT_PROTOCOLS_STR
        const char* redirectProtocols; // CURLOPT_REDIR_PROTOCOLS_STR
        long verifyPeer;               // CURLOPT_SSL_VERIFYPEER
        long verifyHost;               // CURLOPT_SSL_VERIFYHOST
        qint64 maxFileSize;            // CURLOPT_MAXFILESIZE_LARGE
    };

    bool Aborted = false; // when set during a download, the download stops
    int Option1 = 0;
    int Option2 = 0;
    QString FileName; // after Download: the path the file was (or would have been) written to
    QString Caption;
    QString ErrorText; // why the last Download failed; empty after a success
    // The same for the user, in Korean: the HTTP status, where a transfer broke off, a server that
    // does not answer, a time limit or a cancel, and the like.
    QString Reason;
    bool TooLarge = false;  // the last Download was cut off at MaxFileSize
    bool TimedOut = false;  // the last Download was cut off at TimeLimitMs
    bool Cancelled = false; // the last Download was stopped by Aborted or the progress event
    // Bytes of the bodies that arrived in the last Download, in every request of it (the file, a file
    // cut off or refused, the bodies of redirects), whether or not it succeeded.
    qint64 Received = 0;
    QString URL; // the address to fetch; Download replaces it by the resolved address
    // The name the file is written under in the folder; empty: the last part of the final address.
    QString LocalName;
    qint64 MaxFileSize = kMaxFileSize;
    qint64 TimeLimitMs = kTimeLimitMs;
    // Only https with a verified certificate, for the first address and every address a redirect leads
    // to; any other address fails before it is asked for.
    bool HttpsOnly = false;

    BeginEvent OnDownloadBegin;
    EndEvent OnDownloadEnd;
    ProgressEvent OnDownloadProgress;

    // folder: the target folder (with or without a trailing '/'). True when the file was fetched whole
    // with a 2xx status and was not cancelled.
    bool Download(const QString& folder, const QString& caption, int option1, int option2);

    // The address the server's redirects lead to (HEAD requests, Referer set to the site root; a server
    // that does not answer HEAD ends the chain where it is); nullopt with ErrorText and Reason set when a
    // request fails, the server answers an error status, a redirect leads to another scheme than http
    // and https, the chain is longer than kMaxRedirects, or it takes longer than TimeLimitMs.
    std::optional<QString> ResolveURL(const QString& address);

    RequestOptions Options() const;

private:
    // HEAD requests from address while their answers lead on; hops counts the redirects followed.
    std::optional<QString> resolve(const QString& address, int& hops);
    // Where a Location leads from current, counted in hops; nullopt with the reason for another
    // scheme than http and https, or a chain beyond kMaxRedirects.
    std::optional<QString> follow(const QString& current, const QString& location, int& hops);
    // An address HttpsOnly refuses, with the reason set.
    bool refusedTransport(const QString& address);
    bool resolveAndFetch(const QString& folder);
    // The GET of URL into path; location gets where an answer that leads on sends the download.
    bool fetch(const QString& path, QString& location);
    // Whether a failed request was cut off by the time limit or a cancel; ErrorText then says which.
    bool stoppedByLimit(int curlCode);
    QDeadlineTimer deadline_{QDeadlineTimer::Forever}; // the time limit of the download under way
};
