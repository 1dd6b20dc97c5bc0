#pragma once
// The one check of a metafile before any player is given it: every record's size within the
// file, every count and offset inside a record within that record, bitmaps of sane headers, the
// handles within the header's table, and what it draws within the bounds below. Players are only
// handed the checked bytes; whatever they might still do wrong is left to the child that runs them.
// No Qt here: the player's helper program links this alone.
#include <cstddef>
#include <cstdint>

namespace objects {

// What a metafile may draw: its records, and the points of its lines and shapes together. A
// metafile at these bounds still plays in seconds and its recording stays well within the
// pictures' pixel ledger.
inline constexpr long long kMetafileMaxRecords = 200'000;
inline constexpr long long kMetafileMaxPoints = 2'000'000;

enum class TMetafileKind : std::uint8_t { kNone, kEmf, kWmf };

enum class TMetafileVerdict : std::uint8_t {
    kSound,    // every record checked
    kTooLarge, // sound so far, but more records or points than any metafile may draw
    kBroken,   // a record that does not fit, or a kind or field no player is given
};

struct TMetafileCheck {
    TMetafileVerdict Verdict = TMetafileVerdict::kBroken;
    TMetafileKind Kind = TMetafileKind::kNone;
    std::size_t Length = 0; // the bytes a player is given: the header up to the end-of-file record
    long long Records = 0;
    long long Points = 0;
    // The frame its header gives, in pixels at the resolution checked for; 0 x 0 for a plain WMF,
    // whose frame only its player finds.
    int FrameWidth = 0;
    int FrameHeight = 0;
};

// What data's header says it is (placeable and plain WMF headers both give kWmf).
TMetafileKind SniffMetafileKind(const std::uint8_t* data, std::size_t size);

// Checks the metafile record by record; the frame is measured at pixelsPerInch and may be at
// most maxSide pixels on a side.
TMetafileCheck CheckMetafile(const std::uint8_t* data, std::size_t size, int pixelsPerInch, int maxSide);

} // namespace objects
