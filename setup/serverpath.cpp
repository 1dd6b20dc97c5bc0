/*
 * Fetches server files into a staging folder owned by one TServerRun and unpacks archives there,
 * charging every byte that arrives or is unpacked to one total for the run. Download and
 * VersionList both go through the private fetch. fetch names each file by a counter and hands it
 * to the TFetch callable, which by default is the static Downloader over TDownloadByURL. Unpack
 * caps an archive's limits by BytesLeft, adds the unpacked bytes to the same total and then
 * deletes the archive. A run whose staging folder could not be made refuses every fetch with the
 * text built in its constructor.
 */
#include "setup/serverpath.h"

#include "common/datafolders.h"
#include "common/reservednames.h"
#include "common/serverplan.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/filefault.h"
#include "platform/inifile.h"
#include "setup/download.h"
#include "setup/stagingfolder.h"
#include "setup/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace setup {

using common::UiText;

namespace {

const char* const kEnvSection = "DGNF_ENV";

// Drops one trailing full stop before wrapping the detail in parentheses, so "bad." becomes
// "(bad)" after the fixed sentence rather than "(bad.)".
QString listUnreadableText(const QString& detail) {
    QString text = detail;
    if (text.endsWith(u'.')) text.chop(1);
    return UiText("서버의 버전 목록을 읽을 수 없습니다.") + QStringLiteral(" (%1)").arg(text);
}

} // namespace

QString NotReceivedText(const QString& why) {
    return UiText("서버에서 파일을 받지 못했습니다.") + QStringLiteral(" (%1)").arg(why);
}

// renameat2 with RENAME_NOREPLACE makes the kernel refuse an existing target in the same step as
// the move. The target is passed through cleanPath first, so a trailing separator or "." parts do
// not change which name is tested.
bool MoveFolderNoReplace(const QString& from, const QString& to, QString* error) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(QDir::cleanPath(to));
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // errno is saved at once, because the QFileInfo and rename calls below may overwrite it. The
    // cause reported is always the one from renameat2.
    const int code = errno;
    // Only when the flag or the call is unsupported does the code fall back to checking that the
    // target is absent, even as a dangling link, and then doing a plain rename.
    if (code == EINVAL || code == ENOSYS || code == ENOTSUP) {
        // A file system without the flag: a rename that would take an empty folder's place is refused.
        if (!QFileInfo::exists(to) && !QFileInfo(to).isSymLink() &&
            std::rename(source.constData(), target.constData()) == 0)
            return true;
    }
    if (error) *error = platform::FileFaultText(code);
    return false;
}

// True as soon as any of the three sections has a key. A missing or empty file has no keys in any
// section, so it gives false.
bool IsVersionList(const QString& path) {
    const platform::IniFile ini(path);
    for (const char* section : {kEnvSection, "ORAVIX_KOR_SAMPLE_ALL", "ORAVIX_KOR_SAMPLE"})
        if (!ini.keys(QString::fromLatin1(section)).isEmpty()) return true;
    return false;
}

// Builds a fresh TDownloadByURL for each call and narrows its own defaults: the file size to
// maxBytes, and the time limit to what is left of the run's deadline.
bool TServerRun::Downloader(const QString& url, const QString& path, const QString& caption, QString* error,
                            Transport transport, const DownloadBounds& bounds, qint64 maxBytes) {
    TDownloadByURL download;
    download.URL = url;
    download.HttpsOnly = transport == Transport::kVerifiedHttps;
    download.LocalName = QFileInfo(path).fileName();
    // When maxBytes is larger, the downloader's own cap is kept. When the run's budget is spent,
    // maxBytes is 0, so MaxFileSize is 0 and the branch below refuses the download without a
    // request.
    download.MaxFileSize = std::min(download.MaxFileSize, maxBytes);
    bool ok = false;
    if (bounds.deadline.hasExpired()) {
        download.Reason = UiText("다운로드할 시간이 남지 않았습니다");
    } else if (download.MaxFileSize <= 0) {
        download.Reason = UiText("이번 다운로드에 받을 수 있는 크기를 다 썼습니다");
    } else {
        if (!bounds.deadline.isForever())
            download.TimeLimitMs = std::min(download.TimeLimitMs, bounds.deadline.remainingTime());
        // The lambda holds bounds by reference. It lives only inside the local download object,
        // which ends with this call.
        if (bounds.cancelled)
            download.OnDownloadProgress = [&bounds](TDownloadByURL&, qint64, qint64, bool& cancel,
                                                    const QString&) { cancel = bounds.cancelled(); };
        ok = download.Download(QFileInfo(path).path(), caption, 1, 1);
        // The received bytes are reported whatever the outcome, so a failed download also counts
        // against the run.
        if (bounds.received) bounds.received(download.Received);
    }
    if (error) *error = download.Reason;
    return ok;
}

// An empty fetch falls back to the static Downloader. When the staging folder is not valid,
// notReady_ names the parent folder of dataTemp and the system cause, and fetch returns that text.
TServerRun::TServerRun(const QString& dataTemp, DownloadBounds bounds, TFetch fetch, qint64 maxBytes)
    : staging_(std::make_unique<TStagingFolder>(dataTemp)), bounds_(std::move(bounds)),
      fetch_(fetch ? std::move(fetch) : TFetch(&TServerRun::Downloader)), maxBytes_(maxBytes) {
    if (staging_->isValid()) return;
    // The data folder is full, read-only or gone: the run says so and asks no server.
    const QString parent = QFileInfo(QDir::cleanPath(dataTemp)).path();
    const int code = errno;
    notReady_ = UiText("데이터 폴더에 다운로드 작업 폴더를 만들지 못했습니다: %1")
                    .arg(QDir::toNativeSeparators(parent)) +
                QStringLiteral("\r\n") + platform::FileFaultText(code);
}

