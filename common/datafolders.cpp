/*
 * Resolves the data folder and its sub-folders from the current user's settings. Each value is
 * checked, and the default is written back in place of one that is missing or unusable; the
 * design, install, base and maker folders are then derived from the results. sameFolder compares
 * paths first as cleaned text, then through canonical paths, so two names of one existing folder
 * match; IsUsableDataFolder uses it to keep the documents folder out. ResolveDesignFolder maps a
 * "My Documents" prefix onto the documents folder and falls back to the default design folder,
 * creating folders on the way.
 */
#include "common/datafolders.h"

#include "common/common.h"
#include "platform/fileops.h"
#include "platform/folders.h"
#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <optional>

namespace common {
namespace {

// Empty without a documents folder, so no default is ever made relative to the working folder.
QString defaultFolder(const QString& personalDir, QLatin1String below) {
    if (personalDir.isEmpty()) return {};
    return NormalisedFolder(platform::joinPath({personalDir, below}));
}

bool sameFolder(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QDir::cleanPath(a), cb = QDir::cleanPath(b);
    if (ca == cb) return true;
    // canonicalFilePath is empty for a path that does not exist, so two missing folders match only
    // when their cleaned texts are equal.
    const QString ra = QFileInfo(ca).canonicalFilePath(), rb = QFileInfo(cb).canonicalFilePath();
    return !ra.isEmpty() && ra == rb;
}

} // namespace

bool IsUsableDataFolder(const QString& value, const QString& documentsDir) {
    if (value.isEmpty() || !QDir::isAbsolutePath(value)) return false;
    const QString cleaned = QDir::cleanPath(value);
    if (platform::isProtectedPath(cleaned)) return false;
    if (sameFolder(cleaned, documentsDir)) return false;
    const QFileInfo info(cleaned);
    // A missing folder is accepted, as it may still be created; an existing file is not.
    return !info.exists() || info.isDir();
}

QString NormalisedFolder(const QString& value) {
    if (value.isEmpty()) return {};
    return platform::withTrailingSeparator(QDir::cleanPath(value));
}

DataFolders ResolveDataFolders(const QString& documentsDir, const QString& installDir,
                               const QString& baseDir) {
    DataFolders f;
    f.PersonalDir = NormalisedFolder(documentsDir);
    // Same order as kFolderValues, so targets[i] receives value i; a change to either list must be
    // made in the other too.
    QString* const targets[] = {&f.CDDir, &f.CDHelpDir, &f.CDTempDir, &f.CDImageDir, &f.CDTemplateDir};

    platform::Registry registry(platform::Hive::kCurrentUser);
    const bool open = registry.openKey(kSettingsKey, true);
    for (std::size_t i = 0; i < std::size(kFolderValues); ++i) {
        const QString fallback = defaultFolder(f.PersonalDir, kFolderValues[i].defaultBelowDocuments);
        const std::optional<QString> value =
            open ? registry.readString(kFolderValues[i].name) : std::optional<QString>();
        bool usable = value && IsUsableDataFolder(*value, f.PersonalDir);
        // The Temp folder is emptied at every close: it must not be the data folder itself.
        if (usable && targets[i] == &f.CDTempDir && sameFolder(*value, f.CDDir)) usable = false;
        if (usable) {
            *targets[i] = NormalisedFolder(*value);
        } else {
            *targets[i] = fallback;
            // The fallback is written only when the key opened and a documents folder exists, so
            // an empty default never overwrites a stored value.
            if (open && !fallback.isEmpty()) registry.writeString(kFolderValues[i].name, fallback);
        }
    }
    registry.closeKey();

    f.AppDesignDir = defaultFolder(f.PersonalDir, kAppDesignFolderName);
    f.OldDesignDir = defaultFolder(f.PersonalDir, kOldDesignFolderName);
    f.InstallDir = NormalisedFolder(installDir);
    f.BaseDir = NormalisedFolder(baseDir);
    f.MakerDir = MakerDirFor(f.BaseDir);
    return f;
}

DataFolders ResolveDataFolders() {
    return ResolveDataFolders(platform::documentsFolder(), platform::executableFolder(), GetBaseDirectory());
}

QString MakerDirFor(const QString& baseDir) {
    const QString folder = platform::withoutTrailingSeparator(QDir::cleanPath(baseDir));
    const qsizetype slash = folder.lastIndexOf(u'/');
    // An empty value, the root, or a folder directly under the root gives "/". For "/opt/x/",
    // cleaning gives "/opt/x", the last '/' is at index 4, and the result is "/opt/".
    if (slash <= 0) return QStringLiteral("/");
    return folder.left(slash + 1);
}

QString DesignPathAtStart(const QString& defaultDesignPath) {
    // The test is case-sensitive and may match anywhere in the value, so a value holding only
    // "appdata" in lower case is replaced.
    if (defaultDesignPath.contains(QLatin1String("AppData"), Qt::CaseSensitive)) return defaultDesignPath;
    return kDefaultDesignPathValue;
}

DesignFolder ResolveDesignFolder(const QString& defaultDesignPath, const QString& personalDir) {
    static const QLatin1String prefixes[] = {QLatin1String("My Documents/"), QLatin1String("My Documents\\")};
    QString folder = defaultDesignPath;
    for (const QLatin1String prefix : prefixes) {
        if (defaultDesignPath.startsWith(prefix)) {
            folder = platform::joinPath(
                {personalDir, platform::fromWindowsPath(defaultDesignPath.mid(prefix.size()))});
            break;
        }
    }
    const auto usable = [](const QString& path) {
        // Relative and root paths are refused before mkpath is tried, so nothing is created in the
        // working folder or at the root; mkpath also creates missing parents.
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) == u"/") return false;
        return platform::folderExists(path) || QDir().mkpath(path);
    };
    if (usable(folder)) return {defaultDesignPath, NormalisedFolder(folder)};
    // Without a documents folder there is nowhere to fall back to: the default value comes back
    // with an empty DesignDir.
    if (personalDir.isEmpty()) return {kDefaultDesignPathValue, {}};
    folder = platform::joinPath({personalDir, kAppDesignFolderName});
    QDir().mkpath(folder);
    return {kDefaultDesignPathValue, NormalisedFolder(folder)};
}

} // namespace common
