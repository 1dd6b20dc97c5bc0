#include "platform/registry.h"

#include "platform/cp949.h"
#include "platform/filefault.h"
#include "platform/filelock.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// File format, one file per hive (our own, not the Windows one):
//
//   ; comment
//   [Software\Velmora\Ora Vix]
//   "HomePath"=str:"/opt/oravix"
//   "PGUpdate"=int:2
//   "Offsets"=bin:0a0b0c
//
// A section header holds the key path as code page 949 text, segments joined by '\'. A value line holds
// the quoted name, '=', the type and the data. Quoted texts are code page 949 bytes with the escapes \\ \"
// \r \n \t and \xHH for the other control bytes; a character code page 949 cannot hold is written as
// \u{HHHH}, so every text comes back exactly. Lines that do not parse are skipped.

namespace platform {

namespace {

constexpr qint64 kMaxHiveFileSize = qint64(64) << 20;

struct Value {
    QString name;
    ValueType type = ValueType::kNone;
    QString text;
    int integer = 0;
    QByteArray binary;
};

// ---- names ----

// The key path without empty segments (so a leading, doubled or trailing backslash does not matter);
// nullopt for a path with control characters or characters code page 949 cannot hold, which a section
// header could not keep.
std::optional<QString> normalisedPath(const QString& path) {
    if (std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return std::nullopt;
    const QString result = path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
    if (fromCp949(toCp949(result)) != result) return std::nullopt;
    return result;
}

// ---- quoted texts ----

void appendEscapedBytes(QByteArray& out, const QByteArray& bytes) {
    static const char hex[] = "0123456789abcdef";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
}

bool roundTrips(const QString& text, const QByteArray& bytes) {
    return fromCp949(bytes) == text;
}

QByteArray quoted(const QString& text) {
    QByteArray out = "\"";
    const QByteArray bytes = toCp949(text);
    if (roundTrips(text, bytes)) {
        appendEscapedBytes(out, bytes);
    } else {
        // Character by character, escaping what code page 949 cannot hold (and lone surrogates).
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype length = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) length = 2;
            const QString ch = text.mid(i, length);
            const QByteArray chBytes = toCp949(ch);
            if (roundTrips(ch, chBytes)) {
                appendEscapedBytes(out, chBytes);
            } else {
                const char32_t code = length == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
                out += "\\u{" + QByteArray::number(quint32(code), 16) + "}";
            }
            i += length - 1;
        }
    }
    out += '"';
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at line[pos] == '"'; leaves pos after the closing quote.
std::optional<QString> unquote(const QByteArray& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    ++pos;
    QString text;
    QByteArray bytes;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            text += fromCp949(bytes);
            return text;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (pos >= line.size()) return std::nullopt;
        const char e = line[pos++];
        switch (e) {
        case '\\':
        case '"':
            bytes += e;
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'x': {
            if (pos + 2 > line.size()) return std::nullopt;
            const int hi = hexDigit(line[pos]), lo = hexDigit(line[pos + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes += char(hi * 16 + lo);
            pos += 2;
            break;
        }
        case 'u': {
            if (pos >= line.size() || line[pos] != '{') return std::nullopt;
            const qsizetype close = line.indexOf('}', pos);
            if (close < 0 || close - pos - 1 < 1 || close - pos - 1 > 6) return std::nullopt;
            bool ok = false;
            const uint code = line.mid(pos + 1, close - pos - 1).toUInt(&ok, 16);
            if (!ok || code > 0x10FFFF) return std::nullopt;
            pos = close + 1;
            text += fromCp949(bytes);
            bytes.clear();
            if (code > 0xFFFF) {
                text += QChar(QChar::highSurrogate(code));
                text += QChar(QChar::lowSurrogate(code));
            } else {
                text += QChar(char16_t(code));
            }
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

bool onlyBlanks(const QByteArray& line, qsizetype from) {
    for (qsizetype i = from; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') return false;
    return true;
}

std::optional<Value> parseValue(const QByteArray& line) {
    qsizetype pos = 0;
    Value value;
    const auto name = unquote(line, pos);
    if (!name || pos >= line.size() || line[pos] != '=') return std::nullopt;
    value.name = *name;
    const QByteArray rest = line.mid(pos + 1);
    if (rest.startsWith("str:")) {
        qsizetype at = 4;
        const auto text = unquote(rest, at);
        if (!text || !onlyBlanks(rest, at)) return std::nullopt;
        value.type = ValueType::kString;
        value.text = *text;
    } else if (rest.startsWith("int:")) {
        bool ok = false;
        const qlonglong number = rest.mid(4).trimmed().toLongLong(&ok, 10);
        if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        value.type = ValueType::kInteger;
        value.integer = int(number);
    } else if (rest.startsWith("bin:")) {
        const QByteArray hex = rest.mid(4).trimmed();
        if (hex.size() % 2 != 0 ||
            !std::all_of(hex.begin(), hex.end(), [](char c) { return hexDigit(c) >= 0; }))
            return std::nullopt;
        value.type = ValueType::kBinary;
        value.binary = QByteArray::fromHex(hex);
    } else {
        return std::nullopt;
    }
    return value;
}

// ---- the store ----

// Key paths and quoted value names compare with ASCII letters folded, but never the second byte of a
// double-byte code page 949 character.
char foldedByte(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

quint32 foldedHash(QByteArrayView bytes) {
    quint32 hash = 2166136261u;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        hash = (hash ^ static_cast<unsigned char>(foldedByte(bytes[i]))) * 16777619u;
        if (c >= 0x81 && i + 1 < bytes.size())
            hash = (hash ^ static_cast<unsigned char>(bytes[++i])) * 16777619u;
    }
    return hash;
}

bool foldedEqual(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldedByte(a[i]) != foldedByte(b[i])) return false;
        if (static_cast<unsigned char>(a[i]) >= 0x81 && i + 1 < a.size()) {
            ++i;
            if (a[i] != b[i]) return false;
        }
    }
    return true;
}

bool isBelowBytes(QByteArrayView path, QByteArrayView ancestor) {
    if (ancestor.isEmpty()) return !path.isEmpty();
    return path.size() > ancestor.size() && path[ancestor.size()] == '\\' &&
           foldedEqual(path.first(ancestor.size()), ancestor);
}

// The quoted name at the start of a value line as this store writes it.
QByteArrayView quotedNameOf(QByteArrayView line) {
    qsizetype i = 1;
    while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
    return line.first(std::min(i + 1, line.size()));
}

QByteArray typedData(const Value& value) {
    switch (value.type) {
    case ValueType::kString:
        return "str:" + quoted(value.text);
    case ValueType::kInteger:
        return "int:" + QByteArray::number(value.integer);
    case ValueType::kBinary:
        return "bin:" + value.binary.toHex();
    case ValueType::kNone:
        break;
    }
    return {};
}

// Printable ASCII that needs no escape: such a quoted text is its own bytes.
bool plainText(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '\\' && c != '"'; });
}

bool canonicalInteger(QByteArrayView digits) {
    const bool negative = digits.startsWith('-');
    const QByteArrayView number = negative ? digits.sliced(1) : digits;
    if (number.isEmpty() || number.size() > 10 || (number[0] == '0' && (number.size() > 1 || negative)))
        return false;
    qint64 value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return negative ? -value >= std::numeric_limits<int>::min() : value <= std::numeric_limits<int>::max();
}

// Whether a line of the file is already what this store writes for it, checked without decoding:
// plain names and strings, integers and lower-case hex. Other lines are decoded and written anew.
bool isCanonicalPlainLine(QByteArrayView line) {
    if (line.size() < 3 || line[0] != '"') return false;
    const qsizetype close = line.indexOf('"', 1);
    if (close < 0 || !plainText(line.sliced(1, close - 1)) || close + 1 >= line.size() ||
        line[close + 1] != '=')
        return false;
    const QByteArrayView rest = line.sliced(close + 2);
    if (rest.startsWith("str:\"")) {
        const QByteArrayView text = rest.sliced(5);
        return text.endsWith('"') && plainText(text.chopped(1));
    }
    if (rest.startsWith("int:")) return canonicalInteger(rest.sliced(4));
    if (rest.startsWith("bin:")) {
        const QByteArrayView hex = rest.sliced(4);
        return hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
               });
    }
    return false;
}

constexpr quint32 kNoEntry = std::numeric_limits<quint32>::max();
constexpr quint64 kAddedBit = quint64(1) << 63;
constexpr quint64 kDeadBit = quint64(1) << 62; // a deleted key
constexpr quint64 kOffsetMask = kDeadBit - 1;

// Spreads a hash over the low bits a table uses.
quint32 mixed(quint32 hash) {
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    return hash ^ (hash >> 16);
}

// A hive kept as the bytes of its lines: the file as it was read, and one buffer of the lines made
// since (a changed value, a line the file spelled otherwise); keys and values are small records
// pointing into them, found through two open-addressing tables. It costs about the file's size.
class HiveStore {
public:
    // Key paths are normalised code page 949 bytes; names are quoted as the file writes them.
    static HiveStore parse(const QByteArray& content);
    // The hive written out, and a store of the same keys and values pointing into those bytes.
    // Past maxBytes only the bytes are made.
    HiveStore written(QByteArray& bytes, qint64 maxBytes) const;

