#pragma once
// The metafile players (libemf2svg for EMF, libwmf for WMF) turned into SVG, each given only what
// CheckMetafile passed. Only the player's helper program (oravix-metaplay) and the fuzz programs
// link them: a picture of the program is played in that helper, never in the program itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace objects {

// Longer SVG than this is refused: a metafile within the record bounds writes far less.
inline constexpr std::size_t kMetafileMaxSvgBytes = 96u * 1024 * 1024;

struct TPlayedMetafile {
    std::string Svg;
    int FrameWidth = 0; // the frame in pixels
    int FrameHeight = 0;
    // Where the SVG's own box lies within the frame, in pixels.
    double DrawnLeft = 0, DrawnTop = 0, DrawnWidth = 0, DrawnHeight = 0;
};

enum class TPlayStatus : std::uint8_t { kPlayed, kTooLarge, kBroken };

struct TPlayResult {
    TPlayStatus Status = TPlayStatus::kBroken;
    TPlayedMetafile Played;
};

// Checks the metafile, then plays what passed at pixelsPerInch.
TPlayResult PlayMetafile(const std::uint8_t* data, std::size_t size, int pixelsPerInch);

} // namespace objects
