#pragma once
// The design block: a design-kind byte, the design header and the objects, either as one object
// stream (kind 1, a design linked to a data source) or as one label file per label that holds a
// design (kinds 2 to 5: label number, byte count, the file's bytes), the common layer first.
#include "files/calendarmarks.h"
#include "files/designheader.h"
#include "files/labelfiles.h"
#include "files/objectstream.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <vector>

namespace files {

inline constexpr std::uint8_t kSingleDesignKind = 1;
inline constexpr std::uint8_t kMaxDesignKind = 5;

struct TLabelEntry {
    std::int32_t Label = 0; // 0 the common layer
    QByteArray Stream;      // the label file, whole
    // Of a stream read from an older layout: the calendar clip art it held (files never hold it).
    TCalendarMarks Calendar = {};
    bool operator==(const TLabelEntry&) const = default;
};

// The kind a design is saved with: 1 only while it is linked to a data source (its header names
// an open data file); otherwise its own per-label kind (2 to 5), or 3 when it has none.
std::uint8_t SavedDesignKind(const TDesignHeader& header, int designKind);

struct TDesignBlockSource {
    std::uint8_t DesignKind = 3;
    TDesignHeader Header;
    // Kind 1: every object and the top-level groups' records, or, when ObjectsStream is not empty,
    // that version-303 object stream as it is.
    TStreamContent Objects;
    TStreamWriteOptions ObjectOptions;
    QByteArray ObjectsStream;
    // Kinds 2 to 5.
    std::vector<TLabelEntry> Labels;
};

// The entries of every label from 0 to count that holds a design, in label order. False, with a
// message, when a label marked as holding a design has no readable file.
bool CollectLabelEntries(const TLabelFileStore& store, int count, std::vector<TLabelEntry>& entries,
                         QString* error = nullptr);

// Writes the block at version 303. False, with a message, for a design kind outside 1 to 5, an
// object without a record or a device that refuses the bytes.
bool WriteDesignBlock(QIODevice& device, const TDesignBlockSource& source, QString* error = nullptr);

struct TDesignBlockReadOptions {
    // The version of the file the block is in: the header's and the streams' gates.
    std::uint16_t Version = kCurrentStreamVersion;
    // Kind 1 objects are read with these (their format's version is Version).
    TStreamReadOptions Objects;
    // Older files without a container: below version 200 there is no design-kind byte (the design
    // is a single one), and two bytes lie between the header and the label designs.
    bool NoKindByte = false;
    bool SkipBeforeLabels = false;
    // A file of the previous generation: its header's and streams' layouts (label streams come back
    // in the current layout). FileOffset is where the block starts in its file.
    bool Version6 = false;
    std::int64_t FileOffset = 0;
    // Of a previous-generation ".dgo" design: the labels whose streams hold today's kind codes
    // already (see labelkinds.h; a single design is label 1). Empty: none, as in a file just opened.
    std::vector<bool> LabelKindsCurrent;
};

struct TDesignBlockRead {
    bool Ok = false;
    QString Error;
    std::uint8_t DesignKind = 0; // as stored
    TDesignHeader Header;
    TObjectStream Objects; // kind 1
    // Kinds 2 to 5, in file order (a later entry replaces an earlier), each in the current layout,
    // with the calendar clip art of a stream that was written again.
    std::vector<TLabelEntry> Labels;
    // Of a previous-generation design with label designs: one entry per label of its sheet, true
    // for each label whose stream was written again with today's kind codes.
    std::vector<bool> LabelKindsCurrent;
    // Where a file's readable part ended, when the rest holds a record the reader does not know
    // (what was read is kept; Error says what stopped it). -1: the file was read to its end.
    qint64 UnreadFrom = -1;
};

// Reads a block from the device's position up to end (-1: its size; the container's part index
// after a kind-1 block lies beyond it). Label numbers must lie on the header's sheet and byte
// counts within the block, and every label's stream must read; a design kind outside 1 to 5 fails.
// A failed read gives nothing to adopt.
TDesignBlockRead ReadDesignBlock(QIODevice& device, qint64 end, const TDesignBlockReadOptions& options);
TDesignBlockRead ReadDesignBlock(const QByteArray& block, const TDesignBlockReadOptions& options);

// Puts a per-label block's label designs into the label files (the store's label count is that of
// the block's sheet). False, with a message, when a file cannot be written.
bool StoreLabelEntries(TLabelFileStore& store, const std::vector<TLabelEntry>& entries,
                       QString* error = nullptr);

} // namespace files
