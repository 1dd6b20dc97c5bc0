/*
 * Wraps the platform layer for both programs. It maps the version call's platform id and major and
 * minor numbers to a flag set, and finds the install folder from the local-machine settings, with
 * the executable's folder as the fallback. It also splits file names into extension and title,
 * writes and reads counted strings on a stream, and turns exceptions from copy and delete into a
 * false result. The file-name helpers share fileNamePart, which accepts either separator, so paths
 * from Windows-written files split the same way.
 */
#include "common/common.h"

#include "platform/binstream.h"
#include "platform/fileops.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/versioninfo.h"

namespace {

// Paths here use '/', but design files and ini values written on Windows may carry '\'.
bool isFolderSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// Scans back from the end to just after the last separator. A path with none is all name, and one
// ending in a separator gives the empty name ("a/b/" gives "").
QString fileNamePart(const QString& path) {
    qsizetype start = path.size();
    while (start > 0 && !isFolderSeparator(path.at(start - 1))) --start;
    return path.mid(start);
}

} // namespace

// Starts from the family bit and adds at most one member bit: id 2 with version 5.1 gives osWinNT
// | osWinXP (0x90). An unknown id gives 0, and a known family with unlisted numbers gives only the
// family bit.
TOSVersionSet common::OSVersionSetFor(int platformId, int major, int minor) {
    TOSVersionSet set = 0;
    if (platformId == 1) {
        set = osWin9x;
        if (major == 4 && minor == 0)
            set |= osWin95;
        else if (major == 4 && minor == 10)
            set |= osWin98;
        else if (major == 4 && minor == 90)
            set |= osWinME;
    } else if (platformId == 2) {
        set = osWinNT;
        // Major 3 counts as NT4 too, so every NT release below 5 gets that bit.
        if (major == 3 || major == 4)
            set |= osWinNT4;
        else if (major == 5 && minor == 0)
            set |= osWin2000;
        else if (major == 5 && minor == 1)
            set |= osWinXP;
        else if (major == 5 && minor == 2)
            set |= osWin2003;
        else if (major == 6)
            set |= osWinNT6;
    }
    return set;
}

TOSVersionSet GetOSVersionSet() {
    const platform::WindowsVersion v = platform::windowsVersion();
    if (!v.callSucceeded) return 0;
    return common::OSVersionSetFor(v.platformId, v.major, v.minor);
}

QString GetBaseDirectory() {
    QString folder;
    platform::Registry registry(platform::Hive::kLocalMachine);
    if (registry.openKey(QStringLiteral("\\Software\\Velmora\\Ora Vix"), true)) {
        // A value of another type counts as missing rather than stopping the program at start-up.
        folder = registry.readString(QStringLiteral("BaseDirectory")).value_or(QString());
    }
    // An unopened key or a missing value leaves folder empty; an empty or non-existent folder then
    // falls back to the executable's folder.
    folder = platform::withTrailingSeparator(folder);
    if (folder.isEmpty() || !platform::folderExists(folder))
        folder = platform::withTrailingSeparator(platform::executableFolder());
    return folder;
}

QString GetShellFolder(const QString& name) {
    return platform::shellFolder(name);
}

QString GetFileVersionString(const QString& path) {
    return platform::fileVersionOf(path).value_or(QStringLiteral("unknown"));
}

QString GetFileExtension(const QString& path) {
    const QString name = fileNamePart(path);
    // The last dot of the name part alone, so a dot in a folder name is never taken: "a.tar.gz"
    // gives "gz", "x.jpeg" gives "jpe".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return {};
    return name.mid(dot + 1, 3);
}

void GetFileTitle(QString& path) {
    const QString name = fileNamePart(path);
    // The first dot, unlike GetFileExtension: "a.tar.gz" gives "a", while ".ini" or a name without
    // a dot gives the empty text.
    const qsizetype dot = name.indexOf(u'.');
    path = dot > 0 ? name.left(dot) : QString();
}

QString ExtractFileTitle(const QString& path) {
    QString title = path;
    GetFileTitle(title);
    return title;
}

bool WriteStreamString(QIODevice& stream, const QString& text) {
    platform::BinWriter writer(stream);
    writer.string(text);
    return writer.ok();
}

bool ReadStreamString(QIODevice& stream, QString& text) {
    platform::BinReader reader(stream);
    text = reader.string();
    // On failure text is cleared, so a partly read value never reaches the caller.
    if (reader.ok()) return true;
    text.clear();
    return false;
}

bool ShellCopyFiles(const QString& source, const QString& target, bool rename) {
    try {
        // Any exception from the platform call becomes false, which keeps the promise that this
        // never throws.
        return platform::copyFiles(source, target, rename);
    } catch (...) {
        return false;
    }
}

bool ShellDeleteFiles(const QString& path, bool allowUndo) {
    try {
        QString target = path;
        // Only one separator is chopped, so "dir//" still ends in one.
        if (!target.isEmpty() && isFolderSeparator(target.back())) target.chop(1);
        return platform::deleteFiles(target, allowUndo);
    } catch (...) {
        return false;
    }
}
