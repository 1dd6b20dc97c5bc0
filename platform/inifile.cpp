#include "platform/inifile.h"

#include "platform/cp949.h"
#include "platform/filefault.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <new>
#include <optional>

namespace platform {
namespace {

// The syntax bytes (blanks, '[', ']', '=', ';', quotes) never occur as the second byte of a CP949 pair,
// so lines are taken apart on their bytes and only names and values are decoded.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(const QByteArray& bytes) {
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && isBlank(bytes[begin])) ++begin;
    while (end > begin && isBlank(bytes[end - 1])) --end;
    return bytes.mid(begin, end - begin);
}

// Section and key names compare without regard to ASCII case.
QString folded(QString name) {
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + ('a' - 'A'));
    return name;
}

QString trimmedBlanks(const QString& name) {
    qsizetype begin = 0, end = name.size();
    while (begin < end && (name[begin] == u' ' || name[begin] == u'\t')) ++begin;
    while (end > begin && (name[end - 1] == u' ' || name[end - 1] == u'\t')) --end;
    return name.mid(begin, end - begin);
}

// Adds name to seen; false when it was there already (a later duplicate, which the first one hides).
bool insertedNew(QSet<QString>& seen, const QString& name) {
    const qsizetype before = seen.size();
    seen.insert(name);
    return seen.size() != before;
}

QString lookupName(const QString& name) {
    return folded(trimmedBlanks(name));
}

QByteArray sectionNameBytes(const QByteArray& text) {
    const QByteArray line = trimmedBlanks(text);
    const qsizetype close = line.indexOf(']');
    return trimmedBlanks(line.mid(1, close < 0 ? -1 : close - 1));
}

QByteArray keyNameBytes(const QByteArray& text) {
    return trimmedBlanks(text.left(text.indexOf('=')));
}

