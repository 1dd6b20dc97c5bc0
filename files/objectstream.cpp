#include "files/objectstream.h"

#include "files/devicerange.h"

#include <QBuffer>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace files {
namespace {

constexpr std::int64_t kGroupPairBytes = 8;

// A group record must describe a tree: ids that are not 0 and appear once in the stream, and a
// parent that is 0 or a group listed later in the same record (nested groups come first).
// tooDeep: the record is a tree, nested beyond what this program takes (not a damaged one).
bool CheckGroupRecord(const TGroupRecord& record, std::unordered_set<std::int32_t>& seen, QString& error,
                      bool& tooDeep) {
    // One pass from the end finds, for every pair, whether its parent is listed after it, and how
    // deep it lies (its parent's depth, already known, and one).
    std::vector<bool> parentLater(record.size());
    std::unordered_map<std::int32_t, int> depthAfter;
    depthAfter.reserve(record.size());
    for (std::size_t i = record.size(); i-- > 0;) {
        const auto parent = depthAfter.find(record[i].ParentId);
        parentLater[i] = parent != depthAfter.end();
        const int depth = parentLater[i] ? parent->second + 1 : 1;
        if (depth > kMaxGroupNesting) {
            error = QStringLiteral("group %1 is nested deeper than %2 groups")
                        .arg(record[i].GroupId)
                        .arg(kMaxGroupNesting);
            tooDeep = true;
            return false;
        }
        depthAfter.try_emplace(record[i].GroupId, depth);
    }
    seen.reserve(seen.size() + record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        const TStreamGroup& pair = record[i];
        if (pair.GroupId == 0 || !seen.insert(pair.GroupId).second) {
            error = QStringLiteral("group id %1 is 0 or given twice").arg(pair.GroupId);
            return false;
        }
        if (pair.ParentId != 0 && !parentLater[i]) {
            error = QStringLiteral("group %1 names parent %2, which the record does not hold after it")
                        .arg(pair.GroupId)
                        .arg(pair.ParentId);
            return false;
        }
    }
    return true;
}

bool ReadGroupRecord(TRecordIn& in, TGroupRecord& record) {
    const qint64 start = in.In.pos() - 1;
    const std::int32_t count = in.In.i32();
    if (!in.Check("a group record")) return false;
    if (count < 0 || count > in.In.remaining() / kGroupPairBytes)
        return in.Fail(QStringLiteral("the group record at offset %1 counts %2 pairs").arg(start).arg(count));
    record.resize(static_cast<std::size_t>(count));
    for (TStreamGroup& pair : record) {
        pair.GroupId = in.In.i32();
        pair.ParentId = in.In.i32();
    }
    return in.Check("a group record");
}

void WriteGroupRecord(platform::BinWriter& w, const TGroupRecord& record) {
    w.u8(kGroupRecordKind);
    w.i32(static_cast<std::int32_t>(record.size()));
    for (const TStreamGroup& pair : record) {
        w.i32(pair.GroupId);
        w.i32(pair.ParentId);
    }
}

TStreamRead Failed(QString error) {
    TStreamRead result;
    result.Error = std::move(error);
    return result;
}

} // namespace

bool IsVersion6StreamWord(std::uint16_t word) {
    return word == 200 || word == 220 || word == 222;
}

std::uint8_t MapOldKindCode(std::uint8_t code, std::uint16_t oldStreamVersion) {
    constexpr std::uint8_t kNoEntry = 24;
    const std::uint8_t low = code & 0x7F;
    const bool from222 = oldStreamVersion > 221;
    if (low <= 12) return low;
    if (low <= 21) return from222 ? low : static_cast<std::uint8_t>(low + 1);
    if (low == 23 || low == 24) return from222 ? static_cast<std::uint8_t>(low - 1) : low;
    return kNoEntry;
}

TObjectType KindOfOldCode(std::uint8_t mapped) {
    switch (mapped) {
    case 15:
        return otGradRect;
    case 16:
        return otCDDisc;
    case 17:
        return otDF;
    case 18:
        return otAutoCD;
    case 19:
        return otCustomWord;
    case 20:
        return otTable;
    case 23:
        return otGroupInfo;
    default:
        // 0 to 11 are today's kinds (3 has no record); 12 to 14, 21, 22 and 24 name nothing.
        return mapped <= otFxLabel && mapped != otArrow ? static_cast<TObjectType>(mapped) : otNone;
    }
}

bool WriteObjectStream(QIODevice& device, const TStreamContent& content, const TStreamWriteOptions& options,
                       QString* error) {
    if (options.Format.Version < 300 || options.Format.Version > kCurrentStreamVersion) {
        if (error)
            *error = QStringLiteral("streams of version %1 are not written").arg(options.Format.Version);
        return false;
    }
    platform::BinWriter w(device);
    TRecordOut out{w, options.Format, options.SheetLeft, options.SheetTop};
    if (options.Format.Version == kCurrentStreamVersion) w.u16(kCurrentStreamVersion);
    for (const TVLGraphic* object : content.Objects)
        if (!object || !WriteObjectRecord(out, *object, error)) return false;
    for (const TGroupRecord& record : content.Groups) WriteGroupRecord(w, record);
    if (!w.ok()) {
        if (error) *error = QStringLiteral("the stream could not be written: %1").arg(device.errorString());
        return false;
    }
    return true;
}