    quint32 findKey(QByteArrayView path) const;
    // The key, created with its missing ancestors; existing segments keep their stored spelling.
    // fileAt is where path lies in the file's bytes, -1 when it does not.
    quint32 ensureKey(QByteArrayView path, qint64 fileAt = -1);
    QByteArrayView keyPath(quint32 key) const { return bytesOf(keys_[key].at, keys_[key].size); }
    std::size_t keyCount() const { return keys_.size(); }
    bool keyLive(quint32 key) const { return !(keys_[key].at & kDeadBit); }
    // False when no key was there.
    bool killKeyAndBelow(QByteArrayView path);

    quint32 findValue(quint32 key, QByteArrayView name) const;
    QByteArrayView line(quint32 value) const { return bytesOf(values_[value].at, values_[value].size); }
    // The values of a key in their order; next gives kNoEntry after the last.
    quint32 firstValue(quint32 key) const { return nextLive(keys_[key].first); }
    quint32 nextValue(quint32 value) const { return nextLive(values_[value].next); }
    void addValue(quint32 key, QByteArrayView line);
    void replaceLine(quint32 value, QByteArrayView line) {
        ValueEntry& entry = valueToChange(value);
        setLine(entry.at, entry.size, line);
    }
    void killValue(quint32 value) { valueToChange(value).key = kNoEntry; }
    // From here on the changes can be taken back, so a store taken over from the reads' cache can be
    // given back as the file holds it when its save fails.
    void keepUndo();
    void undo();

private:
    struct KeyEntry {
        quint64 at = 0; // kAddedBit: in added_
        quint32 size = 0;
        quint32 hash = 0;
        quint32 first = kNoEntry, last = kNoEntry;
    };
    struct ValueEntry {
        quint64 at = 0;
        quint32 size = 0;
        quint32 hash = 0;       // of the folded name
        quint32 key = kNoEntry; // kNoEntry: deleted
        quint32 next = kNoEntry;
    };

