#include "platform/registry.h"

#include "platform/cp949.h"
#include "platform/filefault.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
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

struct Key {
    QString path; // segments joined by '\', no leading one; the spelling it was first given
    std::vector<Value> values;
};

struct HiveData {
    std::vector<Key> keys;
};

// ---- names ----

QString asciiLower(QStringView text) {
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        result[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return result;
}

bool sameName(QStringView a, QStringView b) {
    return a.size() == b.size() && asciiLower(a) == asciiLower(b);
}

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

bool isBelow(const QString& path, const QString& ancestor) {
    if (ancestor.isEmpty()) return !path.isEmpty();
    return path.size() > ancestor.size() && path[ancestor.size()] == u'\\' &&
           sameName(QStringView(path).left(ancestor.size()), ancestor);
}

Key* findKey(HiveData& data, const QString& path) {
    for (Key& key : data.keys)
        if (sameName(key.path, path)) return &key;
    return nullptr;
}

// The key, created with its missing ancestors; existing segments keep their stored spelling.
Key& ensureKey(HiveData& data, const QString& path) {
    if (Key* key = findKey(data, path)) return *key;
    const QStringList segments = path.split(u'\\', Qt::SkipEmptyParts);
    QString spelled;
    for (const QString& segment : segments) {
        const QString candidate = spelled.isEmpty() ? segment : spelled + u'\\' + segment;
        if (Key* key = findKey(data, candidate)) {
            spelled = key->path;
        } else {
            data.keys.push_back(Key{candidate, {}});
            spelled = candidate;
        }
    }
    if (segments.isEmpty()) data.keys.push_back(Key{});
    return *findKey(data, path);
}

Value* findValue(Key& key, const QString& name) {
    for (Value& value : key.values)
        if (sameName(value.name, name)) return &value;
    return nullptr;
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

// ---- the file ----

// The keys and value names a parse has met, by their lower-cased names, so a file of many keys or
// values reads in one pass instead of a search of all before each line.
struct ParseIndex {
    QHash<QString, std::size_t> keys;
    QHash<std::pair<std::size_t, QString>, std::size_t> values; // (key, value name): one table for all
};

// A hive with its index, shared by every read until the file changes: a read looks up its one
// value instead of copying the hive.
struct IndexedHive {
    HiveData data;
    ParseIndex index;
};
using HiveSnapshot = std::shared_ptr<const IndexedHive>;

// The index of a hive edited in memory; the first of a repeated name wins, as in the file.
ParseIndex indexOf(const HiveData& data) {
    ParseIndex index;
    for (std::size_t k = 0; k < data.keys.size(); ++k) {
        const QString path = asciiLower(data.keys[k].path);
        if (!index.keys.contains(path)) index.keys.insert(path, k);
        const std::vector<Value>& values = data.keys[k].values;
        for (std::size_t v = 0; v < values.size(); ++v) {
            std::pair name{k, asciiLower(values[v].name)};
            if (!index.values.contains(name)) index.values.insert(std::move(name), v);
        }
    }
    return index;
}

// As ensureKey, through the index.
std::size_t ensureIndexedKey(HiveData& data, ParseIndex& index, const QString& path) {
    const QString lower = asciiLower(path);
    if (const auto found = index.keys.constFind(lower); found != index.keys.cend()) return *found;
    const auto add = [&](const QString& spelling, const QString& name) {
        index.keys.insert(name, data.keys.size());
        data.keys.push_back(Key{spelling, {}});
    };
    QString spelled;
    for (const QString& segment : path.split(u'\\', Qt::SkipEmptyParts)) {
        const QString candidate = spelled.isEmpty() ? segment : spelled + u'\\' + segment;
        const QString name = asciiLower(candidate);
        if (const auto found = index.keys.constFind(name); found != index.keys.cend()) {
            spelled = data.keys[*found].path;
            continue;
        }
        add(candidate, name);
        spelled = candidate;
    }
    if (path.isEmpty()) add(QString(), QString());
    return index.keys.value(lower);
}

IndexedHive parse(const QByteArray& content) {
    IndexedHive hive;
    HiveData& data = hive.data;
    ParseIndex& index = hive.index;
    std::size_t section = 0; // the current section's key
    bool inSection = false;
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            const auto path = normalisedPath(fromCp949(line.mid(1, line.size() - 2)));
            inSection = path.has_value();
            if (inSection) section = ensureIndexedKey(data, index, *path);
            continue;
        }
        if (!inSection) continue;
        auto value = parseValue(line);
        if (!value) continue;
        // The first one wins.
        std::pair<std::size_t, QString> name{section, asciiLower(value->name)};
        if (index.values.contains(name)) continue;
        index.values.insert(std::move(name), data.keys[section].values.size());
        data.keys[section].values.push_back(std::move(*value));
    }
    return hive;
}