QByteArray ObjectStreamBytes(const TStreamContent& content, const TStreamWriteOptions& options,
                             QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteObjectStream(buffer, content, options, error)) return {};
    return bytes;
}

std::vector<const TVLGraphic*> LayerObjects(const std::vector<const TVLGraphic*>& objects, int layer) {
    std::vector<const TVLGraphic*> chosen;
    for (const TVLGraphic* object : objects) {
        const int tag = object->LayerTag;
        const bool fits = layer == 0 || (layer == -2 && tag > 10000) ||
                          (layer == -1 && tag >= 1 && tag <= 10000) ||
                          (layer != -1 && layer != -2 && tag == layer);
        if (fits) chosen.push_back(object);
    }
    return chosen;
}

namespace {

TStreamRead ReadStreamRecords(const QByteArray& data, const TStreamReadOptions& options) {
    QByteArray shared = data;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    platform::BinReader r(buffer);
    TStreamFormat format = options.Format;
    // The previous generation's own readers: its streams of a ".dgo" design keep its kind codes, and
    // read into a list they read their group records too.
    const bool version6Reader = options.Format.Version6 && options.Format.FileKind == kDgoFileKind;
    const bool oldKindCodes = version6Reader && !options.KindsCurrent;
    TStreamRead result;
    if (data.size() >= 2) {
        const std::uint16_t word = r.u16();
        if (format.Version6 || IsVersion6StreamWord(word)) {
            // The previous generation's streams always start with their version; they are read in
            // its layout and written again in the current one.
            format.Version6 = true;
            format.Version = word;
        } else if (word == kCurrentStreamVersion) {
            format.Version = kCurrentStreamVersion;
            result.Stream.HasVersionWord = true;
        } else {
            r.seek(0);
        }
    }
    const TObjectMaker make = options.Make ? options.Make : FactoryMaker(nullptr);
    TRecordIn in(r, format, options.SheetLeft, options.SheetTop, options.Live);
    in.KeepAutoSize = options.KeepAutoSize;
    std::unordered_set<std::int32_t> groupIds;
    qint64 passedOver = 0;
    qint64 records = 0;
    while (r.ok() && r.remaining() > 0) {
        const std::uint8_t stored = r.u8();
        std::uint8_t kind = stored;
        // A byte that names no record is passed over, and the next byte is read as a kind.
        if (oldKindCodes) {
            kind = KindOfOldCode(MapOldKindCode(stored, format.Version));
            if (kind == otNone) {
                ++passedOver;
                continue;
            }
        }
        if (kind == kGroupRecordKind) {
            if (!options.Live && !version6Reader) break;
            TGroupRecord record;
            QString error;
            if (!ReadGroupRecord(in, record)) return Failed(in.Error());
            if (bool tooDeep = false; !CheckGroupRecord(record, groupIds, error, tooDeep)) {
                TStreamRead failed = Failed(error);
                failed.TooDeep = tooDeep;
                return failed;
            }
            // Objects read into a list keep no group ids, so their groups are not kept either.
            if (options.Live && options.KeepObjects) result.Stream.Groups.push_back(std::move(record));
            ++records;
            continue;
        }
        if (!IsRecordKindOf(kind, format)) {
            ++passedOver;
            continue;
        }
        std::unique_ptr<TVLGraphic> object = ReadObjectRecord(in, kind, make);
        if (!object) return Failed(in.Error());
        if (options.KeepObjects) result.Stream.Objects.push_back(std::move(object));
        ++records;
    }
    // Bytes that are all passed over are no stream of records (a file of another kind).
    if (passedOver > 0 && records == 0)
        return Failed(QStringLiteral("none of the %1 bytes starts an object record").arg(passedOver));
    if (!in.Ok())
        return Failed(in.Error().isEmpty() ? QStringLiteral("the stream could not be read") : in.Error());
    if (options.Live) {
        for (const std::unique_ptr<TVLGraphic>& object : result.Stream.Objects) {
            if (options.LayerTagBase != 0) object->LayerTag = options.LayerTagBase;
            object->SetVisible(true);
        }
    }
    result.Ok = true;
    return result;
}

} // namespace

TStreamRead ReadObjectStream(const QByteArray& data, const TStreamReadOptions& options) {
    try {
        if (options.KeepObjects && data.size() > kCheckedFirstStreamBytes) {
            TStreamReadOptions check = options;
            check.KeepObjects = false;
            check.Make = {}; // objects of no designer: they are let go at once
            if (TStreamRead checked = ReadStreamRecords(data, check); !checked.Ok) return checked;
        }
        return ReadStreamRecords(data, options);
    } catch (const std::bad_alloc&) {
        return Failed(OutOfMemoryMessage());
    }
}

TStreamRead ReadObjectStream(QIODevice& device, qint64 end, const TStreamReadOptions& options) {
    QString error;
    const std::optional<QByteArray> data = ReadUpTo(device, end, error);
    if (!data) return Failed(QStringLiteral("the stream: %1").arg(error));
    return ReadObjectStream(*data, options);
}

} // namespace files
