#pragma once
// The folder listing of the folder-listing chooser without its window: the entries a folder
// gives the tree, their order, and the indented text built from the checked entries. Widths
// count code page 949 bytes, so Korean names and the box-drawing characters line up.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace dialogs {

// One entry of a folder as the tree shows it.
struct TFolderEntry {
    QString Name;
    QString FullPath;
    qint64 Size = 0;
    QDateTime Modified;
    bool IsFolder = false; // a real folder; a link to one is listed but never followed
    bool IsFile = false;   // names a regular file, itself or through a link (a broken link names none)
    bool Hidden = false;
};

// The most entries a folder gives the tree: a folder of a million files is read only this far.
inline constexpr int kFolderEntryLimit = 10000;

// What a folder gives the tree.
struct TFolderRead {
    std::vector<TFolderEntry> Entries; // in the folder's own order
    bool Cut = false;                  // the folder holds more than the limit; the rest is unread
    int Error = 0;                     // errno when the folder could not be read (or read on)
};
// The entries of a folder but "." and "..", read one at a time up to limit.
TFolderRead ReadFolderEntries(const QString& folder, int limit = kFolderEntryLimit);
// What the user is told of a folder that cannot be read (with the cause), and of one cut at limit.
QString CannotReadFolderText(const QString& folder, int error);
QString FolderCutText(const QString& folder, int limit);
// The column texts of an entry: the full path, the size in bytes, the date (short format) and the
// time (long format) of its last change.
QStringList EntryColumns(const TFolderEntry& entry, const QLocale& locale);

// The tree's order: folders (and roots) before files; then by the sort column: 0 full path,
// 1 name (both case-insensitively in the locale), 2 size, 3 date and 4 time of the last change.
struct TSortKey {
    bool IsFolder = false;
    QString FullPath;
    QString Name;
    qint64 Size = 0;
    QDateTime Modified;
};
bool SortsBefore(const TSortKey& a, const TSortKey& b, int column);

// One item of the tree in display order, as the listing reads it.
struct TListingItem {
    int Level = 0;       // 0 for a root
    QStringList Columns; // a root has one, its path
    bool Checked = false;
};
struct TListingColumns {
    bool Size = false;
    bool Date = false;
    bool Time = false;
};
// The indent of a level: none for 0 and above 9, else "  ", "┃  " for each level above 1, "┣ ".
QString ListingIndent(int level);
// The lines of the checked items: an empty line, then " ┣ " before the first, " ┃ " before every
// later one, each the indent and name, size, date and time in columns of 25, 10, 10 and 16.
QStringList BuildFolderListing(const std::vector<TListingItem>& items, TListingColumns columns);

} // namespace dialogs