TServerRun::~TServerRun() = default;

bool TServerRun::isValid() const {
    return staging_->isValid();
}

QString TServerRun::NotReadyText() const {
    return notReady_;
}

QString TServerRun::StagingPath() const {
    return staging_->path();
}

// used_ can pass maxBytes_. For example, a bound of 100 with 120 used gives 0 rather than -20, so
// no negative bound is handed on.
qint64 TServerRun::BytesLeft() const {
    return std::max<qint64>(0, maxBytes_ - used_);
}

std::optional<QString> TServerRun::Download(const QString& address, const QString& caption, bool needsHttps,
                                            QString& why, qint64 maxBytes) {
    // The reason is wrapped only for a valid run. A run that could not start passes its notReady_
    // text unchanged.
    const std::optional<QString> path = fetch(address, caption, needsHttps, why, maxBytes);
    if (!path && isValid()) why = NotReceivedText(why);
    return path;
}

std::optional<QString> TServerRun::fetch(const QString& address, const QString& caption, bool needsHttps,
                                         QString& why, qint64 maxBytes) {
    if (!isValid()) {
        why = notReady_;
        return std::nullopt;
    }
    // An https address always gets the verified transport, whether or not needsHttps asks for it.
    // needsHttps only refuses a non-https address before any request is made.
    const bool https = common::IsHttpsUrl(address);
    if (needsHttps && !https) {
        why = UiText("인증서를 확인하는 https 주소가 아닙니다: %1").arg(address);
        return std::nullopt;
    }
    // The name comes from a counter of the run; for example, the third fetch writes "3.download".
    // The counter rises on failed fetches too, so no name is reused within a run.
    const QString path = staging_->downloads() + QStringLiteral("%1.download").arg(++downloads_);
    // For example, a maxBytes of 1 MiB with 300 KiB left gives a bound of 300 KiB.
    const qint64 bound = std::min(maxBytes, BytesLeft());
    QString reason;
    qint64 arrived = 0;
    // This is a copy, so each fetch installs its own received hook. The hook set in bounds_ by the
    // run's creator is not passed to the downloader on this path.
    DownloadBounds bounds = bounds_;
    bounds.received = [&arrived](qint64 bytes) { arrived += bytes; };
    const bool ok = fetch_(address, path, caption, &reason,
                           https ? Transport::kVerifiedHttps : Transport::kHttpOrHttps, bounds, bound);
    // A downloader that does not tell (a test's) counts by what it wrote.
    used_ += std::max(arrived, QFileInfo(path).size());
    // A true result without a regular file at path still counts as a failure. Whatever is at path
    // is removed in both cases.
    if (!ok || !QFileInfo(path).isFile()) {
        QFile::remove(path);
        why = reason.isEmpty() ? UiText("파일을 받지 못했습니다") : reason;
        return std::nullopt;
    }
    return path;
}

ZipExtractResult TServerRun::Unpack(const QString& archive, const QStringList& members,
                                    const ZipExtractLimits& limits, const QString& folder) {
    ZipExtractLimits bounded = limits;
    bounded.maxBytes = std::min(limits.maxBytes, BytesLeft());
    // By default each unpack gets a new numbered subfolder of the staging folder, so two archives
    // never share a folder.
    const QString target =
        !folder.isEmpty() ? folder : staging_->path() + QStringLiteral("%1/").arg(++unpacked_);
    ZipExtractResult result = ExtractZipFlat(archive, target, members, bounded);
    // result.bytes is added even when the extraction failed, which keeps the run total in step
    // with what was written.
    used_ += result.bytes;
    // The archive has done its work, or was refused: it never stays.
    QFile::remove(archive);
    return result;
}

std::optional<QString> TServerRun::VersionList(const QString& root, const QString& caption, QString* why) {
    QString reason;
    const std::optional<QString> archive =
        fetch(root + QStringLiteral("PG/Oravix_Ver.zip"), caption, false, reason, kMaxServerListBytes);
    if (!archive) {
        // A run that could not start asked no server: its reason names the data folder.
        if (why)
            *why = !isValid() ? reason
                              : UiText("서버에서 버전 목록을 받지 못했습니다.") +
                                    QStringLiteral(" (%1)").arg(reason);
        return std::nullopt;
    }
    ZipExtractLimits limits;
    limits.maxBytes = kMaxServerListBytes;
    limits.executeBits = ZipExtractLimits::ExecuteBits::kDrop;
    const QString name = QString::fromLatin1(kVersionListName);
    const ZipExtractResult unpacked = Unpack(*archive, {name}, limits);
    // Only the named member was asked for, so the first file returned is the list. An empty result
    // means the archive did not hold it.
    const QString list = unpacked.files.isEmpty() ? QString() : unpacked.files.front();
    if (!unpacked.ok || list.isEmpty()) {
        if (why)
            *why = listUnreadableText(unpacked.ok ? UiText("압축 파일에 %1 파일이 없습니다").arg(name)
                                                  : unpacked.why);
        return QString();
    }
    // The extraction succeeded, but none of the expected sections has a key.
    if (!IsVersionList(list)) {
        if (why) *why = listUnreadableText(UiText("받은 파일이 비어 있거나 버전 목록이 아닙니다"));
        return QString();
    }
    return list;
}

} // namespace setup
