#include "platform/qtlibrarypaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

QString RunningProgramFolder() {
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QDir(QFileInfo(program).path()).canonicalPath();
}

void ConfineQtLibraryPaths() {
    const QString own = RunningProgramFolder();
    const auto inOwn = [&own](const QString& path) {
        const QString canonical = QDir(path).canonicalPath();
        return !own.isEmpty() && (canonical == own || canonical.startsWith(own + u'/'));
    };
    // Qt adds the program's folder when the application object is made, and takes out again only a
    // folder that was in the list before it and that we removed: so the folder is listed first, as
    // though the environment named it, and then removed.
    const QByteArray variable("QT_PLUGIN_PATH");
    const bool hadVariable = qEnvironmentVariableIsSet(variable.constData());
    const QByteArray old = qgetenv(variable.constData());
    qputenv(variable.constData(), QFile::encodeName(own) + (old.isEmpty() ? QByteArray() : ":" + old));
    QStringList paths = QCoreApplication::libraryPaths();
    if (hadVariable)
        qputenv(variable.constData(), old);
    else
        qunsetenv(variable.constData());
    paths.removeIf(inOwn);
    QCoreApplication::setLibraryPaths(paths);
}

} // namespace platform
