#include "platform/versioninfo.h"

#include "platform/readfile.h"

#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace platform {

namespace {

// The marked block every program linking this library carries; fileVersionOf finds it in a binary.
// It begins and ends with a NUL so the marker cannot run on from other text. programFileVersion reads
// from it, which keeps it in the binary even when the linker drops unused data.
[[gnu::used]] const char versionBlock[] = "\0ORAVIX-FILEVERSION=" ORAVIX_FILE_VERSION;
constexpr qsizetype kMarkerSize = sizeof("\0ORAVIX-FILEVERSION=") - 1;
constexpr qsizetype kMaxVersionSize = 64;
constexpr qint64 kMaxScannedBytes = qint64(1) << 30; // no program of ours is that large

std::optional<WindowsVersion> injectedVersion;
AdminAnswer adminAnswer = AdminAnswer::kCannotAsk;

// Whether path is the file this process runs from (the same inode; a file replaced since is another).
bool isRunningProgram(const QString& path) {
    struct stat file {};
    struct stat self {};
    return ::stat(QFile::encodeName(path).constData(), &file) == 0 && ::stat("/proc/self/exe", &self) == 0 &&
           file.st_dev == self.st_dev && file.st_ino == self.st_ino;
}

} // namespace

QString programFileVersion() {
    return QString::fromLatin1(versionBlock + kMarkerSize);
}

std::optional<QString> fileVersionOf(const QString& path) {
    // The running program's block is in memory already: no need to search megabytes of its file.
    if (isRunningProgram(path)) return programFileVersion();
    QFile file;
    if (!openRegularFile(file, path).Opened()) return std::nullopt;
    // The needle comes from the block itself, so the search code holds no second copy of the marker.
    const QByteArrayView marker(versionBlock, kMarkerSize);
    constexpr qint64 chunkSize = 1 << 20;
    QByteArray window; // the unsearched tail of the last chunk, then the next chunk
    qint64 scanned = 0;
    while (scanned < kMaxScannedBytes) {
        const QByteArray chunk = file.read(chunkSize);
        if (chunk.isEmpty()) break;
        scanned += chunk.size();
        window += chunk;
        for (qsizetype at = window.indexOf(marker); at >= 0; at = window.indexOf(marker, at + 1)) {
            const qsizetype start = at + kMarkerSize;
            // The version may run on into the next chunk.
            if (window.size() - start <= kMaxVersionSize) window += file.read(kMaxVersionSize + 1);
            const qsizetype end = window.indexOf('\0', start);
            if (end < 0 || end == start || end - start > kMaxVersionSize) continue;
            const QByteArray version = window.mid(start, end - start);
            const bool printable =
                std::all_of(version.begin(), version.end(), [](char c) { return c > ' ' && c < 0x7f; });
            if (printable) return QString::fromLatin1(version);
        }
        // Keep what could be the start of a marker cut by the chunk boundary.
        window = window.right(kMarkerSize - 1);
    }
    return std::nullopt;
}

WindowsVersion windowsVersion() {
    return injectedVersion.value_or(WindowsVersion{});
}

void setWindowsVersion(const std::optional<WindowsVersion>& version) {
    injectedVersion = version;
}

AdminAnswer shellAdminAnswer() {
    return adminAnswer;
}

void setShellAdminAnswer(AdminAnswer answer) {
    adminAnswer = answer;
}

} // namespace platform
