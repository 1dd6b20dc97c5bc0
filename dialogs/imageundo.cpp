/*
 * Stores the image editor's undo steps as raw snapshot files and reads them back. A snapshot is a
 * fixed header, then the colour table, then the pixel bytes exactly as the QImage holds them.
 * Reading checks each header field, and the file's length, against a freshly made image before
 * filling it. TImageUndoRing keeps the steps oldest first and numbers new ones with UndoIndex,
 * which wraps from MaxUndoLevel to 1. After each save or level change it drops the oldest steps
 * until both the count and byte limits hold, and erasing a step from the list deletes its file.
 */
#include "dialogs/imageundo.h"
#include "platform/savefile.h"

#include "platform/filefault.h"
#include "platform/readfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace dialogs {

// The result of remove is not checked, so a file that is already gone passes silently.
TUndoInfo::~TUndoInfo() {
    QFile::remove(Path());
}

namespace {

constexpr char kSnapshotMagic[4] = {'O', 'R', 'X', 'U'};
constexpr qint32 kMaxSnapshotSide = 65535;

// Written and read as its raw bytes, in the machine's own byte order.
struct SnapshotHeader {
    char Magic[4];
    qint32 Width;
    qint32 Height;
    qint32 Format;
    qint32 BytesPerLine;
    qint32 Colors;
};

} // namespace

bool WriteSnapshot(const QImage& image, const QString& path, QString* cause) {
    SnapshotHeader h{};
    std::memcpy(h.Magic, kSnapshotMagic, 4);
    h.Width = image.width();
    h.Height = image.height();
    h.Format = static_cast<qint32>(image.format());
    // The row stride is stored because the pixels go out as one block including any row padding,
    // so the reader must make an image with the same stride.
    h.BytesPerLine = static_cast<qint32>(image.bytesPerLine());
    const QList<QRgb> colors = image.colorTable();
    h.Colors = static_cast<qint32>(colors.size());
    // The pixels are written from the picture itself, not copied into one buffer first.
    const QByteArrayView pieces[] = {
        QByteArrayView(reinterpret_cast<const char*>(&h), sizeof h),
        QByteArrayView(reinterpret_cast<const char*>(colors.constData()),
                       static_cast<qsizetype>(colors.size() * sizeof(QRgb))),
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
    };
    return platform::writeWholeFileUnsynced(path, pieces, cause);
}

std::optional<QImage> ReadSnapshot(const QString& path) {
    // Temp is a folder others may write into: a pipe or a device put in a step's place is refused.
    QFile file;
    if (!platform::openRegularFile(file, path).Opened()) return std::nullopt;
    SnapshotHeader h{};
    if (file.read(reinterpret_cast<char*>(&h), sizeof h) != sizeof h ||
        std::memcmp(h.Magic, kSnapshotMagic, 4) != 0)
        return std::nullopt;
    // Each side is capped at 65535 and the palette at 256 entries before anything is allocated,
    // and the format must be a real QImage format.
    if (h.Width < 0 || h.Height < 0 || h.Width > kMaxSnapshotSide || h.Height > kMaxSnapshotSide ||
        h.Format <= QImage::Format_Invalid || h.Format >= QImage::NImageFormats || h.Colors < 0 ||
        h.Colors > 256)
        return std::nullopt;
    QList<QRgb> colors(h.Colors);
    const qint64 colorBytes = static_cast<qint64>(h.Colors) * static_cast<qint64>(sizeof(QRgb));
    if (colorBytes > 0 && file.read(reinterpret_cast<char*>(colors.data()), colorBytes) != colorBytes)
        return std::nullopt;
    QImage image(h.Width, h.Height, static_cast<QImage::Format>(h.Format));
    // The new image must be null exactly when a side is 0, and its stride must equal the stored
    // one, or the pixel block would not match it.
    if (image.isNull() != (h.Width == 0 || h.Height == 0) || image.bytesPerLine() != h.BytesPerLine)
        return std::nullopt;
    // A picture that is 0 wide or 0 high has no pixel block and is returned as it is.
    if (image.isNull()) return image;
    const qint64 bits = image.sizeInBytes();
    // The rest of the file must be exactly the pixel block, with nothing short and nothing
    // trailing.
    if (file.size() - file.pos() != bits) return std::nullopt;
    if (file.read(reinterpret_cast<char*>(image.bits()), bits) != bits) return std::nullopt;
    if (!colors.isEmpty()) image.setColorTable(colors);
    return image;
}

TImageUndoRing::TImageUndoRing(QString folder, int maxUndoLevel, long long maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {
    SetMaxUndoLevel(maxUndoLevel);
}

void TImageUndoRing::SetMaxUndoLevel(int level) {
    // Three digits name the files; below 1 the ring would drop every step it takes.
    maxUndoLevel_ = std::clamp(level, 1, 999);
    // Lowering the level drops the oldest steps at once.
    Trim();
}

bool TImageUndoRing::SaveUndo(const QImage& picture, QString* fault) {
    // The index and wrap flag are kept so that a failed write leaves the numbering as it was.
    const int previousIndex = UndoIndex;
    const bool previousWrapped = UndoWrapped;
    // With level 3 and index 3, the next step becomes 1 and the ring is marked wrapped.
    if (++UndoIndex > maxUndoLevel_) {
        UndoIndex = 1;
        UndoWrapped = true;
    }
    // Zero-padded to three digits, so step 7 is "$.007".
    const QString name = QStringLiteral("$.") + QString::asprintf("%.03d", UndoIndex);
    // After a wrap the oldest step carries the same name: it goes first, so its file is not
    // deleted after the new one was written.
    for (auto it = UndoList.begin(); it != UndoList.end(); ++it)
        if ((*it)->FileName == name) {
            UndoList.erase(it);
            break;
        }
    auto step = std::make_unique<TUndoInfo>(folder_, name);
    QString cause;
    if (!WriteSnapshot(picture, step->Path(), &cause)) {
        if (fault) *fault = platform::CannotWriteFileText(step->Path(), cause);
        UndoIndex = previousIndex;
        UndoWrapped = previousWrapped;
        return false;
    }
    // The file's size on disk is what Trim sums against the byte limit.
    step->Bytes = QFileInfo(step->Path()).size();
    UndoList.push_back(std::move(step));
    // Trim may drop older steps, but it keeps this newest one.
    Trim();
    return true;
}

std::optional<QImage> TImageUndoRing::Undo(bool restore) {
    if (UndoList.empty()) return std::nullopt;
    std::optional<QImage> picture;
    // The step is dropped even when restore is false or its file no longer reads.
    if (restore) picture = ReadSnapshot(UndoList.back()->Path());
    // The numbering goes back with the steps, also across a wrap.
    if (--UndoIndex < 1) UndoIndex = maxUndoLevel_;
    UndoList.pop_back();
    // An empty ring restarts from 0, so the next save becomes step 1.
    if (UndoList.empty()) UndoIndex = 0;
    return picture;
}

// Each pop destroys a step and so deletes its file.
void TImageUndoRing::ClearUndo() {
    while (!UndoList.empty()) UndoList.pop_back();
}

void TImageUndoRing::Trim() {
    while (UndoList.size() > static_cast<size_t>(maxUndoLevel_)) UndoList.erase(UndoList.begin());
    long long bytes = 0;
    for (const auto& step : UndoList) bytes += step->Bytes;
    // The newest step always stays.
    while (UndoList.size() > 1 && bytes > maxBytes_) {
        bytes -= UndoList.front()->Bytes;
        UndoList.erase(UndoList.begin());
    }
}

} // namespace dialogs
