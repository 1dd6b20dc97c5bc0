#include "setup/download.h"

#include "common/updatenames.h"
#include "platform/savefile.h"
#include "setup/urlutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// Seconds allowed for a connection, and for a transfer that moves no byte at all.
constexpr long kConnectTimeout = 30;
constexpr long kStallTimeout = 60;

CurlHandle newHandle(const QByteArray& address) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlHandle handle(curl_easy_init());
    if (!handle) return handle;
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallTimeout);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    return handle;
}

QString curlError(CURLcode code, const char* detail) {
    return QString::fromUtf8(detail[0] ? detail : curl_easy_strerror(code));
}

QString statusError(long status) {
    return QStringLiteral("HTTP %1").arg(status);
}

struct Transfer {
    TDownloadByURL* owner;
    QSaveFile* file;
    bool writeFailed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 length = qint64(size * count);
    if (transfer->file->write(data, length) != length) {
        transfer->writeFailed = true;
        return 0;
    }
    return size_t(length);
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    TDownloadByURL& download = *transfer->owner;
    bool cancel = false;
    if (download.OnDownloadProgress) download.OnDownloadProgress(download, now, total, cancel, download.URL);
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return cancel || download.Aborted ? 1 : 0;
}

} // namespace

std::optional<QString> TDownloadByURL::ResolveURL(const QString& address) {
    QString current = address;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        CurlHandle handle = newHandle(current.toUtf8());
        if (!handle) {
            ErrorText = QStringLiteral("cannot start a request");
            return std::nullopt;
        }
        CURL* h = handle.get();
        char detail[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        const QByteArray referer = ExtractSiteRoot(current).toUtf8();
        curl_easy_setopt(h, CURLOPT_REFERER, referer.constData());
        const CURLcode code = curl_easy_perform(h);
        if (code != CURLE_OK) {
            ErrorText = curlError(code, detail);
            return std::nullopt;
        }
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400) {
            ErrorText = statusError(status);
            return std::nullopt;
        }
        curl_header* header = nullptr;
        QString location;
        if (curl_easy_header(h, "Location", 0, CURLH_HEADER, -1, &header) == CURLHE_OK)
            location = QString::fromUtf8(header->value).trimmed();
        if (location.isEmpty()) return current;
        current = setup::RedirectTarget(current, location);
    }
    ErrorText = QStringLiteral("more than %1 redirects").arg(kMaxRedirects);
    return std::nullopt;
}

bool TDownloadByURL::Download(const QString& folder, const QString& caption, int option1, int option2) {
    Option1 = option1;
    Option2 = option2;
    Caption = caption;
    ErrorText.clear();
    const auto resolved = ResolveURL(URL);
    if (!resolved) return false;
    URL = *resolved;
    const QString name = ExtractURLFileName(URL);
    FileName = QDir(folder).filePath(name);
    if (!common::IsPlainFileName(name)) {
        ErrorText = QStringLiteral("the address names no file: %1").arg(URL);
        return false;
    }
    Aborted = false;
    if (OnDownloadBegin) OnDownloadBegin(*this, URL);
    const bool ok = fetch(FileName);
    if (OnDownloadEnd) OnDownloadEnd(*this);
    return ok && !Aborted;
}

bool TDownloadByURL::fetch(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ErrorText = file.errorString();
        return false;
    }
    CurlHandle handle = newHandle(URL.toUtf8());
    if (!handle) {
        ErrorText = QStringLiteral("cannot start a request");
        return false;
    }
    CURL* h = handle.get();
    Transfer transfer{this, &file};
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(kMaxRedirects));
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L); // an error page is not written out at all
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (transfer.writeFailed) {
        ErrorText = file.errorString();
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        ErrorText = QStringLiteral("cancelled");
    } else if (code != CURLE_OK) {
        ErrorText = curlError(code, detail);
    } else if (status < 200 || status > 299) {
        ErrorText = statusError(status);
    } else {
        return platform::commitSaveFile(file, &ErrorText);
    }
    file.cancelWriting();
    return false;
}
