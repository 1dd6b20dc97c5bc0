#pragma once
// The readers the fuzz target runs. An input is: one byte choosing the reader, one option byte
// (a version, flags), then the data the reader is given.
#include <QByteArray>
#include <cstdint>

namespace filestest {

enum class TFuzzReader : std::uint8_t {
    kStreamLive,       // an object stream onto a designer, its groups mapped
    kStreamList,       // an object stream into a list
    kStreamDevice,     // a clip read from a device, up to an end the option chooses
    kDesignBlock,      // a design block at a chosen version, with or without the kind byte
    kContainer,        // the ".dgo" container frame and its block
    kDesignFile,       // ReadDesignFile with its format detection, under a chosen file name
    kBitmapLength,     // the length of a ".bmp" picture
    kIconLength,       // the length of a ".ico" picture
    kLabelFiles,       // the label-file functions on two label files made of the data
    kClipOntoSurface,  // a clip file loaded onto the design surface
    kLabelOntoSurface, // a label file loaded onto the design surface
    kIni,              // the ini reader
    kSheetCatalogue,   // the sheet catalogue: paper types, every sheet definition, mixed sheets
    kCp949,            // CP949 decoding (and encoding of what it gave)
    kExtended,         // 10-byte extended values, each decoded and encoded again
    kDbfTable,         // a design's data link: a dBASE table
    kMp3Tags,          // an MP3 file: its ID3v1 tag in code page 949, its length, its track-list line
    kSettingsFile,     // the settings store's hive file: every key and value
    kZipArchive,       // a zip archive of the update server: listed, checked and extracted
    kUpdateList,       // the update server's version list: its packages and their entries
    kSampleList,       // the version list's sample designs: codes, entries and their folders
    kPicture,          // a picture of any kind a design holds, by its content: decoded small and whole
    kMetafilePlayer,   // a metafile checked and played here, as the player's helper plays it
};
inline constexpr int kFuzzReaderCount = static_cast<int>(TFuzzReader::kMetafilePlayer) + 1;

// The reader an input goes to.
TFuzzReader FuzzReaderOf(std::uint8_t selector);
// An input for reader: its selector, option and data.
QByteArray FuzzInput(TFuzzReader reader, std::uint8_t option, const QByteArray& data);

} // namespace filestest
