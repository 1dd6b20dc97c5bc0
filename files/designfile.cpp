#include "files/designfile.h"

#include "platform/binstream.h"

#include <QFile>

namespace files {
namespace {

constexpr qint64 kHeadBytes = 46;
constexpr std::uint16_t kNoVersionBelow = 100;
constexpr std::uint16_t kKindByteFrom = 200;

TDesignFileRead Result(TDesignFileStatus status, TDesignFileFormat format, QString error) {
    TDesignFileRead read;
    read.Status = status;
    read.Format = format;
    read.Error = std::move(error);
    return read;
}

} // namespace

TDesignFileFormat DesignFileFormatOf(const QByteArray& head) {
    if (head.left(7).toUpper() != "VELMORA") return TDesignFileFormat::NotMakerFile;
    const QByteArray first = head.left(32);
    if (first == "VelmoraLumoCraft 5.0 Design File") return TDesignFileFormat::Version5;
    if (first.toUpper() == "VELMORA LUMO CRAFT 6 DESIGN FILE") return TDesignFileFormat::Version6;
    if (first == ContainerHeaderText) return TDesignFileFormat::Container;
    return TDesignFileFormat::Older7;
}

TDesignFileRead ReadDesignFile(const QString& path, const TDesignBlockReadOptions& options,
                               const TNewerVersionQuestion& askNewer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result(TDesignFileStatus::Failed, TDesignFileFormat::NotMakerFile,
                      QStringLiteral("\"%1\" cannot be opened: %2").arg(path, file.errorString()));
    const TDesignFileFormat format = DesignFileFormatOf(file.read(kHeadBytes));
    switch (format) {
    case TDesignFileFormat::NotMakerFile:
        return Result(TDesignFileStatus::NotMakerFile, format,
                      QStringLiteral("not a design file of this maker"));
    case TDesignFileFormat::Version5:
        return Result(TDesignFileStatus::NotRead, format,
                      QStringLiteral("version-5 design files are not read"));
    case TDesignFileFormat::Version6:
        return Result(TDesignFileStatus::NotRead, format,
                      QStringLiteral("version-6 design files are not read"));
    case TDesignFileFormat::Container: {
        TDesignFileRead read = Result(TDesignFileStatus::Failed, format, {});
        read.Container = ReadContainerFrame(file, askNewer);
        read.Version = read.Container.Version;
        if (read.Container.Status == TContainerStatus::Declined) read.Status = TDesignFileStatus::Declined;
        if (read.Container.Status != TContainerStatus::Found) {
            read.Error = read.Container.Error;
            return read;
        }
        TDesignBlockReadOptions block = options;
        block.Version = read.Version;
        file.seek(read.Container.BlockStart);
        read.Block = ReadDesignBlock(file, read.Container.BlockEnd, block);
        read.Error = read.Block.Error;
        if (read.Block.Ok) read.Status = TDesignFileStatus::Loaded;
        return read;
    }
    case TDesignFileFormat::Older7:
        break;
    }
    TDesignFileRead read = Result(TDesignFileStatus::Failed, format, {});
    platform::BinReader r(file);
    if (!r.seek(ContainerHeaderBytes)) {
        read.Error = QStringLiteral("the file is too short for a design file");
        return read;
    }
    read.Version = r.u16();
    if (!r.ok()) {
        read.Error = QStringLiteral("the file ends before its version");
        return read;
    }
    if (read.Version < kNoVersionBelow) r.seek(ContainerHeaderBytes);
    if (read.Version > CurrentStreamVersion && askNewer && !askNewer(read.Version)) {
        read.Status = TDesignFileStatus::Declined;
        read.Error = QStringLiteral("a design file of the newer version %1 was not opened").arg(read.Version);
        return read;
    }
    TDesignBlockReadOptions block = options;
    block.Version = read.Version;
    block.NoKindByte = read.Version < kKindByteFrom;
    block.SkipBeforeLabels = true;
    read.Block = ReadDesignBlock(file, -1, block);
    read.Error = read.Block.Error;
    if (read.Block.Ok) read.Status = TDesignFileStatus::Loaded;
    return read;
}

} // namespace files