    QByteArrayView bytesOf(quint64 at, quint32 size) const {
        const QByteArray& buffer = at & kAddedBit ? added_ : file_;
        return QByteArrayView(buffer.constData() + (at & kOffsetMask), size);
    }
    void setLine(quint64& at, quint32& size, QByteArrayView bytes) {
        at = quint64(added_.size()) | kAddedBit;
        size = quint32(bytes.size());
        added_.append(bytes.data(), bytes.size());
    }
    quint32 nextLive(quint32 value) const {
        while (value != kNoEntry && values_[value].key == kNoEntry) value = values_[value].next;
        return value;
    }
    static quint32 valueSlotHash(quint32 key, quint32 nameHash) { return nameHash ^ (key * 0x9E3779B1u); }
    quint32 addKey(quint64 at, quint32 size, quint32 hash);
    void appendValue(quint32 key, quint64 at, quint32 size, quint32 hash);
    static void insertSlot(std::vector<quint32>& table, quint32 hash, quint32 entry);
    void reserve(std::size_t keys, std::size_t values);
    template <typename Entries>
    static void growSlots(std::vector<quint32>& table, const Entries& entries, std::size_t count,
                          const std::function<quint32(std::size_t)>& hashOf);

    KeyEntry& keyToChange(quint32 key);
    ValueEntry& valueToChange(quint32 value);
    void rebuildTables();

    struct Undo {
        bool kept = false;
        std::size_t keys = 0, values = 0;
        qsizetype added = 0;
        std::vector<std::pair<quint32, KeyEntry>> keyLog; // entries as they were before a change
        std::vector<std::pair<quint32, ValueEntry>> valueLog;
    };

