#pragma once
// The size a raster picture's own header declares, read by us for the kinds whose Qt reader
// cannot always tell it before decoding (or tells another one): a BMP's info header, a GIF's
// logical screen (Qt decodes every frame onto it) and an ICO's first image (Qt reads that one;
// its directory entry says at most 256, the image inside may say more). So a picture beyond the
// limits is known as such before anything is decoded, whatever its kind.
#include "objects/picture.h"

#include <QByteArray>
#include <QSize>

namespace objects {

// An invalid size where the header does not say (a kind read otherwise, or data too short).
QSize DeclaredRasterSize(const QByteArray& data, TPictureKind kind);

} // namespace objects
