/*
 * Reads a folder entry by entry with POSIX calls, formats the texts the chooser shows, orders
 * entries for the tree and turns checked tree items into listing lines. ReadFolderEntries feeds
 * TfrmDF's expand, and SortsBefore backs both the item comparison and the top-level sort.
 * BuildFolderListing reads the items that ListingItems collects and pads their columns by byte
 * width.
 */
#include "dialogs/folderlisting.h"

#include "dialogs/mp3tracks.h"
#include "platform/filefault.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace dialogs {

namespace {

QDateTime ModifiedOf(const struct stat& st) {
    // Milliseconds since the epoch from the nanosecond time: 12 s and 345678901 ns give 12345.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

} // namespace

TFolderRead ReadFolderEntries(const QString& folder, int limit) {
    TFolderRead read;
    // readdir, not QDir: the folder is read only as far as the limit, never listed whole first.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        // errno from opendir, such as a missing folder or no permission.
        read.Error = errno;
        return read;
    }
    // fstatat relative to the open directory resolves each bare name inside it without building a
    // path.
    const int fd = dirfd(dir);
    const QDir parent(folder);
    for (;;) {
        // readdir returns null both at the end and on failure; errno, cleared first, is 0 only at
        // the end.
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            read.Error = errno;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // Checked after the dot entries are skipped and before an entry is added. With limit 2 and
        // three entries, two are read and Cut is set at the third; exactly two entries leave Cut
        // false.
        if (static_cast<int>(read.Entries.size()) >= limit) {
            read.Cut = true;
            break;
        }
        TFolderEntry e;
        e.Name = QFile::decodeName(name);
        e.FullPath = parent.absoluteFilePath(e.Name);
        // Names starting with a dot count as hidden.
        e.Hidden = name[0] == '.';
        struct stat own {};
        // Links are not followed here, so a link to a folder is not IsFolder and the tree never
        // expands it.
        e.IsFolder = fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(own.st_mode);
        // Size and time are those of what a link names (nothing for a broken one).
        struct stat target {};
        // Links are followed here. When this fails, as for a broken link, Size stays 0, Modified
        // invalid and IsFile false.
        if (fstatat(fd, name, &target, 0) == 0) {
            e.Size = S_ISDIR(target.st_mode) ? 0 : static_cast<qint64>(target.st_size);
            e.Modified = ModifiedOf(target);
            e.IsFile = S_ISREG(target.st_mode);
        }
        read.Entries.push_back(std::move(e));
    }
    // Reached on every path once opendir has succeeded.
    closedir(dir);
    return read;
}

QString CannotReadFolderText(const QString& folder, int error) {
    return QStringLiteral("다음 폴더를 읽을 수 없습니다: %1\n%2")
        .arg(QDir::toNativeSeparators(folder), platform::FileFaultText(error));
}

QString FolderCutText(const QString& folder, int limit) {
    return QStringLiteral("다음 폴더에는 항목이 너무 많아 처음 %1개만 보입니다: %2")
        .arg(limit)
        .arg(QDir::toNativeSeparators(folder));
}

QStringList EntryColumns(const TFolderEntry& entry, const QLocale& locale) {
    return {entry.FullPath, QString::number(entry.Size),
            locale.toString(entry.Modified.date(), QLocale::ShortFormat),
            locale.toString(entry.Modified.time(), QLocale::LongFormat)};
}

bool SortsBefore(const TSortKey& a, const TSortKey& b, int column) {
    // Folders come before files whatever the column.
    if (a.IsFolder != b.IsFolder) return a.IsFolder;
    switch (column) {
    // The cases follow TFolderColumn: 1 name, 2 size, 3 date, 4 time. Column 0 and every tie fall
    // to the full path.
    case 2:
        if (a.Size != b.Size) return a.Size < b.Size;
        break;
    case 3:
        if (a.Modified.date() != b.Modified.date()) return a.Modified.date() < b.Modified.date();
        break;
    case 4:
        if (a.Modified.time() != b.Modified.time()) return a.Modified.time() < b.Modified.time();
        break;
    case 1:
        if (const int c = a.Name.toLower().localeAwareCompare(b.Name.toLower()); c != 0) return c < 0;
        break;
    default:
        break;
    }
    // Lowercased and compared in the locale; equal paths give false, as a strict ordering needs.
    return a.FullPath.toLower().localeAwareCompare(b.FullPath.toLower()) < 0;
}

QString ListingIndent(int level) {
    // Level 1 gives "  ┣ " and level 3 gives "  ┃  ┃  ┣ ".
    if (level < 1 || level > 9) return {};
    return QStringLiteral("  ") + QStringLiteral("┃  ").repeated(level - 1) + QStringLiteral("┣ ");
}

QStringList BuildFolderListing(const std::vector<TListingItem>& items, TListingColumns columns) {
    QStringList lines;
    for (const TListingItem& item : items) {
        if (!item.Checked) continue;
        QString name = item.Columns.value(0);
        QString size;
        QString date;
        QString time;
        const qsizetype count = item.Columns.size();
        // Only non-root items have more than one column. Their full path is cut after the last
        // '/', so /home/a/b.txt becomes b.txt, while a root keeps its whole path.
        if (count > 1) {
            const qsizetype cut = name.lastIndexOf(QLatin1Char('/'));
            if (cut >= 0) name = name.mid(cut + 1);
            // Size, date and time stay empty unless their flag is set and the item has that
            // column.
            if (columns.Size) size = item.Columns[1];
        }
        if (count >= 3 && columns.Date) date = item.Columns[2];
        if (count >= 4 && columns.Time) time = item.Columns[3];
        // Name and time are padded on the right, size and date on the left, to byte widths 25, 10,
        // 10 and 16.
        const QString text = PadRightBytes(name, 25) + QLatin1Char(' ') + PadLeftBytes(size, 10) +
                             QLatin1Char(' ') + PadLeftBytes(date, 10) + QLatin1Char(' ') +
                             PadRightBytes(time, 16);
        // The first checked item opens with an empty line and a ┣ branch; later items continue
        // with ┃.
        if (lines.isEmpty()) {
            lines << QString();
            lines << QStringLiteral(" ┣ ") + ListingIndent(item.Level) + text;
        } else {
            lines << QStringLiteral(" ┃ ") + ListingIndent(item.Level) + text;
        }
    }
    return lines;
}

} // namespace dialogs
