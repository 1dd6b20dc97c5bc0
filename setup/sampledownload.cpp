#include "setup/sampledownload.h"

#include "common/msgtext.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "setup/updatecheck.h"
#include "setup/ziparchive.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

using common::UiText;

namespace {

const QString kEnv = QStringLiteral("DGNF_ENV");
const QString kAllSection = QStringLiteral("ORAVIX_KOR_SAMPLE_ALL");
const QString kSampleSection = QStringLiteral("ORAVIX_KOR_SAMPLE");
const QString kCount = QStringLiteral("CNT");
const QString kAllDate = QStringLiteral("SP_KOR_ALL_DATE");

const char* const kNoEnvironmentText = "업데이트를 위한 환경파일을 로드할 수 없습니다.";
const char* const kDoneText = "다운로드 작업이 완료되었습니다.";
const char* const kVersionCaption = "서버에서 파일의 버전을 확인하고 있습니다.";
const char* const kProgramVersionCaption = "서버에서 프로그램의 버전을 확인하고 있습니다.";

QString listName(int j) {
    return QString::number(j) + QStringLiteral("_NAME");
}

// A code the server offers but whose sample did not arrive whole or is refused; the run goes on.
QString refusedCodeText(const QString& code, const QString& why) {
    return code + UiText("코드의 샘플디자인을 설치하지 않았습니다.") + QStringLiteral("\r\n") + why;
}

QString wrongCodeText(const QString& code) {
    return UiText("코드를 잘못 입력하셨거나, ") + QStringLiteral("\r\n") + code +
           UiText("코드는 샘플 디자인을 제공하지 않습니다.");
}

// The NAME up to its first ".", the whole NAME without one.
QString nameTitle(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// The codes of a version list's "ORAVIX_KOR_SAMPLE_ALL"; a count that is not a number lists none.
QStringList listedCodes(const platform::IniFile& ini) {
    QStringList codes;
    const int count = setup::ReadVersionCount(ini, kAllSection, kCount).value_or(0);
    for (int j = 1; j <= count; ++j) codes << setup::ReadVersionValue(ini, kAllSection, listName(j));
    return codes;
}

bool isDrive(const QString& part) {
    return part.size() >= 2 && part[1] == u':' && part[0].isLetter();
}

// A code's archive is unpacked in a folder of this name beside the code's folder, held by its lock
// file, and only then put in the code's place; a run killed on the way leaves it to the next one.
const QString kStagingPrefix = QStringLiteral(".oravix-sample-");

// Puts the members of archive into folder, all of them or none: unpacked beside it first, then
// moved into its place, an older folder of the code given up only then. false with why when a member
// fails; folder is then as it was.
bool installWhole(const QString& archive, const QString& folder, QString& why) {
    const QString target = QDir::cleanPath(folder);
    const QString parent = QFileInfo(target).path();
    const QString notWritten = UiText("샘플 폴더를 만들지 못했습니다: %1").arg(target);
    if (!QDir().mkpath(parent)) {
        why = notWritten;
        return false;
    }
    platform::RemoveAbandonedFolders(parent, platform::TemporaryFolderName(kStagingPrefix));
    const QTemporaryDir staging(QDir(parent).filePath(kStagingPrefix + QStringLiteral("XXXXXX")));
    const std::unique_ptr<platform::TFileLock> lock =
        staging.isValid() ? platform::ClaimFolder(staging.path()) : nullptr;
    if (!lock) {
        why = notWritten;
        return false;
    }
    const QString unpacked = staging.filePath(QStringLiteral("new"));
    const setup::ZipExtractResult extracted = setup::ExtractZipFlat(archive, unpacked);
    if (!extracted.ok) {
        why = extracted.why;
        return false;
    }
    const QString old = staging.filePath(QStringLiteral("old"));
    const bool replaces = QFileInfo(target).exists() || QFileInfo(target).isSymLink();
    if (replaces && !QDir().rename(target, old)) {
        why = UiText("설치되어 있던 샘플 폴더를 바꾸지 못했습니다: %1").arg(target);
        return false;
    }
    if (!QDir().rename(unpacked, target)) {
        if (replaces) QDir().rename(old, target);
        why = notWritten;
        return false;
    }
    return true; // the older folder goes with the staging folder
}

} // namespace

namespace setup {

bool IsSampleCode(const QString& code) {
    if (code.isEmpty()) return false;
    for (const QChar c : code)
        if (!(c.unicode() < 0x80 && c.isLetterOrNumber())) return false;
    return true;
}

TSampleCodeList SplitSampleCodes(const QString& text) {
    TSampleCodeList list;
    QSet<QString> seen;
    for (const QString& item : text.split(u',')) {
        const QString code = item.trimmed();
        if (code.isEmpty() || seen.contains(code)) continue;
        seen.insert(code);
        (IsSampleCode(code) ? list.codes : list.refused) << code;
    }
    return list;
}

SPPG_INFO ReadSampleEntry(const platform::IniFile& ini, const QString& code) {
    const auto value = [&](const char* field) {
        return ReadVersionValue(ini, kSampleSection, code + QString::fromLatin1(field));
    };
    return {value("_NAME"), value("_DATE"), value("_SRCP"), value("_TGTP"), value("_INFO")};
}

bool WriteSampleEntry(platform::IniFile& ini, const QString& code, const SPPG_INFO& entry) {
    const std::pair<const char*, const QString*> fields[] = {{"_NAME", &entry.NAME},
                                                             {"_DATE", &entry.DATE},
                                                             {"_SRCP", &entry.SRCP},
                                                             {"_TGTP", &entry.TGTP},
                                                             {"_INFO", &entry.INFO}};
    bool ok = true;
    for (const auto& [field, value] : fields)
        ok = ini.writeString(kSampleSection, code + QString::fromLatin1(field), *value) && ok;
    return ok;
}

std::optional<QString> SampleFolderOf(const QString& dataDir, const SPPG_INFO& entry) {
    const QString target = QString(entry.TGTP).replace(u'\\', u'/');
    if (target.startsWith(u'/')) return std::nullopt;
    QStringList parts;
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") continue;
        if (part == u".." || isDrive(part) || !common::IsPlainFileName(part)) return std::nullopt;
        parts << part;
    }
    const QString title = nameTitle(entry.NAME);
    if (!common::IsPlainFileName(title) || title.startsWith(u'.')) return std::nullopt;
    parts << title;
    QString folder = dataDir;
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + parts.join(u'/') + u'/';
}

SampleDownload::SampleDownload(TSampleFolders folders) : folders_(std::move(folders)) {
    CreateProgress = [] { return std::make_unique<TfrmUpdate>(); };
}

bool SampleDownload::DownloadFile(const QString& address, const QString& caption, QString* fileName,
                                  QString* why) const {
    QString reason;
    const bool ok = DownloadIntoFolder(address, folders_.TempDir, caption, fileName, &reason);
    if (!ok && why) *why = NotReceivedText(reason);
    return ok;
}

bool SampleDownload::IsInstalled(const QString& code) const {
    const platform::IniFile local(platform::joinPath({folders_.DataDir, QStringLiteral("Oravix_Ver.ini")}));
    return listedCodes(local).contains(code) &&
           QFileInfo(platform::joinPath({folders_.TemplateDir, code})).isDir();
}

QString SampleDownload::fetchVersionList(QWidget* owner, const QString& root, const QString& caption) const {
    QString why;
    const QString list = FetchServerList(root, folders_.TempDir, caption, &why).value_or(QString());
    if (list.isEmpty()) ShowInfo(owner, why);
    return list;
}

std::unique_ptr<UpdateProgress> SampleDownload::showProgress(const QString& title, int total) const {
    std::unique_ptr<UpdateProgress> progress = CreateProgress();
    progress->setTitle(title);
    progress->setCount(0, total);
    progress->ShowProgress(true);
    return progress;
}

bool SampleDownload::fetchSample(const QString& root, const QString& code, const SPPG_INFO& remote,
                                 const QString& caption, platform::IniFile& local, QString& why) const {
    const std::optional<QString> folder = SampleFolderOf(folders_.DataDir, remote);
    if (!folder) {
        why = UiText("서버가 정한 저장 위치가 데이터 폴더 밖을 가리킵니다.");
        return false;
    }
    QString archive;
    if (!DownloadFile(root + remote.SRCP, caption, &archive, &why)) return false;
    // An archive refused for its names, damaged, empty or not written whole leaves the code as it was.
    if (!installWhole(archive, *folder, why)) return false;
    WriteSampleEntry(local, code, remote);
    return true;
}

void SampleDownload::listLocally(platform::IniFile& local, const SPPG_INFO& remote) const {
    const QString name = nameTitle(remote.NAME);
    if (listedCodes(local).contains(name)) return;
    // A count that is not a number counts as 0; a number already taken is never written over.
    int number = ReadVersionCount(local, kAllSection, kCount).value_or(0) + 1;
    while (!ReadVersionValue(local, kAllSection, listName(number)).isEmpty()) ++number;
    local.writeString(kAllSection, kCount, QString::number(number));
    local.writeString(kAllSection, listName(number), name);
}

bool SampleDownload::downloadCodes(QWidget* owner, const QString& root, const QStringList& codes,
                                   platform::IniFile& server, platform::IniFile& local,
                                   const QString& title) {
    const bool serverLists = !server.readString(kAllSection, kCount, QString()).trimmed().isEmpty();
    const std::unique_ptr<UpdateProgress> progress = showProgress(title, int(codes.size()));
    bool all = true;
    for (int i = 0; i < codes.size(); ++i) {
        const QString& code = codes[i];
        const SPPG_INFO remote = ReadSampleEntry(server, code);
        if (remote.NAME.isEmpty()) {
            ShowInfo(owner, wrongCodeText(code));
            all = false;
        } else {
            const QString caption =
                remote.INFO.isEmpty() ? code + UiText("제품의 샘플디자인을 다운로드 합니다.") : remote.INFO;
            progress->setTitle(caption);
            if (QString why; fetchSample(root, code, remote, caption, local, why)) {
                if (serverLists) listLocally(local, remote);
            } else {
                ShowInfo(owner, refusedCodeText(code, why));
                all = false;
            }
        }
        progress->setCount(i + 1, int(codes.size()));
    }
    return all;
}

bool SampleDownload::DownloadSampleDesigns(QWidget* owner, const QString& codes) {
    platform::IniFile local(platform::joinPath({folders_.DataDir, QStringLiteral("Oravix_Ver.ini")}));
    const QString root = ReadVersionValue(local, kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty()) {
        ShowInfo(owner, UiText(kNoEnvironmentText));
        return false;
    }
    const QString list = fetchVersionList(owner, root, UiText(kVersionCaption));
    if (list.isEmpty()) return false;
    platform::IniFile server(list);
    const TSampleCodeList wanted = SplitSampleCodes(codes);
    for (const QString& code : wanted.refused) ShowInfo(owner, wrongCodeText(code));
    if (!wanted.refused.isEmpty() || wanted.codes.isEmpty()) return false;
    if (!ReadVersionValue(server, kAllSection, kCount).isEmpty()) {
        const QStringList offered = listedCodes(server);
        for (const QString& code : wanted.codes)
            if (!offered.contains(code)) {
                ShowInfo(owner, code + UiText("코드는 샘플 디자인을 제공하지 않습니다."));
                return false;
            }
    }
    return downloadCodes(owner, root, wanted.codes, server, local, UiText(kVersionCaption));
}

void SampleDownload::downloadWholeSet(QWidget* owner, const QString& root, platform::IniFile& server,
                                      platform::IniFile& local) {
    if (local.readString(kEnv, kAllDate, QStringLiteral(" ")) ==
        server.readString(kEnv, kAllDate, QStringLiteral(" "))) {
        ShowInfo(owner, UiText("이미 최신버전으로 업데이트 되어 있습니다."));
        return;
    }
    if (!ReadVersionValue(server, kAllSection, kCount).isEmpty()) {
        const std::optional<int> count = ReadVersionCount(server, kAllSection, kCount);
        if (!count) {
            ShowInfo(owner, UiText(kNoEnvironmentText));
            return;
        }
        const std::unique_ptr<UpdateProgress> progress = showProgress(UiText(kProgramVersionCaption), *count);
        bool refused = false;
        for (int j = 1; j <= *count; ++j) {
            const QString code = ReadVersionValue(server, kAllSection, listName(j));
            const SPPG_INFO remote = ReadSampleEntry(server, code);
            const SPPG_INFO mine = ReadSampleEntry(local, code);
            if (remote.DATE != mine.DATE) {
                if (!IsSampleCode(code) || remote.NAME.isEmpty()) {
                    ShowInfo(owner, wrongCodeText(code));
                    return;
                }
                const QString caption =
                    remote.INFO.isEmpty() ? UiText("샘플디자인 파일 전체를 다운로드 합니다.") : remote.INFO;
                progress->setTitle(caption);
                if (QString why; fetchSample(root, code, remote, caption, local, why)) {
                    local.writeString(kAllSection, listName(j), code);
                } else {
                    ShowInfo(owner, refusedCodeText(code, why));
                    refused = true;
                }
            }
            progress->setCount(j, *count);
        }
        local.writeString(kAllSection, kCount, QString::number(*count));
        // With a code refused the set is not up to date: the next run offers that code again.
        if (!refused) local.writeString(kEnv, kAllDate, ReadVersionValue(server, kEnv, kAllDate));
    }
    ShowInfo(owner, UiText(kDoneText));
}

void SampleDownload::DownloadFromOptions(QWidget* owner, bool allSamples, const QString& codes) {
    const TSampleCodeList typed = SplitSampleCodes(codes);
    if (!allSamples && typed.codes.isEmpty() && typed.refused.isEmpty()) {
        ShowInfo(owner, UiText("제품코드를 입력해 주십시요."));
        return;
    }
    QStringList wanted;
    for (const QString& code : typed.codes) {
        if (IsInstalled(code)) {
            ShowInfo(owner, code + UiText("코드는 샘플디자인이 설치되어 있습니다."));
            if (allSamples) return;
            continue;
        }
        wanted << code;
    }
    if (!allSamples) {
        for (const QString& code : typed.refused) ShowInfo(owner, wrongCodeText(code));
        if (wanted.isEmpty()) return;
    }

    platform::IniFile local(platform::joinPath({folders_.DataDir, QStringLiteral("Oravix_Ver.ini")}));
    const QString root = ReadVersionValue(local, kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty()) {
        ShowInfo(owner, UiText(kNoEnvironmentText));
        return;
    }
    const QString list = fetchVersionList(owner, root, UiText(kProgramVersionCaption));
    if (list.isEmpty()) return;
    platform::IniFile server(list);
    MarkProgramUpdate(server);
    if (allSamples) {
        downloadWholeSet(owner, root, server, local);
        return;
    }
    // A code without an entry on the server, or that did not arrive whole, is reported and the others
    // go on; the completion message follows.
    downloadCodes(owner, root, wanted, server, local, QString());
    ShowInfo(owner, UiText(kDoneText));
}

void DownloadSamplesFromOptions(QWidget* owner, const TSampleFolders& folders, bool allSamples,
                                const QString& codes) {
    SampleDownload(folders).DownloadFromOptions(owner, allSamples, codes);
}

} // namespace setup