QByteArray serialise(const HiveData& data) {
    QByteArray out = "; Velmora settings\n";
    for (const Key& key : data.keys) {
        if (key.path.isEmpty() && key.values.empty()) continue;
        out += "\n[" + toCp949(key.path) + "]\n";
        for (const Value& value : key.values) {
            out += quoted(value.name) + '=';
            switch (value.type) {
            case ValueType::kString:
                out += "str:" + quoted(value.text);
                break;
            case ValueType::kInteger:
                out += "int:" + QByteArray::number(value.integer);
                break;
            case ValueType::kBinary:
                out += "bin:" + value.binary.toHex();
                break;
            case ValueType::kNone:
                break;
            }
            out += '\n';
        }
    }
    return out;
}

// Which file a hive was parsed from: a file replaced or changed since (by us or by another
// program) has another inode, size or modification time.
struct FileStamp {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size,
            std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

// The last parse of each hive's file, used again while the file stays the same: a start reads
// dozens of values, and parsing the file for each was most of their cost.
struct ParsedHive {
    QString path;
    FileStamp stamp;
    HiveSnapshot hive;
    // File times are coarse: a file written in the tick it was read may change again without a new
    // stamp. Only what we saved ourselves, or a file older than this, is used again.
    bool reusable = false;
};

// How old a file must be before its stamp is trusted to change with its content.
constexpr std::int64_t kSettledNs = std::int64_t{2} * 1000000000;

ParsedHive& parsedHive(Hive hive) {
    static ParsedHive hives[2];
    return hives[hive == Hive::kCurrentUser ? 0 : 1];
}

std::mutex& parsedHivesMutex() {
    static std::mutex mutex;
    return mutex;
}

const Key* findIndexedKey(const IndexedHive& hive, const QString& path) {
    const auto found = hive.index.keys.constFind(asciiLower(path));
    return found == hive.index.keys.cend() ? nullptr : &hive.data.keys[*found];
}

// A missing, unreadable or oversized file reads as an empty hive.
IndexedHive parseFile(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path).Opened() || file.size() > kMaxHiveFileSize) return {};
    return parse(file.read(file.size()));
}

HiveSnapshot load(Hive hive) {
    const QString path = hiveFilePath(hive);
    const FileStamp stamp = stampOf(path);
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    if (!stamp.present) {
        parsed = ParsedHive{};
        static const HiveSnapshot empty = std::make_shared<const IndexedHive>();
        return empty;
    }
    if (!parsed.hive || !parsed.reusable || parsed.path != path || !(parsed.stamp == stamp)) {
        parsed.hive = std::make_shared<const IndexedHive>(parseFile(path));
        parsed.path = path;
        parsed.stamp = stamp;
        parsed.reusable = QDateTime::currentMSecsSinceEpoch() * 1000000 - stamp.modifiedNs > kSettledNs;
    }
    return parsed.hive;
}

// Why the last write of this thread failed, naming the file (empty after a good one).
QString& lastWriteError() {
    thread_local QString error;
    return error;
}

bool save(Hive hive, HiveData data) {
    const QString path = hiveFilePath(hive);
    if (!writeWholeFile(path, serialise(data), &lastWriteError())) return false;
    lastWriteError().clear();
    ParseIndex index = indexOf(data);
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    parsed.path = path;
    parsed.stamp = stampOf(path);
    parsed.hive = std::make_shared<const IndexedHive>(IndexedHive{std::move(data), std::move(index)});
    parsed.reusable = parsed.stamp.present;
    return true;
}

