/*
 * Registers the program for the current user under the XDG data folder as the handler of .dgo
 * design files. It writes three files: a shared-mime-info package declaring the design type, the
 * program icon, and a desktop entry whose Exec line quotes the program path. WriteFileAssociation
 * builds these texts with MimePackageText and DesktopEntryText and writes each only when its bytes
 * differ. It runs the database tools only for a file it changed, so a repeated call on an
 * unchanged install writes and starts nothing.
 */
#include "setup/fileassoc.h"

#include "platform/folders.h"
#include "platform/launcher.h"
#include "platform/readfile.h"
#include "platform/savefile.h"
#include "setup/programicon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

bool hasControlCharacter(const QString& text) {
    // DEL and the codes below 0x20 are refused; a newline in the path would otherwise begin a new
    // key in the entry.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// A desktop-entry string value: backslashes escaped (the file holds no other escapes we need).
QString entryString(const QString& text) {
    QString result = text;
    result.replace(u'\\', QLatin1String("\\\\"));
    return result;
}

// Writes bytes unless the file already holds exactly them; changed tells whether it wrote.
bool writeIfDifferent(const QString& path, const QByteArray& bytes, bool& changed) {
    QFile existing;
    // A file already holding these bytes returns true and leaves changed untouched.
    if (platform::openRegularFile(existing, path).Opened() && existing.size() == bytes.size() &&
        existing.readAll() == bytes)
        return true;
    existing.close();
    // The parent folders are created first, since a fresh data folder may lack them.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    if (!platform::writeWholeFile(path, bytes)) return false;
    changed = true;
    return true;
}

void runToolIfInstalled(const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    // A tool missing from PATH is skipped without failing the registration.
    if (program.isEmpty()) return;
    platform::launcher().startProgram(program, {folder}, QString());
}

} // namespace

namespace setup {

QString XdgDataHome() {
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when it is absolute; otherwise $HOME/.local/share is used. Empty
    // when neither is usable, which makes WriteFileAssociation fail.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return QDir::cleanPath(configured);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return {};
    return platform::joinPath({QDir::cleanPath(home), QStringLiteral(".local/share")});
}

std::optional<QString> QuotedExecArgument(const QString& programPath) {
    if (programPath.isEmpty() || hasControlCharacter(programPath)) return std::nullopt;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : programPath) {
        // Inside quotes, " ` $ and backslash take a backslash and % is doubled. Then entryString
        // doubles every backslash again for the string level. For example, /opt/a$b%c becomes
        // "/opt/a\$b%%c", then "/opt/a\\$b%%c".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return entryString(quoted);
}

std::optional<QString> DesktopEntryText(const QString& programPath) {
    const std::optional<QString> exec = QuotedExecArgument(programPath);
    if (!exec) return std::nullopt;
    // TryExec gets the path with only string escaping because it is not split into arguments; Exec
    // gets the quoted form, and %f passes one file.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.5\n"
                          "Name=Velmora Ora Vix\n"
                          "Name[ko]=벨모라 오라빅스\n"
                          "Comment=Velmora Design File\n"
                          "TryExec=%1\n"
                          "Exec=%2 %f\n"
                          "Icon=%4\n"
                          "MimeType=%3;\n"
                          "Terminal=false\n"
                          "Categories=Graphics;\n")
        .arg(entryString(programPath), *exec, QLatin1String(kDesignMimeType),
             QLatin1String(setup::kProgramIconName));
}

QString MimePackageText() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Velmora Ora Vix</comment>\n"
                          "    <glob pattern=\"*.dgo\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(kDesignMimeType));
}

bool WriteFileAssociation(const QString& programPath) {
    try {
        const QString data = XdgDataHome();
        const std::optional<QString> entry = DesktopEntryText(programPath);
        if (data.isEmpty() || !entry) return false;
        const QString mimeFolder = platform::joinPath({data, QStringLiteral("mime")});
        const QString appFolder = platform::joinPath({data, QStringLiteral("applications")});

        bool mimeChanged = false, entryChanged = false, iconChanged = false;
        // All three writes are attempted even when an earlier one fails; their results are
        // combined only at the end.
        const bool mimeOk = writeIfDifferent(
            platform::joinPath({mimeFolder, QStringLiteral("packages"), QLatin1String(kMimePackageFileName)}),
            MimePackageText().toUtf8(), mimeChanged);
        // The icon goes first, so a desktop that reads the new entry finds what its Icon line names.
        const bool iconOk =
            writeIfDifferent(setup::ProgramIconPath(data), setup::ProgramIconSvg(), iconChanged);
        const bool entryOk =
            writeIfDifferent(platform::joinPath({appFolder, QLatin1String(kDesktopEntryFileName)}),
                             entry->toUtf8(), entryChanged);
        // A changed package or entry takes effect only after the matching database tool rebuilds
        // its folder's cache.
        if (mimeChanged) runToolIfInstalled(QStringLiteral("update-mime-database"), mimeFolder);
        if (entryChanged) runToolIfInstalled(QStringLiteral("update-desktop-database"), appFolder);
        return mimeOk && iconOk && entryOk;
    } catch (...) {
        // Any exception becomes a plain failure, the same as a failed write.
        return false;
    }
}

} // namespace setup