QByteArray valueBytes(const QByteArray& text) {
    QByteArray value = trimmedBlanks(text.mid(text.indexOf('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// A name that CP949 cannot hold would be written with '?' and never be found again.
bool storable(const QString& name) {
    return !name.isEmpty() && !hasLineBreak(name) && fromCp949(toCp949(name)) == name;
}

// Leading decimal number with an optional sign, or a 0x hexadecimal number; nullopt when there is none.
// Decimal values beyond the int range saturate; hexadecimal ones are 32-bit patterns (0xFFFFFFFF is -1).
std::optional<int> leadingInteger(const QByteArray& s) {
    qsizetype i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && std::isxdigit(uchar(s[2]))) {
        unsigned long long v = 0;
        for (i = 2; i < s.size() && std::isxdigit(uchar(s[i])); ++i) {
            const char c = s[i];
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            v = std::min<unsigned long long>(v * 16 + digit, 0xFFFFFFFFull);
        }
        return static_cast<int>(static_cast<std::uint32_t>(v));
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !std::isdigit(uchar(s[i]))) return std::nullopt;
    long long v = 0;
    for (; i < s.size() && std::isdigit(uchar(s[i])); ++i)
        v = std::min<long long>(v * 10 + (s[i] - '0'), 1LL << 32);
    v = negative ? -v : v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

// A line that belongs to the section's body: a section header, a key or any other text that is not a
// blank line or a comment.
bool IniFile::isContent(const Line& line) {
    return line.kind != Line::Kind::Comment;
}

IniFile::IniFile(const QString& path) : path_(path) {
    reload();
}

void IniFile::reload() {
    Lines lines;
    bool exists = false;
    if (!load(path_, lines, exists)) { // an unreadable file (or a folder) counts as missing
        lines.clear();
        exists = false;
    }
    adopt(std::move(lines), exists);
}

void IniFile::adopt(Lines lines, bool exists) {
    lines_ = std::move(lines);
    index_ = indexOf(lines_);
    exists_ = exists;
}

IniFile::Line IniFile::parseLine(QByteArray text, QByteArray ending) {
    Line line{std::move(text), std::move(ending), Line::Kind::Other, QString()};
    qsizetype first = 0;
    while (first < line.text.size() && isBlank(line.text[first])) ++first;
    if (first == line.text.size() || line.text[first] == ';') {
        line.kind = Line::Kind::Comment;
        return line;
    }
    if (line.text[first] == '[') {
        line.kind = Line::Kind::Section;
        line.name = folded(fromCp949(sectionNameBytes(line.text)));
    } else if (line.text.contains('=')) {
        const QByteArray key = keyNameBytes(line.text);
        if (key.isEmpty()) return line;
        line.kind = Line::Kind::Key;
        line.name = folded(fromCp949(key));
    }
    return line;
}

bool IniFile::load(const QString& path, Lines& lines, bool& exists) {
    lines.clear();
    exists = QFile::exists(path);
    if (!exists) return true;
    QFile file;
    if (!openRegularFile(file, path).Opened() || file.size() > kMaxIniFileBytes) return false;
    try {
        const QByteArray data = file.read(file.size());
        if (file.error() != QFileDevice::NoError) return false;
        splitLines(data, lines);
    } catch (const std::bad_alloc&) {
        lines.clear();
        return false;
    }
    return true;
}

void IniFile::splitLines(const QByteArray& data, Lines& lines) {
    // The three line ends are shared, not copied for every line.
    static const QByteArray crlf = QByteArrayLiteral("\r\n"), lf = QByteArrayLiteral("\n"),
                            cr = QByteArrayLiteral("\r");
    qsizetype start = 0;
    const qsizetype size = data.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        QByteArray ending;
        if (end < size)
            ending = data[end] == '\n' ? lf : (end + 1 < size && data[end + 1] == '\n') ? crlf : cr;
        const qsizetype next = end + ending.size();
        Line line = parseLine(data.mid(start, end - start), ending);
        // A run of blank and comment lines is one line of its own: a file of blank lines costs its
        // bytes, not a line record for each.
        if (line.kind == Line::Kind::Comment && !lines.empty() && lines.back().kind == Line::Kind::Comment) {
            Line& run = lines.back();
            run.text += run.ending + line.text;
            run.ending = std::move(line.ending);
        } else {
            lines.push_back(std::move(line));
        }
        start = next;
    }
}

IniFile::Index IniFile::indexOf(const Lines& lines) {
    Index index;
    index.keys.reserve(static_cast<qsizetype>(lines.size()));
    int header = -1; // the section the lines belong to, while it is the first of its name
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Kind::Section) {
            const bool first = !index.sections.contains(line.name);
            if (first) index.sections.insert(line.name, static_cast<int>(i));
            header = first ? static_cast<int>(i) : -1; // a later duplicate's keys are never found
        } else if (line.kind == Line::Kind::Key && header >= 0) {
            std::pair key(header, line.name);
            if (!index.keys.contains(key)) index.keys.insert(std::move(key), static_cast<int>(i));
        }
    }
    return index;
}

int IniFile::findSection(const Index& index, const QString& section) {
    return index.sections.value(lookupName(section), -1);
}

int IniFile::sectionEnd(const Lines& lines, int headerLine) {
    size_t i = static_cast<size_t>(headerLine) + 1;
    while (i < lines.size() && lines[i].kind != Line::Kind::Section) ++i;
    return static_cast<int>(i);
}

int IniFile::findKey(const Index& index, int headerLine, const QString& key) {
    return index.keys.value(std::pair(headerLine, lookupName(key)), -1);
}

QByteArray IniFile::newLineEnding(const Lines& lines) {
    for (const Line& line : lines) {
        // A run of comment lines holds the line ends of all but its last line.
        const qsizetype inside = line.kind == Line::Kind::Comment ? line.text.indexOf('\n') : -1;
        const qsizetype cr = line.kind == Line::Kind::Comment ? line.text.indexOf('\r') : -1;
        if (cr >= 0 && (inside < 0 || cr < inside)) return line.text.mid(cr, cr + 1 == inside ? 2 : 1);
        if (inside >= 0) return QByteArrayLiteral("\n");
        if (!line.ending.isEmpty()) return line.ending;
    }
    return QByteArrayLiteral("\r\n"); // the shipped ini files are Windows files
}

const IniFile::Line* IniFile::findValueLine(const QString& section, const QString& key) const {
    const int header = findSection(index_, section);
    if (header < 0) return nullptr;
    const int line = findKey(index_, header, key);
    return line < 0 ? nullptr : &lines_[line];
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Line* line = findValueLine(section, key);
    return line ? fromCp949(valueBytes(line->text)) : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const Line* line = findValueLine(section, key);
    if (!line) return defaultValue;
    return leadingInteger(valueBytes(line->text)).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(index_, section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findValueLine(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList result;
    QSet<QString> seen;
    for (const Line& line : lines_) {
        if (line.kind != Line::Kind::Section || !insertedNew(seen, line.name)) continue;
        result << fromCp949(sectionNameBytes(line.text));
    }
    return result;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    const int header = findSection(index_, section);
    if (header < 0) return result;
    QSet<QString> seen;
    const int end = sectionEnd(lines_, header);
    for (int i = header + 1; i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != Line::Kind::Key || !insertedNew(seen, line.name)) continue;
        result << fromCp949(keyNameBytes(line.text));
    }
    return result;
}

// Every write starts from the file as it is on disk now (another program or object may have changed it),
// applies one change (finding its lines through an index of the lines as loaded), saves atomically and
// only then adopts the result.
template <typename Change> bool IniFile::edit(Change change) {
    Lines lines;
    bool exists = false;
    writeError_.clear();
    errno = 0;
    if (!load(path_, lines, exists)) { // never replace a file that could not be read
        writeError_ = CannotReadFileText(path_, FileFaultText(errno));
        return false;
    }
    if (change(lines, indexOf(lines)) == Edit::Changed) {
        if (!save(lines)) return false;
        exists = true;
    }
    adopt(std::move(lines), exists);
    return true;
}

bool IniFile::save(const Lines& lines) {
    QSaveFile file(path_);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        writeError_ = CannotWriteFileText(path_, FileDeviceFaultText(errno, file));
        return false;
    }
    for (const Line& line : lines) {
        file.write(line.text);
        file.write(line.ending);
    }
    QString reason;
    if (commitSaveFile(file, &reason)) return true;
    writeError_ = CannotWriteFileText(path_, reason);
    return false;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A line break would end the line early and plant further keys or sections in the file; names must
    // also read back as themselves.
    const QString sectionName = trimmedBlanks(section), keyName = trimmedBlanks(key);
    if (!storable(sectionName) || !storable(keyName) || hasLineBreak(value) || sectionName.contains(u']') ||
        keyName.contains(u'=') || keyName.startsWith(u'[') || keyName.startsWith(u';'))
        return false;
    return edit([&](Lines& lines, const Index& index) {
        const QByteArray valueText = toCp949(value);
        const int header = findSection(index, sectionName);
        if (header >= 0) {
            const int at = findKey(index, header, keyName);
            if (at >= 0) { // keep the key as spelled in the file, up to and including its '='
                Line& line = lines[at];
                const QByteArray text = line.text.left(line.text.indexOf('=') + 1) + valueText;
                if (text == line.text) return Edit::Unchanged;
                line = parseLine(text, line.ending);
                return Edit::Changed;
            }
        }
        const QByteArray eol = newLineEnding(lines);
        // The new lines go at the end of the file or after the section's last line of content (before its
        // trailing blank and comment lines). A file without a final line end keeps it that way.
        size_t insertAt = lines.size();
        if (header >= 0) {
            insertAt = static_cast<size_t>(header) + 1;
            for (int i = sectionEnd(lines, header) - 1; i > header; --i)
                if (isContent(lines[i])) {
                    insertAt = static_cast<size_t>(i) + 1;
                    break;
                }
        }
        Lines added;
        if (header < 0) added.push_back(parseLine("[" + toCp949(sectionName) + "]", eol));
        added.push_back(parseLine(toCp949(keyName) + "=" + valueText, eol));
        if (insertAt == lines.size() && !lines.empty() && lines.back().ending.isEmpty()) {
            lines.back().ending = eol;
            added.back().ending.clear();
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
        return Edit::Changed;
    });
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {
// Removes lines [from, to); when that took the last line of the file and it had no line end, the new
// last line loses its line end too, so the file keeps its shape.
template <typename Lines> void eraseLines(Lines& lines, size_t from, size_t to) {
    const bool lastWithoutEnding = to == lines.size() && lines.back().ending.isEmpty();
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
                lines.begin() + static_cast<std::ptrdiff_t>(to));
    if (lastWithoutEnding && !lines.empty()) lines.back().ending.clear();
}
} // namespace

bool IniFile::deleteKey(const QString& section, const QString& key) {
    return edit([&](Lines& lines, const Index& index) {
        const int header = findSection(index, section);
        const int at = header < 0 ? -1 : findKey(index, header, key);
        if (at < 0) return Edit::Unchanged;
        eraseLines(lines, static_cast<size_t>(at), static_cast<size_t>(at) + 1);
        return Edit::Changed;
    });
}

bool IniFile::eraseSection(const QString& section) {
    return edit([&](Lines& lines, const Index& index) {
        const int header = findSection(index, section);
        if (header < 0) return Edit::Unchanged;
        eraseLines(lines, static_cast<size_t>(header), static_cast<size_t>(sectionEnd(lines, header)));
        return Edit::Changed;
    });
}

} // namespace platform
