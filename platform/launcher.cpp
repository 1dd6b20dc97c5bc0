#include "platform/launcher.h"

#include "platform/registry.h"
#include "platform/filefault.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

DesktopLauncher desktopLauncher;
Launcher* currentLauncher = nullptr;

bool isOpenableScheme(const QString& scheme) {
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"file";
}

// A path (absolute, relative, or the name of an existing file) becomes a file address; anything with a
// scheme must be one the desktop may open: other schemes start the handler of some other program and
// are refused.
std::optional<QUrl> addressOf(const QString& pathOrAddress) {
    if (pathOrAddress.isEmpty()) return std::nullopt;
    const auto fileAddress = [&] { return QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath()); };
    if (pathOrAddress.startsWith(u'/') || QFileInfo::exists(pathOrAddress)) return fileAddress();
    const QUrl url(pathOrAddress);
    if (url.scheme().isEmpty()) return fileAddress();
    if (!url.isValid() || !isOpenableScheme(url.scheme().toLower())) return std::nullopt;
    return url;
}

} // namespace

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                   const QString& workingFolder) {
    if (program.isEmpty()) return false;
    // The other program reads the settings this one may still be gathering.
    saveGatheredSettings();
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::openDocument(const QString& pathOrAddress) {
    const auto url = addressOf(pathOrAddress);
    return url && QDesktopServices::openUrl(*url);
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
    started.push_back({program, arguments, workingFolder});
    return result;
}

bool RecordingLauncher::openDocument(const QString& pathOrAddress) {
    opened << pathOrAddress;
    return result;
}

QString ProgramNotStartedCause(const QString& program) {
    const QByteArray path = QFile::encodeName(program);
    struct stat st {};
    if (path.isEmpty()) return FileFaultText(ENOENT);
    if (::stat(path.constData(), &st) != 0) return FileFaultText(errno);
    if (S_ISDIR(st.st_mode)) return FileFaultText(EISDIR);
    if (!S_ISREG(st.st_mode)) return QStringLiteral("보통 파일이 아닙니다.");
    if (::access(path.constData(), X_OK) != 0) return QStringLiteral("실행 권한이 없습니다.");
    return FileFaultText(0);
}

Launcher& launcher() {
    return currentLauncher ? *currentLauncher : desktopLauncher;
}

void setLauncher(Launcher* launcher) {
    currentLauncher = launcher;
}

} // namespace platform
