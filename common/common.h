#pragma once
// Shared helpers of both programs: folders, Windows version set, program version, file names,
// strings on streams, silent copy and delete.
#include <QIODevice>
#include <QString>
#include <cstdint>

// Windows version flags, bit n for the n-th member.
enum TOSVersion : std::uint16_t {
    osWin9x = 1 << 0,
    osWin95 = 1 << 1,
    osWin98 = 1 << 2,
    osWinME = 1 << 3,
    osWinNT = 1 << 4,
    osWinNT4 = 1 << 5,
    osWin2000 = 1 << 6,
    osWinXP = 1 << 7,
    osWin2003 = 1 << 8,
    osWinNT6 = 1 << 9,
};
using TOSVersionSet = std::uint16_t;

namespace common {
// The set for what the version call reported (platform id 1: the 95 family, 2: the NT family).
TOSVersionSet OSVersionSetFor(int platformId, int major, int minor);
} // namespace common

// The set of this system (see platform::windowsVersion; 0 when the call failed).
TOSVersionSet GetOSVersionSet();

// The install folder with a trailing separator: the local-machine value "BaseDirectory" of
// "\Software\Velmora\Ora Vix" when it names an existing folder, else the executable's folder.
QString GetBaseDirectory();
// A shell folder by its value name ("Personal": the documents folder), without trailing separator.
QString GetShellFolder(const QString& name);
// The "FileVersion" of a program file, or "unknown".
QString GetFileVersionString(const QString& path);

// Extension after the last dot of the file name, without the dot, at most three characters.
QString GetFileExtension(const QString& path);
// File name (without folder) up to its first dot; empty without a dot or when it begins with one.
void GetFileTitle(QString& path); // in place
QString ExtractFileTitle(const QString& path);

// int32 byte count + CP949 bytes, no terminator. False on a failed write.
bool WriteStreamString(QIODevice& stream, const QString& text);
// False on a short read or a count that is negative or larger than what remains (nothing is
// allocated from such a count); text is then empty.
bool ReadStreamString(QIODevice& stream, QString& text);

// Silent copy (see platform::copyFiles); never throws.
bool ShellCopyFiles(const QString& source, const QString& target, bool rename);
// Silent delete of a file, folder or pattern; allowUndo moves to the desktop trash. One trailing
// separator is dropped first, so "dir/" deletes the folder itself. Refuses empty, root and home.
bool ShellDeleteFiles(const QString& path, bool allowUndo);
