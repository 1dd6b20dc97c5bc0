#pragma once
// One download of one web address into a folder: the redirects are resolved first with HEAD requests,
// then the final address is fetched with GET. Only http and https are spoken, TLS peers are verified,
// a status other than 2xx is a failure, and the file appears under its name only when it is complete
// (it is written under a temporary name and renamed; a failed or cancelled download leaves nothing).
// Pending window events run at every progress report, as the windows of the program stay alive while
// a download blocks.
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

    bool Aborted = false; // when set during a download, the download stops
    int Option1 = 0;
    int Option2 = 0;
    QString FileName; // after Download: the path the file was (or would have been) written to
    QString Caption;
    QString ErrorText; // why the last Download failed; empty after a success
    QString URL;       // the address to fetch; Download replaces it by the resolved address

    BeginEvent OnDownloadBegin;
    EndEvent OnDownloadEnd;
    ProgressEvent OnDownloadProgress;

    // folder: the target folder (with or without a trailing '/'). True when the file was fetched whole
    // with a 2xx status and was not cancelled.
    bool Download(const QString& folder, const QString& caption, int option1, int option2);

    // The address the server's redirects lead to (HEAD requests, Referer set to the site root); nullopt
    // with ErrorText set when a request fails, the server answers an error status, or the chain is
    // longer than kMaxRedirects.
    std::optional<QString> ResolveURL(const QString& address);

private:
    bool fetch(const QString& path);
};
