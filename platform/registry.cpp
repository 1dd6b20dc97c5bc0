#include "platform/registry.h"

#include "platform/cp949.h"
#include "platform/filelock.h"
#include "platform/filefault.h"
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
    // A file that is there but was not read whole (too large, not a regular file, a read error):
    // reads give the defaults, and nothing is ever written over it.
    bool unreadable = false;
    QString why;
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

// The key, created with its missing ancestors, through the index; existing segments keep their
// stored spelling.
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
    // One line at a time: a list of every line would cost a record per line on top of the hive.
    for (qsizetype start = 0; start < content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        QByteArray line = content.sliced(start, end - start);
        start = end + 1;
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

const Key* findIndexedKey(const IndexedHive& hive, const QString& path) {
    const auto found = hive.index.keys.constFind(asciiLower(path));
    return found == hive.index.keys.cend() ? nullptr : &hive.data.keys[*found];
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
    if (read.Whole()) return parse(read.Bytes);
    IndexedHive hive;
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
bool save(Hive hive, IndexedHive data) {
    const QString path = hiveFilePath(hive);
    const QByteArray bytes = serialise(data.data);
    if (bytes.size() > kMaxHiveFileSize) {
        lastWriteError() = CannotWriteFileText(
            path, QStringLiteral("설정 파일이 너무 커집니다 (%1 MiB 이하만 씁니다).").arg(kMaxHiveFileSize >> 20));
        return false;
    }
    if (!writeWholeFile(path, bytes, &lastWriteError())) return false;
    lastWriteError().clear();
    const std::lock_guard lock(parsedHivesMutex());
    ParsedHive& parsed = parsedHive(hive);
    parsed.path = path;
    parsed.stamp = fileIdentity(path);
    parsed.hive = std::make_shared<const IndexedHive>(std::move(data));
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

// Applies change to the hive and its index; false when it changed nothing.
bool apply(IndexedHive& hive, const Change& change) {
    HiveData& data = hive.data;
    ParseIndex& index = hive.index;
    const auto keyCount = data.keys.size();
    switch (change.kind) {
    case Change::Kind::kEnsureKey:
        ensureIndexedKey(data, index, change.path);
        return data.keys.size() != keyCount;
    case Change::Kind::kStore: {
        const std::size_t k = ensureIndexedKey(data, index, change.path);
        std::vector<Value>& values = data.keys[k].values;
        std::pair name{k, asciiLower(change.value.name)};
        if (const auto found = index.values.constFind(name); found != index.values.cend()) {
            Value& existing = values[*found];
            if (existing.type == change.value.type && existing.text == change.value.text &&
                existing.integer == change.value.integer && existing.binary == change.value.binary)
                return data.keys.size() != keyCount;
            Value value = change.value;
            value.name = existing.name; // an existing value keeps the spelling of its name
            existing = std::move(value);
            return true;
        }
        index.values.insert(std::move(name), values.size());
        values.push_back(change.value);
        return true;
    }
    case Change::Kind::kDeleteKey:
        std::erase_if(data.keys, [&](const Key& k) {
            return sameName(k.path, change.path) || isBelow(k.path, change.path);
        });
        break;
    case Change::Kind::kDeleteValue: {
        const auto key = index.keys.constFind(asciiLower(change.path));
        if (key == index.keys.cend()) return false;
        std::vector<Value>& values = data.keys[*key].values;
        const auto before = values.size();
        std::erase_if(values, [&](const Value& v) { return sameName(v.name, change.value.name); });
        if (values.size() == before) return false;
        index = indexOf(data);
        return true;
    }
    }
    if (data.keys.size() == keyCount) return false;
    index = indexOf(data);
    return true;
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
        lastWriteError().clear(); // told once when it was read, not at every write
        return false;
    }
    IndexedHive next;
    bool any = false;
    if (current) {
        if (view.use_count() == 1)
            next = std::move(*view);
        else
            next = *view; // a reader still holds it
        any = !changes.empty();
    } else {
        next = *now;
        for (const Change& change : changes) any = apply(next, change) || any;
    }
    if (changed) *changed = any;
    return !any || save(hive, std::move(next));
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
    if (const Key* found = findIndexedKey(*currentHive(hive_), *path)) {
        current_ = found->path;
        return true;
    }
    if (!canCreate || !writeChange(hive_, Change{Change::Kind::kEnsureKey, *path, {}})) return false;
    const HiveSnapshot written = currentHive(hive_);
    const Key* made = findIndexedKey(*written, *path);
    current_ = made ? made->path : *path;
    return true;
}

bool Registry::keyExists(const QString& key) const {
    const auto path = normalisedPath(key);
    return path && (path->isEmpty() || findIndexedKey(*currentHive(hive_), *path) != nullptr);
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
    const HiveSnapshot snapshot = currentHive(hive_);
    if (const Key* key = findIndexedKey(*snapshot, current_))
        for (const Value& value : key->values) names << value.name;
    return names;
}

QStringList Registry::subKeyNames() const {
    QStringList names;
    const HiveSnapshot snapshot = currentHive(hive_);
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
    const HiveSnapshot now = load(hive_);
    if (now->unreadable) {
        lastWriteError().clear(); // told once when it was read, not at every write
        return false;
    }
    StringValues before;
    if (const Key* key = findIndexedKey(*now, current_))
        for (const Value& value : key->values)
            if (value.type == ValueType::kString) before.emplace(value.name, value.text);
    StringValues after = before;
    change(after);
    if (after == before) return true;
    IndexedHive next = *now;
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
    return save(hive_, std::move(next));
}

} // namespace platform
