#pragma once
// Zip archives of the update server: every member lands directly in the target folder under its own
// file name (folder parts of member names are dropped). An archive is refused as a whole, before
// anything is written, when a member name holds "..", is absolute or names a drive, leaves no plain
// file name, is a link, or repeats the name of another member; or when its members together are larger
// than kMaxExtractedBytes, or it holds more than kMaxZipMembers entries (folders included; the
// sample set holds a few hundred). Each file is written under a temporary name and renamed when complete.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace setup {

inline constexpr qint64 kMaxExtractedBytes = qint64(1) << 30;
inline constexpr qint64 kMaxZipMembers = 4096;

struct ZipExtractResult {
    bool ok = false;
    bool refused = false; // refused for what it holds (see above), not for damage or a failed write
    QString error;        // why it failed
    QString why;          // the same for the user, in Korean
    QStringList files;    // paths written, in archive order
};

// Number of file members (folders not counted); -1 when the file is missing or not a readable archive.
qint64 ZipFileCount(const QString& archive);

// Fails when the archive cannot be read, holds no file member, is refused (see above), or a file cannot
// be written; files written before a write failure stay. With members, only the files of those names
// are written (the archive is checked as a whole all the same); none of them in it is no failure.
ZipExtractResult ExtractZipFlat(const QString& archive, const QString& folder,
                                const QStringList& members = {});

} // namespace setup
