#pragma once
// Profile (ini) files with the semantics of the Windows profile functions the programs were written for:
// sections and keys are compared without regard to ASCII case, the first of duplicate sections or keys wins,
// values are trimmed of blanks and one pair of enclosing quotes, lines starting with ';' are comments,
// text is code page 949. Writing one key rewrites only that line (or adds one); every other line of the
// file stays byte for byte, including its line ending.
//
// Every write is made on the file as it is on disk then, holding the file's lock ("<file>.lock"
// beside it, platform/filelock.h), so two programs writing one file keep each other's keys. The writes
// of one change are gathered by an IniBatch and saved in one locked write.
//
// Lookups go through an index of the first header of each section name and the first line of each key
// name inside that section, so each one takes constant time however large the file is. The file is
// kept as its bytes with a small entry for each line a lookup can find, so it costs about its size.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The largest ini file read (the shipped catalogue is 12 KB); a larger one, or one that is not a
// regular file, reads as unreadable.
inline constexpr qint64 kMaxIniFileBytes = qint64(16) << 20;
// How long a write waits for another program that holds the file's lock (it holds it for one read
// and one write of the file).
inline constexpr int kIniLockWaitMs = 10000;

class IniBatch;

class IniFile {
public:
    // Reads the file now; a missing or unreadable file reads as empty (every lookup gives its default).
    explicit IniFile(const QString& path);

    const QString& path() const { return path_; }
    bool exists() const { return exists_; }
    // Why a file that is there did not read (too large, a folder, a pipe, the system's cause), in
    // Korean; empty when it read or is missing.
    const QString& readError() const { return readError_; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal (or 0x hex) integer at the start of the value; the default when the key is missing or not a
    // number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Writes change the file on disk at once (write-through), like the profile functions, unless an
    // IniBatch is open on this object: then they are gathered (reads see them) and saved when it ends.
    // They return false when the file cannot be written, when it is there but cannot be read whole
    // (it is never written over then), when another program held its lock for longer than
    // kIniLockWaitMs, or when the write would take it past kMaxIniFileBytes; the in-memory view is
    // then unchanged. A gathered write returns false only for a name or value the file cannot hold.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);
    // Why the last write that returned false failed: the file and the cause, in Korean (empty for a
    // name or value the file cannot hold).
    const QString& writeError() const { return writeError_; }

    // Reloads from disk (with the writes an open batch gathered).
    void reload();

private:
    friend class IniBatch;
    // A section header or a key that lookups can find, by where its line lies in the file's bytes.
    // Blank lines, comments, other text, keys hidden by an earlier one of their name and the keys of
    // a later section of a name already seen need no entry of their own: they stay in the bytes.
    struct Entry {
        enum class Kind : unsigned char { Section, HiddenSection, Key };
        quint32 begin = 0;  // the line's first byte
        quint32 length = 0; // without its line ending
        qint32 header = -1; // a key's section header (entry number)
        quint32 hash = 0;   // of the folded name (and the header, for a key)
        Kind kind = Kind::Section;
    };
    // Entry numbers by name hash, open addressing; -1 is a free cell.
    struct NameTable {
        std::vector<qint32> cells;
        qsizetype count = 0;
    };
    struct Parsed {
        QByteArray data;
        std::vector<Entry> entries;
        NameTable sections, keys;
    };
    // Where one write puts its bytes: the file with [at, at + removed) replaced by inserted.
    struct Splice {
        qsizetype at = 0;
        qsizetype removed = 0;
        QByteArray inserted;
    };

    // One write as it is replayed onto the file on disk.
    struct Change {
        enum class Kind : unsigned char { Write, DeleteKey, EraseSection };
        Kind kind = Kind::Write;
        QString section, key, value;
    };

    // false: exists, not read (why gets the cause)
    static bool load(const QString& path, QByteArray& data, bool& exists, QString* why = nullptr);
    static Parsed parse(QByteArray data);
    static void insert(NameTable& table, const std::vector<Entry>& entries, qint32 entry);
    QByteArrayView lineText(const Entry& entry) const;
    static QByteArrayView lineText(const Parsed& parsed, const Entry& entry);
    static int findSection(const Parsed& parsed, const QString& section);     // entry of its header, or -1
    static int findKey(const Parsed& parsed, int header, const QString& key); // entry, or -1
    static qsizetype sectionEnd(const Parsed& parsed, int header); // offset after the section's bytes
    const Entry* findValueLine(const QString& section, const QString& key) const;
    // The value bytes a read finds: a gathered write's, else the file's line; false when neither.
    bool findValue(const QString& section, const QString& key, QByteArrayView& value) const;
    // The splice of a deletion (nullopt when it changes nothing).
    static std::optional<Splice> deletionOf(const Parsed& parsed, const Change& change);
    // Applies writes in one pass over the bytes (parsing once after), or changes in order; true when
    // the bytes changed.
    static bool applyWrites(Parsed& parsed, const Change* begin, const Change* end);
    static bool applyAll(Parsed& parsed, const Change* begin, const Change* end);
    // Saves changes onto the file as it is now, under its lock; adopts the result.
    bool commit(const std::vector<Change>& changes);
    // A write now, or gathered while a batch is open.
    bool change(Change change);
    // Puts the gathered writes not yet in the parsed view into it (for enumerations and deletions).
    void render() const;
    bool save(const QByteArray& data);
    void adopt(Parsed parsed, bool exists);
    QString lockPath() const;

    QString path_;
    bool exists_ = false;
    mutable Parsed parsed_;
    QString writeError_;
    // While a batch is open: every change in order, the ones not yet rendered into parsed_ from
    // rendered_ on, and their values by folded "section\nkey" as "=" + bytes, for reads.
    QString readError_;
    int batchDepth_ = 0;
    std::vector<Change> gathered_;
    mutable std::size_t rendered_ = 0;
    mutable QHash<QString, QByteArray> pending_;
    mutable QSet<QString> pendingSections_;
};

// While one lives, the writes of the ini file object are gathered and saved in one write when the
// outermost ends: applied onto the file as it is then, under its lock, so another program's keys
// written meanwhile stay. A start that records thousands of keys writes the file once.
class IniBatch {
public:
    explicit IniBatch(IniFile& ini);
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;
    // Ends the batch early; false when the gathered writes could not be saved (writeError says why).
    bool close();

private:
    IniFile* ini_;
    bool closed_ = false;
};

} // namespace platform
