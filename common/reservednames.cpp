#include "common/reservednames.h"

#include "common/datafolders.h"
#include "common/updatequeue.h"
#include "platform/folderlock.h"

#include <QRegularExpression>

namespace common {

namespace {

bool startsWithName(const QString& name, const QString& reserved) {
    return name.startsWith(reserved, Qt::CaseInsensitive);
}

// The label files and the "$." files: the designer's and the image editor's work files.
bool isWorkFileName(const QString& name) {
    return IsLabelFileName(name) || name.startsWith(QLatin1String("$."));
}

} // namespace

bool IsLabelFileName(const QString& name) {
    static const QRegularExpression labelFile(QStringLiteral(R"(^\d\d_\d\d\d\.\$\$\$$)"));
    return labelFile.match(name).hasMatch();
}

bool IsScratchTempFileName(const QString& name) {
    return isWorkFileName(name) || name == kDesignerFileName;
}

bool IsReservedTempFileName(const QString& name) {
    const QString workList = QString::fromLatin1(kUpdateQueueFileName);
    // A lock's name and any name it begins: a file renamed over a lock in use would let a second
    // holder in.
    return isWorkFileName(name) || startsWithName(name, QString::fromLatin1(platform::kFolderLockName)) ||
           startsWithName(name, QString::fromLatin1(kUpdaterRunLockName)) ||
           name.compare(workList, Qt::CaseInsensitive) == 0 ||
           startsWithName(name, QString::fromLatin1(kUpdateQueueLockName));
}

bool IsReservedFolderName(const QString& name) {
    static const QLatin1String kOwn[] = {
        QLatin1String("Temp"),
        QLatin1String("Template"),
        QLatin1String("Image"),
        QLatin1String("Help"),
        kDesignerFileName,
        kUpdaterFileName,
        QLatin1String("Oravix_Ver.ini"),
        QLatin1String("InfoORX_Kor.ini"),
        QLatin1String("CDCode.ini"),
    };
    for (const QLatin1String own : kOwn)
        if (name.compare(own, Qt::CaseInsensitive) == 0) return true;
    return startsWithName(name, QStringLiteral("Temp-")) || IsReservedTempFileName(name);
}

} // namespace common
