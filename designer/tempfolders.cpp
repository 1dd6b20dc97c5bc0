#include "designer/tempfolders.h"

#include "platform/folderlock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace designer {

int RemoveAbandonedDesignerFolders(const QString& tempRoot) {
    return platform::RemoveAbandonedFolders(
        tempRoot, platform::TemporaryFolderName(QString::fromLatin1(kDesignerFolderPrefix)));
}

int RemoveLeftOverLabelFiles(const QString& folder) {
    static const QRegularExpression labelFile(QStringLiteral(R"(^\d\d_\d\d\d\.\$\$\$$)"));
    int removed = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (labelFile.match(name).hasMatch() && QFile::remove(QDir(folder).filePath(name))) ++removed;
    }
    return removed;
}

} // namespace designer
