#include "setup/sampledownload.h"

#include "common/msgtext.h"
#include "common/serverplan.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/filefault.h"
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "platform/folderwalk.h"
#include "setup/updatecheck.h"
#include "setup/ziparchive.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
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

// Why there is no server to download from: the version file is missing or did not read (its file
// and cause), or it names no server.
QString NoServerText(const platform::IniFile& local) {
    if (!local.readError().isEmpty())
        return UiText(kNoEnvironmentText) + u'\n' +
               platform::CannotReadFileText(local.path(), local.readError());
    if (!local.exists())
        return UiText(kNoEnvironmentText) + u'\n' +
               platform::CannotReadFileText(local.path(), UiText("파일이 없습니다."));
    return UiText("샘플 디자인을 받을 서버가 설정되어 있지 않습니다.\n%1의 [%2] SRC_ROOT에 서버 주소가 "
                  "없습니다.")
        .arg(QDir::toNativeSeparators(local.path()), kEnv);
}
const char* const kVersionCaption = "서버에서 파일의 버전을 확인하고 있습니다.";
const char* const kProgramVersionCaption = "서버에서 프로그램의 버전을 확인하고 있습니다.";
const char* const kStoppedText = "샘플 파일의 다운로드가 중지되었습니다.";
// The caption of the progress window of a sample run: the download button's.
const char* const kSampleWindowCaption = "샘플 디자인 다운로드";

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

// A code's archive is unpacked in a folder of this name beside the code's folder, held by its lock
// file, and only then put in the code's place; a run killed on the way leaves it to the next one.
const QString kStagingPrefix = QStringLiteral(".oravix-sample-");

// The folders the local version list records as installed by a code (an older release left no owner
// file in them): folder -> code.
QHash<QString, QString> recordedSampleFolders(const platform::IniFile& local,
                                              const common::TUpdateFolders& folders) {
    QHash<QString, QString> recorded;
    for (const QString& key : local.keys(kSampleSection)) {
        if (!key.endsWith(QLatin1String("_NAME"), Qt::CaseInsensitive)) continue;
        const QString code = key.left(key.size() - 5);
        const SPPG_INFO entry = setup::ReadSampleEntry(local, code);
        if (entry.NAME.isEmpty()) continue;
        if (const common::TServerPlan plan = common::PlanSampleFolder(entry.TGTP, entry.NAME, folders))
            recorded.insert(plan.Place->Path(), code);
    }
    return recorded;
}

// The code the owner file of folder names, when there is one (read without following a link).
std::optional<QString> ownerOf(const platform::TOpenedFolder& folder) {
    if (platform::EntryKindIn(folder, QString::fromLatin1(common::kSampleOwnerFileName)) !=
        platform::TEntryKind::kFile)
        return std::nullopt;
    return QString::fromUtf8(
               platform::ReadSmallFileIn(folder, QString::fromLatin1(common::kSampleOwnerFileName)))
        .trimmed();
}

