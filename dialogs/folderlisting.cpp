#include "dialogs/folderlisting.h"

#include "dialogs/mp3tracks.h"

#include <QDir>
#include <QFileInfo>

namespace dialogs {

std::vector<TFolderEntry> ReadFolderEntries(const QString& folder) {
    std::vector<TFolderEntry> entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    entries.reserve(static_cast<std::size_t>(infos.size()));
    for (const QFileInfo& info : infos) {
        TFolderEntry e;
        e.Name = info.fileName();
        e.FullPath = info.absoluteFilePath();
        e.IsFolder = info.isDir() && !info.isSymLink();
        e.Size = info.isDir() ? 0 : info.size();
        e.Modified = info.lastModified();
        e.Hidden = info.isHidden();
        entries.push_back(std::move(e));
    }
    return entries;
}

QStringList EntryColumns(const TFolderEntry& entry, const QLocale& locale) {
    return {entry.FullPath, QString::number(entry.Size),
            locale.toString(entry.Modified.date(), QLocale::ShortFormat),
            locale.toString(entry.Modified.time(), QLocale::LongFormat)};
}

bool SortsBefore(const TSortKey& a, const TSortKey& b, int column) {
    if (a.IsFolder != b.IsFolder) return a.IsFolder;
    switch (column) {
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
    return a.FullPath.toLower().localeAwareCompare(b.FullPath.toLower()) < 0;
}

QString ListingIndent(int level) {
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
        if (count > 1) {
            const qsizetype cut = name.lastIndexOf(QLatin1Char('/'));
            if (cut >= 0) name = name.mid(cut + 1);
            if (columns.Size) size = item.Columns[1];
        }
        if (count >= 3 && columns.Date) date = item.Columns[2];
        if (count >= 4 && columns.Time) time = item.Columns[3];
        const QString text = PadRightBytes(name, 25) + QLatin1Char(' ') + PadLeftBytes(size, 10) +
                             QLatin1Char(' ') + PadLeftBytes(date, 10) + QLatin1Char(' ') +
                             PadRightBytes(time, 16);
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
