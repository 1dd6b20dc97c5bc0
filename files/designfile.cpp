/*
 * Opens a design file by path and reads it according to the kind its first 46 bytes name, as
 * chosen by DesignFileFormatOf. A fifth-generation file goes whole to ReadVersion5Design. A
 * container goes through ReadContainerFrame and then ReadDesignBlock between the frame's bounds.
 * The previous generation's layouts read a version word at 48 and hand the rest of the file to
 * ReadDesignBlock, with options set from that version. The caller's options are copied, not
 * changed, and the newer-version question can end a container or previous-generation read with
 * kDeclined before any block is read.
 */
#include "files/designfile.h"

#include "files/devicerange.h"
#include "files/version5.h"
#include "platform/binstream.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <new>

namespace files {
namespace {

constexpr qint64 kHeadBytes = 46;
constexpr std::uint16_t kNoVersionBelow = 100;
constexpr std::uint16_t kKindByteFrom = 200;
// The newest previous-generation version this reader knows; later ones are asked about.
constexpr std::uint16_t kNewestVersion6 = 230;

TDesignFileRead Result(TDesignFileStatus status, TDesignFileFormat format, QString error) {
    TDesignFileRead read;
    read.Status = status;
    read.Format = format;
    read.Error = std::move(error);
    return read;
}

} // namespace

// The maker test ignores case. The fifth-generation text must match exactly, the sixth only after
// upper-casing, and the container text exactly. So "velmora lumo craft 6 design file" is
// kVersion6, while a lower-case container text falls to kOlder7.
TDesignFileFormat DesignFileFormatOf(const QByteArray& head) {
    if (head.left(7).toUpper() != "VELMORA") return TDesignFileFormat::kNotMakerFile;
    const QByteArray first = head.left(32);
    if (first == "VelmoraLumoCraft 5.0 Design File") return TDesignFileFormat::kVersion5;
    if (first.toUpper() == "VELMORA LUMO CRAFT 6 DESIGN FILE") return TDesignFileFormat::kVersion6;
    if (first == kContainerHeaderText) return TDesignFileFormat::kContainer;
    return TDesignFileFormat::kOlder7;
}

// The suffix is lower-cased first: "Sample.DGT" gives 1, and a name with no suffix gives 0.
std::uint8_t DesignFileKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("dgo")) return kDgoFileKind;
    if (suffix == QLatin1String("dgm")) return 2;
    if (suffix == QLatin1String("dgn") || suffix == QLatin1String("dgt")) return 1;
    return 0;
}

namespace {

TDesignFileRead ReadOpenDesignFile(QFile& file, const TDesignBlockReadOptions& options,
                                   const TNewerVersionQuestion& askNewer) {
    const QString path = file.fileName();
    const TDesignFileFormat format = DesignFileFormatOf(file.read(kHeadBytes));
    if (format == TDesignFileFormat::kNotMakerFile)
        return Result(TDesignFileStatus::kNotMakerFile, format,
                      QStringLiteral("not a design file of this maker"));
    // The size limit is checked before any format's reader, so no reader sees a file larger than
    // kMaxDesignBytes.
    if (file.size() > kMaxDesignBytes)
        return Result(TDesignFileStatus::kFailed, format, DesignTooLargeMessage(file.size()));
    switch (format) {
    case TDesignFileFormat::kNotMakerFile:
        break;
    case TDesignFileFormat::kVersion5: {
        TDesignFileRead read = Result(TDesignFileStatus::kFailed, format, {});
        // The fifth-generation reader starts at offset 0, so the head read above is undone.
        file.seek(0);
        read.Block = ReadVersion5Design(file, options.Objects);
        read.Error = read.Block.Error;
        if (read.Block.Ok) read.Status = TDesignFileStatus::kLoaded;
        return read;
    }
    case TDesignFileFormat::kContainer: {
        TDesignFileRead read = Result(TDesignFileStatus::kFailed, format, {});
        read.Container = ReadContainerFrame(file, askNewer);
        read.Version = read.Container.Version;
        // Only a declined question changes the status; every other frame failure stays kFailed
        // with the frame's message.
        if (read.Container.Status == TContainerStatus::kDeclined) read.Status = TDesignFileStatus::kDeclined;
        if (read.Container.Status != TContainerStatus::kFound) {
            read.Error = read.Container.Error;
            return read;
        }
        TDesignBlockReadOptions block = options;
        // The block's header and stream gates follow the container's version word, not the
        // caller's.
        block.Version = read.Version;
        file.seek(read.Container.BlockStart);
        read.Block = ReadDesignBlock(file, read.Container.BlockEnd, block);
        read.Error = read.Block.Error;
        if (read.Block.Ok) read.Status = TDesignFileStatus::kLoaded;
        return read;
    }
    case TDesignFileFormat::kVersion6:
    case TDesignFileFormat::kOlder7:
        // The previous generation's files have the same frame: a version word at 48, the block.
        break;
    }
    TDesignFileRead read = Result(TDesignFileStatus::kFailed, format, {});
    platform::BinReader r(file);
    if (!r.seek(kContainerHeaderBytes)) {
        read.Error = QStringLiteral("the file is too short for a design file");
        return read;
    }
    read.Version = r.u16();
    if (!r.ok()) {
        read.Error = QStringLiteral("the file ends before its version");
        return read;
    }
    // Below 100 the two bytes are not a version word and the block starts at 48. read.Version
    // still keeps the number read, which also turns NoKindByte on.
    if (read.Version < kNoVersionBelow) r.seek(kContainerHeaderBytes);
    const bool version6 = format == TDesignFileFormat::kVersion6;
    // Previous-generation files are asked about above 230, the others above 303.
    const std::uint16_t newest = version6 ? kNewestVersion6 : kCurrentStreamVersion;
    if (read.Version > newest && askNewer && !askNewer(read.Version)) {
        read.Status = TDesignFileStatus::kDeclined;
        read.Error = QStringLiteral("a design file of the newer version %1 was not opened").arg(read.Version);
        return read;
    }
    TDesignBlockReadOptions block = options;
    block.Version = read.Version;
    block.NoKindByte = read.Version < kKindByteFrom;
    // These layouts always have the two bytes between the header and the label designs.
    block.SkipBeforeLabels = true;
    block.Version6 = version6;
    if (version6) block.Objects.Format.FileKind = DesignFileKindOf(path);
    // Example: a file whose version word is 250 starts its block at 50.
    block.FileOffset = r.pos();
    // An end of -1 reads the block to the end of the file.
    read.Block = ReadDesignBlock(file, -1, block);
    read.Error = read.Block.Error;
    if (read.Block.Ok) read.Status = TDesignFileStatus::kLoaded;
    return read;
}

} // namespace

TDesignFileRead ReadDesignFile(const QString& path, const TDesignBlockReadOptions& options,
                               const TNewerVersionQuestion& askNewer) {
    QFile file;
    QString detail;
    if (platform::openRegularFile(file, path, &detail) != platform::TRegularOpen::kOpened)
        return Result(TDesignFileStatus::kFailed, TDesignFileFormat::kNotMakerFile,
                      QStringLiteral("\"%1\" cannot be opened: %2").arg(path, detail));
    // An allocation failure anywhere in the read becomes a kFailed result whose Format is
    // kNotMakerFile, whatever the header named.
    try {
        return ReadOpenDesignFile(file, options, askNewer);
    } catch (const std::bad_alloc&) {
        return Result(TDesignFileStatus::kFailed, TDesignFileFormat::kNotMakerFile, OutOfMemoryMessage());
    }
}

} // namespace files
