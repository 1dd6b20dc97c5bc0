#pragma once
// Metafile pictures (EMF and WMF, placeable or not), played into our metafile stand-in so they
// draw as vectors at any scale: EMF through libemf2svg, WMF through libwmf's SVG output, both
// drawn with QtSvg.
#include "platform/gdimetafile.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace objects {

enum class TMetafileFormat { kNone, kEmf, kWmf };

// What the data's header says it is (placeable and plain WMF headers both give Wmf).
TMetafileFormat SniffMetafile(const QByteArray& data);

struct TMetafilePicture {
    std::shared_ptr<const platform::GdiMetafile> Picture; // frame = Width x Height
    int Width = 0;                                        // the frame in pixels at the given resolution
    int Height = 0;
};

// Plays the metafile. Nothing for data that is not a metafile, a header whose sizes do not fit the
// data, a frame of no area or of a side above maxSide pixels, or records the players refuse.
std::optional<TMetafilePicture> DecodeMetafile(const QByteArray& data, int pixelsPerInch, int maxSide);

} // namespace objects
