#include "setup/download.h"

#include "common/serverplan.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/filefault.h"
#include "platform/savefile.h"
#include "print/eventpump.h"
#include "setup/urlutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QSaveFile>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <type_traits>

namespace {

// libcurl and the dozen libraries it brings (TLS, LDAP, SSH, ...) are loaded when the first download
// starts, not at every start of the programs. The library's C functions are taken from it by name.
struct CurlLibrary {
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) Init = nullptr;
    decltype(&curl_easy_cleanup) Cleanup = nullptr;
    decltype(&curl_easy_setopt) SetOption = nullptr;
    decltype(&curl_easy_perform) Perform = nullptr;
    decltype(&curl_easy_getinfo) GetInfo = nullptr;
    decltype(&curl_easy_strerror) ErrorText = nullptr;
    decltype(&curl_easy_header) Header = nullptr;
    QString LoadError; // why the library is not there; empty when it is
};

const CurlLibrary& Curl() {
    static const CurlLibrary curl = [] {
        CurlLibrary c;
        // Debian's two builds of the same library and interface.
        QLibrary library(QStringLiteral("curl"), 4); // never unloaded
        if (!library.load()) library.setFileNameAndVersion(QStringLiteral("curl-gnutls"), 4);
        if (!library.isLoaded() && !library.load()) {
            c.LoadError = QStringLiteral("libcurl cannot be loaded: ") + library.errorString();
            return c;
        }
        const auto take = [&library, &c](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            if (!function && c.LoadError.isEmpty())
                c.LoadError = QStringLiteral("libcurl has no %1").arg(QLatin1String(name));
        };
        take(c.GlobalInit, "curl_global_init");
        take(c.Init, "curl_easy_init");
        take(c.Cleanup, "curl_easy_cleanup");
        take(c.SetOption, "curl_easy_setopt");
        take(c.Perform, "curl_easy_perform");
        take(c.GetInfo, "curl_easy_getinfo");
        take(c.ErrorText, "curl_easy_strerror");
        take(c.Header, "curl_easy_header");
        if (c.LoadError.isEmpty()) c.GlobalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { Curl().Cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// Seconds allowed for a connection, and for a transfer that moves no byte at all.
constexpr long kConnectTimeout = 30;
constexpr long kStallTimeout = 60;

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);

// The authorities a test run's loopback TLS server is signed by, instead of the system's.
QByteArray testAuthorities() {
    return qgetenv("ORAVIX_TEST_CA_FILE");
}

struct Transfer {
    TDownloadByURL* owner;
    QSaveFile* file; // nullptr for a request without a body
    CURL* handle = nullptr;
    bool writeFailed = false;
    int writeErrno = 0;
    bool tooLarge = false; // a server without a length, or with a false one, sent more than the bound
    bool bodyChecked = false;
    bool discard = false; // the body of an answer that leads on, or of an error: not the file
};

// The Location of an answer that leads on: one that is no error (below 400) and carries a
// Location header. The one rule for HEAD and GET answers alike; libcurl follows nothing itself.
QString locationOf(CURL* h) {
    long status = 0;
    Curl().GetInfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return {};
    curl_header* header = nullptr;
    if (Curl().Header(h, "Location", 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
    return QString::fromUtf8(header->value).trimmed();
}

// A request for address with the download's options, or nothing with error set. The request ends at
// the deadline; transfer gets its progress, so a cancel stops it.
CurlHandle newHandle(const QByteArray& address, const TDownloadByURL::RequestOptions& options,
                     const QDeadlineTimer& deadline, Transfer* transfer, QString& error) {
    const CurlLibrary& curl = Curl();
    if (!curl.LoadError.isEmpty()) {
        error = curl.LoadError;
        return nullptr;
    }
    CurlHandle handle(curl.Init());
    if (!handle) {
        error = QStringLiteral("cannot start a request");
        return handle;
    }
    CURL* h = handle.get();
    curl.SetOption(h, CURLOPT_URL, address.constData());
    curl.SetOption(h, CURLOPT_PROTOCOLS_STR, options.protocols);
    curl.SetOption(h, CURLOPT_REDIR_PROTOCOLS_STR, options.redirectProtocols);
    curl.SetOption(h, CURLOPT_SSL_VERIFYPEER, options.verifyPeer);
    curl.SetOption(h, CURLOPT_SSL_VERIFYHOST, options.verifyHost);
    curl.SetOption(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxFileSize));
    curl.SetOption(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl.SetOption(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.SetOption(h, CURLOPT_LOW_SPEED_TIME, kStallTimeout);
    curl.SetOption(h, CURLOPT_NOSIGNAL, 1L);
    if (!deadline.isForever())
        curl.SetOption(h, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, deadline.remainingTime())));
    const QByteArray authorities = testAuthorities(); // libcurl keeps its own copy
    if (!authorities.isEmpty()) curl.SetOption(h, CURLOPT_CAINFO, authorities.constData());
    curl.SetOption(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl.SetOption(h, CURLOPT_XFERINFODATA, transfer);
    curl.SetOption(h, CURLOPT_NOPROGRESS, 0L);
    return handle;
}

QString curlError(CURLcode code, const char* detail) {
    return QString::fromUtf8(detail[0] ? detail : Curl().ErrorText(code));
}

QString statusError(long status) {
    return QStringLiteral("HTTP %1").arg(status);
}

QString tooLargeError(qint64 bound) {
    return QStringLiteral("the file is larger than %1 bytes").arg(bound);
}

QString notHttpsError(const QString& address) {
    return QStringLiteral("not an https address: %1").arg(address);
}

using common::UiText;

QString notHttpsReason(const QString& address) {
    return UiText("인증서를 확인하는 https 주소가 아닙니다: %1").arg(address);
}

// Why a request could not even be made: the library is missing, or it could not start one.
QString noRequestReason() {
    return Curl().LoadError.isEmpty() ? UiText("다운로드를 시작하지 못했습니다")
                                      : UiText("다운로드에 쓰는 라이브러리(libcurl)를 불러올 수 없습니다");
}

// Why the file fetched could not be written, from the system's errno.
QString notWrittenReason(int error) {
    return UiText("받은 파일을 쓰지 못했습니다. %1").arg(platform::FileFaultText(error));
}

QString statusReason(long status) {
    if (status == 404 || status == 410) return UiText("서버에 그 파일이 없습니다: HTTP %1").arg(status);
    if (status == 401 || status == 403) return UiText("서버가 파일을 내주지 않습니다: HTTP %1").arg(status);
    if (status >= 500) return UiText("서버에 오류가 났습니다: HTTP %1").arg(status);
    return UiText("서버가 파일 대신 HTTP %1 상태로 답했습니다").arg(status);
}

QString tooLargeReason(qint64 bound) {
    return UiText("파일이 %1바이트보다 큽니다").arg(bound);
}

// Why a request ended with code, for the user; h gives how much of the file had come.
QString requestReason(CURLcode code, CURL* h, const QString& detail) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return UiText("서버 주소를 찾을 수 없습니다");
    case CURLE_COULDNT_CONNECT:
        return UiText("서버에 연결할 수 없습니다: 응답이 없습니다");
    case CURLE_OPERATION_TIMEDOUT:
        return UiText("서버가 제때 응답하지 않았습니다");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return UiText("서버가 응답 없이 연결을 끊었습니다");
    case CURLE_HTTP_RETURNED_ERROR: {
        long status = 0;
        Curl().GetInfo(h, CURLINFO_RESPONSE_CODE, &status);
        return statusReason(status);
    }
    case CURLE_PARTIAL_FILE: {
        curl_off_t got = 0, announced = -1;
        Curl().GetInfo(h, CURLINFO_SIZE_DOWNLOAD_T, &got);
        Curl().GetInfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced < 0) return UiText("%1바이트를 받은 뒤 연결이 끊겼습니다").arg(qint64(got));
        return UiText("%1바이트 중 %2바이트만 받고 연결이 끊겼습니다")
            .arg(qint64(announced))
            .arg(qint64(got));
    }
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return UiText("서버의 인증서를 확인할 수 없습니다");
    case CURLE_TOO_MANY_REDIRECTS:
        return UiText("주소가 %1번 넘게 다른 주소로 넘겨졌습니다").arg(TDownloadByURL::kMaxRedirects);
    case CURLE_UNSUPPORTED_PROTOCOL: {
        // A redirect an https download may not follow is named as such, not as a strange scheme.
        const char* next = nullptr;
        if (h) Curl().GetInfo(h, CURLINFO_REDIRECT_URL, &next);
        const QString target = next ? QString::fromUtf8(next) : QString();
        if (target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return notHttpsReason(target);
        return UiText("http나 https 주소가 아닙니다");
    }
    case CURLE_URL_MALFORMAT:
        return UiText("주소가 올바르지 않습니다");
    default:
        // The library's own words are English: the user gets its error number.
        Q_UNUSED(detail);
        return UiText("다운로드 중 오류가 났습니다 (libcurl 오류 %1)").arg(int(code));
    }
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 length = qint64(size * count);
    transfer->owner->Received += length;
    if (!transfer->bodyChecked) {
        transfer->bodyChecked = true;
        long status = 0;
        Curl().GetInfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
        transfer->discard = status < 200 || status > 299 || !locationOf(transfer->handle).isEmpty();
    }
    if (transfer->discard) {
        if (transfer->owner->Received > transfer->owner->MaxFileSize) {
            transfer->tooLarge = true;
            return 0;
        }
        return size_t(length);
    }
    if (transfer->file->pos() + length > transfer->owner->MaxFileSize) {
        transfer->tooLarge = true;
        return 0;
    }
    if (transfer->file->write(data, length) != length) {
        transfer->writeFailed = true;
        transfer->writeErrno = errno;
        return 0;
    }
    return size_t(length);
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    TDownloadByURL& download = *transfer->owner;
    bool cancel = false;
    // Every request reports, the HEAD requests of the redirects too (no body: 0 of 0), so a cancel
    // stops a server that trickles its answer at any step.
    const bool body = transfer->file != nullptr;
    if (download.OnDownloadProgress)
        download.OnDownloadProgress(download, body ? now : 0, body ? total : 0, cancel, download.URL);
    // The windows repaint and the stop button of the run's progress window acts; nothing else the
    // user does reaches the program while the download runs.
    if (print::EventPump::processPendingEvents()) cancel = true;
    return cancel || download.Aborted ? 1 : 0;
}

} // namespace

TDownloadByURL::RequestOptions TDownloadByURL::Options() const {
    const char* const protocols = HttpsOnly ? "https" : "http,https";
    return {protocols, protocols, 1L, 2L, MaxFileSize};
}

bool TDownloadByURL::stoppedByLimit(int curlCode) {
    if (curlCode == CURLE_ABORTED_BY_CALLBACK) {
        Cancelled = true;
        ErrorText = QStringLiteral("cancelled");
        Reason = UiText("다운로드를 중지했습니다");
        return true;
    }
    // libcurl's own clock may end the request a moment before ours does.
    if (curlCode == CURLE_OPERATION_TIMEDOUT && !deadline_.isForever() && deadline_.remainingTime() < 1000) {
        TimedOut = true;
        ErrorText = QStringLiteral("the download did not end within %1 s").arg(TimeLimitMs / 1000.0);
        Reason = UiText("다운로드가 %1초 안에 끝나지 않았습니다").arg(TimeLimitMs / 1000.0);
        return true;
    }
    return false;
}

std::optional<QString> TDownloadByURL::ResolveURL(const QString& address) {
    deadline_.setRemainingTime(TimeLimitMs);
    Received = 0;
    int hops = 0;
    const std::optional<QString> resolved = resolve(address, hops);
    deadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    return resolved;
}

std::optional<QString> TDownloadByURL::follow(const QString& current, const QString& location, int& hops) {
    QString scheme;
    const std::optional<QString> next = setup::RedirectTarget(current, location, &scheme);
    if (!next) {
        ErrorText = QStringLiteral("a redirect to a %1 address: %2").arg(scheme, location);
        Reason = UiText("서버가 %1 주소로 넘겼습니다. http와 https 주소만 받습니다").arg(scheme);
        return std::nullopt;
    }
    if (++hops > kMaxRedirects) {
        ErrorText = QStringLiteral("more than %1 redirects").arg(kMaxRedirects);
        Reason = requestReason(CURLE_TOO_MANY_REDIRECTS, nullptr, ErrorText);
        return std::nullopt;
    }
    return next;
}

bool TDownloadByURL::refusedTransport(const QString& address) {
    if (!HttpsOnly || common::IsHttpsUrl(address)) return false;
    ErrorText = notHttpsError(address);
    Reason = notHttpsReason(address);
    return true;
}

std::optional<QString> TDownloadByURL::resolve(const QString& address, int& hops) {
    QString current = address;
    for (;;) {
        if (refusedTransport(current)) return std::nullopt;
        Transfer transfer{this, nullptr};
        CurlHandle handle = newHandle(current.toUtf8(), Options(), deadline_, &transfer, ErrorText);
        if (!handle) {
            Reason = noRequestReason();
            return std::nullopt;
        }
        CURL* h = handle.get();
        transfer.handle = h;
        const CurlLibrary& curl = Curl();
        char detail[CURL_ERROR_SIZE] = {};
        curl.SetOption(h, CURLOPT_ERRORBUFFER, detail);
        curl.SetOption(h, CURLOPT_NOBODY, 1L);
        const QByteArray referer = ExtractSiteRoot(current).toUtf8();
        curl.SetOption(h, CURLOPT_REFERER, referer.constData());
        const CURLcode code = curl.Perform(h);
        if (code == CURLE_FILESIZE_EXCEEDED) {
            TooLarge = true;
            ErrorText = tooLargeError(MaxFileSize);
            Reason = tooLargeReason(MaxFileSize);
            return std::nullopt;
        }
        if (code != CURLE_OK) {
            if (!stoppedByLimit(code)) {
                ErrorText = curlError(code, detail);
                Reason = requestReason(code, h, ErrorText);
            }
            return std::nullopt;
        }
        long status = 0;
        curl.GetInfo(h, CURLINFO_RESPONSE_CODE, &status);
        // A server that does not answer HEAD: the GET of the file finds out where it is.
        if (status == 405 || status == 501) return current;
        if (status >= 400) {
            ErrorText = statusError(status);
            Reason = statusReason(status);
            return std::nullopt;
        }
        const QString location = locationOf(h);
        if (location.isEmpty()) return current;
        const std::optional<QString> next = follow(current, location, hops);
        if (!next) return std::nullopt;
        current = *next;
    }
}

bool TDownloadByURL::Download(const QString& folder, const QString& caption, int option1, int option2) {
    Option1 = option1;
    Option2 = option2;
    Caption = caption;
    ErrorText.clear();
    Reason.clear();
    TooLarge = TimedOut = Cancelled = false;
    Aborted = false;
    Received = 0;
    deadline_.setRemainingTime(TimeLimitMs);
    const bool ok = resolveAndFetch(folder);
    deadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    // Whatever failed without a reason of its own gets the downloader's (ErrorText is for the log).
    if (!ok && Reason.isEmpty()) Reason = UiText("파일을 받지 못했습니다");
    return ok;
}

bool TDownloadByURL::resolveAndFetch(const QString& folder) {
    // Redirects are followed here alone, by HEAD requests and by a GET that is sent on, within one
    // bound for the whole chain.
    int hops = 0;
    QString address = URL;
    for (;;) {
        const auto resolved = resolve(address, hops);
        if (!resolved) return false;
        URL = *resolved;
        // A name the caller chose stands; else the last part of the final address names the file.
        const QString name = LocalName.isEmpty() ? ExtractURLFileName(URL) : LocalName;
        FileName = QDir(folder).filePath(name);
        if (!common::IsPlainFileName(name)) {
            ErrorText = QStringLiteral("the address names no file: %1").arg(URL);
            Reason = UiText("주소에 파일 이름이 없습니다: %1").arg(URL);
            return false;
        }
        if (OnDownloadBegin) OnDownloadBegin(*this, URL);
        QString location;
        const bool ok = fetch(FileName, location);
        if (OnDownloadEnd) OnDownloadEnd(*this);
        if (location.isEmpty()) return ok && !Aborted;
        const std::optional<QString> next = follow(URL, location, hops);
        if (!next) return false;
        address = *next;
    }
}

bool TDownloadByURL::fetch(const QString& path, QString& location) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ErrorText = file.errorString();
        Reason = notWrittenReason(errno);
        return false;
    }
    Transfer transfer{this, &file};
    CurlHandle handle = newHandle(URL.toUtf8(), Options(), deadline_, &transfer, ErrorText);
    if (!handle) {
        Reason = noRequestReason();
        return false;
    }
    CURL* h = handle.get();
    transfer.handle = h;
    const CurlLibrary& curl = Curl();
    char detail[CURL_ERROR_SIZE] = {};
    curl.SetOption(h, CURLOPT_ERRORBUFFER, detail);
    // A redirect of the GET comes back to resolveAndFetch: libcurl follows none.
    curl.SetOption(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl.SetOption(h, CURLOPT_FAILONERROR, 1L); // an error page is not written out at all
    curl.SetOption(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl.SetOption(h, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl.Perform(h);
    long status = 0;
    curl.GetInfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) location = locationOf(h);
    if (!location.isEmpty()) {
        file.cancelWriting();
        return false;
    }
    if (transfer.writeFailed) {
        ErrorText = file.errorString();
        Reason = notWrittenReason(transfer.writeErrno);
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        TooLarge = true;
        ErrorText = tooLargeError(MaxFileSize);
        Reason = tooLargeReason(MaxFileSize);
    } else if (stoppedByLimit(code)) {
    } else if (code != CURLE_OK) {
        ErrorText = curlError(code, detail);
        Reason = requestReason(code, h, ErrorText);
    } else if (status < 200 || status > 299) {
        ErrorText = statusError(status);
        Reason = statusReason(status);
    } else {
        if (platform::commitSaveFile(file, &ErrorText)) return true;
        Reason = UiText("받은 파일을 쓰지 못했습니다. %1").arg(ErrorText);
        return false;
    }
    file.cancelWriting();
    return false;
}
