#pragma once
// Metafile pictures (EMF and WMF, placeable or not), drawn as vectors at any scale: checked record
// by record here, played into SVG by the helper program oravix-metaplay in a child process under
// limits (EMF through libemf2svg, WMF through libwmf), and the SVG recorded with QtSvg.
#include "objects/metafilecheck.h"
#include "objects/metafileplay.h"
#include "platform/gdimetafile.h"

#include <QByteArray>
#include <QPicture>
#include <memory>
#include <optional>

namespace objects {

enum class TMetafileFormat { kNone, kEmf, kWmf };

// What the data's header says it is (placeable and plain WMF headers both give Wmf).
TMetafileFormat SniffMetafile(const QByteArray& data);

// The check of CheckMetafile on data.
TMetafileCheck CheckMetafileData(const QByteArray& data, int pixelsPerInch, int maxSide);

// Recordings longer than this are refused: a metafile within the record bounds records far less,
// and this is well within the pictures' pixel ledger (four bytes a pixel).
inline constexpr qsizetype kMetafileMaxRecordingBytes = 192 * 1024 * 1024;

// The player's helper program, its name beside the running program.
inline constexpr char kMetafilePlayerName[] = "oravix-metaplay";

struct TMetafileRecording {
    TPlayStatus Status = TPlayStatus::kBroken;
    std::shared_ptr<const QPicture> Recording; // frame at (0, 0) to (Width, Height)
    int Width = 0;
    int Height = 0;
};

// The played SVG recorded over its frame, within the bound above.
TMetafileRecording RecordPlayedMetafile(const QByteArray& svg, const TPlayedMetafile& frame);
// Checks the metafile, plays it in the helper (killed past its limits) and records what it gave.
TMetafileRecording PlayMetafileInHelper(const QByteArray& data, int pixelsPerInch);

struct TMetafilePicture {
    std::shared_ptr<const platform::GdiMetafile> Picture; // frame = Width x Height
    int Width = 0;                                        // the frame in pixels at the given resolution
    int Height = 0;
};

// Plays the metafile now, as above. Nothing for data that is not a metafile, a header whose sizes
// do not fit the data, a frame of no area or of a side above maxSide pixels, or records refused.
std::optional<TMetafilePicture> DecodeMetafile(const QByteArray& data, int pixelsPerInch, int maxSide);

} // namespace objects