// Re-reads the hive, lets change() edit it and saves it when change() reports a change. A lock file
// keeps two programs from interleaving their read and write; when it cannot be had in time the write
// goes ahead anyway, as losing the setting would be worse.
template <typename Change> bool modify(Hive hive, Change change) {
    errno = 0;
    if (!QDir().mkpath(settingsFolder())) {
        lastWriteError() = CannotWriteFileText(hiveFilePath(hive), FileFaultText(errno));
        return false;
    }
    QLockFile lock(hiveFilePath(hive) + QStringLiteral(".lock"));
    lock.tryLock(2000);
    HiveData data = load(hive)->data; // a write copies the hive; it writes all of it anyway
    if (!change(data)) return false;
    return save(hive, std::move(data));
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

Registry::Registry(Hive hive) : hive_(hive) {}

bool Registry::openKey(const QString& key, bool canCreate) {
    const auto path = normalisedPath(key);
    if (!path) return false;
    if (const Key* found = findIndexedKey(*load(hive_), *path)) {
        current_ = found->path;
        return true;
    }
    if (!canCreate) return false;
    QString spelled;
    const bool saved = modify(hive_, [&](HiveData& data) {
        spelled = ensureKey(data, *path).path;
        return true;
    });
    if (saved) current_ = spelled;
    return saved;
}

bool Registry::keyExists(const QString& key) const {
    const auto path = normalisedPath(key);
    return path && (path->isEmpty() || findIndexedKey(*load(hive_), *path) != nullptr);
}

bool Registry::deleteKey(const QString& key) {
    const auto path = normalisedPath(key);
    if (!path || path->isEmpty()) return false; // the hive's root cannot go
    return modify(hive_, [&](HiveData& data) {
        const auto before = data.keys.size();
        std::erase_if(data.keys,
                      [&](const Key& k) { return sameName(k.path, *path) || isBelow(k.path, *path); });
        return data.keys.size() != before;
    });
}

namespace {

// A copy of one value of the current key as the file holds it now.
std::optional<Value> readValue(Hive hive, const QString& current, const QString& name) {
    const HiveSnapshot snapshot = load(hive);
    const auto key = snapshot->index.keys.constFind(asciiLower(current));
    if (key == snapshot->index.keys.cend()) return std::nullopt;
    const auto value = snapshot->index.values.constFind(std::pair{*key, asciiLower(name)});
    if (value == snapshot->index.values.cend()) return std::nullopt;
    return snapshot->data.keys[*key].values[*value];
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
    const HiveSnapshot snapshot = load(hive_);
    if (const Key* key = findIndexedKey(*snapshot, current_))
        for (const Value& value : key->values) names << value.name;
    return names;
}

QStringList Registry::subKeyNames() const {
    QStringList names;
    const HiveSnapshot snapshot = load(hive_);
    for (const Key& key : snapshot->data.keys) {
        if (!isBelow(key.path, current_)) continue;
        const QString rest = current_.isEmpty() ? key.path : key.path.mid(current_.size() + 1);
        if (!rest.contains(u'\\')) names << rest;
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

namespace {

// Stores a value on the key (recreated when another program deleted it meanwhile); an existing value
// keeps the spelling of its name.
bool storeValue(Hive hive, const QString& current, Value value) {
    return modify(hive, [&](HiveData& data) {
        Key& key = ensureKey(data, current);
        if (Value* existing = findValue(key, value.name)) {
            value.name = existing->name;
            *existing = std::move(value);
        } else {
            key.values.push_back(std::move(value));
        }
        return true;
    });
}

} // namespace

bool Registry::writeString(const QString& name, const QString& value) {
    return storeValue(hive_, current_, Value{name, ValueType::kString, value, 0, {}});
}

bool Registry::writeInteger(const QString& name, int value) {
    return storeValue(hive_, current_, Value{name, ValueType::kInteger, {}, value, {}});
}

bool Registry::writeBinary(const QString& name, const QByteArray& value) {
    return storeValue(hive_, current_, Value{name, ValueType::kBinary, {}, 0, value});
}

bool Registry::deleteValue(const QString& name) {
    return modify(hive_, [&](HiveData& data) {
        Key* key = findKey(data, current_);
        if (!key) return false;
        const auto before = key->values.size();
        std::erase_if(key->values, [&](const Value& v) { return sameName(v.name, name); });
        return key->values.size() != before;
    });
}

bool Registry::updateStrings(const std::function<void(StringValues&)>& change) {
    bool unchanged = false;
    const bool saved = modify(hive_, [&](HiveData& data) {
        Key& key = ensureKey(data, current_);
        StringValues before;
        for (const Value& value : key.values)
            if (value.type == ValueType::kString) before.emplace(value.name, value.text);
        StringValues after = before;
        change(after);
        unchanged = after == before;
        if (unchanged) return false;
        std::erase_if(key.values, [&](const Value& v) {
            return v.type == ValueType::kString && !after.contains(v.name);
        });
        for (const auto& [name, text] : after) {
            const auto old = before.find(name);
            if (old != before.end() && old->second == text) continue;
            Value value{name, ValueType::kString, text, 0, {}};
            if (Value* existing = findValue(key, name)) {
                value.name = existing->name;
                *existing = std::move(value);
            } else {
                key.values.push_back(std::move(value));
            }
        }
        return true;
    });
    return saved || unchanged;
}

} // namespace platform