    QByteArray file_;
    QByteArray added_;
    Undo undo_;
    std::vector<KeyEntry> keys_;
    std::vector<ValueEntry> values_;
    std::vector<quint32> keySlots_;   // entry + 1, 0 when free
    std::vector<quint32> valueSlots_; // the same
};

void HiveStore::insertSlot(std::vector<quint32>& table, quint32 hash, quint32 entry) {
    const std::size_t mask = table.size() - 1;
    std::size_t slot = mixed(hash) & mask;
    while (table[slot] != 0) slot = (slot + 1) & mask;
    table[slot] = entry + 1;
}

template <typename Entries>
void HiveStore::growSlots(std::vector<quint32>& table, const Entries& entries, std::size_t count,
                          const std::function<quint32(std::size_t)>& hashOf) {
    if (count * 4 <= table.size() * 3) return;
    std::size_t size = 16;
    while (count * 4 > size * 3) size *= 2;
    table.assign(size, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) insertSlot(table, hashOf(i), quint32(i));
}

void HiveStore::reserve(std::size_t keys, std::size_t values) {
    keys_.reserve(keys);
    values_.reserve(values);
    growSlots(keySlots_, keys_, keys, [this](std::size_t i) { return keys_[i].hash; });
    growSlots(valueSlots_, values_, values,
              [this](std::size_t i) { return valueSlotHash(values_[i].key, values_[i].hash); });
}

HiveStore::KeyEntry& HiveStore::keyToChange(quint32 key) {
    if (undo_.kept && key < undo_.keys) undo_.keyLog.emplace_back(key, keys_[key]);
    return keys_[key];
}

HiveStore::ValueEntry& HiveStore::valueToChange(quint32 value) {
    if (undo_.kept && value < undo_.values) undo_.valueLog.emplace_back(value, values_[value]);
    return values_[value];
}

void HiveStore::keepUndo() {
    undo_ = Undo{true, keys_.size(), values_.size(), added_.size(), {}, {}};
}

void HiveStore::undo() {
    if (!undo_.kept) return;
    keys_.resize(undo_.keys);
    values_.resize(undo_.values);
    for (auto it = undo_.keyLog.rbegin(); it != undo_.keyLog.rend(); ++it) keys_[it->first] = it->second;
    for (auto it = undo_.valueLog.rbegin(); it != undo_.valueLog.rend(); ++it)
        values_[it->first] = it->second;
    added_.truncate(undo_.added);
    undo_ = Undo{};
    rebuildTables();
}

void HiveStore::rebuildTables() {
    std::fill(keySlots_.begin(), keySlots_.end(), 0);
    for (quint32 key = 0; key < keys_.size(); ++key) insertSlot(keySlots_, keys_[key].hash, key);
    std::fill(valueSlots_.begin(), valueSlots_.end(), 0);
    for (quint32 value = 0; value < values_.size(); ++value)
        insertSlot(valueSlots_, valueSlotHash(values_[value].key, values_[value].hash), value);
}

quint32 HiveStore::findKey(QByteArrayView path) const {
    if (keySlots_.empty()) return kNoEntry;
    const quint32 hash = foldedHash(path);
    const std::size_t mask = keySlots_.size() - 1;
    for (std::size_t slot = mixed(hash) & mask; keySlots_[slot] != 0; slot = (slot + 1) & mask) {
        const quint32 key = keySlots_[slot] - 1;
        const KeyEntry& entry = keys_[key];
        if (!(entry.at & kDeadBit) && entry.hash == hash && foldedEqual(keyPath(key), path)) return key;
    }
    return kNoEntry;
}

quint32 HiveStore::addKey(quint64 at, quint32 size, quint32 hash) {
    growSlots(keySlots_, keys_, keys_.size() + 1, [this](std::size_t i) { return keys_[i].hash; });
    keys_.push_back(KeyEntry{at, size, hash});
    const auto key = quint32(keys_.size() - 1);
    insertSlot(keySlots_, hash, key);
    return key;
}

quint32 HiveStore::ensureKey(QByteArrayView path, qint64 fileAt) {
    if (const quint32 found = findKey(path); found != kNoEntry) return found;
    if (path.isEmpty()) return addKey(kAddedBit | quint64(added_.size()), 0, foldedHash(path));
    QByteArray spelled;
    bool asGiven = true; // spelled is path's own prefix
    quint32 key = kNoEntry;
    for (qsizetype from = 0; from < path.size();) {
        qsizetype end = path.indexOf('\\', from);
        if (end < 0) end = path.size();
        const QByteArrayView prefix = path.first(end);
        if (const quint32 found = findKey(prefix); found != kNoEntry) {
            key = found;
            spelled = keyPath(found).toByteArray();
            asGiven = spelled == prefix;
        } else {
            if (!spelled.isEmpty()) spelled += '\\';
            spelled += path.sliced(from, end - from).toByteArray();
            const quint32 hash = foldedHash(prefix);
            if (asGiven && fileAt >= 0) {
                key = addKey(quint64(fileAt), quint32(end), hash);
            } else {
                key = addKey(kAddedBit | quint64(added_.size()), quint32(spelled.size()), hash);
                added_ += spelled;
            }
        }
        from = end + 1;
    }
    return key;
}

bool HiveStore::killKeyAndBelow(QByteArrayView path) {
    bool any = false;
    for (quint32 key = 0; key < keys_.size(); ++key) {
        if (!keyLive(key)) continue;
        const QByteArrayView own = keyPath(key);
        if (!foldedEqual(own, path) && !isBelowBytes(own, path)) continue;
        KeyEntry& entry = keyToChange(key);
        entry.at |= kDeadBit;
        for (quint32 value = entry.first; value != kNoEntry; value = values_[value].next)
            valueToChange(value).key = kNoEntry;
        any = true;
    }
    return any;
}

quint32 HiveStore::findValue(quint32 key, QByteArrayView name) const {
    if (valueSlots_.empty()) return kNoEntry;
    const quint32 hash = foldedHash(name);
    const std::size_t mask = valueSlots_.size() - 1;
    for (std::size_t slot = mixed(valueSlotHash(key, hash)) & mask; valueSlots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const quint32 value = valueSlots_[slot] - 1;
        const ValueEntry& entry = values_[value];
        if (entry.key == key && entry.hash == hash && foldedEqual(quotedNameOf(line(value)), name))
            return value;
    }
    return kNoEntry;
}

void HiveStore::appendValue(quint32 key, quint64 at, quint32 size, quint32 hash) {
    growSlots(valueSlots_, values_, values_.size() + 1,
              [this](std::size_t i) { return valueSlotHash(values_[i].key, values_[i].hash); });
    values_.push_back(ValueEntry{at, size, hash, key});
    const auto value = quint32(values_.size() - 1);
    insertSlot(valueSlots_, valueSlotHash(key, hash), value);
    KeyEntry& owner = keyToChange(key);
    if (owner.last == kNoEntry)
        owner.first = value;
    else
        valueToChange(owner.last).next = value;
    owner.last = value;
}

void HiveStore::addValue(quint32 key, QByteArrayView line) {
    quint64 at = 0;
    quint32 size = 0;
    setLine(at, size, line);
    appendValue(key, at, size, foldedHash(quotedNameOf(line)));
}

HiveStore HiveStore::parse(const QByteArray& content) {
    HiveStore store;
    store.file_ = content; // shared, not copied
    // Room for what the lines can make at most, taken once rather than grown by doubling.
    std::size_t headers = 0, values = 0;
    for (qsizetype start = 0; start < content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        if (content[start] == '[') ++headers;
        if (content[start] == '"') ++values;
        start = end + 1;
    }
    store.reserve(headers, values);
    quint32 section = kNoEntry;
    // One line at a time; a line the file spells as this store writes it is kept where it lies.
    for (qsizetype start = 0; start < content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        const qsizetype lineStart = start;
        QByteArrayView line(content.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            const QByteArrayView inside = line.sliced(1, line.size() - 2);
            // Printable ASCII without empty segments is its own normalised path.
            const bool plain =
                !inside.isEmpty() && !inside.startsWith('\\') && !inside.endsWith('\\') &&
                !inside.contains("\\\\") &&
                std::all_of(inside.begin(), inside.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
            if (plain) {
                section = store.ensureKey(inside, lineStart + 1);
                continue;
            }
            const auto path = normalisedPath(fromCp949(inside.toByteArray()));
            section = path ? store.ensureKey(toCp949(*path)) : kNoEntry;
            continue;
        }
        if (section == kNoEntry) continue;
        QByteArray canonical;
        if (!isCanonicalPlainLine(line)) {
            const auto value = parseValue(QByteArray::fromRawData(line.data(), line.size()));
            if (!value) continue;
            canonical = quoted(value->name) + '=' + typedData(*value);
        }
        const bool asRead = canonical.isNull() || canonical == line;
        const QByteArrayView kept = asRead ? line : QByteArrayView(canonical);
        const QByteArrayView name = quotedNameOf(kept);
        if (store.findValue(section, name) != kNoEntry) continue; // the first one wins
        if (asRead)
            store.appendValue(section, quint64(lineStart), quint32(line.size()), foldedHash(name));
        else
            store.addValue(section, kept);
    }
    return store;
}

HiveStore HiveStore::written(QByteArray& out, qint64 maxBytes) const {
    out = "; Velmora settings\n";
    HiveStore next;
    std::vector<std::pair<quint64, quint32>> keyAt(keys_.size(), {kAddedBit, 0});
    for (quint32 key = 0; key < keys_.size(); ++key) {
        if (!keyLive(key)) continue;
        const quint32 first = firstValue(key);
        const QByteArrayView path = keyPath(key);
        if (path.isEmpty() && first == kNoEntry) continue;
        out += "\n[";
        keyAt[key] = {quint64(out.size()), quint32(path.size())};
        out.append(path.data(), path.size());
        out += "]\n";
        for (quint32 value = first; value != kNoEntry; value = nextValue(value)) {
            const QByteArrayView text = line(value);
            out.append(text.data(), text.size());
            out += '\n';
        }
    }
    if (out.size() > maxBytes) return next;
    next.file_ = out;
    next.reserve(keys_.size(), values_.size());
    // The same records, now pointing into out; the root key stays without a line of its own.
    std::vector<quint32> renumbered(keys_.size(), kNoEntry);
    for (quint32 key = 0; key < keys_.size(); ++key) {
        if (!keyLive(key)) continue;
        renumbered[key] = next.addKey(keyAt[key].first, keyAt[key].second, keys_[key].hash);
    }
    qint64 at = 0;
    for (quint32 key = 0; key < keys_.size(); ++key) {
        if (renumbered[key] == kNoEntry || keyAt[key].first & kAddedBit) continue;
        at = qint64(keyAt[key].first + keyAt[key].second + 2);
        for (quint32 value = firstValue(key); value != kNoEntry; value = nextValue(value)) {
            next.appendValue(renumbered[key], quint64(at), values_[value].size, values_[value].hash);
            at += values_[value].size + 1;
        }
    }
    return next;
}

// A hive as reads share it until the file changes.
struct IndexedHive {
    HiveStore store;
    // A file that is there but was not read whole (too large, not a regular file, a read error):
    // reads give the defaults, and nothing is ever written over it.
    bool unreadable = false;
    QString why;
};
using HiveSnapshot = std::shared_ptr<const IndexedHive>;

// The last parse of each hive's file, used again while the file stays the same: a start reads
// dozens of values, and parsing the file for each was most of their cost.
struct ParsedHive {
    QString path;
    TFileIdentity stamp;
    HiveSnapshot hive;
    // File times are coarse: a file written in the tick it was read may change again without a new
    // stamp. Only what we saved ourselves, or a settled file, is used again.
    bool reusable = false;
};

ParsedHive& parsedHive(Hive hive) {
    static ParsedHive hives[2];
    return hives[hive == Hive::kCurrentUser ? 0 : 1];
}

std::mutex& parsedHivesMutex() {
    static std::mutex mutex;
    return mutex;
}

quint32 findIndexedKey(const IndexedHive& hive, const QString& path) {
    return hive.store.findKey(toCp949(path));
}

QString keyPathOf(const IndexedHive& hive, quint32 key) {
    return fromCp949(hive.store.keyPath(key).toByteArray());
}

// A value line of the store decoded; the store writes only lines that parse.
Value valueOf(const IndexedHive& hive, quint32 value) {
    const QByteArrayView line = hive.store.line(value);
    return parseValue(QByteArray::fromRawData(line.data(), line.size())).value_or(Value{});
}

// The hive files found there but not read whole, each told once in a program's life.
struct ReadProblems {
    std::vector<HiveReadProblem> untold;
    QStringList told; // path and reason
};

ReadProblems& readProblems() {
    static ReadProblems problems;
    return problems;
}

// A missing file reads as an empty hive that may be written; one that is there but cannot be read
// whole reads as an empty hive that never is.
IndexedHive parseFile(const QString& path) {
    TWholeRead read = readWholeRegularFile(path, kMaxHiveFileSize);
    IndexedHive hive;
    if (read.Whole()) {
        hive.store = HiveStore::parse(read.Bytes);
        return hive;
    }
    if (read.Missing()) return hive;
    hive.unreadable = true;
    hive.why = wholeReadFaultText(read, kMaxHiveFileSize);
    return hive;
}

// Called with parsedHivesMutex held.
void noteUnreadable(const QString& path, const IndexedHive& hive) {
    if (!hive.unreadable) return;
    ReadProblems& problems = readProblems();
    const QString problem = path + u'\n' + hive.why;
    if (problems.told.contains(problem)) return;
    problems.told << problem;
    problems.untold.push_back({path, hive.why});
}

HiveSnapshot load(Hive hive) {
    const QString path = hiveFilePath(hive);
    const TFileIdentity stamp = fileIdentity(path);
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    if (!stamp.Present) {
        parsed = ParsedHive{};
        static const HiveSnapshot empty = std::make_shared<const IndexedHive>();
        return empty;
    }
    if (!parsed.hive || !parsed.reusable || parsed.path != path || !(parsed.stamp == stamp)) {
        parsed.hive = std::make_shared<const IndexedHive>(parseFile(path));
        parsed.path = path;
        parsed.stamp = stamp;
        parsed.reusable = stamp.Settled;
        noteUnreadable(path, *parsed.hive);
    }
    return parsed.hive;
}

// Why the last write of this thread failed, naming the file (empty after a good one).
QString& lastWriteError() {
    thread_local QString error;
    return error;
}

// A hive that would grow past the bound is not saved: its file could not be read again.
// data stays as it is when the save fails.
bool save(Hive hive, const IndexedHive& data) {
    const QString path = hiveFilePath(hive);
    QByteArray bytes;
    // The saved hive points into the bytes written, so it costs their size once.
    IndexedHive next;
    next.store = data.store.written(bytes, kMaxHiveFileSize);
    if (bytes.size() > kMaxHiveFileSize) {
        lastWriteError() = CannotWriteFileText(
            path,
            QStringLiteral("설정 파일이 너무 커집니다 (%1 MiB 이하만 씁니다).").arg(kMaxHiveFileSize >> 20));
        return false;
    }
    if (!writeWholeFile(path, bytes, &lastWriteError())) return false;
    lastWriteError().clear();
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    parsed.path = path;
    parsed.stamp = fileIdentity(path);
    parsed.hive = std::make_shared<const IndexedHive>(std::move(next));
    parsed.reusable = parsed.stamp.Present;
    return true;
}

// ---- changes ----

// One write, kept as data so that it can be applied again onto the file as it is when it is saved.
struct Change {
    enum class Kind { kEnsureKey, kStore, kDeleteKey, kDeleteValue };
    Kind kind = Kind::kEnsureKey;
    QString path; // the key, normalised
    Value value;  // kStore: the value; kDeleteValue: its name
};

// Applies change to the hive; false when it changed nothing.
bool apply(IndexedHive& hive, const Change& change) {
    HiveStore& store = hive.store;
    const QByteArray path = toCp949(change.path);
    switch (change.kind) {
    case Change::Kind::kEnsureKey: {
        const auto keyCount = store.keyCount();
        store.ensureKey(path);
        return store.keyCount() != keyCount;
    }
    case Change::Kind::kStore: {
        const auto keyCount = store.keyCount();
        const quint32 key = store.ensureKey(path);
        const QByteArray name = quoted(change.value.name);
        const QByteArray data = '=' + typedData(change.value);
        if (const quint32 found = store.findValue(key, name); found != kNoEntry) {
            // An existing value keeps the spelling of its name.
            const QByteArray line = quotedNameOf(store.line(found)).toByteArray() + data;
            if (store.line(found) == QByteArrayView(line)) return store.keyCount() != keyCount;
            store.replaceLine(found, line);
            return true;
        }
        store.addValue(key, name + data);
        return true;
    }
    case Change::Kind::kDeleteKey:
        return store.killKeyAndBelow(path);
    case Change::Kind::kDeleteValue: {
        const quint32 key = store.findKey(path);
        if (key == kNoEntry) return false;
        const quint32 found = store.findValue(key, quoted(change.value.name));
        if (found == kNoEntry) return false;
        store.killValue(found);
        return true;
    }
    }
    return false;
}

// Writes the gathered while a batch is open: the hive as it was read at the batch's first use, the
// changes made since and that hive with them.
struct Gathered {
    HiveSnapshot base;                 // null until the batch first used the hive
    std::shared_ptr<IndexedHive> view; // base with the changes; null until the first change
    std::vector<Change> changes;
    // The view is the store's own parse of a settled file, taken over rather than copied; it is saved
    // as it is while the file keeps this identity.
    bool taken = false;
    TFileIdentity takenFrom;
};

struct Batches {
    int depth = 0;
    Gathered hives[2];
    Gathered& of(Hive hive) { return hives[hive == Hive::kCurrentUser ? 0 : 1]; }
};

Batches& batches() {
    static Batches all;
    return all;
}

// Held while the batches are used; taken before parsedHivesMutex, never after it.
std::recursive_mutex& batchMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// Takes the store's parse of a settled file over when only the store and snapshot hold it; the
// file's identity then, or nullopt when it is still shared.
std::optional<TFileIdentity> takeParsed(Hive hive, const HiveSnapshot& snapshot) {
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    if (parsed.hive != snapshot || !parsed.reusable || snapshot.use_count() != 2) return std::nullopt;
    const TFileIdentity stamp = parsed.stamp;
    parsed = ParsedHive{};
    return stamp;
}

// Gives a taken parse back with its changes taken back, while the file is still the one read.
void giveBackParsed(Hive hive, IndexedHive taken, const TFileIdentity& stamp) {
    taken.store.undo();
    const QString path = hiveFilePath(hive);
    if (!(fileIdentity(path) == stamp)) return;
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    if (parsed.hive) return;
    parsed.path = path;
    parsed.stamp = stamp;
    parsed.hive = std::make_shared<const IndexedHive>(std::move(taken));
    parsed.reusable = true;
}

// Saves changes onto the file as it is now, under a lock file that keeps two programs from
// interleaving their read and write; when the lock cannot be had in time the write goes ahead
// anyway, as losing the setting would be worse. view is base with the changes, used as it is when
// the file is still the one base was read from. changed tells whether the changes changed the file.
bool saveChanges(Hive hive, const std::vector<Change>& changes, Gathered gathered, bool* changed = nullptr) {
    if (changed) *changed = false;
    errno = 0;
    if (!QDir().mkpath(settingsFolder())) {
        lastWriteError() = CannotWriteFileText(hiveFilePath(hive), FileFaultText(errno));
        return false;
    }
    const TLockClaim lock = TakeFileLock(hiveFilePath(hive) + QStringLiteral(".lock"), QDeadlineTimer(2000));
    std::shared_ptr<IndexedHive> view = std::move(gathered.view);
    HiveSnapshot base = std::move(gathered.base);
    HiveSnapshot now;
    // Whether the view is still the file with the changes: a view taken over is the store's parse no
    // more, so the file's identity tells.
    bool current = false;
    if (view && gathered.taken) {
        current = fileIdentity(hiveFilePath(hive)) == gathered.takenFrom;
    } else if (view) {
        now = load(hive);
        current = now == base;
    }
    base.reset();
    if (!current && !now) now = load(hive);
    if (!current && now->unreadable) { // never written over
        lastWriteError().clear();      // told once when it was read, not at every write
        return false;
    }
    IndexedHive next;
    bool any = false;
    // The store's own parse, taken rather than copied when nothing else holds it: given back as the
    // file holds it when nothing is saved, so the next write does not read the file again.
    std::optional<TFileIdentity> takenFrom;
    if (current) {
        if (view.use_count() == 1)
            next = std::move(*view);
        else
            next = *view; // a reader still holds it
        if (gathered.taken) takenFrom = gathered.takenFrom;
        any = !changes.empty();
    } else {
        takenFrom = takeParsed(hive, now);
        if (takenFrom) {
            next = std::move(const_cast<IndexedHive&>(*now));
            next.store.keepUndo();
        } else {
            next = *now;
        }
        now.reset();
        for (const Change& change : changes) any = apply(next, change) || any;
    }
    if (changed) *changed = any;
    const bool saved = !any || save(hive, next);
    if (takenFrom && (!saved || !any)) giveBackParsed(hive, std::move(next), *takenFrom);
    return saved;
}

// Makes the view of a batch's first change: the store's parse of a settled file when only the batch
// and the store hold it (a large hive is not copied; the store forgets it and parses again when the
// file changed), else a copy.
void takeOrCopy(Hive hive, Gathered& gathered) {
    {
        const std::lock_guard lock(parsedHivesMutex());
        ParsedHive& parsed = parsedHive(hive);
        if (parsed.hive == gathered.base && parsed.reusable && gathered.base.use_count() == 2) {
            gathered.takenFrom = parsed.stamp;
            parsed = ParsedHive{};
            gathered.view = std::const_pointer_cast<IndexedHive>(std::move(gathered.base));
            gathered.view->store.keepUndo();
            gathered.base = gathered.view;
            gathered.taken = true;
            return;
        }
    }
    gathered.view = std::make_shared<IndexedHive>(*gathered.base);
}

// The hive as reads see it now: with what an open batch gathered.
HiveSnapshot currentHive(Hive hive) {
    const std::lock_guard lock(batchMutex());
    Batches& all = batches();
    if (all.depth == 0) return load(hive);
    Gathered& gathered = all.of(hive);
    if (gathered.view) return gathered.view;
    if (!gathered.base) gathered.base = load(hive);
    return gathered.base;
}

// Makes one write: saved at once, or gathered while a batch is open. changed tells whether it
// changed the hive; false when the hive cannot be written.
bool writeChange(Hive hive, Change change, bool* changed = nullptr) {
    std::unique_lock lock(batchMutex());
    Batches& all = batches();
    if (all.depth == 0) {
        lock.unlock();
        return saveChanges(hive, {std::move(change)}, {}, changed);
    }
    Gathered& gathered = all.of(hive);
    if (!gathered.base) gathered.base = load(hive);
    if (gathered.base->unreadable) {
        lastWriteError().clear(); // told once when it was read, not at every write
        return false;
    }
    if (!gathered.view)
        takeOrCopy(hive, gathered);
    else if (gathered.view.use_count() > 1) // a reader still holds it
        gathered.view = std::make_shared<IndexedHive>(*gathered.view);
    const bool applied = apply(*gathered.view, change);
    if (applied) gathered.changes.push_back(std::move(change));
    if (changed) *changed = applied;
    return true;
}

// Saves what the open batches gathered; they stay open.
bool saveGathered() {
    const std::lock_guard lock(batchMutex());
    bool saved = true;
    for (const Hive hive : {Hive::kCurrentUser, Hive::kLocalMachine}) {
        Gathered gathered = std::move(batches().of(hive));
        batches().of(hive) = {};
        if (!gathered.changes.empty()) {
            const std::vector<Change> changes = std::move(gathered.changes);
            saved = saveChanges(hive, changes, std::move(gathered), nullptr) && saved;
        }
    }
    return saved;
}

} // namespace

QString settingsFolder() {
    const QString folder = qEnvironmentVariable("ORAVIX_SETTINGS_DIR");
    if (!folder.isEmpty()) return QDir::cleanPath(folder);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora");
}

QString settingsWriteError() {
    return lastWriteError();
}

QString hiveFilePath(Hive hive) {
    return settingsFolder() +
           (hive == Hive::kCurrentUser ? QStringLiteral("/user.reg") : QStringLiteral("/machine.reg"));
}

std::vector<HiveReadProblem> takeHiveReadProblems() {
    const std::lock_guard lock(parsedHivesMutex());
    return std::exchange(readProblems().untold, {});
}

QString hiveReadProblemText(const HiveReadProblem& problem) {
    return QStringLiteral("설정 파일을 읽지 못해 이번에는 기본 설정으로 실행합니다. 설정 파일은 바꾸지 "
                          "않고 그대로 둡니다.\n%1\n%2")
        .arg(QDir::toNativeSeparators(problem.path), problem.why);
}

RegistryBatch::RegistryBatch() {
    const std::lock_guard lock(batchMutex());
    ++batches().depth;
}

RegistryBatch::~RegistryBatch() {
    close();
}

bool RegistryBatch::close() {
    if (closed_) return true;
    closed_ = true;
    const std::lock_guard lock(batchMutex());
    const bool saved = batches().depth == 1 ? saveGathered() : true;
    --batches().depth;
    return saved;
}

bool saveGatheredSettings() {
    return saveGathered();
}

Registry::Registry(Hive hive) : hive_(hive) {}

bool Registry::openKey(const QString& key, bool canCreate) {
    const auto path = normalisedPath(key);
    if (!path) return false;
    if (const HiveSnapshot now = currentHive(hive_); findIndexedKey(*now, *path) != kNoEntry) {
        current_ = keyPathOf(*now, findIndexedKey(*now, *path));
        return true;
    }
    if (!canCreate || !writeChange(hive_, Change{Change::Kind::kEnsureKey, *path, {}})) return false;
    const HiveSnapshot written = currentHive(hive_);
    const quint32 made = findIndexedKey(*written, *path);
    current_ = made != kNoEntry ? keyPathOf(*written, made) : *path;
    return true;
}

bool Registry::keyExists(const QString& key) const {
    const auto path = normalisedPath(key);
    return path && (path->isEmpty() || findIndexedKey(*currentHive(hive_), *path) != kNoEntry);
}

bool Registry::deleteKey(const QString& key) {
    const auto path = normalisedPath(key);
    if (!path || path->isEmpty()) return false; // the hive's root cannot go
    bool changed = false;
    return writeChange(hive_, Change{Change::Kind::kDeleteKey, *path, {}}, &changed) && changed;
}

namespace {

// A copy of one value of the current key as the file holds it now.
std::optional<Value> readValue(Hive hive, const QString& current, const QString& name) {
    const HiveSnapshot snapshot = currentHive(hive);
    const quint32 key = findIndexedKey(*snapshot, current);
    if (key == kNoEntry) return std::nullopt;
    const quint32 value = snapshot->store.findValue(key, quoted(name));
    if (value == kNoEntry) return std::nullopt;
    return valueOf(*snapshot, value);
}

} // namespace

bool Registry::valueExists(const QString& name) const {
    return readValue(hive_, current_, name).has_value();
}

ValueType Registry::valueType(const QString& name) const {
    const auto value = readValue(hive_, current_, name);
    return value ? value->type : ValueType::kNone;
}

QStringList Registry::valueNames() const {
    QStringList names;
    const HiveSnapshot snapshot = currentHive(hive_);
    const HiveStore& store = snapshot->store;
    if (const quint32 key = findIndexedKey(*snapshot, current_); key != kNoEntry)
        for (quint32 value = store.firstValue(key); value != kNoEntry; value = store.nextValue(value)) {
            qsizetype at = 0;
            const QByteArrayView line = store.line(value);
            names << unquote(QByteArray::fromRawData(line.data(), line.size()), at).value_or(QString());
        }
    return names;
}

QStringList Registry::subKeyNames() const {
    QStringList names;
    const HiveSnapshot snapshot = currentHive(hive_);
    const HiveStore& store = snapshot->store;
    const QByteArray current = toCp949(current_);
    for (quint32 key = 0; key < store.keyCount(); ++key) {
        if (!store.keyLive(key)) continue;
        const QByteArrayView path = store.keyPath(key);
        if (!isBelowBytes(path, current)) continue;
        const QByteArrayView rest = current.isEmpty() ? path : path.sliced(current.size() + 1);
        if (!rest.contains('\\')) names << fromCp949(rest.toByteArray());
    }
    return names;
}

std::optional<QString> Registry::readString(const QString& name) const {
    const auto value = readValue(hive_, current_, name);
    if (!value || value->type != ValueType::kString) return std::nullopt;
    return value->text;
}

QString Registry::readString(const QString& name, const QString& defaultValue) const {
    return readString(name).value_or(defaultValue);
}

std::optional<int> Registry::readInteger(const QString& name) const {
    const auto value = readValue(hive_, current_, name);
    if (!value || value->type != ValueType::kInteger) return std::nullopt;
    return value->integer;
}

int Registry::readInteger(const QString& name, int defaultValue) const {
    return readInteger(name).value_or(defaultValue);
}

bool Registry::readBool(const QString& name, bool defaultValue) const {
    const auto value = readInteger(name);
    return value ? *value != 0 : defaultValue;
}

std::optional<QByteArray> Registry::readBinary(const QString& name) const {
    const auto value = readValue(hive_, current_, name);
    if (!value || value->type != ValueType::kBinary) return std::nullopt;
    return value->binary;
}

bool Registry::writeString(const QString& name, const QString& value) {
    return writeChange(hive_,
                       Change{Change::Kind::kStore, current_, Value{name, ValueType::kString, value, 0, {}}});
}

bool Registry::writeInteger(const QString& name, int value) {
    return writeChange(
        hive_, Change{Change::Kind::kStore, current_, Value{name, ValueType::kInteger, {}, value, {}}});
}

bool Registry::writeBinary(const QString& name, const QByteArray& value) {
    return writeChange(hive_,
                       Change{Change::Kind::kStore, current_, Value{name, ValueType::kBinary, {}, 0, value}});
}

bool Registry::deleteValue(const QString& name) {
    bool changed = false;
    return writeChange(hive_,
                       Change{Change::Kind::kDeleteValue, current_, Value{name, ValueType::kNone, {}, 0, {}}},
                       &changed) &&
           changed;
}

bool Registry::updateStrings(const std::function<void(StringValues&)>& change) {
    // change must see the file as it is at the moment it is written, so what was gathered goes first.
    const std::lock_guard batchLock(batchMutex());
    if (!saveGathered()) return false;
    errno = 0;
    if (!QDir().mkpath(settingsFolder())) {
        lastWriteError() = CannotWriteFileText(hiveFilePath(hive_), FileFaultText(errno));
        return false;
    }
    const TLockClaim lock = TakeFileLock(hiveFilePath(hive_) + QStringLiteral(".lock"), QDeadlineTimer(2000));
    HiveSnapshot now = load(hive_);
    if (now->unreadable) {
        lastWriteError().clear(); // told once when it was read, not at every write
        return false;
    }
    StringValues before;
    const HiveStore& store = now->store;
    if (const quint32 key = findIndexedKey(*now, current_); key != kNoEntry)
        for (quint32 at = store.firstValue(key); at != kNoEntry; at = store.nextValue(at))
            if (Value value = valueOf(*now, at); value.type == ValueType::kString)
                before.emplace(std::move(value.name), std::move(value.text));
    StringValues after = before;
    change(after);
    if (after == before) return true;
    HiveSnapshot held = std::move(now);
    const std::optional<TFileIdentity> takenFrom = takeParsed(hive_, held);
    IndexedHive next;
    if (takenFrom) {
        next = std::move(const_cast<IndexedHive&>(*held));
        next.store.keepUndo();
    } else {
        next = *held;
    }
    held.reset();
    apply(next, Change{Change::Kind::kEnsureKey, current_, {}});
    for (const auto& [name, text] : before)
        if (!after.contains(name))
            apply(next,
                  Change{Change::Kind::kDeleteValue, current_, Value{name, ValueType::kNone, {}, 0, {}}});
    for (const auto& [name, text] : after) {
        const auto old = before.find(name);
        if (old != before.end() && old->second == text) continue;
        apply(next, Change{Change::Kind::kStore, current_, Value{name, ValueType::kString, text, 0, {}}});
    }
    const bool saved = save(hive_, next);
    if (takenFrom && !saved) giveBackParsed(hive_, std::move(next), *takenFrom);
    return saved;
}

} // namespace platform
