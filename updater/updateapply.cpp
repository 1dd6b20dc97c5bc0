#include "updater/updateapply.h"

#include "common/common.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "common/updatequeue.h"
#include "platform/fileops.h"
#include "platform/folderlock.h"
#include "platform/folders.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using common::UiText;

namespace updater {

namespace {

QString folderOf(const QString& path) {
    return platform::withTrailingSeparator(QDir::cleanPath(path));
}

// Puts a file in place; the copy is written beside the target and renamed over it.
bool installFile(const QString& source, const QString& target) {
    const QFileInfo old(target);
    if (old.isDir()) return false;
    const bool replacing = old.exists();
    const QFileDevice::Permissions permissions = old.permissions();
    if (!platform::copyFiles(source, target, false)) return false;
    if (replacing) QFile::setPermissions(target, permissions);
    return true;
}

} // namespace

UpdaterFolders ResolveUpdaterFolders(const common::DataFolders& folders, const QString& homePath,
                                     const QString& ownFolder) {
    UpdaterFolders f;
    const QString own = folderOf(ownFolder);
    if (!folders.CDDir.isEmpty() && platform::folderExists(folders.CDDir)) {
        f.Base = folders.CDDir;
        f.Temp = folders.CDTempDir;
        f.Template = folders.CDTemplateDir;
        f.Help = folders.CDHelpDir;
    } else {
        f.Base = own;
        f.Temp = own + QStringLiteral("Temp/");
        f.Template = own + QStringLiteral("Template/");
        f.Help = own + QStringLiteral("Help/");
    }
    f.Home = !homePath.isEmpty() && platform::folderExists(homePath) ? folderOf(homePath) : own;
    return f;
}

ApplyResult ApplyUpdateList(const UpdaterFolders& folders, const ApplyListener& listener) {
    ApplyResult result;
    platform::IniFile ini(
        platform::joinPath({folders.Base, QString::fromLatin1(common::kUpdateQueueFileName)}));
    const common::TUpdateQueue queue = common::ReadUpdateQueue(ini);
    if (queue.state != common::TUpdateQueue::State::kListed) return result;
    result.applied = true;
    if (listener.started) listener.started(int(queue.entries.size()));
    const auto addLine = [&](const QString& line) {
        if (listener.addLine) listener.addLine(line);
    };
    int highestKept = 0;
    for (const common::TUpdateQueueEntry& entry : queue.entries) {
        bool keep = false;
        if (!entry.Name.isEmpty()) {
            addLine(entry.Name + UiText("파일을 업데이트 중 입니다."));
            const std::optional<QString> target = UpdateTarget(entry.TgtPath, entry.Name, folders);
            const QString source = platform::joinPath({folders.Temp, entry.Name});
            if (!target || !QFileInfo(source).isFile()) {
                // Refused, or its file never arrived: kept, it could only fail again.
                result.failed << entry.Name;
            } else if (installFile(source, *target)) {
                addLine(entry.Name + UiText("파일이 업데이트 되었습니다."));
                QFile::remove(source);
                result.updated << entry.Name;
            } else {
                result.failed << entry.Name;
                keep = true;
            }
        }
        if (keep)
            highestKept = entry.Number;
        else
            common::ClearUpdateQueueEntry(ini, entry.Number);
        if (listener.entryDone) listener.entryDone(entry.Number, entry.Name);
    }
    common::WriteUpdateQueueCount(ini, highestKept);
    return result;
}

void CleanTempFolder(const UpdaterFolders& folders) {
    if (folders.Temp.isEmpty() || platform::isProtectedPath(folders.Temp)) return;
    // A designer that still runs works in the folder: its label files and its lock stay. Held here, no
    // designer starting meanwhile takes the folder.
    const std::unique_ptr<QLockFile> claim = platform::ClaimFolder(folders.Temp);
    if (!claim) return;
    // The files of entries that stay in the list wait here for the next run.
    const QSet<QString> waiting = common::WaitingUpdateFiles(folders.Base);
    const QDir temp(folders.Temp);
    for (const QFileInfo& file : temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!file.isDir() && !waiting.contains(file.fileName()) &&
            file.fileName() != QLatin1String(platform::kFolderLockName))
            QFile::remove(file.filePath());
    const QString placeholder = platform::joinPath({folders.Home, QStringLiteral("$.$$$")});
    if (platform::fileExists(placeholder))
        ShellCopyFiles(placeholder, platform::joinPath({folders.Temp, QStringLiteral("$.$$$")}), false);
}

std::optional<QString> DesignerProgram(const UpdaterFolders& folders) {
    const QString program = platform::joinPath({folders.Home, common::kDesignerFileName});
    if (!QFileInfo(program).isFile()) return std::nullopt;
    return program;
}

} // namespace updater
