#include "files/designblock.h"

#include "files/devicerange.h"
#include "files/labelkinds.h"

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

TDesignBlockRead ReadBlockParts(const QByteArray& block, const TDesignBlockReadOptions& options) {
    QByteArray shared = block;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    platform::BinReader r(buffer);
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
        // The objects' stream is the rest of the block, read where it lies, not copied.
        const qint64 at = r.pos();
        const QByteArray rest = QByteArray::fromRawData(block.constData() + at, block.size() - at);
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
    // reads with the current reader whatever version the design came from. Positions are taken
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
        const TStreamRead stream = ReadObjectStream(entry.Stream, check);
        if (!stream.Ok) return Failed(QStringLiteral("label %1: %2").arg(label).arg(stream.Error));
        if (!stream.Stream.HasVersionWord) {
            std::vector<const TVLGraphic*> list;
            for (const std::unique_ptr<TVLGraphic>& object : stream.Stream.Objects)
                list.push_back(object.get());
            entry.Stream = ObjectStreamBytes({list, stream.Stream.Groups}, {}, &error);
            if (entry.Stream.isEmpty()) return Failed(QStringLiteral("label %1: %2").arg(label).arg(error));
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
        return ReadBlockParts(block, options);
    } catch (const std::bad_alloc&) {
        return Failed(OutOfMemoryMessage());
    }
}

TDesignBlockRead ReadDesignBlock(QIODevice& device, qint64 end, const TDesignBlockReadOptions& options) {
    QString error;
    const std::optional<QByteArray> block = ReadUpTo(device, end, error);
    if (!block) return Failed(QStringLiteral("the design block: %1").arg(error));
    return ReadDesignBlock(*block, options);
}

bool StoreLabelEntries(TLabelFileStore& store, const std::vector<TLabelEntry>& entries, QString* error) {
    for (const TLabelEntry& entry : entries)
        if (!WriteLabelFile(store, entry.Label, entry.Stream, error)) return false;
    return true;
}

} // namespace files
