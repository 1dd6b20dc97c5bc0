#include "platform/inifile.h"

#include "platform/cp949.h"
#include "platform/filefault.h"
#include "platform/filelock.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>

namespace platform {
namespace {

// The syntax bytes (blanks, '[', ']', '=', ';', quotes) never occur as the second byte of a CP949 pair,
// so lines are taken apart on their bytes and only names and values are decoded.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView trimmedBlanks(QByteArrayView bytes) {
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && isBlank(bytes[begin])) ++begin;
    while (end > begin && isBlank(bytes[end - 1])) --end;
    return bytes.sliced(begin, end - begin);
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

QString lookupName(const QString& name) {
    return folded(trimmedBlanks(name));
}

QByteArrayView sectionNameBytes(QByteArrayView text) {
    const QByteArrayView line = trimmedBlanks(text);
    const qsizetype close = line.indexOf(']');
    return trimmedBlanks(line.sliced(1, (close < 0 ? line.size() : close) - 1));
}

QByteArrayView keyNameBytes(QByteArrayView text) {
    return trimmedBlanks(text.first(text.indexOf('=')));
}

QByteArrayView valueBytes(QByteArrayView text) {
    QByteArrayView value = trimmedBlanks(text.sliced(text.indexOf('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value;
}

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t foldedUnit(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + ('a' - 'A')) : c;
}

QString decoded(QByteArrayView bytes) {
    return fromCp949(bytes.data(), bytes.size());
}

// A name as lookups compare it: decoded from code page 949 and ASCII-folded.
QString foldedName(QByteArrayView bytes) {
    return folded(decoded(bytes));
}

// FNV-1a over the folded name's UTF-16 units, after seed; ASCII names are hashed from their bytes.
quint32 nameHash(QStringView foldedText, quint32 seed) {
    quint32 h = 2166136261u ^ seed;
    for (const QChar c : foldedText) h = (h ^ c.unicode()) * 16777619u;
    return h;
}

quint32 nameHash(QByteArrayView bytes, quint32 seed) {
    if (!isAscii(bytes)) return nameHash(foldedName(bytes), seed);
    quint32 h = 2166136261u ^ seed;
    for (const char c : bytes) h = (h ^ foldedUnit(static_cast<unsigned char>(c))) * 16777619u;
    return h;
}

bool sameName(QByteArrayView bytes, QStringView foldedText) {
    if (!isAscii(bytes)) return foldedName(bytes) == foldedText;
    if (bytes.size() != foldedText.size()) return false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (foldedUnit(static_cast<unsigned char>(bytes[i])) != foldedText[i].unicode()) return false;
    return true;
}

bool sameName(QByteArrayView a, QByteArrayView b) {
    if (isAscii(a) && isAscii(b)) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (foldedUnit(static_cast<unsigned char>(a[i])) != foldedUnit(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    return foldedName(a) == foldedName(b);
}

// A key's hash takes its section's header, so one table serves every section.
quint32 keySeed(int header) {
    return static_cast<quint32>(header + 1) * 0x9E3779B1u;
}

// The line that starts at start: its end (before the line ending) and the length of its ending.
qsizetype lineEnd(QByteArrayView data, qsizetype start, qsizetype& endingLength) {
    const char* begin = data.data() + start;
    const char* stop = data.data() + data.size();
    const char* at = begin;
    while (at < stop && *at != '\n' && *at != '\r') ++at;
    const qsizetype end = at - data.data();
    endingLength = at == stop ? 0 : (*at == '\r' && at + 1 < stop && at[1] == '\n') ? 2 : 1;
    return end;
}

// Blank lines and comments; a key line, a section header and any other text are content.
bool isCommentLine(QByteArrayView text) {
    const QByteArrayView trimmed = trimmedBlanks(text);
    return trimmed.isEmpty() || trimmed.front() == ';';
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
std::optional<int> leadingInteger(QByteArrayView s) {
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

IniFile::IniFile(const QString& path) : path_(path) {
    reload();
}

void IniFile::reload() {
    QByteArray data;
    bool exists = false;
    readError_.clear();
    if (!load(path_, data, exists, &readError_)) { // an unreadable file (or a folder) counts as missing
        data.clear();
        exists = false;
    }
    Parsed parsed = parse(std::move(data));
    // An open batch's writes stay on the view.
    applyAll(parsed, gathered_.data(), gathered_.data() + gathered_.size());
    rendered_ = gathered_.size();
    pending_.clear();
    pendingSections_.clear();
    adopt(std::move(parsed), exists);
}

QString IniFile::lockPath() const {
    return path_ + QStringLiteral(".lock");
}

void IniFile::adopt(Parsed parsed, bool exists) {
    parsed_ = std::move(parsed);
    exists_ = exists;
}

bool IniFile::load(const QString& path, QByteArray& data, bool& exists, QString* why) {
    data.clear();
    TWholeRead read = readWholeRegularFile(path, kMaxIniFileBytes);
    exists = !read.Missing();
    if (!exists) return true;
    if (!read.Whole()) {
        if (why) *why = wholeReadFaultText(read, kMaxIniFileBytes);
        return false;
    }
    data = std::move(read.Bytes);
    return true;
}

void IniFile::insert(NameTable& table, const std::vector<Entry>& entries, qint32 entry) {
    if ((table.count + 1) * 2 > static_cast<qsizetype>(table.cells.size())) {
        std::vector<qint32> old = std::move(table.cells);
        table.cells.assign(std::max<std::size_t>(16, old.size() * 2), -1);
        const std::size_t mask = table.cells.size() - 1;
        for (const qint32 e : old) {
            if (e < 0) continue;
            std::size_t at = entries[e].hash & mask;
            while (table.cells[at] >= 0) at = (at + 1) & mask;
            table.cells[at] = e;
        }
    }
    const std::size_t mask = table.cells.size() - 1;
    std::size_t at = entries[entry].hash & mask;
    while (table.cells[at] >= 0) at = (at + 1) & mask;
    table.cells[at] = entry;
    ++table.count;
}

IniFile::Parsed IniFile::parse(QByteArray data) {
    Parsed parsed;
    parsed.data = std::move(data);
    const QByteArrayView bytes(parsed.data);
    std::vector<Entry>& entries = parsed.entries;
    // The entry found for a name, scanning the cells its hash leads to.
    const auto find = [&](const NameTable& table, quint32 hash, auto&& same) -> qint32 {
        if (table.cells.empty()) return -1;
        const std::size_t mask = table.cells.size() - 1;
        for (std::size_t at = hash & mask; table.cells[at] >= 0; at = (at + 1) & mask) {
            const Entry& e = entries[table.cells[at]];
            if (e.hash == hash && same(e)) return table.cells[at];
        }
        return -1;
    };
    int header = -1; // the section the lines belong to, while it is the first of its name
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype endingLength = 0;
        const qsizetype end = lineEnd(bytes, start, endingLength);
        const QByteArrayView text = bytes.sliced(start, end - start);
        const qsizetype next = end + endingLength;
        const QByteArrayView trimmed = trimmedBlanks(text);
        Entry entry{static_cast<quint32>(start), static_cast<quint32>(end - start), -1, 0,
                    Entry::Kind::Section};
        start = next;
        if (trimmed.isEmpty() || trimmed.front() == ';') continue;
        if (trimmed.front() == '[') {
            const QByteArrayView name = sectionNameBytes(text);
            entry.hash = nameHash(name, 0);
            const bool first = find(parsed.sections, entry.hash, [&](const Entry& e) {
                                   return sameName(sectionNameBytes(lineText(parsed, e)), name);
                               }) < 0;
            entry.kind = first ? Entry::Kind::Section : Entry::Kind::HiddenSection;
            entries.push_back(entry);
            const auto number = static_cast<qint32>(entries.size() - 1);
            if (first) insert(parsed.sections, entries, number);
            header = first ? number : -1; // a later duplicate's keys are never found
            continue;
        }
        if (header < 0 || !text.contains('=')) continue;
        const QByteArrayView name = keyNameBytes(text);
        if (name.isEmpty()) continue;
        entry.kind = Entry::Kind::Key;
        entry.header = header;
        entry.hash = nameHash(name, keySeed(header));
        const bool hidden =
            find(parsed.keys, entry.hash, [&](const Entry& e) {
                return e.header == header && sameName(keyNameBytes(lineText(parsed, e)), name);
            }) >= 0;
        if (hidden) continue;
        entries.push_back(entry);
        insert(parsed.keys, entries, static_cast<qint32>(entries.size() - 1));
    }
    return parsed;
}

QByteArrayView IniFile::lineText(const Parsed& parsed, const Entry& entry) {
    return QByteArrayView(parsed.data).sliced(entry.begin, entry.length);
}

QByteArrayView IniFile::lineText(const Entry& entry) const {
    return lineText(parsed_, entry);
}

int IniFile::findSection(const Parsed& parsed, const QString& section) {
    const QString name = lookupName(section);
    const quint32 hash = nameHash(name, 0);
    const NameTable& table = parsed.sections;
    if (table.cells.empty()) return -1;
    const std::size_t mask = table.cells.size() - 1;
    for (std::size_t at = hash & mask; table.cells[at] >= 0; at = (at + 1) & mask) {
        const Entry& e = parsed.entries[table.cells[at]];
        if (e.hash == hash && sameName(sectionNameBytes(lineText(parsed, e)), name)) return table.cells[at];
    }
    return -1;
}

int IniFile::findKey(const Parsed& parsed, int header, const QString& key) {
    const QString name = lookupName(key);
    const quint32 hash = nameHash(name, keySeed(header));
    const NameTable& table = parsed.keys;
    if (table.cells.empty()) return -1;
    const std::size_t mask = table.cells.size() - 1;
    for (std::size_t at = hash & mask; table.cells[at] >= 0; at = (at + 1) & mask) {
        const Entry& e = parsed.entries[table.cells[at]];
        if (e.hash == hash && e.header == header && sameName(keyNameBytes(lineText(parsed, e)), name))
            return table.cells[at];
    }
    return -1;
}

qsizetype IniFile::sectionEnd(const Parsed& parsed, int header) {
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < parsed.entries.size(); ++i)
        if (parsed.entries[i].kind != Entry::Kind::Key) return parsed.entries[i].begin;
    return parsed.data.size();
}

const IniFile::Entry* IniFile::findValueLine(const QString& section, const QString& key) const {
    const int header = findSection(parsed_, section);
    if (header < 0) return nullptr;
    const int entry = findKey(parsed_, header, key);
    return entry < 0 ? nullptr : &parsed_.entries[entry];
}

namespace {

QString pendingKey(const QString& section, const QString& key) {
    return lookupName(section) + u'\n' + lookupName(key);
}

} // namespace

bool IniFile::findValue(const QString& section, const QString& key, QByteArrayView& value) const {
    if (!pending_.isEmpty()) {
        const auto found = pending_.constFind(pendingKey(section, key));
        if (found != pending_.constEnd()) {
            value = valueBytes(*found);
            return true;
        }
    }
    const Entry* entry = findValueLine(section, key);
    if (!entry) return false;
    value = valueBytes(lineText(*entry));
    return true;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    QByteArrayView value;
    return findValue(section, key, value) ? decoded(value) : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    QByteArrayView value;
    if (!findValue(section, key, value)) return defaultValue;
    return leadingInteger(value).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return pendingSections_.contains(lookupName(section)) || findSection(parsed_, section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    QByteArrayView value;
    return findValue(section, key, value);
}

QStringList IniFile::sections() const {
    render();
    QStringList result;
    for (const Entry& entry : parsed_.entries)
        if (entry.kind == Entry::Kind::Section) result << decoded(sectionNameBytes(lineText(entry)));
    return result;
}

QStringList IniFile::keys(const QString& section) const {
    render();
    QStringList result;
    const int header = findSection(parsed_, section);
    if (header < 0) return result;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < parsed_.entries.size(); ++i) {
        const Entry& entry = parsed_.entries[i];
        if (entry.kind != Entry::Kind::Key) break;
        result << decoded(keyNameBytes(lineText(entry)));
    }
    return result;
}

void IniFile::render() const {
    if (rendered_ == gathered_.size()) return;
    applyAll(parsed_, gathered_.data() + rendered_, gathered_.data() + gathered_.size());
    rendered_ = gathered_.size();
    pending_.clear();
    pendingSections_.clear();
}

namespace {

// The file's first line ending, for the lines a write adds.
QByteArray newLineEnding(QByteArrayView data) {
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\n') return QByteArrayLiteral("\n");
        if (data[i] == '\r')
            return i + 1 < data.size() && data[i + 1] == '\n' ? QByteArrayLiteral("\r\n")
                                                              : QByteArrayLiteral("\r");
    }
    return QByteArrayLiteral("\r\n"); // the shipped ini files are Windows files
}

// The length of the line ending that ends just before at (0 when none does).
qsizetype endingBefore(QByteArrayView data, qsizetype at) {
    if (at <= 0) return 0;
    if (data[at - 1] == '\n') return at >= 2 && data[at - 2] == '\r' ? 2 : 1;
    return data[at - 1] == '\r' ? 1 : 0;
}

// Removing [from, to): when that takes the end of a file whose last line has no line ending, the new
// last line loses its line ending too, so the file keeps its shape.
void extendRemovalToKeepShape(QByteArrayView data, qsizetype& from, qsizetype to) {
    if (to == data.size() && endingBefore(data, to) == 0) from -= endingBefore(data, from);
}

// The lines of content of a section end at afterContent (before its trailing blank and comment
// lines): new keys go there.
qsizetype afterContentOf(QByteArrayView data, qsizetype headerBegin, qsizetype end) {
    qsizetype endingLength = 0;
    qsizetype lineStart = headerBegin;
    qsizetype afterContent = -1;
    while (lineStart < end) {
        const qsizetype stop = lineEnd(data, lineStart, endingLength);
        if (!isCommentLine(data.sliced(lineStart, stop - lineStart))) afterContent = stop + endingLength;
        lineStart = stop + endingLength;
    }
    return afterContent;
}

} // namespace

// Writes as if made one after the other, in one pass: a key already in the file gets its value in its
// line (the last write of it wins); new keys of a section of the file go after its last line of
// content, in the order first written; new sections go at the end, in the order first written. A file
// without a final line end keeps it that way.
bool IniFile::applyWrites(Parsed& parsed, const Change* begin, const Change* end) {
    const QByteArrayView data(parsed.data);
    struct Added {
        QString name;
        QByteArray value;
    };
    struct Section {
        int header = -1; // in the file, or new
        QString name;
        std::vector<Added> keys;
        QHash<QString, std::size_t> index; // folded key name -> keys
    };
    std::vector<Section> sections;
    QHash<QString, std::size_t> sectionIndex; // folded section name -> sections
    std::map<int, QByteArray> replaced;       // entry -> value
    for (const Change* c = begin; c != end; ++c) {
        const QString sectionName = trimmedBlanks(c->section), keyName = trimmedBlanks(c->key);
        QByteArray value = toCp949(c->value);
        const int header = findSection(parsed, sectionName);
        if (header >= 0) {
            if (const int at = findKey(parsed, header, keyName); at >= 0) {
                replaced[at] = std::move(value);
                continue;
            }
        }
        const QString folded = lookupName(sectionName);
        auto found = sectionIndex.constFind(folded);
        if (found == sectionIndex.constEnd()) {
            found = sectionIndex.insert(folded, sections.size());
            sections.push_back({header, sectionName, {}, {}});
        }
        Section& section = sections[*found];
        const QString key = lookupName(keyName);
        if (const auto k = section.index.constFind(key); k != section.index.constEnd()) {
            section.keys[*k].value = std::move(value);
        } else {
            section.index.insert(key, section.keys.size());
            section.keys.push_back({keyName, std::move(value)});
        }
    }
    const QByteArray eol = newLineEnding(data);
    std::vector<Splice> splices;
    for (const auto& [at, value] : replaced) {
        const Entry& entry = parsed.entries[at];
        const QByteArrayView text = lineText(parsed, entry);
        const qsizetype valueAt = text.indexOf('=') + 1;
        if (text.sliced(valueAt) == value) continue;
        splices.push_back({entry.begin + valueAt, entry.length - valueAt, value});
    }
    const auto linesOf = [&eol](const Section& section) {
        QByteArray lines;
        if (section.header < 0) lines += "[" + toCp949(section.name) + "]" + eol;
        for (const Added& added : section.keys) lines += toCp949(added.name) + "=" + added.value + eol;
        return lines;
    };
    // Sections of the file first, then the new ones: at the end of the file they come in that order.
    QByteArray atEnd;
    for (const Section& section : sections) {
        if (section.header < 0) continue;
        const qsizetype at =
            afterContentOf(data, parsed.entries[section.header].begin, sectionEnd(parsed, section.header));
        if (at == data.size())
            atEnd += linesOf(section);
        else
            splices.push_back({at, 0, linesOf(section)});
    }
    for (const Section& section : sections)
        if (section.header < 0) atEnd += linesOf(section);
    if (!atEnd.isEmpty()) {
        if (!data.isEmpty() && endingBefore(data, data.size()) == 0) {
            atEnd.chop(eol.size());
            atEnd.prepend(eol);
        }
        splices.push_back({data.size(), 0, atEnd});
    }
    if (splices.empty()) return false;
    // At one place a value (which ends at most there) comes before the lines added after it.
    std::stable_sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        return a.at != b.at ? a.at < b.at : (a.removed > 0 && b.removed == 0);
    });
    QByteArray next;
    qsizetype grown = 0;
    for (const Splice& splice : splices) grown += splice.inserted.size() - splice.removed;
    next.reserve(data.size() + grown);
    qsizetype from = 0;
    for (const Splice& splice : splices) {
        next.append(data.sliced(from, splice.at - from));
        next.append(splice.inserted);
        from = splice.at + splice.removed;
    }
    next.append(data.sliced(from));
    parsed = parse(std::move(next));
    return true;
}

std::optional<IniFile::Splice> IniFile::deletionOf(const Parsed& parsed, const Change& change) {
    const QByteArrayView data(parsed.data);
    const int header = findSection(parsed, change.section);
    if (header < 0) return std::nullopt;
    if (change.kind == Change::Kind::EraseSection) {
        qsizetype from = parsed.entries[header].begin;
        const qsizetype to = sectionEnd(parsed, header);
        extendRemovalToKeepShape(data, from, to);
        return Splice{from, to - from, {}};
    }
    const int at = findKey(parsed, header, change.key);
    if (at < 0) return std::nullopt;
    const Entry& entry = parsed.entries[at];
    qsizetype endingLength = 0;
    lineEnd(data, entry.begin + entry.length, endingLength);
    qsizetype from = entry.begin;
    const qsizetype to = entry.begin + entry.length + endingLength;
    extendRemovalToKeepShape(data, from, to);
    return Splice{from, to - from, {}};
}

bool IniFile::applyAll(Parsed& parsed, const Change* begin, const Change* end) {
    bool changed = false;
    for (const Change* c = begin; c != end;) {
        if (c->kind == Change::Kind::Write) {
            const Change* run = c;
            while (c != end && c->kind == Change::Kind::Write) ++c;
            changed = applyWrites(parsed, run, c) || changed;
            continue;
        }
        if (const std::optional<Splice> splice = deletionOf(parsed, *c)) {
            QByteArray next = parsed.data;
            next.replace(splice->at, splice->removed, splice->inserted);
            parsed = parse(std::move(next));
            changed = true;
        }
        ++c;
    }
    return changed;
}

// Every save starts from the file as it is on disk now (another program or object may have changed
// it), applies the changes (finding their lines through the entries of the file as loaded), saves
// atomically and only then adopts the result, all under the file's lock, so a program writing
// between the read and the write cannot lose its keys.
bool IniFile::commit(const std::vector<Change>& changes) {
    writeError_.clear();
    std::unique_ptr<TFileLock> lock;
    if (!HoldsFileLock(lockPath())) { // work under the lock of the file, such as the work list's, holds it
        TLockClaim claim = TakeFileLock(lockPath(), QDeadlineTimer(kIniLockWaitMs));
        if (!claim) {
            writeError_ = CannotWriteFileText(
                path_,
                claim.HeldByOther ? QStringLiteral("다른 프로그램이 이 파일을 쓰고 있습니다.") : claim.Cause);
            return false;
        }
        lock = std::move(claim.Lock);
    }
    QByteArray data;
    bool exists = false;
    QString why;
    if (!load(path_, data, exists, &why)) { // never replace a file that could not be read whole
        writeError_ = CannotReadFileText(path_, why);
        return false;
    }
    Parsed parsed = parse(std::move(data));
    if (applyAll(parsed, changes.data(), changes.data() + changes.size())) {
        if (parsed.data.size() > kMaxIniFileBytes) {
            writeError_ = CannotWriteFileText(
                path_,
                QStringLiteral("파일이 너무 커집니다 (%1 MiB 이하만 씁니다).").arg(kMaxIniFileBytes >> 20));
            return false;
        }
        if (!save(parsed.data)) return false;
        exists = true;
    }
    adopt(std::move(parsed), exists);
    return true;
}

bool IniFile::change(Change change) {
    if (batchDepth_ == 0) return commit({std::move(change)});
    if (change.kind == Change::Kind::Write) {
        pending_.insert(pendingKey(change.section, change.key), "=" + toCp949(change.value));
        pendingSections_.insert(lookupName(change.section));
        gathered_.push_back(std::move(change));
        return true;
    }
    // A deletion sees every write before it on the view.
    render();
    const Change* begin = &change;
    applyAll(parsed_, begin, begin + 1);
    gathered_.push_back(std::move(change));
    rendered_ = gathered_.size();
    return true;
}

bool IniFile::save(const QByteArray& data) {
    QSaveFile file(path_);
    QString reason;
    if (!openSaveFile(file, &reason)) {
        writeError_ = CannotWriteFileText(path_, reason);
        return false;
    }
    file.write(data);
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
    return change({Change::Kind::Write, sectionName, keyName, value});
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    return change({Change::Kind::DeleteKey, section, key, {}});
}

bool IniFile::eraseSection(const QString& section) {
    return change({Change::Kind::EraseSection, section, {}, {}});
}

IniBatch::IniBatch(IniFile& ini) : ini_(&ini) {
    ++ini_->batchDepth_;
}

IniBatch::~IniBatch() {
    close();
}

bool IniBatch::close() {
    if (closed_) return true;
    closed_ = true;
    if (--ini_->batchDepth_ > 0) return true;
    std::vector<IniFile::Change> changes = std::move(ini_->gathered_);
    ini_->gathered_.clear();
    ini_->rendered_ = 0;
    ini_->pending_.clear();
    ini_->pendingSections_.clear();
    if (changes.empty()) return true;
    if (ini_->commit(changes)) return true;
    // Not saved: the view is the file again.
    ini_->reload();
    return false;
}

} // namespace platform
