#pragma once
// Version facts the programs ask the system for.
#include <QString>
#include <optional>

namespace platform {

// The file version of our own programs, compiled in.
QString programFileVersion();

// The "FileVersion" of a program file: every program of ours carries its version in a marked block of
// its binary, which this reads back; nullopt for a file without one (or one that cannot be read).
std::optional<QString> fileVersionOf(const QString& path);

// What the Windows version call reported: platform id (1 the 95 family, 2 the NT family), major, minor.
struct WindowsVersion {
    int platformId = 2;
    int major = 6;
    int minor = 1;
    bool callSucceeded = true;
};
// On this platform the system is taken as "NT 6.x", the value that selects the branches written for
// Vista and later; tests inject others.
WindowsVersion windowsVersion();
void setWindowsVersion(const std::optional<WindowsVersion>& version); // nullopt restores the default

// Whether the user runs with administrator rights, as the shell's export would say. On this platform
// there is no such export, so the answer is CannotAsk unless a test injects another.
enum class AdminAnswer { kCannotAsk, kYes, kNo };
AdminAnswer shellAdminAnswer();
void setShellAdminAnswer(AdminAnswer answer);

} // namespace platform
