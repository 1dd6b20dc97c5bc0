#include "app/filestamp.h"

#include "files/devicerange.h"
#include "platform/readfile.h"
#include "platform/fileops.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace app {

TFileStamp StampOfFile(const QString& path) {
    TFileStamp stamp;
    const QFileInfo info(path);
    stamp.Path = info.absoluteFilePath();
    if (!info.exists()) return stamp;
    stamp.Exists = true;
    stamp.Size = info.size();
    stamp.Modified = info.lastModified();
    // Size and time alone miss a rewrite of the same length within the file system's time step. A
    // file larger than any design is never read as one, so it is not read for its hash either; nor
    // is anything but a regular file (a named pipe would keep the window waiting).
    QFile file;
    if (stamp.Size <= files::kMaxDesignBytes && platform::openRegularFile(file, path).Opened()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (hash.addData(&file)) stamp.Hash = hash.result();
    }
    return stamp;
}

bool IsSameFile(const QString& a, const QString& b) {
    return platform::isSameFile(a, b);
}

QString FreeFileName(const QString& path) {
    if (!QFileInfo::exists(path)) return path;
    const QFileInfo info(path);
    // "name (2).ext" taken goes on with "name (3).ext", not "name (2) (2).ext".
    QString base = info.completeBaseName();
    static const QRegularExpression numbered(QStringLiteral(R"(^(.*) \(\d+\)$)"));
    if (const QRegularExpressionMatch m = numbered.match(base); m.hasMatch()) base = m.captured(1);
    const QString stem = info.dir().filePath(base);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // A folder holds far fewer such names; the bound only keeps the loop finite.
    for (int n = 2; n < 100000; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
    return path;
}

} // namespace app
