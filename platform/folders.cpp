/*
 * Finds the user's and the program's folders and shapes paths that use '/'. The documents and
 * desktop folders come from an environment variable or Qt's standard locations, and the
 * executable's path comes from Qt once an application object exists, else from /proc/self/exe. The
 * separator helpers never shorten "/" itself, and joinPath trims the slashes where two parts meet.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString documentsFolder() {
    // An environment variable that is set but empty counts as unset.
    QString folder = qEnvironmentVariable("ORAVIX_DOCUMENTS_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return withoutTrailingSeparator(folder);
}

QString shellFolder(const QString& name) {
    // Value names of the registry compare without regard to case.
    if (name.compare(QLatin1String("Personal"), Qt::CaseInsensitive) == 0) return documentsFolder();
    if (name.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0)
        return withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    return {};
}

QString executablePath() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    // Without an application object, the link the kernel keeps to the running executable is
    // resolved instead; the result is empty when it cannot be.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString executableFolder() {
    const QString path = executablePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QString joinPath(std::initializer_list<QString> parts) {
    QString result;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        if (result.isEmpty()) {
            result = part;
            continue;
        }
        // Leading slashes of a later part are skipped and trailing ones of the result chopped; for
        // example {"/a/", "//b", "/"} gives "/a/b", and the last part, all slashes, adds nothing.
        qsizetype start = 0;
        while (start < part.size() && part[start] == u'/') ++start;
        if (start == part.size()) continue;
        while (result.endsWith(u'/')) result.chop(1);
        result += u'/';
        result += QStringView(part).mid(start);
    }
    return result;
}

QString fromWindowsPath(const QString& path) {
    QString result = path;
    result.replace(u'\\', u'/');
    return result;
}

QString withTrailingSeparator(const QString& path) {
    if (path.isEmpty()) return path;
    // "a//" becomes "a/", while "/" stays "/" because it already ends in a separator.
    QString result = withoutTrailingSeparator(path);
    if (!result.endsWith(u'/')) result += u'/';
    return result;
}

QString withoutTrailingSeparator(const QString& path) {
    QString result = path;
    while (result.size() > 1 && result.endsWith(u'/')) result.chop(1);
    return result;
}

bool folderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace platform