// Puts the members of archive into the code's folder that place names, all of them or none: the
// folders above it opened where they resolve, none a link; unpacked beside it first (checked by the
// run on what the archive declares, and, from plain http, every member a data kind), then moved into
// its place by a move that replaces nothing, an older folder of the code given up only then. A folder
// that is there and not the code's own, or one inside another code's folder, is never replaced.
// false with why when a member fails or is refused; the folder is then as it was.
bool installWhole(setup::TServerRun& run, const QString& archive, bool https,
                  const common::TServerPlace& place, const QString& code,
                  const QHash<QString, QString>& recorded, QString& why) {
    const QString shown = QDir::cleanPath(place.Path());
    const QString notWritten = UiText("샘플 폴더를 만들지 못했습니다: %1").arg(shown);
    // The sample-design folder itself is the user's (a link there is the user's choice); made when missing.
    QDir().mkpath(place.Within);
    const platform::TFolderWalk parentWalk = platform::OpenFolderBelow(place.Within, place.Below, true);
    if (!parentWalk.Folder.isOpen()) {
        why = notWritten + QStringLiteral("\r\n") + parentWalk.Why;
        return false;
    }
    // Never inside the folder of another code.
    for (qsizetype depth = 1; depth <= place.Below.size(); ++depth) {
        const QStringList above = place.Below.mid(0, depth);
        const platform::TFolderWalk walk = platform::OpenFolderBelow(place.Within, above, false);
        const QString path = QDir(place.Within).filePath(above.join(u'/')) + u'/';
        if (recorded.contains(QDir::cleanPath(path) + u'/') ||
            (walk.Folder.isOpen() && ownerOf(walk.Folder))) {
            why = UiText("'%1' 폴더는 다른 코드의 샘플 폴더여서 그 안에 설치하지 않습니다.")
                      .arg(QDir::cleanPath(path));
            return false;
        }
    }
    const platform::TOpenedFolder& parentFolder = parentWalk.Folder;
    const platform::TEntryKind there = platform::EntryKindIn(parentFolder, place.Name);
    if (there != platform::TEntryKind::kMissing) {
        bool owned = false;
        if (there == platform::TEntryKind::kFolder) {
            QStringList below = place.Below;
            below << place.Name;
            const platform::TFolderWalk existing = platform::OpenFolderBelow(place.Within, below, false);
            owned = existing.Folder.isOpen() &&
                    common::SampleFolderIsOwnedBy(code, ownerOf(existing.Folder),
                                                  recorded.value(place.Path()) == code);
        }
        if (!owned) {
            why = UiText("'%1' 폴더는 %2 코드의 샘플 폴더가 아니어서 바꾸지 않습니다.").arg(shown, code);
            return false;
        }
    }
    const QString parent = parentFolder.path();
    const QString target = parent + u'/' + place.Name;
    platform::RemoveAbandonedFolders(parent, platform::TemporaryFolderName(kStagingPrefix));
    const QTemporaryDir staging(QDir(parent).filePath(kStagingPrefix + QStringLiteral("XXXXXX")));
    const std::unique_ptr<platform::TFileLock> lock =
        staging.isValid() ? platform::ClaimFolder(staging.path()) : nullptr;
    if (!lock) {
        why = notWritten;
        return false;
    }
    const QString unpacked = staging.filePath(QStringLiteral("new"));
    // Nothing of a sample keeps an execute bit; from plain http it holds data kinds only.
    setup::ZipExtractLimits limits;
    limits.executeBits =
        https ? setup::ZipExtractLimits::ExecuteBits::kDrop : setup::ZipExtractLimits::ExecuteBits::kRefuse;
    const setup::ZipExtractResult extracted = run.Unpack(archive, {}, limits, unpacked);
    if (!extracted.ok) {
        why = extracted.why;
        return false;
    }
    const common::TServerTransport arrivedBy =
        https ? common::TServerTransport::kVerifiedHttps : common::TServerTransport::kHttpOrHttps;
    for (const QString& file : extracted.files) {
        if (const std::optional<QString> refused =
                common::SampleMemberRefusal(QFileInfo(file).fileName(), arrivedBy)) {
            why = *refused;
            return false;
        }
    }
    // The code's own mark: only this code replaces the folder later.
    QFile owner(QDir(unpacked).filePath(QString::fromLatin1(common::kSampleOwnerFileName)));
    if (!owner.open(QIODevice::WriteOnly | QIODevice::NewOnly) || owner.write(code.toUtf8() + '\n') < 0 ||
        !owner.flush()) {
        why = notWritten;
        return false;
    }
    owner.close();
    const QString old = staging.filePath(QStringLiteral("old"));
    const bool replaces = there != platform::TEntryKind::kMissing;
    if (replaces && !setup::MoveFolderNoReplace(target, old)) {
        why = UiText("설치되어 있던 샘플 폴더를 바꾸지 못했습니다: %1").arg(shown);
        return false;
    }
    if (QString reason; !setup::MoveFolderNoReplace(unpacked, target, &reason)) {
        if (replaces) setup::MoveFolderNoReplace(old, target);
        why = notWritten + QStringLiteral("\r\n") + reason;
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

common::TUpdateFolders PlanFoldersOf(const TSampleFolders& folders) {
    return {folders.DataDir, folders.TempDir,    folders.TemplateDir,
            folders.HelpDir, folders.InstallDir, folders.ImageDir};
}

std::optional<QString> SampleFolderOf(const TSampleFolders& folders, const SPPG_INFO& entry) {
    const common::TServerPlan plan = common::PlanSampleFolder(entry.TGTP, entry.NAME, PlanFoldersOf(folders));
    if (!plan) return std::nullopt;
    return plan.Place->Path();
}

SampleDownload::SampleDownload(TSampleFolders folders) : folders_(std::move(folders)) {
    CreateProgress = [this] { return std::make_unique<TfrmUpdate>(owner_, UiText(kSampleWindowCaption)); };
}

SampleDownload::~SampleDownload() = default;

void SampleDownload::beginRun(QWidget* owner, const QString& title) {
    owner_ = owner;
    progress_ = CreateProgress();
    progress_->setTitle(title);
    progress_->ShowProgress(true);
    run_ = std::make_unique<TServerRun>(
        folders_.TempDir,
        DownloadBounds{QDeadlineTimer(QDeadlineTimer::Forever), [this] { return cancelled(); }, {}}, Fetch);
}

void SampleDownload::endRun() {
    run_.reset();
    progress_.reset();
    owner_ = nullptr;
}

bool SampleDownload::cancelled() const {
    return progress_ && progress_->CancelRequested();
}

void SampleDownload::showFailures(QWidget* owner, const QStringList& failures) {
    if (!failures.isEmpty()) ShowInfo(owner, ListedLinesText(failures));
}

bool SampleDownload::DownloadFile(const QString& address, const QString& caption, QString* fileName,
                                  QString* why) {
    if (!run_) run_ = std::make_unique<TServerRun>(folders_.TempDir, DownloadBounds{}, Fetch);
    QString reason;
    const std::optional<QString> path = run_->Download(address, caption, false, reason);
    if (fileName) *fileName = path.value_or(QString());
    if (!path && why) *why = reason;
    return path.has_value();
}

bool SampleDownload::IsInstalled(const QString& code) const {
    const platform::IniFile local(platform::joinPath({folders_.DataDir, QStringLiteral("Oravix_Ver.ini")}));
    return listedCodes(local).contains(code) &&
           QFileInfo(platform::joinPath({folders_.TemplateDir, code})).isDir();
}

QString SampleDownload::fetchVersionList(const QString& root, const QString& caption, QString& why) {
    return run_->VersionList(root, caption, &why).value_or(QString());
}

bool SampleDownload::fetchSample(const QString& root, const QString& code, const SPPG_INFO& remote,
                                 const QString& caption, platform::IniFile& local, QString& why) {
    const common::TUpdateFolders folders = PlanFoldersOf(folders_);
    const common::TServerPlan plan = common::PlanSampleFolder(remote.TGTP, remote.NAME, folders);
    if (!plan) {
        why = plan.Why;
        return false;
    }
    const QString address = root + remote.SRCP;
    QString archive;
    if (!DownloadFile(address, caption, &archive, &why)) return false;
    // An archive refused for its names, damaged, empty or not written whole leaves the code as it was.
    if (!installWhole(*run_, archive, common::IsHttpsUrl(address), *plan.Place, code,
                      recordedSampleFolders(local, folders), why))
        return false;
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

bool SampleDownload::downloadCodes(const QString& root, const QStringList& codes, platform::IniFile& server,
                                   platform::IniFile& local, QStringList& failures) {
    const bool serverLists = !server.readString(kAllSection, kCount, QString()).trimmed().isEmpty();
    progress_->setCount(0, int(codes.size()));
    bool all = true;
    for (int i = 0; i < codes.size(); ++i) {
        if (cancelled()) {
            failures << UiText(kStoppedText);
            return false;
        }
        const QString& code = codes[i];
        const SPPG_INFO remote = ReadSampleEntry(server, code);
        if (remote.NAME.isEmpty()) {
            failures << wrongCodeText(code);
            all = false;
        } else {
            const QString caption =
                remote.INFO.isEmpty() ? code + UiText("제품의 샘플디자인을 다운로드 합니다.") : remote.INFO;
            progress_->setTitle(caption);
            // The code's record and its place in the list: one write of the local list.
            platform::IniBatch record(local);
            if (QString why; fetchSample(root, code, remote, caption, local, why)) {
                if (serverLists) listLocally(local, remote);
            } else {
                failures << refusedCodeText(code, why);
                all = false;
            }
        }
        progress_->setCount(i + 1, int(codes.size()));
    }
    return all;
}

bool SampleDownload::DownloadSampleDesigns(QWidget* owner, const QString& codes) {
    platform::IniFile local(platform::joinPath({folders_.DataDir, QStringLiteral("Oravix_Ver.ini")}));
    const QString root = ReadVersionValue(local, kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty()) {
        ShowInfo(owner, NoServerText(local));
        return false;
    }
    const TSampleCodeList wanted = SplitSampleCodes(codes);
    QStringList failures;
    for (const QString& code : wanted.refused) failures << wrongCodeText(code);
    if (!wanted.refused.isEmpty() || wanted.codes.isEmpty()) {
        showFailures(owner, failures);
        return false;
    }
    bool all = false;
    {
        beginRun(owner, UiText(kVersionCaption));
        const auto end = qScopeGuard([this] { endRun(); });
        QString why;
        const QString list = fetchVersionList(root, UiText(kVersionCaption), why);
        if (list.isEmpty()) {
            failures << why;
        } else {
            platform::IniFile server(list);
            const bool serverLists = !ReadVersionValue(server, kAllSection, kCount).isEmpty();
            const QStringList offered = listedCodes(server);
            for (const QString& code : wanted.codes)
                if (serverLists && !offered.contains(code))
                    failures << code + UiText("코드는 샘플 디자인을 제공하지 않습니다.");
            if (failures.isEmpty()) all = downloadCodes(root, wanted.codes, server, local, failures);
        }
    }
    showFailures(owner, failures);
    return all;
}

void SampleDownload::downloadWholeSet(QWidget* owner, const QString& root, platform::IniFile& server,
                                      platform::IniFile& local) {
    if (local.readString(kEnv, kAllDate, QStringLiteral(" ")) ==
        server.readString(kEnv, kAllDate, QStringLiteral(" "))) {
        endRun();
        ShowInfo(owner, UiText("이미 최신버전으로 업데이트 되어 있습니다."));
        return;
    }
    QStringList failures;
    if (!ReadVersionValue(server, kAllSection, kCount).isEmpty()) {
        const std::optional<int> count = ReadVersionCount(server, kAllSection, kCount);
        if (!count) {
            endRun();
            ShowInfo(owner, UiText(kNoEnvironmentText));
            return;
        }
        progress_->setTitle(UiText(kProgramVersionCaption));
        progress_->setCount(0, *count);
        for (int j = 1; j <= *count; ++j) {
            if (cancelled()) {
                failures << UiText(kStoppedText);
                break;
            }
            const QString code = ReadVersionValue(server, kAllSection, listName(j));
            const SPPG_INFO remote = ReadSampleEntry(server, code);
            const SPPG_INFO mine = ReadSampleEntry(local, code);
            if (remote.DATE != mine.DATE) {
                if (!IsSampleCode(code) || remote.NAME.isEmpty()) {
                    failures << wrongCodeText(code);
                    break;
                }
                const QString caption =
                    remote.INFO.isEmpty() ? UiText("샘플디자인 파일 전체를 다운로드 합니다.") : remote.INFO;
                progress_->setTitle(caption);
                platform::IniBatch record(local);
                if (QString why; fetchSample(root, code, remote, caption, local, why)) {
                    local.writeString(kAllSection, listName(j), code);
                } else {
                    failures << refusedCodeText(code, why);
                }
            }
            progress_->setCount(j, *count);
        }
        platform::IniBatch record(local);
        local.writeString(kAllSection, kCount, QString::number(*count));
        // With a code refused the set is not up to date: the next run offers that code again.
        if (failures.isEmpty()) local.writeString(kEnv, kAllDate, ReadVersionValue(server, kEnv, kAllDate));
    }
    endRun();
    // One message: the codes that did not come, or the completion when every one did.
    if (failures.isEmpty())
        ShowInfo(owner, UiText(kDoneText));
    else
        showFailures(owner, failures);
}

void SampleDownload::DownloadFromOptions(QWidget* owner, bool allSamples, const QString& codes) {
    const TSampleCodeList typed = SplitSampleCodes(codes);
    if (!allSamples && typed.codes.isEmpty() && typed.refused.isEmpty()) {
        ShowInfo(owner, UiText("제품코드를 입력해 주십시요."));
        return;
    }
    QStringList wanted, failures;
    for (const QString& code : typed.codes) {
        if (IsInstalled(code)) {
            ShowInfo(owner, code + UiText("코드는 샘플디자인이 설치되어 있습니다."));
            if (allSamples) return;
            continue;
        }
        wanted << code;
    }
    if (!allSamples) {
        for (const QString& code : typed.refused) failures << wrongCodeText(code);
        if (wanted.isEmpty()) {
            showFailures(owner, failures);
            return;
        }
    }

    platform::IniFile local(platform::joinPath({folders_.DataDir, QStringLiteral("Oravix_Ver.ini")}));
    const QString root = ReadVersionValue(local, kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty()) {
        ShowInfo(owner, NoServerText(local));
        return;
    }
    beginRun(owner, UiText(kProgramVersionCaption));
    const auto end = qScopeGuard([this] { endRun(); });
    QString why;
    const QString list = fetchVersionList(root, UiText(kProgramVersionCaption), why);
    if (list.isEmpty()) {
        endRun();
        failures << why;
        showFailures(owner, failures);
        return;
    }
    platform::IniFile server(list);
    MarkProgramUpdate(server);
    if (allSamples) {
        downloadWholeSet(owner, root, server, local);
        return;
    }
    // A code without an entry on the server, or that did not arrive whole, is named in the one
    // message of the failures and the others go on; the completion message ends a run where all came.
    progress_->setTitle(QString());
    const bool all = downloadCodes(root, wanted, server, local, failures);
    endRun();
    if (all && failures.isEmpty())
        ShowInfo(owner, UiText(kDoneText));
    else
        showFailures(owner, failures);
}

void DownloadSamplesFromOptions(QWidget* owner, const TSampleFolders& folders, bool allSamples,
                                const QString& codes) {
    SampleDownload(folders).DownloadFromOptions(owner, allSamples, codes);
}

} // namespace setup
