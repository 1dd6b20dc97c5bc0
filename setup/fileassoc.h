#pragma once
// The ".dgo" file association for the desktop: a shared-mime-info type for the design files and a
// desktop entry with the program's icon that opens them with the program, all in the user's XDG data
// folder.
#include <QString>
#include <optional>

namespace setup {

inline constexpr char kDesignMimeType[] = "application/x-velmora-oravix";
inline constexpr char kDesktopEntryFileName[] = "velmora-oravix.desktop";
inline constexpr char kMimePackageFileName[] = "velmora-oravix.xml";

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty without either.
QString XdgDataHome();

// The program path as one argument of an Exec line: in double quotes, with '"', '`', '$' and '\'
// escaped, '%' doubled, then escaped as a desktop-entry string value (so a backslash becomes four).
// nullopt for a path with control characters, which a desktop entry cannot hold.
std::optional<QString> QuotedExecArgument(const QString& programPath);

// The two files' contents for a program path; nullopt when the path cannot be written into an entry.
std::optional<QString> DesktopEntryText(const QString& programPath);
QString MimePackageText();

// Writes <data>/mime/packages/velmora-oravix.xml, the program's icon and
// <data>/applications/velmora-oravix.desktop where they are missing or differ, then, when anything changed,
// starts update-mime-database and update-desktop-database on those folders if they are installed. True when
// all three files hold what they should; failures change nothing else and show nothing.
bool WriteFileAssociation(const QString& programPath);

} // namespace setup
