#include "files/designblock.h"

#include "files/devicerange.h"
#include "files/labelkinds.h"
#include "files/sessionstream.h"

#include <QBuffer>
#include <algorithm>
#include <new>

namespace files {
namespace {

bool SetError(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

TDesignBlockRead Failed(QString error) {
    TDesignBlockRead read;
    read.Error = std::move(error);
    return read;
}

constexpr std::uint8_t kDefaultLabelsKind = 3;

} // namespace

std::uint8_t SavedDesignKind(const TDesignHeader& header, int designKind) {
    if (header.DataLinked()) return kSingleDesignKind;
    if (designKind > kSingleDesignKind && designKind <= kMaxDesignKind)
        return static_cast<std::uint8_t>(designKind);
    return kDefaultLabelsKind;
}

bool CollectLabelEntries(const TLabelFileStore& store, int count, std::vector<TLabelEntry>& entries,
                         QString* error) {
    entries.clear();
    for (int label = 0; label <= count && label <= MaxSheetLabels; ++label) {
        if (!store.LabelHasContent(label)) continue;
        std::optional<QByteArray> stream = ReadLabelFile(store, label);
        if (!stream)
            return SetError(error, QStringLiteral("the label file of label %1 (\"%2\") cannot be read")
                                       .arg(label)
                                       .arg(store.LabelFileName(label)));
        entries.push_back({label, std::move(*stream)});
    }
    return true;
}

bool WriteDesignBlock(QIODevice& device, const TDesignBlockSource& source, QString* error) {
    if (source.DesignKind < kSingleDesignKind || source.DesignKind > kMaxDesignKind)
        return SetError(error, QStringLiteral("design kind %1 cannot be saved").arg(source.DesignKind));
    platform::BinWriter w(device);
    w.u8(source.DesignKind);
    WriteDesignHeader(w, source.Header, kCurrentStreamVersion);
    if (source.DesignKind == kSingleDesignKind && !source.ObjectsStream.isEmpty()) {
        w.bytes(source.ObjectsStream);
        if (!w.ok())
            return SetError(
                error, QStringLiteral("the design block cannot be written: %1").arg(device.errorString()));
        return true;
    }
    if (source.DesignKind == kSingleDesignKind) {
        TStreamWriteOptions options = source.ObjectOptions;
        options.Format.Version = kCurrentStreamVersion;
        if (!w.ok() || !WriteObjectStream(device, source.Objects, options, error))
            return w.ok() ? false : SetError(error, QStringLiteral("the design block cannot be written"));
        return true;
    }
    for (const TLabelEntry& entry : source.Labels) {
        w.i32(entry.Label);
        w.i32(static_cast<std::int32_t>(entry.Stream.size()));
        w.bytes(entry.Stream);
    }
    if (!w.ok())
        return SetError(error,
                        QStringLiteral("the design block cannot be written: %1").arg(device.errorString()));
    return true;
}

namespace {

// The part [start, end) of a device as a device of its own, read where it lies: the label
// entries of a file come from it one by one, never through a copy of the whole block.
class DeviceWindow final : public QIODevice {
public:
    DeviceWindow(QIODevice& device, qint64 start, qint64 end) : device_(device), start_(start), end_(end) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return end_ - start_; }

protected:
    qint64 readData(char* data, qint64 max) override {
        max = std::min(max, size() - pos());
        if (max <= 0) return 0;
        if (device_.pos() != start_ + pos() && !device_.seek(start_ + pos())) return -1;
        return device_.read(data, max);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& device_;
    qint64 start_;
    qint64 end_;
};

// Reads the block from in (at its start); whole is the block when it lies in memory already.
TDesignBlockRead ReadBlockParts(QIODevice& in, const QByteArray* whole,
                                const TDesignBlockReadOptions& options) {
    platform::BinReader r(in);
    TDesignBlockRead read;
    read.DesignKind = options.NoKindByte ? kSingleDesignKind : r.u8();
    if (!r.ok()) return Failed(QStringLiteral("the design block is empty"));
    if (read.DesignKind < kSingleDesignKind || read.DesignKind > kMaxDesignKind)
        return Failed(QStringLiteral("design kind %1 is not a kind of design").arg(read.DesignKind));
    QString error;
    if (!ReadDesignHeader(r, options.Version, read.Header, error, options.Version6)) return Failed(error);

    TStreamReadOptions objects = options.Objects;
    objects.Format.Version = options.Version;
    objects.Format.Version6 = options.Version6;
    if (read.DesignKind == kSingleDesignKind) {
        objects.Format.FileOrigin = options.FileOffset + r.pos();
        objects.KindsCurrent = LabelKindCurrent(options.LabelKindsCurrent, 1);
        // The objects' stream is the rest of the block; in memory it is read where it lies, not copied.
        const qint64 at = r.pos();
        const QByteArray rest = whole ? QByteArray::fromRawData(whole->constData() + at, whole->size() - at)
                                      : r.bytes(r.remaining());
        if (!r.ok())
            return Failed(QStringLiteral("the design block cannot be read: %1").arg(in.errorString()));
        TStreamRead stream = ReadObjectStream(rest, objects);
        if (!stream.Ok) return Failed(stream.Error);
        read.Objects = std::move(stream.Stream);
        read.Ok = true;
        return read;
    }

    if (options.SkipBeforeLabels && !r.skip(2))
        return Failed(QStringLiteral("the data ends before the label designs"));
    const int count = DesignLabelCount(read.Header);
    // Every label's stream is read once here, so a bad one fails the load instead of a later label
    // switch. Streams of an older layout are written again in the current one, so every label file
    // reads with the current reader whatever version the design came from; the calendar clip-art
    // flag, which the current layout has no byte for, goes beside it. Positions are taken
    // relative to the label both ways, so they come back unchanged.
    TStreamReadOptions check = objects;
    check.LayerTagBase = 0;
    check.SheetLeft = 0;
    check.SheetTop = 0;
    check.Format.FileOrigin = 0; // each label's stream was a file of its own
    if (options.Version6) read.LabelKindsCurrent = NewLabelKinds(count);
    while (r.remaining() > 0) {
        const qint64 at = r.pos();
        const std::int32_t label = r.i32();
        const std::int32_t size = r.i32();
        if (!r.ok())
            return Failed(QStringLiteral("the data ends inside the label entry at offset %1").arg(at));
        if (label < 0 || label > count)
            return Failed(QStringLiteral("label %1 at offset %2 is not on the sheet of %3 labels")
                              .arg(label)
                              .arg(at)
                              .arg(count));
        if (size < 0 || size > r.remaining())
            return Failed(QStringLiteral("label %1 at offset %2 claims %3 bytes; %4 are left")
                              .arg(label)
                              .arg(at)
                              .arg(size)
                              .arg(r.remaining()));
        TLabelEntry entry{label, r.bytes(size)};
        check.KindsCurrent = LabelKindCurrent(options.LabelKindsCurrent, label);
        check.KeepObjects = false;
        TStreamRead stream = ReadObjectStream(entry.Stream, check);
        if (!stream.Ok) return Failed(QStringLiteral("label %1: %2").arg(label).arg(stream.Error));
        if (!stream.Stream.HasVersionWord) {
            // Written again from its objects, which a sound stream is now read into.
            check.KeepObjects = true;
            stream = ReadObjectStream(entry.Stream, check);
            if (!stream.Ok) return Failed(QStringLiteral("label %1: %2").arg(label).arg(stream.Error));
            std::vector<const TVLGraphic*> list;
            for (const std::unique_ptr<TVLGraphic>& object : stream.Stream.Objects)
                list.push_back(object.get());
            const TSessionStream again = TSessionStream::Of({list, stream.Stream.Groups}, {}, &error);
            if (again.IsEmpty()) return Failed(QStringLiteral("label %1: %2").arg(label).arg(error));
            entry.Stream = again.Bytes();
            entry.Calendar = again.Calendar();
            SetLabelKindCurrent(read.LabelKindsCurrent, label);
        }
        auto same = std::find_if(read.Labels.begin(), read.Labels.end(),
                                 [label](const TLabelEntry& e) { return e.Label == label; });
        if (same != read.Labels.end())
            *same = std::move(entry);
        else
            read.Labels.push_back(std::move(entry));
    }
    read.Ok = true;
    return read;
}

} // namespace

TDesignBlockRead ReadDesignBlock(const QByteArray& block, const TDesignBlockReadOptions& options) {
    try {
        QByteArray shared = block;
        QBuffer buffer(&shared);
        buffer.open(QIODevice::ReadOnly);
        return ReadBlockParts(buffer, &block, options);
    } catch (const std::bad_alloc&) {
        return Failed(OutOfMemoryMessage());
    }
}

TDesignBlockRead ReadDesignBlock(QIODevice& device, qint64 end, const TDesignBlockReadOptions& options) {
    // The bounds ReadUpTo checks, before anything is read: the label entries are then read from the
    // device one by one, so a design of labels is held once while it is read, not twice.
    const qint64 size = device.size();
    if (end < 0) end = size;
    if (device.isSequential() || end > size || end < device.pos())
        return Failed(QStringLiteral("the design block: the end at %1 lies outside the data of %2 bytes")
                          .arg(end)
                          .arg(size));
    if (end - device.pos() > kMaxDesignBytes)
        return Failed(QStringLiteral("the design block: %1").arg(DesignTooLargeMessage(end - device.pos())));
    try {
        DeviceWindow window(device, device.pos(), end);
        return ReadBlockParts(window, nullptr, options);
    } catch (const std::bad_alloc&) {
        return Failed(OutOfMemoryMessage());
    }
}

bool StoreLabelEntries(TLabelFileStore& store, const std::vector<TLabelEntry>& entries, QString* error) {
    for (const TLabelEntry& entry : entries)
        if (!WriteLabelFile(store, entry.Label, entry.Stream, error)) return false;
    return true;
}

} // namespace files
