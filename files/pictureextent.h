#pragma once
// Bitmaps and icons sit in object records in their file layout with no length before them, so
// their length is taken from their own headers.
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace files {

// head is the start of the data (at least the headers), available the length of all of it.

// The bytes a bitmap's headers need (file header and the largest info header read).
inline constexpr std::int64_t kBitmapHeadBytes = 54;
// The length of the ".bmp" file at the start of the data: the file header's bits offset (or the
// headers and colour table when it is 0) plus the bits (computed for uncompressed bitmaps, the
// header's image size for compressed ones). Nothing when the headers are not a bitmap's or the
// length is beyond what is available.
std::optional<std::int64_t> BitmapFileLength(QByteArrayView head, std::int64_t available);

// The bytes an icon's directory needs: its 6-byte header, then 16 bytes per image.
inline constexpr std::int64_t kIconDirectoryBytes = 6;
std::int64_t IconDirectoryLength(QByteArrayView head);
// The length of the ".ico" file at the start of the data: the end of its last image. head must
// hold the whole directory. Nothing when the directory is not an icon's or an image lies beyond
// what is available.
std::optional<std::int64_t> IconFileLength(QByteArrayView head, std::int64_t available);

} // namespace files
