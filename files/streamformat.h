#pragma once
// The layout an object stream is read or written in. Nothing here is global: every reader and
// writer is handed the format it works with, so no other call can change it underneath.
#include <cstdint>

namespace files {

// The layout the writers write.
inline constexpr std::uint16_t kCurrentStreamVersion = 303;
// The design-file kind of ".dgo" files.
inline constexpr std::uint8_t kDgoFileKind = 3;

struct TStreamFormat {
    // The version the version gates test: the version of the file being read (or written).
    std::uint16_t Version = kCurrentStreamVersion;
    // The kind of design file being worked on (3 for ".dgo").
    std::uint8_t FileKind = kDgoFileKind;
    // The version of an older design that was opened; 222 makes readers take the image's calendar
    // byte.
    std::uint16_t LoadedDesignVersion = 0;
    // A stream of the previous generation's files (whose versions run up to 230): its font size
    // is one byte, its common part and text part grew by version, it has no vertical label.
    bool Version6 = false;
    // Where the stream's first byte lies in its file: old image records store file positions.
    std::int64_t FileOrigin = 0;

    bool FontSizeIsInt32() const { return !Version6 && Version >= 300; }
    bool HasSavedIntAndLock() const { return !Version6 || Version > 142; }
    bool HasLayerTag() const { return !Version6 || Version >= 200; }
    bool HasWrapFields() const { return !Version6 || Version >= 220; }
    bool HasFontStyleByte() const { return Version > 302; }
    bool HasMixedLabels() const { return Version > 300; }
    bool WritesCalendarByte() const { return FileKind == kDgoFileKind && Version > 221 && Version <= 300; }
    bool ReadsCalendarByte() const {
        if (Version6) return Version > 221;
        return WritesCalendarByte() || (FileKind == kDgoFileKind && LoadedDesignVersion == 222);
    }
};

} // namespace files
