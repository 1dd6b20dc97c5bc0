#pragma once
// The ".dgo" container the main window keeps designs in: a 48-byte header line, the version word,
// the writing program's version text, a part count, the design block, and a part index of 256
// characters at the end ("start,size/" padded with blanks).
#include "files/designblock.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>

namespace files {

// The first 32 bytes of a container.
inline constexpr char kContainerHeaderText[] = "Velmora Lumo Craft 7 Design File";
inline constexpr qint64 kContainerHeaderBytes = 48;
// Part count of a design linked to a data source; its block is read up to the trailer.
inline constexpr std::int32_t kDataLinkedPartCount = 1000;
// The length word and the index text after the block.
inline constexpr qint64 kContainerTrailerBytes = 260;

// The header line: the text, 14 blanks, CR, LF.
QByteArray ContainerHeaderLine();

// Writes the container around the block (part count 1000 when the header names a data file, else
// 1). A failed block write leaves 256 blanks as the index, as the file format has it, and gives
// false with a message.
bool WriteDesignContainer(QIODevice& device, const QString& programVersion, const TDesignBlockSource& block,
                          QString* error = nullptr);

// Answers whether a file of a newer version should be read anyway.
using TNewerVersionQuestion = std::function<bool(std::uint16_t version)>;

enum class TContainerStatus { kFound, kNotMakerFile, kDeclined, kFailed };

struct TContainerFrame {
    TContainerStatus Status = TContainerStatus::kFailed;
    QString Error;
    std::uint16_t Version = 0;
    QString ProgramVersion;
    std::int32_t PartCount = 0;
    // Where the design block lies in the file.
    qint64 BlockStart = 0;
    qint64 BlockEnd = 0;
};

// Reads everything of the container but the block. A part count of 1000 puts the block's end
// before the trailer; any other count takes part 0's size from the index, which must lie within the
// file. A version above 303 asks the question (no question: go on).
TContainerFrame ReadContainerFrame(QIODevice& device, const TNewerVersionQuestion& askNewer);

// Start and size of the first count parts of an index text ("start,size/" entries); entries without
// a "," give 0, 0. False for a number that is not an integer.
bool ParsePartIndex(const QString& index, int count, std::vector<qint64>& starts, std::vector<qint64>& sizes);

} // namespace files
