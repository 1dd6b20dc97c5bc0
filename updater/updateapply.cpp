#include "updater/updateapply.h"

#include "common/common.h"
#include "common/reservednames.h"
#include "common/serverplan.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "common/updatequeue.h"
#include "platform/fileops.h"
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "platform/folderwalk.h"
#include "platform/inifile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <utility>
#include <vector>

using common::UiText;

namespace updater {

namespace {

// Puts a file in the place the plan gave it: the folders below its folder opened where they resolve
// (made when missing, none a link), the copy written beside the target there, synced to the disk and
// renamed over it. Why it failed, or nothing when the file is in place with the permissions of the one
// it replaced (or, for a new file, those of the received one).
std::optional<QString> installFile(const QString& source, const common::TServerPlace& place,
                                   const ApplyWrites& writes) {
    const QString notCopied = UiText("파일을 복사하지 못했습니다.");
    QDir().mkpath(place.Within); // the folder the plan names, as the settings set it
    const platform::TFolderWalk folder = platform::OpenFolderBelow(place.Within, place.Below, true);
    if (!folder.Folder.isOpen()) return notCopied + QStringLiteral(" (%1)").arg(folder.Why);
    const platform::TEntryKind there = platform::EntryKindIn(folder.Folder, place.Name);
    if (there != platform::TEntryKind::kMissing && there != platform::TEntryKind::kFile &&
        there != platform::TEntryKind::kLink)
        return notCopied;
    const QString target = folder.Folder.path() + u'/' + place.Name;
    const bool replacing = there == platform::TEntryKind::kFile;
    const QFileDevice::Permissions permissions =
        replacing ? QFileInfo(target).permissions() : QFileInfo(source).permissions();
    QString reason;
    // A link there is replaced by the file, never written through.
    if (!platform::copyFileSynced(source, target, &reason))
        return notCopied + QStringLiteral(" (%1)").arg(reason);
    // A replaced program that lost its execute bit would no longer start.
    if (!writes.setPermissions(target, permissions)) return UiText("파일의 권한을 되돌리지 못했습니다.");
    return std::nullopt;
}

QString notUpdated(const QString& name, const QString& why) {
    return name + QStringLiteral(" - ") + why;
}

} // namespace

ApplyResult ApplyUpdateList(const UpdaterFolders& folders, const ApplyListener& listener,
                            const ApplyWrites& writes) {
    ApplyResult result;
    // Designers on other desktops add entries meanwhile: the list is held for the whole run.
    QString lockWhy;
    const std::unique_ptr<platform::TFileLock> lock =
        common::UpdateQueueLock(folders.Base, QDeadlineTimer(common::kUpdateQueueWaitMs), &lockWhy);
    if (!lock) {
        result.applied = true;
        result.failed << UiText("작업 목록을 기록하지 못했습니다.") + QStringLiteral("\r\n") + lockWhy;
        return result;
    }
    platform::IniFile ini(
        platform::joinPath({folders.Base, QString::fromLatin1(common::kUpdateQueueFileName)}));
    const common::TUpdateQueue queue = common::ReadUpdateQueue(ini);
    if (queue.state != common::TUpdateQueue::State::kListed) return result;
    result.applied = true;
    if (listener.started) listener.started(int(queue.entries.size()));
    const auto addLine = [&](const QString& line) {
        if (listener.addLine) listener.addLine(line);
    };
    const QString listNotWritten = UiText("작업 목록을 기록하지 못했습니다.");
    // The files wait in the Temp folder, which this run holds while it takes them out. One that a
    // running program holds is that program's: nothing of it is moved or deleted, its entries stay.
    std::unique_ptr<platform::TFileLock> tempClaim;
    std::optional<QString> tempNotOurs;
    if (QFileInfo(folders.Temp).isDir()) {
        platform::TLockClaim claim = platform::ClaimFolderOrWhy(folders.Temp);
        tempClaim = std::move(claim.Lock);
        if (claim.HeldByOther)
            tempNotOurs = UiText("실행 중인 다른 프로그램이 Temp 폴더를 쓰고 있어 다음 업데이트 때 "
                                 "설치합니다.");
        else if (!tempClaim)
            tempNotOurs = claim.Why;
    }
    int highestKept = 0;
    std::vector<const common::TUpdateQueueEntry*> cleared; // put back when the count cannot be written
    for (const common::TUpdateQueueEntry& entry : queue.entries) {
        std::optional<QString> why;
        bool keep = false;
        bool installed = false;
        if (!entry.Name.isEmpty()) {
            addLine(entry.Name + UiText("파일을 업데이트 중 입니다."));
            // The plan the designer followed when it queued the entry.
            const common::TServerPlan plan = common::PlanUpdateFile(entry.TgtPath, entry.Name, folders);
            const QString source = platform::joinPath({folders.Temp, entry.Name});
            // Refused, or its file never arrived: cleared, it could only fail again.
            if (!plan) {
                why = plan.Why;
            } else if (plan.Place->Placement != common::TServerPlacement::kWaitingUpdate) {
                why = UiText("업데이트 프로그램은 작업 목록으로 설치하지 않습니다.");
            } else if (!QFileInfo(source).isFile()) {
                why = UiText("받은 파일이 Temp 폴더에 없습니다.");
            } else if (tempNotOurs) {
                why = tempNotOurs;
                keep = true;
            } else {
                why = installFile(source, *plan.Place, writes);
                keep = why.has_value();
                installed = !keep;
            }
        }
        if (!keep && !writes.clearEntry(ini, entry.Number)) {
            keep = true;
            installed = false;
            if (!why) why = listNotWritten;
        }
        if (keep) highestKept = entry.Number;
        if (!keep && !entry.Name.isEmpty()) cleared.push_back(&entry);
        if (why && !entry.Name.isEmpty()) {
            result.failed << notUpdated(entry.Name, *why);
        } else if (installed) {
            addLine(entry.Name + UiText("파일이 업데이트 되었습니다."));
            result.updated << entry.Name;
        }
        if (listener.entryDone) listener.entryDone(entry.Number, entry.Name);
    }
    if (!writes.writeCount(ini, highestKept)) {
        // The old count still covers every entry: those cleared are listed again, with their files,
        // for the next run.
        for (const common::TUpdateQueueEntry* entry : cleared) common::WriteUpdateQueueEntry(ini, *entry);
        for (const QString& name : std::as_const(result.updated)) {
            addLine(notUpdated(name, listNotWritten));
            result.failed << notUpdated(name, listNotWritten);
        }
        result.updated.clear();
        return result;
    }
    // A file stays in Temp while its entry is listed, so that the list and Temp agree.
    for (const QString& name : std::as_const(result.updated))
        QFile::remove(platform::joinPath({folders.Temp, name}));
    return result;
}

void CleanTempFolder(const UpdaterFolders& folders) {
    if (folders.Temp.isEmpty() || platform::isProtectedPath(folders.Temp)) return;
    // A designer that still runs works in the folder: its label files and its lock stay. Held here, no
    // designer starting meanwhile takes the folder.
    const std::unique_ptr<platform::TFileLock> claim = platform::ClaimFolder(folders.Temp);
    if (!claim) return;
    // The files of entries that stay in the list wait here for the next run.
    const QSet<QString> waiting = common::WaitingUpdateFiles(folders.Base);
    const QDir temp(folders.Temp);
    // Only the programs' own scratch files: a file the user saved there stays.
    for (const QFileInfo& file : temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!file.isDir() && common::IsScratchTempFileName(file.fileName()) &&
            !waiting.contains(file.fileName()))
            QFile::remove(file.filePath());
    const QString placeholder = platform::joinPath({folders.Home, QStringLiteral("$.$$$")});
    if (platform::fileExists(placeholder))
        ShellCopyFiles(placeholder, platform::joinPath({folders.Temp, QStringLiteral("$.$$$")}), false);
}

platform::TLockClaim ClaimUpdaterRun(const UpdaterFolders& folders) {
    // An updater that ended, however it ended, left the lock to the next one.
    return platform::TakeFileLock(
        platform::joinPath({folders.Base, QString::fromLatin1(common::kUpdaterRunLockName)}));
}

QString UpdaterCannotRunText(const QString& why) {
    return UiText("업데이트를 시작할 수 없습니다.") + QStringLiteral("\r\n") + why + QStringLiteral("\r\n") +
           UiText("업데이트는 다음에 다시 시도합니다.");
}

std::optional<QString> DesignerProgram(const UpdaterFolders& folders) {
    const QString program = platform::joinPath({folders.Home, common::kDesignerFileName});
    if (!QFileInfo(program).isFile()) return std::nullopt;
    return program;
}

} // namespace updater
