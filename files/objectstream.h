#pragma once
// The object stream: an optional version word, object records in z-order (lowest first), then the
// group records. Design blocks, label files, clip files, the clipboard and undo steps all hold it.
#include "files/objectrecords.h"
#include "files/streamformat.h"
#include "objects/graphic.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace files {

// The kind byte of a group record.
inline constexpr std::uint8_t kGroupRecordKind = otGroupInfo;

// One pair of a group record: a group and the group holding it (0 when it is not nested).
struct TStreamGroup {
    std::int32_t GroupId = 0;
    std::int32_t ParentId = 0;
    bool operator==(const TStreamGroup&) const = default;
};
// One group record: the group's nested groups, all levels, first, the group itself last.
using TGroupRecord = std::vector<TStreamGroup>;
// How many groups deep a record may nest (a group alone is 1 deep); a stream nesting deeper is
// refused, and the designer groups no deeper, so whatever it saves it opens again.
inline constexpr int kMaxGroupNesting = 1000;

// What a writer writes: the objects in z-order and the records of the groups.
struct TStreamContent {
    std::vector<const TVLGraphic*> Objects;
    std::vector<TGroupRecord> Groups;
};

// Where the objects' positions are measured from, and the layout written (300 to 303; 303 is what
// the program writes, the others only serve to make older streams).
struct TStreamWriteOptions {
    long double SheetLeft = 0;
    long double SheetTop = 0;
    TStreamFormat Format;
};

// Writes the version word (303 only; streams of 300 to 302 had none), the objects and the group
// records. False, with a message, when an object has no record or the device refuses the bytes.
bool WriteObjectStream(QIODevice& device, const TStreamContent& content, const TStreamWriteOptions& options,
                       QString* error = nullptr);
QByteArray ObjectStreamBytes(const TStreamContent& content, const TStreamWriteOptions& options,
                             QString* error = nullptr);

// The objects of one layer, in the order given: -2 the label's own layer (tags above 10000), -1 the
// common layer (tags 1 to 10000), 0 every object, any other value the objects with that tag.
std::vector<const TVLGraphic*> LayerObjects(const std::vector<const TVLGraphic*>& objects, int layer);

struct TStreamReadOptions {
    // The gates of a stream without a version word (a stream with the word 303 is read as 303).
    TStreamFormat Format;
    long double SheetLeft = 0;
    long double SheetTop = 0;
    // Makes the objects; empty: the object factory with no designer.
    TObjectMaker Make;
    // Onto a designer: group ids and group records are kept, every object takes LayerTagBase (0
    // keeps the stored tags) and is made visible. Into a list: objects keep no group ids and keep
    // their stored layer tags, and a group record ends the reading.
    bool Live = true;
    int LayerTagBase = 0;
    // The program's own copy of its objects (undo steps): text labels and vertical labels keep a
    // stored AutoSize too, which design files, clip files and the clipboard do not give back.
    bool KeepAutoSize = false;
    // A previous-generation stream (Format.Version6) of a ".dgo" design (Format.FileKind 3) holds
    // that generation's kind codes, renumbered by the stream's version, unless its label's
    // LabelKindsCurrent entry says they are today's already. Other file kinds, and the streams of
    // this generation, hold today's codes.
    bool KindsCurrent = false;
    // False: every record is read and checked, and each object is let go as soon as it is read (the
    // result holds no objects), so a stream costs its bytes and one object.
    bool KeepObjects = true;
};

// A stream larger than this is read through once with KeepObjects false before its objects are
// kept, so a damaged one is refused at the cost of its bytes rather than of all it would make.
inline constexpr qint64 kCheckedFirstStreamBytes = qint64(1) << 20;

// What a reader read. Group ids are still those stored in the stream (see MapStreamGroups).
struct TObjectStream {
    bool HasVersionWord = false;
    std::vector<std::unique_ptr<TVLGraphic>> Objects;
    std::vector<TGroupRecord> Groups;
};

struct TStreamRead {
    bool Ok = false;
    QString Error;
    bool TooDeep = false; // groups nested beyond kMaxGroupNesting: sound, but more than is taken
    TObjectStream Stream;
};

// Reads the whole of data. A failed read gives no objects: the caller's design stays as it was.
// Unknown or never-written kind bytes, data that ends inside a record and group records that do
// not describe a tree all fail. Read into a list, a group record ends the reading, except in a
// previous-generation stream of a ".dgo" design, where it is read and dropped.
TStreamRead ReadObjectStream(const QByteArray& data, const TStreamReadOptions& options);
// Reads from the device's position up to end (-1: its size); the bytes after end (a trailer) are
// left alone.
TStreamRead ReadObjectStream(QIODevice& device, qint64 end, const TStreamReadOptions& options);

// The version words of version-6 streams.
bool IsVersion6StreamWord(std::uint16_t word);

// A kind code of a previous-generation ".dgo" design as that generation numbered it at the
// stream's version: only the low 7 bits count; below 222 the codes from 13 on lie one lower, and
// codes without an entry give 24.
std::uint8_t MapOldKindCode(std::uint8_t code, std::uint16_t oldStreamVersion);
// What a renumbered code is today: the object kind, otGroupInfo for the group record, or otNone for
// a code with no record.
TObjectType KindOfOldCode(std::uint8_t mapped);

} // namespace files
