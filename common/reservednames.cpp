#include "common/reservednames.h"

#include "common/datafolders.h"
#include "common/updatequeue.h"
#include "platform/folderlock.h"

#include <QRegularExpression>

namespace common {

namespace {

// The updater's lock in the data folder.
const QLatin1String kUpdaterLockName(".oravix-update.lock");

bool startsWithName(const QString& name, const QString& reserved) {
    return name.startsWith(reserved, Qt::CaseInsensitive);
}

} // namespace

bool IsLabelFileName(const QString& name) {
    static const QRegularExpression labelFile(QStringLiteral(R"(^\d\d_\d\d\d\.\$\$\$$)"));
    return labelFile.match(name).hasMatch();
}

bool IsReservedTempFileName(const QString& name) {
    const QString workList = QString::fromLatin1(kUpdateQueueFileName);
    // The lock names cover the files QLockFile makes beside them (".rmlink", a "~" copy).
    return IsLabelFileName(name) || name.startsWith(QLatin1String("$.")) ||
           startsWithName(name, QString::fromLatin1(platform::kFolderLockName)) ||
           startsWithName(name, kUpdaterLockName) || name.compare(workList, Qt::CaseInsensitive) == 0 ||
           startsWithName(name, workList + QStringLiteral(".lock"));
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
