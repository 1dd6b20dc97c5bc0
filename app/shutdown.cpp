/*
 * Decides what happens to updates and the Temp folder when the main window closes, and moves a
 * maker folder's staged files into place afterwards. CloseHandOver tries three paths in a fixed
 * order. A pending update goes straight to the updater. Otherwise a designer this program received
 * into Temp is added to the update queue file under its lock, and the updater is started so it
 * relaunches. Otherwise EmptyTempFolder clears the scratch files. When the updater cannot be
 * started, the close only shows a message and sets a flag in the result.
 */
#include "app/shutdown.h"

#include "common/common.h"
#include "common/datafolders.h"
#include "common/msgtext.h"
#include "common/reservednames.h"
#include "common/updatequeue.h"
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace app {

QString ProgramUpdatedText() {
    return QStringLiteral("프로그램이 업데이트 되었습니다. 업데이트를 시작합니다.");
}

QString UpdaterMissingText(const QString& updaterPath) {
    return QStringLiteral(
               "업데이트 프로그램을 시작할 수 없습니다.\n%1\n%2\n\n업데이트는 다음에 다시 시도합니다.")
        .arg(updaterPath, platform::ProgramNotStartedCause(updaterPath));
}

// Returns 0 and touches nothing when Temp is not a usable data folder or does not exist. Only
// successful removals are counted, so a locked or read-only scratch file stays and is not counted:
// three scratch files with one locked give 2.
int EmptyTempFolder(const setup::MainSettings& s) {
    if (!common::IsUsableDataFolder(s.CDTempDir, s.PersonalDir) || !platform::folderExists(s.CDTempDir))
        return 0;
    int deleted = 0;
    // Files another program queued wait here for the updater.
    const QSet<QString> waiting = common::WaitingUpdateFiles(s.CDDir);
    const QFileInfoList entries =
        QDir(s.CDTempDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Only the program's own scratch files: a file the user saved there stays.
    for (const QFileInfo& entry : entries)
        if (!entry.isDir() && common::IsScratchTempFileName(entry.fileName()) &&
            !waiting.contains(entry.fileName()) && QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    // The placeholder is copied back only when the install folder has one; without it, Temp can be
    // left empty.
    const QString placeholder = platform::joinPath({s.BaseDir, QString::fromLatin1(kTempPlaceholderName)});
    if (platform::fileExists(placeholder))
        ShellCopyFiles(placeholder,
                       platform::joinPath({s.CDTempDir, QString::fromLatin1(kTempPlaceholderName)}), false);
    return deleted;
}

TCloseResult CloseHandOver(const setup::MainSettings& s, bool updatePending, bool programReceived,
                           const TUpdaterStarter& startUpdater) {
    TCloseResult result;
    const QString updater = platform::joinPath({s.CDDir, QString(common::kUpdaterFileName)});
    if (updatePending) {
        result.HandOver = TCloseHandOver::kUpdaterStarted;
        // An empty starter counts as a failure, the same as one that returns false. Relaunch is
        // false here, so the designer is not started again after a pending update.
        result.UpdaterFailed = !(startUpdater && startUpdater(s.CDDir, false));
        if (result.UpdaterFailed) ShowInfo(nullptr, UpdaterMissingText(updater));
        return result;
    }
    // Only a designer this program itself received over verified https; any other one in Temp (another
    // program's, or one that came by another way) is not this program's to install or start.
    const QString downloaded = platform::joinPath({s.CDTempDir, QString(common::kDesignerFileName)});
    if (programReceived && !s.CDTempDir.isEmpty() && QFileInfo(downloaded).isFile()) {
        result.HandOver = TCloseHandOver::kProgramQueued;
        ShowInfo(nullptr, ProgramUpdatedText());
        // A list that already waits for it (another program's update) is applied as it is.
        if (const std::unique_ptr<platform::TFileLock> lock = common::UpdateQueueLock(s.CDDir);
            lock && !common::WaitingUpdateFiles(s.CDDir).contains(QString(common::kDesignerFileName))) {
            // The entry is written only while the queue lock is held. When the lock cannot be
            // taken, nothing is queued, but the updater is still started below.
            platform::IniFile queue(
                platform::joinPath({s.CDDir, QString::fromLatin1(common::kUpdateQueueFileName)}));
            common::TUpdateQueueEntry entry;
            // The entry takes the next number the queue file gives, so it comes after any entries
            // already waiting.
            entry.Number = common::NextUpdateQueueNumber(queue);
            entry.Name = QString(common::kDesignerFileName);
            entry.SrcPath = QStringLiteral("PG/Oravix.zip");
            entry.TgtPath = QStringLiteral("VLHomeDir");
            entry.Info = QStringLiteral("수정된 오라빅스를 다운로드 합니다.");
            common::WriteUpdateQueueEntry(queue, entry);
        }
        // Relaunch is true, so after installing the queued designer the updater starts it again.
        result.UpdaterFailed = !(startUpdater && startUpdater(s.CDDir, true));
        if (result.UpdaterFailed) ShowInfo(nullptr, UpdaterMissingText(updater));
        return result;
    }
    // Reached only when neither a pending update nor a received designer was handed over; HandOver
    // keeps its default kTempEmptied.
    result.FilesDeleted = EmptyTempFolder(s);
    return result;
}

// An empty path and the root are refused, so the staged names never resolve against the filesystem
// root. A staged file is removed only after its copy succeeds. If removal fails, owner read/write
// permission is set, clearing a read-only flag, and removal is tried once more with its result
// ignored.
void MoveStagedMakerFiles(const QString& makerDir) {
    if (makerDir.isEmpty() || makerDir == QLatin1String("/")) return;
    for (const char* name : {"Update.exe", "FileVer.ini"}) {
        const QString staged =
            platform::joinPath({makerDir, QStringLiteral("Temp"), QString::fromLatin1(name)});
        if (!QFileInfo(staged).isFile()) continue;
        const QString target = platform::joinPath({makerDir, QString::fromLatin1(name)});
        if (!ShellCopyFiles(staged, target, false)) continue;
        if (!QFile::remove(staged)) {
            QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(staged);
        }
    }
}

} // namespace app
