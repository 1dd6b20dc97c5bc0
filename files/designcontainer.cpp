/*
 * Writes and reads the frame of a ".dgo" container around a design block. WriteDesignContainer
 * writes the 48-byte header line, the version word, the program version text and the part count.
 * It then hands the device to WriteDesignBlock and writes the 260-byte trailer, whose index text
 * records the block's start and size. ReadContainerFrame reads the same pieces back from both ends
 * of the file, using ParsePartIndex on the trailer's text, and returns where the block lies. It
 * reads nothing of the block itself, so the caller must seek to BlockStart and read up to
 * BlockEnd.
 */
#include "files/designcontainer.h"

#include "platform/binstream.h"
#include "platform/cp949.h"

namespace files {
namespace {

constexpr int kIndexChars = 256;
constexpr std::uint16_t kNoVersionBelow = 100;

bool SetError(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

TContainerFrame Failed(QString error, TContainerStatus status = TContainerStatus::kFailed) {
    TContainerFrame frame;
    frame.Status = status;
    frame.Error = std::move(error);
    return frame;
}

} // namespace

// The 32 characters of text, 14 blanks and CR LF make the 48 bytes of kContainerHeaderBytes.
QByteArray ContainerHeaderLine() {
    QByteArray line(kContainerHeaderText);
    line += QByteArray(14, ' ');
    line += "\r\n";
    return line;
}

bool WriteDesignContainer(QIODevice& device, const QString& programVersion, const TDesignBlockSource& block,
                          QString* error) {
    platform::BinWriter w(device);
    w.bytes(ContainerHeaderLine());
    w.u16(kCurrentStreamVersion);
    w.string(programVersion);
    w.i32(block.Header.DataLinked() ? kDataLinkedPartCount : 1);
    // The block's start is taken after the part count, so the index holds an absolute file offset.
    const qint64 start = device.pos();
    QString message;
    const bool written = w.ok() && WriteDesignBlock(device, block, &message);
    // Example: a block written from 60 to 1060 gives the index "60,1000/".
    const QByteArray index =
        written ? QStringLiteral("%1,%2/").arg(start).arg(device.pos() - start).toLatin1() : QByteArray();
    // The length word 256 and the 256 padded characters together make the 260 trailer bytes. They
    // are written even after a failed block write, so the file keeps its shape.
    w.i32(kIndexChars);
    w.bytes(index.leftJustified(kIndexChars, ' '));
    if (!written)
        return SetError(error, message.isEmpty() ? QStringLiteral("the design cannot be written") : message);
    if (!w.ok())
        return SetError(error, QStringLiteral("the design cannot be written: %1").arg(device.errorString()));
    return true;
}

// Entries are split at "/" and each entry at ",". Parts past the end of the text, and entries with
// no ",", stay 0, 0. Example: "60,1000/" with count 1 gives start 60 and size 1000; a negative
// count gives empty vectors.
bool ParsePartIndex(const QString& index, int count, std::vector<qint64>& starts,
                    std::vector<qint64>& sizes) {
    starts.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    sizes.assign(starts.size(), 0);
    QString rest = index;
    for (std::size_t i = 0; i < starts.size() && !rest.isEmpty(); ++i) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString entry = slash < 0 ? rest : rest.left(slash);
        rest = slash < 0 ? QString() : rest.mid(slash + 1);
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        if (comma < 0) continue;
        bool okStart = false;
        bool okSize = false;
        starts[i] = entry.left(comma).trimmed().toLongLong(&okStart);
        sizes[i] = entry.mid(comma + 1).trimmed().toLongLong(&okSize);
        if (!okStart || !okSize) return false;
    }
    return true;
}

TContainerFrame ReadContainerFrame(QIODevice& device, const TNewerVersionQuestion& askNewer) {
    const qint64 size = device.size();
    // The smallest frame is the header, a version word and the trailer: 48 + 2 + 260 = 310 bytes.
    if (device.isSequential() || size < kContainerHeaderBytes + 2 + kContainerTrailerBytes)
        return Failed(QStringLiteral("the file is too short for a design file"));
    // The index is read first from the last 256 bytes, then the device goes back to the start for
    // the header.
    device.seek(size - kIndexChars);
    const QString index = platform::fromCp949(device.read(kIndexChars)).trimmed();
    device.seek(0);
    const QByteArray header = device.read(46);
    if (header.left(7).toUpper() != "VELMORA")
        return Failed(QStringLiteral("not a design file of this maker"), TContainerStatus::kNotMakerFile);
    device.seek(kContainerHeaderBytes);
    platform::BinReader r(device);
    TContainerFrame frame;
    frame.Version = r.u16();
    // A word below 100 is not taken as a version word: the reader goes back to 48 and reads the
    // program-version text from there.
    if (frame.Version < kNoVersionBelow) r.seek(kContainerHeaderBytes);
    if (frame.Version > kCurrentStreamVersion && askNewer && !askNewer(frame.Version))
        return Failed(
            QStringLiteral("a design file of the newer version %1 was not opened").arg(frame.Version),
            TContainerStatus::kDeclined);
    frame.ProgramVersion = r.string();
    frame.PartCount = r.i32();
    if (!r.ok()) return Failed(QStringLiteral("the file ends inside the container header"));
    frame.BlockStart = r.pos();
    if (frame.PartCount == kDataLinkedPartCount) {
        frame.BlockEnd = size - kContainerTrailerBytes;
    } else {
        std::vector<qint64> starts;
        std::vector<qint64> sizes;
        // Only part 0 is parsed, whatever the count. An index with no usable first entry leaves
        // size 0 and fails just below.
        if (frame.PartCount < 1 || !ParsePartIndex(index, 1, starts, sizes))
            return Failed(QStringLiteral("the part index \"%1\" is not one of %2 parts")
                              .arg(index)
                              .arg(frame.PartCount));
        if (sizes[0] == 0) return Failed(QStringLiteral("the part index names no design block"));
        // Checked against what remains before adding, so a size near 2^63 cannot overflow.
        if (sizes[0] < 0 || sizes[0] > size - frame.BlockStart)
            return Failed(QStringLiteral("part 0 of %1 bytes does not fit the file").arg(sizes[0]));
        frame.BlockEnd = frame.BlockStart + sizes[0];
    }
    // With a part count of 1000 the end is fixed by the trailer, so a long program-version text
    // can put the start past it.
    if (frame.BlockEnd < frame.BlockStart)
        return Failed(QStringLiteral("the design block lies outside the file"));
    frame.Status = TContainerStatus::kFound;
    return frame;
}

} // namespace files
