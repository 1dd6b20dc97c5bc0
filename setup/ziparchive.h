#pragma once
// Zip archives of the update server: every member lands directly in the target folder under its own
// file name (folder parts of member names are dropped). An archive is refused as a whole, before
// anything is written, when a member name holds "..", is absolute or names a drive, leaves no plain
// file name, is a link, or repeats the name of another member; or when its members together are larger
// than kMaxExtractedBytes, or it holds more than kMaxZipMembers entries (folders included; the
// sample set holds a few hundred; the count its end records declare is checked on the descriptor
// the archive is then read through, before the directory is read at all). Each file is written under a
// temporary name and renamed when complete.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace setup {

inline constexpr qint64 kMaxExtractedBytes = qint64(1) << 30;
inline constexpr qint64 kMaxZipMembers = 4096;

// What an archive of a server may hold besides the rules above, all checked on the sizes and modes
// its directory declares, before any byte is unpacked.
struct ZipExtractLimits {
    // The members written, together, at most (a version list: a few KB; a run: what it has left).
    qint64 maxBytes = kMaxExtractedBytes;
    enum class ExecuteBits { kKeep, kDrop, kRefuse };
    ExecuteBits executeBits = ExecuteBits::kKeep;
    bool refuseLibraries = false; // members named as shared libraries (".so", ".so.1", ...)
};

struct ZipExtractResult {
    bool ok = false;
    bool refused = false; // refused for what it holds (see above), not for damage or a failed write
    QString error;        // why it failed
    QString why;          // the same for the user, in Korean
    QStringList files;    // paths written, in archive order
    qint64 bytes = 0;     // their size together
};

// Number of file members (folders not counted); -1 when the file is missing or not a readable archive.
qint64 ZipFileCount(const QString& archive);

// Fails when the archive cannot be read, holds no file member, is refused (see above), or a file cannot
// be written; files written before a write failure stay. With members, only the files of those names
// are written (the archive is checked as a whole all the same); none of them in it is no failure.
ZipExtractResult ExtractZipFlat(const QString& archive, const QString& folder,
                                const QStringList& members = {}, const ZipExtractLimits& limits = {});

// The entry count the archive's end records declare, read before libzip reads the directory (which
// costs time and memory for each entry): the highest of every end record libzip might take, a record
// planted in the comment included; nullopt when the file has none or is not a regular file (it is
// opened as every archive is, through the checked open: a named pipe is not waited on).
std::optional<qint64> DeclaredZipEntries(const QString& archive);

} // namespace setup
