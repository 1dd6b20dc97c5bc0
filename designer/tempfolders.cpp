/*
 * Clears what an ended program left: designer folders under the temporary root, matched by their
 * name pattern, and label files in a folder; each function returns how many it removed.
 */
#include "designer/tempfolders.h"

#include "common/updatenames.h"
#include "platform/folderlock.h"

#include <QDir>
#include <QFile>

namespace designer {

int RemoveAbandonedDesignerFolders(const QString& tempRoot) {
    return platform::RemoveAbandonedFolders(
        tempRoot, platform::TemporaryFolderName(QString::fromLatin1(kDesignerFolderPrefix)));
}

int RemoveLeftOverLabelFiles(const QString& folder) {
    int removed = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        // Hidden files are listed too; a file counts only when its name is a label file name and
        // its removal succeeds.
        if (common::IsLabelFileName(name) && QFile::remove(QDir(folder).filePath(name))) ++removed;
    }
    return removed;
}

} // namespace designer
