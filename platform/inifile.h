#pragma once
// Profile (ini) files with the semantics of the Windows profile functions the programs were written for:
// sections and keys are compared without regard to ASCII case, the first of duplicate sections or keys wins,
// values are trimmed of blanks and one pair of enclosing quotes, lines starting with ';' are comments,
// text is code page 949. Writing one key rewrites only that line (or adds one); every other line of the
// file stays byte for byte, including its line ending.
//
// Lookups go through an index of the first header of each section name and the first line of each key
// name inside that section, so each one takes constant time however large the file is.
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
    // They return false when the file cannot be written; the in-memory view is then unchanged.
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
    struct Line {
        // Comment: blank and comment lines, a run of them kept as one line.
        enum class Kind : unsigned char { Other, Comment, Section, Key };
        QByteArray text;   // without the (last) line ending
        QByteArray ending; // "\r\n", "\n", "\r" or empty for the last line
        Kind kind = Kind::Other;
        QString name; // section or key name, ASCII-folded for comparison
    };
    using Lines = std::vector<Line>;
    // What a scan from the top of the lines finds first, by folded name: the header line of each
    // section, and the line of each key within the first section of its name.
    struct Index {
        QHash<QString, int> sections;
        QHash<std::pair<int, QString>, int> keys; // by (header line, key name)
    };
    enum class Edit { Unchanged, Changed };

    static Line parseLine(QByteArray text, QByteArray ending);
    static bool isContent(const Line& line);
    static bool load(const QString& path, Lines& lines,
                     bool& exists); // false when it exists but cannot be read
    static void splitLines(const QByteArray& data, Lines& lines);
    static Index indexOf(const Lines& lines);
    static int findSection(const Index& index, const QString& section); // line index of the header, or -1
    static int sectionEnd(const Lines& lines, int headerLine); // index after the last line of the section
    static int findKey(const Index& index, int headerLine, const QString& key); // line index, or -1
    static QByteArray newLineEnding(const Lines& lines);
    const Line* findValueLine(const QString& section, const QString& key) const;
    template <typename Change> bool edit(Change change);
    bool save(const Lines& lines);
    void adopt(Lines lines, bool exists);

    QString path_;
    bool exists_ = false;
    Lines lines_;
    Index index_; // of lines_, rebuilt whenever they are replaced
    QString writeError_;
};

} // namespace platform
