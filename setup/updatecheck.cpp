#include "setup/updatecheck.h"

#include "common/datafolders.h"
#include "common/msgtext.h"
#include "common/serverplan.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "common/updatequeue.h"
#include "platform/fileops.h"
#include "platform/folders.h"
#include "platform/folderwalk.h"
#include "platform/launcher.h"
#include "platform/movefile.h"
#include "platform/readfile.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "print/eventpump.h"
#include "setup/serverpath.h"
#include "setup/ziparchive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>

using common::UiText;

namespace {

const char* const kVersionCaption = "서버에서 프로그램의 버전을 확인하고 있습니다.";
const char* const kDefaultEntryCaption = "프로그램 파일을 다운로드 합니다.";
const char* const kNoEnvironmentText = "업데이트를 위한 환경파일을 로드할 수 없습니다.";
const char* const kDownloadStoppedText = "프로그램 다운로드가 중지되었습니다..";
const char* const kUpToDateText = "이미 최신버전으로 업데이트 되어 있습니다.";

const QString kEnv = QStringLiteral("DGNF_ENV");
// The settings value that marks the refusals the start-up check last named.
const QString kRefusalShownValue = QStringLiteral("UpdateRefusalsShown");

// The version-list readers under the short names this file uses.
QString read(const platform::IniFile& ini, const QString& section, const QString& key) {
    return setup::ReadVersionValue(ini, section, key);
}
std::optional<int> countOf(const platform::IniFile& ini, const QString& section, const QString& key) {
    return setup::ReadVersionCount(ini, section, key);
}

QString entryKey(int k, const char* field) {
    return QString::number(k) + QString::fromLatin1(field);
}

PG_INFO readEntry(const platform::IniFile& ini, const QString& section, int k) {
    return {read(ini, section, entryKey(k, "_NAME")), read(ini, section, entryKey(k, "_VERX")),
            read(ini, section, entryKey(k, "_DATE")), read(ini, section, entryKey(k, "_SRCP")),
            read(ini, section, entryKey(k, "_TGTP")), read(ini, section, entryKey(k, "_INFO"))};
}

void writeEntry(platform::IniFile& ini, const QString& section, int k, const PG_INFO& e) {
    ini.writeString(section, entryKey(k, "_NAME"), e.Name);
    ini.writeString(section, entryKey(k, "_VERX"), e.VerX);
    ini.writeString(section, entryKey(k, "_DATE"), e.Date);
    ini.writeString(section, entryKey(k, "_SRCP"), e.SrcPath);
    ini.writeString(section, entryKey(k, "_TGTP"), e.TgtPath);
    ini.writeString(section, entryKey(k, "_INFO"), e.Info);
}

std::vector<qlonglong> versionParts(const QString& text) {
    std::vector<qlonglong> parts;
    for (const QString& part : text.split(u'.')) {
        bool isNumber = false;
        const qlonglong value = part.trimmed().toLongLong(&isNumber);
        if (!isNumber) return {0};
        parts.push_back(value);
    }
    return parts;
}

// Lists the server's new packages in the local copy before they are compared, each with "CNT" = "1",
// until deadline: the rest are listed at the next start.
void registerNewPackages(const platform::IniFile& server, platform::IniFile& local, int serverCount,
                         const QDeadlineTimer& deadline) {
    const int localCount = countOf(local, kEnv, QStringLiteral("PG_CNT")).value_or(0);
    for (int i = localCount + 1; i <= serverCount && !deadline.hasExpired(); ++i) {
        const QString name = read(server, kEnv, QStringLiteral("PG_%1").arg(i));
        local.writeString(kEnv, QStringLiteral("PG_CNT"), QString::number(i));
        local.writeString(kEnv, QStringLiteral("PG_%1").arg(i), name);
        if (!name.isEmpty()) local.writeString(name, QStringLiteral("CNT"), QStringLiteral("1"));
    }
}

// Between packages the windows repaint; only the stop button of the run's window acts.
void pumpEvents() {
    print::EventPump::processPendingEvents();
}

const char* const kProgramOverHttpsText = "프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다.";

bool isExecutable(const QString& path) {
    return QFileInfo(path).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Why a version list that arrived as an update entry is refused, or nothing: one from https never
// moves the later checks to plain http.
std::optional<QString> refusedValues(const QString& staged, const QString& name) {
    if (name != QLatin1String(setup::kVersionListName)) return std::nullopt;
    const QString root = setup::ReadVersionValue(platform::IniFile(staged), kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty() || common::IsHttpsUrl(root)) return std::nullopt;
    return UiText("버전 목록이 https가 아닌 서버 주소를 가리킵니다: %1").arg(root);
}

} // namespace

namespace setup {

QString ReadVersionValue(const platform::IniFile& ini, const QString& section, const QString& key) {
    return ini.readString(section, key, QStringLiteral(" ")).trimmed();
}

std::optional<int> ReadVersionCount(const platform::IniFile& ini, const QString& section,
                                    const QString& key) {
    const QString text = ReadVersionValue(ini, section, key);
    if (text.isEmpty()) return 0;
    bool isNumber = false;
    const int count = text.toInt(&isNumber);
    if (!isNumber) return std::nullopt;
    return std::clamp(count, 0, int(ini.keys(section).size()));
}

void MarkProgramUpdate(const platform::IniFile& server) {
    if (ReadVersionValue(server, kEnv, QStringLiteral("PG_UPDATE")) == u"OK") return;
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (registry.openKey(common::kSettingsKey, true)) registry.writeInteger(QStringLiteral("PGUpdate"), 2);
}

QString ListedLinesText(const QStringList& lines, int shown) {
    if (lines.size() <= shown) return lines.join(QStringLiteral("\r\n"));
    return lines.mid(0, shown).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
           UiText("... 외 %1개").arg(lines.size() - shown);
}

int CompareVersions(const QString& a, const QString& b) {
    std::vector<qlonglong> x = versionParts(a), y = versionParts(b);
    const size_t length = std::max(x.size(), y.size());
    x.resize(length, 0);
    y.resize(length, 0);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool IsProgramFileName(const QString& name) {
    return name.contains(QLatin1String("Oravix")) || name == common::kDesignerFileName ||
           name == common::kUpdaterFileName;
}

bool StartUpdater(const QString& dataDir, bool relaunch) {
    const QString argument = relaunch ? QStringLiteral(" /Rewexlun^") : QStringLiteral(" /wexlun^");
    return platform::launcher().startProgram(platform::joinPath({dataDir, common::kUpdaterFileName}),
                                             {argument}, dataDir);
}

EnvironmentUpdate::EnvironmentUpdate(EnvironmentSetup& setup)
    : DataDir(setup.DataDir), TempDir(setup.TempFolder), setup_(setup) {
    CreateProgress = [this] { return std::make_unique<TfrmUpdate>(progressOwner_); };
}

EnvironmentUpdate::~EnvironmentUpdate() = default;

DownloadBounds EnvironmentUpdate::bounds() const {
    return {runDeadline_, [this] { return progress_ && progress_->CancelRequested(); }, {}};
}

bool EnvironmentUpdate::HoldsDataTemp() const {
    return !setup_.TempFolder.isEmpty() && QDir(TempDir) == QDir(setup_.TempFolder);
}

common::TUpdateFolders EnvironmentUpdate::UpdateFolders() const {
    // Queued files wait in the data folder's Temp folder, where the updater takes them, whichever
    // folder this program downloads into.
    return {DataDir,        setup_.TempFolder, setup_.TemplateDir,
            setup_.HelpDir, setup_.InstallDir, setup_.ImageDir};
}

QString EnvironmentUpdate::fetchServerList(const QString& root, QString* why) {
    run_ = std::make_unique<TServerRun>(setup_.TempFolder, bounds(), Fetch, MaxRunBytes);
    return run_->VersionList(root, UiText(kVersionCaption), why).value_or(QString());
}

QSet<QString> EnvironmentUpdate::pendingNames() const {
    // Only the holder of the data folder's Temp folder lets a new file take the place of a waiting one.
    if (!HoldsDataTemp()) return {};
    return common::WaitingUpdateFiles(platform::IniFile(queuePath()));
}

QString EnvironmentUpdate::queuePath() const {
    return platform::joinPath({DataDir, QString::fromLatin1(common::kUpdateQueueFileName)});
}

bool EnvironmentUpdate::anyPending() const {
    return !common::WaitingUpdateFiles(platform::IniFile(queuePath())).isEmpty();
}

void EnvironmentUpdate::offerAgain(platform::IniFile& local) {
    waiting_ = 0;
    if (!HoldsDataTemp()) return;
    const std::unique_ptr<platform::TFileLock> lock = common::UpdateQueueLock(DataDir, queueLockDeadline());
    if (!lock) return;
    platform::IniFile queue(queuePath());
    platform::IniBatch clearing(queue);
    QSet<QString> missing;
    for (const common::TUpdateQueueEntry& entry : common::ReadUpdateQueue(queue).entries) {
        if (entry.Name.isEmpty()) continue;
        if (common::IsPlainFileName(entry.Name) &&
            QFileInfo(platform::joinPath({setup_.TempFolder, entry.Name})).isFile()) {
            ++waiting_;
        } else if (common::ClearUpdateQueueEntry(queue, entry.Number)) {
            missing.insert(entry.Name);
        }
    }
    if (missing.isEmpty()) return;
    common::WriteUpdateQueueCount(queue, common::NextUpdateQueueNumber(queue) - 1);
    const int packages = countOf(local, kEnv, QStringLiteral("PG_CNT")).value_or(0);
    for (int i = 1; i <= packages; ++i) {
        const QString section = read(local, kEnv, QStringLiteral("PG_%1").arg(i));
        if (section.isEmpty()) continue;
        const int entries = countOf(local, section, QStringLiteral("CNT")).value_or(0);
        for (int k = 1; k <= entries; ++k)
            if (missing.contains(read(local, section, entryKey(k, "_NAME"))))
                local.writeString(section, entryKey(k, "_DATE"), QString());
    }
}

QDeadlineTimer EnvironmentUpdate::queueLockDeadline() const {
    // The start-up check waits for the list within its own time limit.
    return std::min(QDeadlineTimer(common::kUpdateQueueWaitMs), runDeadline_);
}

std::optional<QString> EnvironmentUpdate::queueEntry(const common::TUpdateQueueEntry& entry) {
    const QString notWritten = UiText("작업 목록에 넣지 못했습니다.");
    QString why;
    const std::unique_ptr<platform::TFileLock> lock =
        common::UpdateQueueLock(DataDir, queueLockDeadline(), &why);
    if (!lock) return notWritten + QStringLiteral(" (%1)").arg(why);
    platform::IniFile queue(queuePath());
    platform::IniBatch entryWrites(queue); // the entry's keys and the count: one write, under the lock
    common::TUpdateQueueEntry written = entry;
    // Numbered now, read and written under the lock, right after every entry listed (those another
    // program added since this run began among them): the list has no gaps. One of the same name is
    // replaced.
    written.Number = common::NextUpdateQueueNumber(queue);
    for (const common::TUpdateQueueEntry& listed : common::ReadUpdateQueue(queue).entries)
        if (listed.Name == entry.Name) written.Number = listed.Number;
    if (!common::WriteUpdateQueueEntry(queue, written) || !entryWrites.close()) return notWritten;
    return std::nullopt;
}

bool EnvironmentUpdate::cutOffByTimeLimit() const {
    if (runDeadline_.isForever() || (progress_ && progress_->CancelRequested())) return false;
    // libcurl's own clock may end a download a moment before the run's deadline.
    return runDeadline_.remainingTime() <= kCutOffMarginMs;
}

QString EnvironmentUpdate::cutOffText() const {
    return NotReceivedText(UiText("시작할 때 기다리는 %1초가 지났습니다. 다음 시작 때 다시 받습니다")
                               .arg(StartupTimeLimitMs / 1000.0));
}

std::unique_ptr<UpdateProgress> EnvironmentUpdate::showProgress(const QString& title) {
    std::unique_ptr<UpdateProgress> progress = CreateProgress();
    progress->setTitle(title);
    progress->ShowProgress(true);
    return progress;
}

bool EnvironmentUpdate::installUpdater(const QString& source, const common::TServerPlace& place,
                                       QString* why) {
    const QString notCopied = UiText("업데이트 프로그램을 데이터 폴더에 복사하지 못했습니다.");
    // Written in the folder where it resolves, never through a link.
    const platform::TFolderWalk folder = platform::OpenFolderBelow(place.Within, place.Below, false);
    if (!folder.Folder.isOpen()) {
        *why = notCopied + QStringLiteral(" (%1)").arg(folder.Why);
        return false;
    }
    const QString target = folder.Folder.path() + u'/' + place.Name;
    QString reason;
    // Synced before it replaces the old one: a disk that fails keeps the updater that runs.
    if (!platform::copyFileSynced(source, target, &reason)) {
        *why = notCopied + QStringLiteral(" (%1)").arg(reason);
        return false;
    }
    if (!QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther)) {
        *why = UiText("업데이트 프로그램을 실행할 수 있게 하지 못했습니다.");
        return false;
    }
    QFile::remove(source); // the run's own folder goes with the run
    return true;
}

std::optional<QString> EnvironmentUpdate::moveToUpdaterFolder(const QString& source,
                                                              const common::TServerPlace& place) {
    const QString& target = place.Waiting;
    const QString& name = place.Name;
    // The file an earlier run queued under this name, offered again in this run, gives way to the new one.
    if (pending_.contains(name) && QFileInfo(target).isFile()) QFile::remove(target);
    // Whole at once, and never in the place of a file that is there: another program may work here.
    QString why;
    QDir().mkpath(setup_.TempFolder);
    if (platform::moveFileNoReplace(source, target, &why)) return std::nullopt;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return UiText("Temp 폴더에 같은 이름의 파일이 이미 있습니다.");
    return UiText("업데이트 폴더에 파일을 옮기지 못했습니다.") + QStringLiteral(" (%1)").arg(why);
}

bool EnvironmentUpdate::processPackage(const QString& root, const QString& section, platform::IniFile& server,
                                       platform::IniFile& local, Selection selection) {
    const bool byDate = selection == Selection::kByDate;
    local.writeString(section, QStringLiteral("CNT"), read(server, section, QStringLiteral("CNT")));
    const int count = countOf(server, section, QStringLiteral("CNT")).value_or(0);
    if (count == 0) return false;
    const common::TUpdateFolders targets = UpdateFolders();
    const auto refuse = [this](const QString& name, const QString& why) {
        RefusedFiles << name + QStringLiteral(" - ") + why;
    };
    if (!run_) run_ = std::make_unique<TServerRun>(setup_.TempFolder, bounds(), Fetch, MaxRunBytes);
    bool result = false;
    for (int k = 1; k <= count && !(progress_ && progress_->CancelRequested()); ++k) {
        const PG_INFO remote = readEntry(server, section, k);
        const PG_INFO mine = readEntry(local, section, k);
        const bool selected = remote.Date != mine.Date || (!byDate && IsProgramFileName(remote.Name) &&
                                                           CompareVersions(remote.VerX, mine.VerX) > 0);
        if (!selected) {
            if (byDate) writeEntry(local, section, k, remote);
            continue;
        }
        ++QueueCount;
        const QString caption = remote.Info.isEmpty() ? UiText(kDefaultEntryCaption) : remote.Info;
        if (progress_) {
            progress_->addLine(remote.Name + UiText("파일의 버전 확인 및 다운로드 중입니다."));
            progress_->setTitle(caption);
        }
        // A failed entry keeps its old local record, so it is selected again next time. What the plan
        // refuses is not fetched at all.
        const QString address = root + remote.SrcPath;
        const common::TServerPlan plan =
            common::PlanUpdateEntry(remote.TgtPath, remote.Name, address, targets);
        if (!plan) {
            refuse(remote.Name, plan.Why);
            continue;
        }
        const common::TServerPlace& place = *plan.Place;
        const bool verified = common::IsHttpsUrl(address);
        // Downloaded and unpacked apart, in the run's own folder; only the entry's file moves on.
        QString why;
        const std::optional<QString> archive = run_->Download(
            address, caption, place.Transport == common::TServerTransport::kVerifiedHttps, why);
        if (!archive) {
            // The download's own words carry the time that was left: a cut-off is named the same
            // way at every start, so the same list is named once.
            refuse(remote.Name, cutOffByTimeLimit() ? cutOffText() : why);
            continue;
        }
        // A list whose values are read is bounded as the server's own list is, before it is unpacked.
        ZipExtractLimits limits;
        if (remote.Name == QLatin1String(kVersionListName)) limits.maxBytes = kMaxServerListBytes;
        const ZipExtractResult unpacked = run_->Unpack(*archive, {remote.Name}, limits);
        if (!unpacked.ok) {
            refuse(remote.Name, unpacked.why);
            if (unpacked.refused) continue;
            return byDate ? false : result;
        }
        if (unpacked.files.isEmpty()) {
            refuse(remote.Name, UiText("압축 파일에 이 파일이 없습니다."));
            continue;
        }
        const QString staged = unpacked.files.front();
        // A file with an execute bit is a program file, whatever its name.
        if (!verified && isExecutable(staged)) {
            refuse(remote.Name, UiText(kProgramOverHttpsText));
            continue;
        }
        if (const std::optional<QString> refused = refusedValues(staged, remote.Name)) {
            refuse(remote.Name, *refused);
            continue;
        }
        if (place.Placement == common::TServerPlacement::kUpdaterProgram) {
            QString notInstalled;
            if (!installUpdater(staged, place, &notInstalled)) {
                refuse(remote.Name, notInstalled);
                continue;
            }
        } else {
            if (const std::optional<QString> notMoved = moveToUpdaterFolder(staged, place)) {
                refuse(remote.Name, *notMoved);
                continue;
            }
            if (const std::optional<QString> notQueued =
                    queueEntry({0, remote.Name, remote.SrcPath, remote.TgtPath, remote.Info})) {
                // Unlisted, it would only stand in the way of the next run's file of that name; a
                // listed one of the name stays for its entry.
                if (!pending_.contains(remote.Name))
                    QFile::remove(platform::joinPath({setup_.TempFolder, remote.Name}));
                refuse(remote.Name, *notQueued);
                continue;
            }
            ++queued_;
            if (remote.Name == common::kDesignerFileName) ProgramReceived = true;
        }
        writeEntry(local, section, k, remote);
        result = true;
    }
    return byDate ? true : result;
}

bool EnvironmentUpdate::UpdatePackage(const QString& root, const QString& section, platform::IniFile& server,
                                      platform::IniFile& local) {
    return processPackage(root, section, server, local, Selection::kByDateOrVersion);
}

bool EnvironmentUpdate::UpdatePackageByDate(const QString& root, const QString& section,
                                            platform::IniFile& server, platform::IniFile& local) {
    return processPackage(root, section, server, local, Selection::kByDate);
}

bool EnvironmentUpdate::CheckForUpdates() {
    if (setup_.SetupNeeded() && !setup_.SetupEnvironment()) return false;
    platform::IniFile local(platform::joinPath({DataDir, QString::fromLatin1(kVersionListName)}));
    const QString root = read(local, kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty()) return false;
    runDeadline_ = QDeadlineTimer(StartupTimeLimitMs);
    const bool due = checkWithin(root, local);
    runDeadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    return due;
}

bool EnvironmentUpdate::checkWithin(const QString& root, platform::IniFile& local) {
    // The list download has the window too, so "중 지" stops it as well.
    const std::unique_ptr<UpdateProgress> progress = showProgress(UiText(kVersionCaption));
    progress_ = progress.get();
    const auto endRun = qScopeGuard([this] {
        progress_ = nullptr;
        run_.reset();
    });
    const QString list = fetchServerList(root);
    if (list.isEmpty()) return false;
    platform::IniFile server(list);
    MarkProgramUpdate(server);
    QueueCount = 0;
    queued_ = 0;
    RefusedFiles.clear();
    const std::optional<int> count = countOf(server, kEnv, QStringLiteral("PG_CNT"));
    if (!count) return false;
    {
        // The new packages are listed in one write, before any is compared.
        const platform::IniBatch registration(local);
        registerNewPackages(server, local, *count, runDeadline_);
    }
    // What the run records in the local list is written once, when it ends.
    const platform::IniBatch records(local);
    pending_ = pendingNames();
    offerAgain(local);

    progress_->setCount(0, *count);
    for (int i = 1; i <= *count && !progress_->CancelRequested(); ++i) {
        const QString section = read(server, kEnv, QStringLiteral("PG_%1").arg(i));
        if (!section.isEmpty()) UpdatePackage(root, section, server, local);
        progress_->setCount(i, *count);
        pumpEvents();
        // The packages after the deadline are compared at the next start.
        if (runDeadline_.hasExpired()) break;
    }
    local.writeString(kEnv, QStringLiteral("PG_DATE"), read(server, kEnv, QStringLiteral("PG_DATE")));
    if (queued_ > 0) UpdateReady = true;
    showRefusedOncePerList(list);
    return (queued_ > 0 || waiting_ > 0) && HoldsDataTemp();
}

bool EnvironmentUpdate::UpdateProgram(QWidget* trigger) {
    if (running_) return false;
    const RunGuard guard(trigger, &running_);
    QWidget* const owner = trigger ? trigger->window() : nullptr;
    platform::IniFile local(platform::joinPath({DataDir, QString::fromLatin1(kVersionListName)}));
    const QString root = read(local, kEnv, QStringLiteral("SRC_ROOT"));
    if (root.isEmpty()) {
        ShowInfo(owner, UiText(kNoEnvironmentText));
        return false;
    }
    progressOwner_ = owner;
    const std::unique_ptr<UpdateProgress> progress = showProgress(UiText(kVersionCaption));
    progress_ = progress.get();
    const auto endRun = qScopeGuard([this] {
        progress_ = nullptr;
        progressOwner_ = nullptr;
        run_.reset();
    });
    QString why;
    const QString list = fetchServerList(root, &why);
    if (list.isEmpty()) {
        ShowInfo(owner, UiText(kDownloadStoppedText) + QStringLiteral("\r\n") + why);
        return false;
    }
    platform::IniFile server(list);
    MarkProgramUpdate(server);
    if (read(local, kEnv, QStringLiteral("PG_DATE")) == read(server, kEnv, QStringLiteral("PG_DATE")) &&
        !anyPending()) {
        ShowInfo(owner, UiText(kUpToDateText));
        return false;
    }
    const std::optional<int> count = countOf(server, kEnv, QStringLiteral("PG_CNT"));
    if (!count) {
        ShowInfo(owner, UiText(kNoEnvironmentText));
        return false;
    }
    QueueCount = 0;
    queued_ = 0;
    RefusedFiles.clear();
    // What the run records in the local list is written once, when it ends.
    platform::IniBatch localWrites(local);
    pending_ = pendingNames();
    offerAgain(local);

    progress_->setCount(0, *count);
    bool any = false;
    for (int i = 1; i <= *count && !progress_->CancelRequested(); ++i) {
        const QString section = read(server, kEnv, QStringLiteral("PG_%1").arg(i));
        if (!section.isEmpty() && UpdatePackageByDate(root, section, server, local)) any = true;
        progress_->setCount(i, *count);
    }
    local.writeString(kEnv, QStringLiteral("PG_DATE"), read(server, kEnv, QStringLiteral("PG_DATE")));
    localWrites.close();
    // Files an earlier run left waiting go to the updater at the close, as this run's do.
    if (queued_ > 0 || (waiting_ > 0 && HoldsDataTemp())) UpdateReady = true;
    if (!RefusedFiles.isEmpty()) ShowInfo(owner, refusedText());
    return any;
}

QString EnvironmentUpdate::refusedText() const {
    return UiText("다음 파일은 받지 않았습니다.") + QStringLiteral("\r\n") + ListedLinesText(RefusedFiles);
}

void EnvironmentUpdate::showRefusedOncePerList(const QString& list) const {
    if (RefusedFiles.isEmpty()) return;
    QFile file;
    if (!platform::openRegularFile(file, list).Opened()) return;
    // The list refused again at every start is named at the first only, until the server's list changes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return;
    hash.addData(refusedText().toUtf8());
    const QString mark = QString::fromLatin1(hash.result().toHex());
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(common::kSettingsKey, true)) return;
    if (registry.readString(kRefusalShownValue, QString()) == mark) return;
    registry.writeString(kRefusalShownValue, mark);
    ShowInfo(nullptr, refusedText());
}

} // namespace setup
