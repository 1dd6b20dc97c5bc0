#pragma once
// Profile (ini) files with the semantics of the Windows profile functions the programs were written for:
// sections and keys are compared without regard to ASCII case, the first of duplicate sections or keys wins,
// values are trimmed of blanks and one pair of enclosing quotes, lines starting with ';' are comments,
// text is code page 949. Writing one key rewrites only that line (or adds one); every other line of the
// file stays byte for byte, including its line ending.
//
// Lookups go through an index of the first header of each section name and the first line of each key
// name inside that section, so each one takes constant time however large the file is. The file is
// kept as its bytes with a small entry for each line a lookup can find, so it costs about its size.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform {

// The largest ini file read (the shipped catalogue is 12 KB); a larger one, or one that is not a
// regular file, reads as unreadable.
inline constexpr qint64 kMaxIniFileBytes = qint64(16) << 20;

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

    // Writes change the file on disk at once (write-through), like the profile functions.
    // They return false when the file cannot be written, when it is there but cannot be read whole
    // (it is never written over then), or when the write would take it past kMaxIniFileBytes; the
    // in-memory view is then unchanged.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);
    // Why the last write that returned false failed: the file and the cause, in Korean (empty for a
    // name or value the file cannot hold).
    const QString& writeError() const { return writeError_; }

    // Reloads from disk.
    void reload();

private:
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
    template <typename Change> bool edit(Change change);
    bool save(const QByteArray& data);
    void adopt(Parsed parsed, bool exists);

    QString path_;
    bool exists_ = false;
    Parsed parsed_;
    QString writeError_;
    QString readError_;
};

} // namespace platform
